#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/FileStamp.h"

namespace engine {

/// What was worked out from a file (a parsed definition, a picture's size), by path, kept for
/// as long as the file keeps its stamp. Only what was worked out successfully belongs here: a
/// file that fails is read, and reported, every time it is asked for.
/// @warning Engine thread only: nothing is locked.
template <class Value>
class StampedCache {
public:
    /// The value kept for `path` if its file still has `stamp`; null otherwise.
    const Value* find(std::string_view path, const FileStamp& stamp) const {
        const auto it = entries_.find(path);
        return it != entries_.end() && it->second.first == stamp ? &it->second.second : nullptr;
    }
    /// Keeps `value` for the file at `path`, which had `stamp` before it was read. A stamp
    /// too young to show a later rewrite is not kept, nor anything before it for that path.
    void remember(std::string path, const FileStamp& stamp, Value value) {
        if (!stamp.settled()) {
            forget(path);
            return;
        }
        entries_.insert_or_assign(std::move(path), std::pair{stamp, std::move(value)});
    }
    /// Whether anything is kept for `path`, whatever its stamp: when not, the file need not
    /// be stamped before it is read.
    bool knows(std::string_view path) const { return entries_.find(path) != entries_.end(); }
    /// Drops what is kept for `path`, if anything.
    void forget(std::string_view path) {
        if (const auto it = entries_.find(path); it != entries_.end()) entries_.erase(it);
    }
    /// How many files have a value kept.
    size_t size() const { return entries_.size(); }
    /// Drops everything.
    void clear() { entries_.clear(); }

private:
    std::map<std::string, std::pair<FileStamp, Value>, std::less<>> entries_;
};

}  // namespace engine
