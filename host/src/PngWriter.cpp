#include "host/PngWriter.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"

namespace host {
namespace {

// Kept apart so that no object with a destructor lives across libpng's longjmp.
bool writeImage(png_structp png, png_infop info, FILE* file, png_bytep* rows, int width,
                int height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool savePng(const std::string& path, const engine::Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < size_t(image.width) * size_t(image.height) * 4) {
        engine::log("cannot write \"%s\": no picture", path.c_str());
        return false;
    }
    // PNG stores straight alpha.
    std::vector<png_byte> straight(image.rgba.begin(), image.rgba.end());
    for (size_t i = 0; i < straight.size(); i += 4) {
        const unsigned a = straight[i + 3];
        if (a == 0 || a == 255) continue;
        for (size_t c = 0; c < 3; ++c)
            straight[i + c] = png_byte(std::min(255u, (straight[i + c] * 255u + a / 2) / a));
    }

    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        engine::log("cannot write \"%s\"", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_bytep> rows(size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[size_t(y)] = straight.data() + size_t(y) * size_t(image.width) * 4;
    bool ok = png && info && writeImage(png, info, file, rows.data(), image.width, image.height);
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) engine::log("cannot write \"%s\"", path.c_str());
    return ok;
}

}  // namespace host
