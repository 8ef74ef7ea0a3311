#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzzing {

/// Stops the run when a property that must hold does not: libFuzzer keeps the input.
inline void expect(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: expectation failed: %s\n", what);
    std::abort();
}

/// The input as text.
inline std::string_view asText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// A folder of this process's own (under TMPDIR), emptied on request: for parsers that only
/// read files. Several fuzz programs run side by side, so each has its own.
class Scratch {
public:
    explicit Scratch(const char* name) {
        const char* tmp = std::getenv("TMPDIR");
        dir_ = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
               (std::string("pelvaro-fuzz-") + name + "-" + std::to_string(::getpid()));
        clear();
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    /// Removes whatever the last input left (renamed copies, temporary files).
    void clear() const {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
        std::filesystem::create_directories(dir_, ignored);
    }
    /// Writes `data` as the file `name` in the folder; returns its path.
    std::string write(const std::string& name, const uint8_t* data, size_t size) const {
        const std::filesystem::path path = dir_ / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), std::streamsize(size));
        return path.string();
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

}  // namespace fuzzing
