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
    /// Pictures wider or higher than this are not written (a frame or render target).
    static constexpr int kMaxSide = 16384;
    /// Pictures read from files are refused beyond this side (the texture side every GL ES
    /// device takes) ...
    static constexpr int kMaxDecodeSide = 4096;
    /// ... or beyond this many pixels (32 MiB decoded), checked in the header before any
    /// pixel is decoded, so a small hostile file cannot ask for gigabytes.
    static constexpr long kMaxDecodePixels = 4096L * 2048L;

    /// Width and height from a file's header, without decoding the pixels. False when the
    /// file is unreadable or not a PNG, or the picture is beyond the caps above (then `why`,
    /// when given, says so).
    static bool readSize(const std::string& path, int& width, int& height,
                         std::string* why = nullptr);
    /// Width and height from the header of a file open for reading at its start, as above;
    /// the file stays open.
    static bool readSize(int fd, int& width, int& height, std::string* why = nullptr);
    /// Width and height from the first bytes of a PNG (33 are enough), as above.
    static bool readSize(const uint8_t* data, size_t size, int& width, int& height,
                         std::string* why = nullptr);
    /// Decodes a file into premultiplied RGBA8; `out` is untouched on failure (pictures beyond
    /// the caps fail before their pixels are decoded).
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
