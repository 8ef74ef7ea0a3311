#include "engine/assets/PngCodec.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/WholeFile.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kHeaderBytes = 33;  // signature, IHDR length and type, width, height, ...

uint32_t bigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool sizeAcceptable(png_uint_32 width, png_uint_32 height) {
    return width > 0 && height > 0 && width <= png_uint_32(PngCodec::kMaxSide) &&
           height <= png_uint_32(PngCodec::kMaxSide);
}

// What a file may ask for; `why` says which cap it passed.
bool decodable(png_uint_32 width, png_uint_32 height, std::string* why) {
    if (width == 0 || height == 0) return false;
    const char* beyond = nullptr;
    if (width > png_uint_32(PngCodec::kMaxDecodeSide) ||
        height > png_uint_32(PngCodec::kMaxDecodeSide)) {
        beyond = "side";
    } else if (uint64_t(width) * height > uint64_t(PngCodec::kMaxDecodePixels)) {
        beyond = "pixel count";
    }
    if (beyond && why) {
        *why = std::to_string(width) + " x " + std::to_string(height) + " pixels is beyond the " +
               beyond + " limit (" + std::to_string(PngCodec::kMaxDecodeSide) + " a side, " +
               std::to_string(PngCodec::kMaxDecodePixels) + " pixels)";
    }
    return !beyond;
}

// The simplified libpng API reports errors through the struct, never by longjmp into us.
// The header is read by now; the size is checked before the pixel buffer is made.
bool finishDecode(png_image& png, Image& out) {
    if (PNG_IMAGE_FAILED(png) || !decodable(png.width, png.height, nullptr)) {
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    Image image;
    image.width = int(png.width);
    image.height = int(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        const unsigned alpha = image.rgba[i + 3];
        if (alpha == 255) continue;
        for (size_t c = 0; c < 3; ++c) {
            image.rgba[i + c] = uint8_t((image.rgba[i + c] * alpha + 127) / 255);
        }
    }
    out = std::move(image);
    return true;
}

bool straightAlpha(const Image& image, std::vector<uint8_t>& out) {
    if (image.width <= 0 || image.height <= 0 ||
        !sizeAcceptable(png_uint_32(image.width), png_uint_32(image.height)) ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        return false;
    }
    out = image.rgba;
    for (size_t i = 0; i < out.size(); i += 4) {
        const unsigned alpha = out[i + 3];
        if (alpha == 255) continue;
        for (size_t c = 0; c < 3; ++c) {
            // Rounded so that premultiplying again gives the same bytes back.
            const unsigned value = alpha ? (out[i + c] * 255u + alpha / 2) / alpha : 0;
            out[i + c] = uint8_t(value > 255 ? 255 : value);
        }
    }
    return true;
}

void describe(png_image& png, const Image& image) {
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
}

}  // namespace

bool PngCodec::readSize(const uint8_t* data, size_t size, int& width, int& height,
                        std::string* why) {
    if (!data || size < kHeaderBytes || std::memcmp(data, kSignature, 8) != 0) return false;
    if (bigEndian(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    const uint32_t w = bigEndian(data + 16), h = bigEndian(data + 20);
    if (!decodable(w, h, why)) return false;
    width = int(w);
    height = int(h);
    return true;
}

bool PngCodec::readSize(const std::string& path, int& width, int& height, std::string* why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool read = readSize(fd, width, height, why);
    ::close(fd);
    return read;
}

bool PngCodec::readSize(int fd, int& width, int& height, std::string* why) {
    // Plain reads of the header alone: a stdio stream would allocate and fill a whole buffer.
    uint8_t header[kHeaderBytes];
    size_t got = 0;
    while (got < sizeof header) {
        const ssize_t n = ::read(fd, header + got, sizeof header - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    return readSize(header, got, width, height, why);
}

bool PngCodec::decode(const uint8_t* data, size_t size, Image& out) {
    // The same header rule as readSize (IHDR first, within the caps): libpng alone would take
    // a file with other chunks before its header, one that readSize refuses.
    int width = 0, height = 0;
    if (!readSize(data, size, width, height)) return false;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&png, data, size);
    return finishDecode(png, out);
}

bool PngCodec::decode(const std::string& path, Image& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    return decode(bytes.data(), bytes.size(), out);
}

bool PngCodec::encode(const Image& image, std::vector<uint8_t>& out) {
    std::vector<uint8_t> pixels;
    if (!straightAlpha(image, pixels)) return false;
    png_image png;
    describe(png, image);
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, pixels.data(), 0, nullptr)) {
        return false;
    }
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) {
        return false;
    }
    bytes.resize(size);
    out = std::move(bytes);
    return true;
}

bool PngCodec::write(const std::string& path, const Image& image) {
    std::vector<uint8_t> bytes;
    if (!encode(image, bytes)) return false;
    // Whole or not at all: a full disk must not leave a broken picture where a good one was.
    return replaceFileWhole(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace engine
