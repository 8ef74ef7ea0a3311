#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// The settings store: typed values by key, kept in memory and written to one XML file in the
/// writable folder ("UserDefault.xml") only by `flush()`. Each key holds one typed value;
/// reading it as another type converts (int and float into each other, bool from nonzero).
/// A flush replaces the file atomically, so a crash never loses the last flushed state.
/// One process at a time owns the file's folder (an advisory lock taken by the first load or
/// flush); another process reading the same folder keeps its values in memory only. A file
/// that cannot be read whole is never written over: it is kept aside first.
/// @warning Engine thread only. Setters touch no file; flush is a file write, not for every frame.
class Settings {
public:
    /// The one store; it lives until the process ends.
    static Settings& instance();

    /// Uses `path` for the file instead of the writable folder's "UserDefault.xml" (tests).
    void setFilePath(std::string path);
    /// The file that `load()` reads and `flush()` writes.
    std::string filePath() const;
    /// Replaces the values with the file's; no file gives none. A corrupt or unreadable file
    /// gives none and one log line, and is renamed aside ("<file>.<UTC time>.bad") so that no
    /// flush writes over it. Returns false only in that case. Entries that cannot be read are
    /// skipped, the others kept, and a copy of the file is kept aside the same way. Owning the
    /// folder, it first removes the temporary files that ended processes left there (a flush
    /// or a saved picture cut short).
    bool load();
    /// Writes every value to the file atomically; false when nothing was written: the write
    /// failed (one log line) or this process keeps its settings in memory only.
    bool flush();
    /// Called after every flush that reached the file (a browser host copies its folder to
    /// lasting storage then); empty: none.
    void setFlushObserver(std::function<void()> observer) { flushObserver_ = std::move(observer); }
    /// Forgets every value and the file path set for tests and lets go of the folder; the
    /// file is left alone.
    void reset();

    /// Whether a value was ever set (or loaded) for the key.
    bool contains(std::string_view key) const;
    /// The stored value as JSON (number, true/false, quoted string), "null" when absent.
    std::string valueJson(std::string_view key) const;

    /// The value read as an int; `fallback` when absent or not convertible.
    int getInteger(std::string_view key, int fallback = 0) const;
    /// The value read as a float; `fallback` when absent or not convertible.
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    /// The value read as a bool; `fallback` when absent or not convertible.
    bool getBool(std::string_view key, bool fallback = false) const;
    /// The value read as text; `fallback` when absent.
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    /// Stores an int under the key (replacing any value of any type); traced as a store.
    void setInteger(std::string_view key, int value);
    /// Stores a float under the key; traced as a store.
    void setFloat(std::string_view key, float value);
    /// Stores a bool under the key; traced as a store.
    void setBool(std::string_view key, bool value);
    /// Stores text under the key; traced as a store.
    void setString(std::string_view key, std::string_view value);

private:
    Settings() = default;
    using Value = std::variant<int, float, bool, std::string>;
    const Value* find(std::string_view key) const;
    void store(std::string_view key, Value value);
    bool claimFolder();
    void releaseFolder();
    bool parse(const std::string& text, int& skipped, std::string& problem);
    void keepAside(const std::string& path, const std::string& problem, const std::string* copy);

    std::map<std::string, Value, std::less<>> values_;
    std::string pathOverride_;
    std::string claimedFolder_;  // the folder whose ownership was decided, empty before that
    int folderLock_ = -1;        // the locked folder, while this process owns it
    bool writable_ = false;      // false: values are kept in memory only
    std::function<void()> flushObserver_;
};

}  // namespace engine
