#pragma once

#include <string>
#include <string_view>

#include "driver/LaunchOptions.h"

namespace driver {

/// Reads the `pelvaro` command line and fills in the defaults.
class CommandLine {
public:
    struct Result {
        LaunchOptions options;
        /// Empty when the line is good, else what is wrong (print it with the usage).
        std::string error;
        bool ok() const { return error.empty(); }
    };

    /// Parses argv[1..argc-1].
    static Result parse(int argc, const char* const* argv);
    /// The usage text, one option a line.
    static std::string usage(std::string_view program);

    /// The asset folder: the option, else $PELVARO_ASSETS, else the build's pack.
    static std::string assetDir(const LaunchOptions& options, const char* buildDefault);
    /// The data folder: the option, else $XDG_DATA_HOME/pelvaro, else ~/.local/share/pelvaro.
    static std::string dataDir(const LaunchOptions& options);
};

}  // namespace driver
