#pragma once

#include <string>
#include <string_view>

#include "engine/assets/PlistValue.h"

namespace engine {

/// Reads an XML property list (atlases, particle definitions) into a value tree it owns.
/// Malformed input makes the read fail; it never crashes.
class Plist {
public:
    /// Parses XML text; false (root null, `error()` set) when it is not a well-formed plist.
    bool parse(std::string_view xml);
    /// Reads and parses an asset by bare file name; false when unreadable or malformed.
    /// Reports nothing: the caller decides what a missing file means.
    bool loadFile(std::string_view file);
    /// The top-level value; null until a parse succeeded.
    const PlistValue& root() const { return root_; }
    /// Why the last parse failed; empty after a success.
    const std::string& error() const { return error_; }

private:
    PlistValue root_;
    std::string error_;
};

}  // namespace engine
