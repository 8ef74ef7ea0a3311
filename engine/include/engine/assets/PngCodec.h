#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image;

/// PNG reading and writing for textures, screenshots and saved pictures. Images in memory are
/// RGBA8, rows from the top, premultiplied alpha; files hold straight alpha. Every function
/// returns false on any error (missing file, not a PNG, damaged data) and never crashes.
class PngCodec {
public:
    /// Pictures wider or higher than this are refused, so a hostile header cannot ask for
    /// gigabytes.
    static constexpr int kMaxSide = 16384;

    /// Width and height from a file's header, without decoding the pixels.
    static bool readSize(const std::string& path, int& width, int& height);
    /// Width and height from the first bytes of a PNG (33 are enough).
    static bool readSize(const uint8_t* data, size_t size, int& width, int& height);
    /// Decodes a file into premultiplied RGBA8; `out` is untouched on failure.
    static bool decode(const std::string& path, Image& out);
    /// Decodes PNG bytes into premultiplied RGBA8; `out` is untouched on failure.
    static bool decode(const uint8_t* data, size_t size, Image& out);
    /// Encodes a premultiplied image as PNG bytes (straight alpha).
    static bool encode(const Image& image, std::vector<uint8_t>& out);
    /// Writes a premultiplied image to a PNG file (straight alpha), replacing any file there
    /// whole or not at all: on failure an earlier file stays as it was.
    static bool write(const std::string& path, const Image& image);
};

}  // namespace engine
