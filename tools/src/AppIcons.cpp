#include "AppIcons.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Canvas.h"
#include "Style.h"

namespace assetgen {
namespace {

using namespace style;

// The smiling patient with a plaster, drawn in a 100 x 100 box around the origin.
void patient(cairo_t* cr) {
    ellipse(cr, 0, 4, 40, 38);
    shape(cr, kSkin, 3);
    shine(cr, -16, -14, 11, 7, 0.45);
    face(cr, 0, 8, 60);
    // Cheeks, and a plaster across the forehead.
    for (int side : {-1, 1}) {
        ellipse(cr, side * 22, 20, 6, 4);
        setColor(cr, kPink, 0.8);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 12, -20);
    cairo_rotate(cr, -0.45);
    roundRect(cr, -17, -6, 34, 12, 5);
    shape(cr, kCream, 2);
    roundRect(cr, -6, -4, 12, 8, 2);
    setColor(cr, kPink);
    cairo_fill(cr);
    cairo_restore(cr);
    // A red cross badge, the doctor's sign.
    cairo_save(cr);
    cairo_translate(cr, -30, -30);
    ellipse(cr, 0, 0, 14, 14);
    shape(cr, kWhite, 2.5);
    cairo_rectangle(cr, -3.5, -9, 7, 18);
    cairo_rectangle(cr, -9, -3.5, 18, 7);
    setColor(cr, kRed);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A full-bleed icon fills the square; the others are a rounded tile with clear corners.
bool drawIcon(const std::string& path, int side, bool fullBleed) {
    Canvas canvas(side, side);
    cairo_t* cr = canvas.cr();
    if (fullBleed) {
        cairo_rectangle(cr, 0, 0, side, side);
    } else {
        roundRect(cr, side * 0.02, side * 0.02, side * 0.96, side * 0.96, side * 0.2);
    }
    setColor(cr, kTeal);
    cairo_fill_preserve(cr);
    if (!fullBleed) {
        setColor(cr, kTeal.darker(0.3));
        cairo_set_line_width(cr, std::max(1.0, side * 0.02));
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
    // A maskable icon's launcher may cut a circle of 80 % of the side: the drawing stays in.
    place(cr, patient, side / 2.0, side / 2.0, side * (fullBleed ? 0.62 : 0.86));
    const std::string part = path + ".part";
    return canvas.save(part) && std::rename(part.c_str(), path.c_str()) == 0;
}

void put16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// An ICO file holding one PNG (browsers read PNG entries).
bool writeIco(const std::string& path, const std::string& pngPath, int side) {
    std::ifstream in(pngPath, std::ios::binary);
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), {});
    if (png.empty()) return false;
    std::vector<uint8_t> ico;
    put16(ico, 0);  // reserved
    put16(ico, 1);  // icon
    put16(ico, 1);  // one image
    ico.push_back(uint8_t(side));
    ico.push_back(uint8_t(side));
    ico.push_back(0);  // no palette
    ico.push_back(0);
    put16(ico, 1);   // planes
    put16(ico, 32);  // bits a pixel
    put32(ico, uint32_t(png.size()));
    put32(ico, 6 + 16);
    ico.insert(ico.end(), png.begin(), png.end());
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary);
        out.write(reinterpret_cast<const char*>(ico.data()), std::streamsize(ico.size()));
        if (!out) return false;
    }
    return std::rename(part.c_str(), path.c_str()) == 0;
}

}  // namespace

std::string writeAppIcons(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    struct Icon {
        const char* name;
        int side;
        bool fullBleed;
    };
    static constexpr Icon kIcons[] = {
        {"icon-192.png", 192, false},
        {"icon-512.png", 512, false},
        {"icon-maskable-512.png", 512, true},
    };
    for (const Icon& icon : kIcons)
        if (!drawIcon(dir + "/" + icon.name, icon.side, icon.fullBleed))
            return "cannot write " + dir + "/" + icon.name;
    const std::string small = dir + "/.favicon-32.png";
    const bool ico = drawIcon(small, 32, false) && writeIco(dir + "/favicon.ico", small, 32);
    std::filesystem::remove(small, ec);
    return ico ? "" : "cannot write " + dir + "/favicon.ico";
}

}  // namespace assetgen
