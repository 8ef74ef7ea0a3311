// The asset manifest: one line per file the game loads.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace assetgen {

enum class Kind { Image, Particle, Font, Ttf, Music, Voice, Effect };

struct Entry {
    Kind kind = Kind::Image;
    int width = 0;   // pictures only
    int height = 0;  // pictures only
    std::string name;
    int line = 0;
    /// Pictures only: meant as a plain grey panel ("image WxH plain ..."), so no drawing rule
    /// has to know its name.
    bool plain = false;
};

struct Manifest {
    std::vector<Entry> entries;
    std::vector<std::string> errors;  // "line N: what is wrong"
};

/// Parses manifest text; malformed lines and repeated names are reported in `errors`.
Manifest parseManifest(std::istream& in);

/// Reads the manifest file at `path`; a file that cannot be opened is reported as an error.
Manifest readManifest(const std::string& path);

const char* kindName(Kind kind);

}  // namespace assetgen
