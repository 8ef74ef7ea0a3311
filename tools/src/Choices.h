// The pictures a child chooses by: treatments, mini-games, sorting boxes, the main menu's tools.
// Each is a tile (or a box) with the things it stands for drawn on it, filling a w x h canvas.
#pragma once

#include <cairo.h>

namespace assetgen {

/// Treatment picture n (1..5: the first, third, fourth, fifth and second examination).
void treatmentPicture(cairo_t* cr, double w, double h, int n);
/// Mini-game button n (1..8, in the menu's order).
void miniGamePicture(cairo_t* cr, double w, double h, int n);
/// Sorting box for kind n (1 apple, 2 banana, 3 chocolate, 4 bread).
void sortingBox(cairo_t* cr, double w, double h, int n);
/// The food of kind n to sort into its box.
void sortingFood(cairo_t* cr, double w, double h, int n);
/// The picture on memory card n (1..8), each pair a different thing.
void memoryCardFace(cairo_t* cr, double w, double h, int n);
/// One of the four tools floating round the main menu's title.
void menuTool(cairo_t* cr, double w, double h, int n);

}  // namespace assetgen
