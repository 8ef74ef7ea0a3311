/*
 * Draws the numbered pictures a player picks from: treatments, mini-games, food and boxes to sort,
 * memory cards and menu tools. Each public function turns its number, counted from 1, into an icon
 * or a group of icons, sizes it from the picture's width and height, and leaves the drawing to
 * place. Treatments and mini-games first get a card from tile, so the icons lie on top of it.
 * Numbers outside the known range still give a picture, by clamping, wrapping round or a default
 * case.
 */
#include "Choices.h"

#include <algorithm>

#include "Icons.h"
#include "Style.h"

namespace assetgen {

using namespace style;

namespace {

// A cream card with a coloured rim, a soft shadow and a shine along its top.
void tile(cairo_t* cr, double w, double h, Rgb rim) {
    // Both come from the shorter side, so cards of different sizes look alike: at 200 by 200 the
    // corner radius is 40 and line is 9. The parts are painted from back to front: shadow, card,
    // rim, shine.
    double r = std::min(w, h) * 0.2, line = std::min(w, h) * 0.045;
    roundRect(cr, line + 3, line + 6, w - 2 * line - 4, h - 2 * line - 6, r);
    setColor(cr, rim.darker(0.5), 0.25);
    cairo_fill(cr);
    roundRect(cr, line, line, w - 2 * line - 2, h - 2 * line - 4, r);
    setColor(cr, kCream);
    cairo_fill_preserve(cr);
    setColor(cr, rim);
    // The stroke is centred on the card's edge, so 0.8 of line falls outside it: 7.2 of the 9 left
    // free at 200 by 200, which keeps the rim inside the picture.
    cairo_set_line_width(cr, line * 1.6);
    cairo_stroke(cr);
    roundRect(cr, line * 2.2, line * 2.2, w - line * 4.6, h * 0.22, r * 0.7);
    setColor(cr, kWhite, 0.6);
    cairo_fill(cr);
}

using Icon = void (*)(cairo_t*);

struct Placed {
    Icon icon;
    double x, y, size, turn;  // x, y and size as fractions of the picture's width and height
};

// Icons are drawn in list order, so a later one covers an earlier one where they overlap.
void drawAll(cairo_t* cr, double w, double h, std::initializer_list<Placed> icons) {
    // Sizes follow the shorter side while positions follow each side: on 200 by 300, an icon at
    // 0.5, 0.5 with size 0.5 sits at 100, 150 and is 100 large.
    double unit = std::min(w, h);
    for (const Placed& p : icons) place(cr, p.icon, p.x * w, p.y * h, p.size * unit, p.turn);
}

// The four kinds of food to sort, in kind order.
const Icon kFood[] = {icon::apple, icon::banana, icon::chocolate, icon::bread};

}  // namespace

void treatmentPicture(cairo_t* cr, double w, double h, int n) {
    switch (n) {
        case 1:  // temperature, heartbeat and injection
            tile(cr, w, h, kRed);
            drawAll(cr, w, h,
                    {{icon::thermometer, 0.22, 0.46, 0.52, -0.35},
                     {icon::stethoscope, 0.56, 0.38, 0.54, 0},
                     {icon::syringe, 0.62, 0.79, 0.46, -0.15}});
            break;
        case 2:  // thorns, ointment and ice
            tile(cr, w, h, kGreen);
            drawAll(cr, w, h,
                    {{icon::thorn, 0.33, 0.36, 0.46, 0},
                     {icon::ice, 0.7, 0.4, 0.4, 0},
                     {icon::ointment, 0.46, 0.72, 0.5, -0.15}});
            break;
        case 3:  // X-ray and plaster
            tile(cr, w, h, kBlue);
            drawAll(cr, w, h,
                    {{icon::xray, 0.35, 0.5, 0.64, -0.12}, {icon::plaster, 0.7, 0.62, 0.46, 0}});
            break;
        case 4:  // eye chart, lenses and drops
            tile(cr, w, h, kPurple);
            drawAll(cr, w, h,
                    {{icon::eyeChart, 0.36, 0.46, 0.6, 0}, {icon::glasses, 0.66, 0.72, 0.5, -0.1}});
            break;
        // Takes 5 and any number outside 1 to 4.
        default:  // blood pressure, saline and syrup
            tile(cr, w, h, kOrange);
            drawAll(cr, w, h,
                    {{icon::drip, 0.25, 0.46, 0.52, 0},
                     {icon::cuff, 0.7, 0.36, 0.42, 0},
                     {icon::spoon, 0.56, 0.77, 0.36, 0}});
            break;
    }
}

void miniGamePicture(cairo_t* cr, double w, double h, int n) {
    struct Game {
        Icon icon;
        Rgb rim;
    };
    static const Game kGames[] = {
        {icon::bricks, kRed},       {icon::cards, kPurple}, {icon::fish, kBlue},
        {icon::flyingFruit, kTeal}, {icon::teddy, kOrange}, {icon::platforms, kGreen},
        {icon::toolbox, kYellow},   {icon::jellies, kPink},
    };
    // 0 and below give the first game, 9 and above the eighth. The 8 must match the length of
    // kGames, or the index could leave the table or never reach a new entry.
    const Game& game = kGames[std::clamp(n, 1, 8) - 1];
    tile(cr, w, h, game.rim);
    place(cr, game.icon, w / 2, h * 0.5, std::min(w, h) * 0.78);
}

void sortingFood(cairo_t* cr, double w, double h, int n) {
    // Uses the same table and clamping as sortingBox, so food n and box n show the same icon. A
    // new kind has to go into kFood and into both limits.
    place(cr, kFood[std::clamp(n, 1, 4) - 1], w / 2, h / 2, std::min(w, h) * 0.92);
}

void sortingBox(cairo_t* cr, double w, double h, int n) {
    // The open top: the inside shows dark behind the front.
    roundRect(cr, w * 0.06, h * 0.2, w * 0.88, h * 0.2, 10);
    shape(cr, kBrown.darker(0.2), 3);
    // The opening spans 0.2 to 0.4 of the height and the front starts at 0.3, so it hides the
    // lower half and leaves a dark strip above.
    roundRect(cr, w * 0.03, h * 0.3, w * 0.94, h * 0.66, 14);
    shape(cr, kWood, 4);
    // Two seams, at 0.52 and 0.74 of the height, split the front into three boards of 0.22 each.
    for (int i = 1; i < 3; ++i) {
        double y = h * (0.3 + 0.22 * i);
        strokeLine(cr, w * 0.06, y, w * 0.94, y, kWood.darker(0.2), 2.5);
    }
    // Both radii come from the height, so the label stays round on a wide box. Its centre at 0.63
    // is the middle of the front, and the food at 0.44 fits inside its diameter of 0.54.
    ellipse(cr, w / 2, h * 0.63, h * 0.27, h * 0.27);
    shape(cr, kCream, 3);
    place(cr, kFood[std::clamp(n, 1, 4) - 1], w / 2, h * 0.63, h * 0.44);
}

void memoryCardFace(cairo_t* cr, double w, double h, int n) {
    struct Face {
        Icon icon;
        Rgb back;  // a soft spot of colour behind it, so pairs also match by colour
    };
    static const Face kFaces[] = {
        {icon::apple, kGreen},     {icon::fish, kOrange},  {icon::teddy, kBrown},
        {icon::banana, kYellow},   {icon::ice, kBlue},     {icon::stethoscope, kTeal},
        {icon::thermometer, kRed}, {icon::bandAid, kPink},
    };
    // Wraps instead of clamping: card 9 shows the apple again. Raising n to at least 1 keeps the
    // remainder from going negative and indexing before the table.
    const Face& face = kFaces[(std::max(n, 1) - 1) % 8];
    // The width serves for both radii, so the spot stays round on a tall card. It is 0.8 of the
    // width across, a little more than the icon's 0.74.
    ellipse(cr, w / 2, h / 2, w * 0.4, w * 0.4);
    // Moves each channel 70% of the way to white, so a channel of 0 becomes 0.7 and the icon
    // stands out from its spot.
    setColor(cr, face.back.lighter(0.7));
    cairo_fill(cr);
    place(cr, face.icon, w / 2, h / 2, w * 0.74);
}

void menuTool(cairo_t* cr, double w, double h, int n) {
    static const Placed kTools[] = {
        {icon::thermometer, 0.5, 0.5, 0.9, -0.5},
        {icon::stethoscope, 0.5, 0.5, 0.95, 0},
        {icon::heartbeat, 0.5, 0.5, 0.9, -0.2},  // under the stethoscope
        {icon::bandAid, 0.5, 0.5, 0.9, 0.5},
    };
    // Wraps after four, so tool 5 is the thermometer again. The fractions are scaled in the same
    // way as in drawAll.
    const Placed& p = kTools[(std::max(n, 1) - 1) % 4];
    place(cr, p.icon, p.x * w, p.y * h, p.size * std::min(w, h), p.turn);
}

}  // namespace assetgen
