// pelvaro-contact-sheet: lays screenshots out as one captioned sheet (the README's tour).
//   pelvaro-contact-sheet --out SHEET.png [--columns N] [--width W] IMAGE CAPTION [IMAGE
//   CAPTION...]
// Every picture is scaled to W pixels wide (192 by default), keeping its shape, with its
// caption below ("NAME|what it is" gives two lines, the first in bold); a picture that cannot be
// read leaves a grey cell and a message, and the program then exits 1 after writing the sheet.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kGap = 12;
constexpr double kLineHeight = 17;
// Two baselines 17 apart and 4 pixels under the second for descenders, 38 in all. drawCell places
// its text by the same kLineHeight, so the two must change together.
constexpr double kCaptionHeight = 2 * kLineHeight + 4;
constexpr double kCaptionSize = 13;

// main fills in image after the arguments are parsed and destroys it at the end; drawCell only
// borrows it.
struct Shot {
    std::string file, caption;
    cairo_surface_t* image = nullptr;  // null when it could not be read
};

int usage() {
    std::fprintf(stderr,
                 "usage: pelvaro-contact-sheet --out SHEET.png [--columns N] [--width W] "
                 "IMAGE CAPTION [IMAGE CAPTION...]\n");
    // Wrong arguments give 2, which sets them apart from the 1 for a picture that could not be
    // read or a sheet that could not be written.
    return 2;
}

cairo_surface_t* readPng(const std::string& file) {
    // cairo does not return null on failure but a surface in an error state, so the status has to
    // be asked, and the failed surface is released before null stands in for it.
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) return image;
    cairo_surface_destroy(image);
    return nullptr;
}

// (x, y) is the top-left corner of the picture area. The caption hangs below y + height, outside
// the given height.
void drawCell(cairo_t* cr, const Shot& shot, double x, double y, double width, double height) {
    if (shot.image) {
        // The width alone sets the scale: a picture 768 wide in a cell of 192 is drawn at 0.25.
        const double scale = width / cairo_image_surface_get_width(shot.image);
        // The save and restore keep the shift and scale away from the caption, which is placed in
        // sheet coordinates.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, shot.image, 0, 0);
        // The filter belongs to the source pattern, so it has to be set after the source surface;
        // a new source would bring its own default.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    } else {
        cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
        cairo_rectangle(cr, x, y, width, height);
        cairo_fill(cr);
    }
    // Without a bar, find gives npos and substr(0, npos) takes the whole caption as the bold line,
    // leaving the second empty.
    const size_t bar = shot.caption.find('|');
    const std::string lines[2] = {shot.caption.substr(0, bar),
                                  bar == std::string::npos ? "" : shot.caption.substr(bar + 1)};
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
    cairo_set_font_size(cr, kCaptionSize);
    for (int line = 0; line < 2; ++line) {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               line == 0 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, lines[line].c_str(), &extents);
        // Centres the line by its advance. A line wider than the cell starts at the cell's left
        // edge instead of reaching back into the cell before it.
        const double left = x + std::max(0.0, (width - extents.x_advance) / 2);
        cairo_move_to(cr, left, y + height + (line + 1) * kLineHeight);
        cairo_show_text(cr, lines[line].c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    int columns = 6;
    double width = 192;
    std::vector<Shot> shots;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that comes last, with no value after it, fails this test and ends in usage()
        // because it starts with dashes.
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--columns" && i + 1 < argc) {
            columns = std::atoi(argv[++i]);
        } else if (arg == "--width" && i + 1 < argc) {
            width = std::atof(argv[++i]);
        } else if (!arg.starts_with("--") && i + 1 < argc) {
            // A picture takes the next argument as its caption whatever it looks like, so a
            // caption may start with dashes. A last picture without a caption ends in usage().
            shots.push_back({arg, argv[++i]});
        } else {
            return usage();
        }
    }
    // atoi and atof give 0 for text that is no number, so the lower bounds also turn away input
    // such as "--columns abc".
    if (out.empty() || shots.empty() || columns < 1 || width < 16 || width > 4096) return usage();

    int status = 0;
    // Cells take the shape of the first picture read; the game's 3 : 4 without any.
    double height = width * 4 / 3;
    bool sized = false;
    // All pictures are read before the sheet is created, because the cell height, and with it the
    // sheet's size, depends on the first one that loads.
    for (Shot& shot : shots) {
        shot.image = readPng(shot.file);
        if (!shot.image) {
            std::fprintf(stderr, "pelvaro-contact-sheet: cannot read %s\n", shot.file.c_str());
            status = 1;
        } else if (!sized) {
            // A picture of 768 by 1024 at width 192 gives cells 256 high.
            height = width * cairo_image_surface_get_height(shot.image) /
                     cairo_image_surface_get_width(shot.image);
            sized = true;
        }
    }

    // Rounds up so that a part-filled row counts: 7 pictures in 6 columns give (7 + 5) / 6 = 2
    // rows.
    const int rows = int((shots.size() + size_t(columns) - 1) / size_t(columns));
    // With fewer pictures than columns the sheet is only as wide as the pictures need.
    const int used = std::min(columns, int(shots.size()));
    // A gap before the first cell and one after each: six cells of 192 make 12 + 6 * 204 = 1236.
    const int sheetW = int(kGap + used * (width + kGap));
    const int sheetH = int(kGap + rows * (height + kCaptionHeight + kGap));
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetW, sheetH);
    cairo_t* cr = cairo_create(sheet);
    // A new RGB24 surface is black, so the page is painted white first.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (size_t i = 0; i < shots.size(); ++i) {
        const double x = kGap + double(i % size_t(columns)) * (width + kGap);
        const double y = kGap + double(i / size_t(columns)) * (height + kCaptionHeight + kGap);
        drawCell(cr, shots[i], x, y, width, height);
    }
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(sheet, out.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "pelvaro-contact-sheet: cannot write %s\n", out.c_str());
        status = 1;
    }
    cairo_surface_destroy(sheet);
    for (Shot& shot : shots)
        if (shot.image) cairo_surface_destroy(shot.image);
    return status;
}
