#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace driver {

/// What the command line asked for, before defaults from the build and the environment.
struct LaunchOptions {
    bool headless = false;
    std::string script;  ///< empty: none; "-": standard input
    std::string log;     ///< empty: standard output headless, none in the window; "-": stdout
    std::string assets;  ///< empty: the default asset pack
    std::string data;    ///< empty: the default data folder
    std::optional<uint64_t> seed;
    std::optional<int> width, height;  ///< frame size in pixels
    std::string fit;  ///< empty: by the window's shape; "exact" or "keep" forces one
    bool stats = false;
    bool dumpColors = false;  ///< dumps give each label's colour (the contrast check)
    std::string record;       ///< window only: where the session is written as a script
    bool help = false;
};

}  // namespace driver
