// The patient puppet's parts. Each part is drawn so that the parts, stacked at the rig's fixed
// design points, read as one face: the hair leaves the eyes free, lids close over the whites
// frame by frame, and every mouth frame is a different shape.
#include <cmath>
#include <cstdlib>
#include <string>

#include "Pictures.h"
#include "Style.h"

namespace assetgen {

namespace {

// The base colours of one patient. The drawing functions derive outlines, shading and highlights
// from them with darker and lighter, so a new patient needs just these four.
struct Look {
    Rgb skin, hair, iris, shirt;
};
// Patients 1..4: distinct skin, hair, eye and shirt colours so the choice shows at a glance.
constexpr Look kLooks[4] = {
    {rgb8(255, 214, 180), rgb8(122, 74, 40), rgb8(110, 70, 30), rgb8(70, 130, 220)},
    {rgb8(240, 192, 150), rgb8(40, 32, 32), rgb8(40, 140, 80), rgb8(235, 110, 170)},
    {rgb8(196, 138, 98), rgb8(70, 40, 22), rgb8(50, 35, 25), rgb8(80, 170, 90)},
    {rgb8(255, 226, 200), rgb8(232, 172, 60), rgb8(60, 120, 220), rgb8(150, 90, 200)},
};
constexpr Rgb kLipColor = rgb8(196, 70, 84);
constexpr Rgb kLine = rgb8(60, 40, 40);

// Where the rig puts the face and hair (design units); the hair needs them to cut its window.
struct RigLayout {
    // faceX is the middle of the face and faceBottom its lower edge, with y running up. hairY
    // holds the height of the hair picture's centre for each patient.
    double faceX, faceBottom, faceW, faceH;
    double hairY[4];
};
constexpr RigLayout kExamRig{376, 614, 150, 190, {807, 752, 766, 787}};
constexpr RigLayout kEyeRig{397, 415, 212, 250, {666, 602, 613, 629}};
// The first index is the scene, 0 for the exam rig and 1 for the eye rig; the second is the
// patient number minus one. These pair with hairY in the two layouts above and must move together
// with the rig.
constexpr double kHairX[2][4] = {{380, 383, 381, 379}, {402, 407, 394, 399}};

// What a picture's file name says about it, filled in by parse. Side stays 0 and frame stays 0
// when the name gives none.
struct PartName {
    bool eyeScene = false;  // "PE_" set
    int patient = 1;
    std::string part;  // "lips", "eye_ani", "face", ...
    char side = 0;     // 'L' or 'R'
    int frame = 0;
};

// Takes the name apart from both ends: "ph1_char2_eye_ani_L_7.png" gives patient 2, part
// "eye_ani", side 'L' and frame 7. On false, out may be partly filled and should not be used. The
// part word is not checked here; drawPatientPart does that.
bool parse(std::string_view name, PartName& out) {
    if (name.size() < 5 || name.substr(name.size() - 4) != ".png") return false;
    name.remove_suffix(4);
    if (name.rfind("ph1_char", 0) == 0) {
        name.remove_prefix(8);
    } else if (name.rfind("PE_char", 0) == 0) {
        out.eyeScene = true;
        name.remove_prefix(7);
    } else {
        return false;
    }
    // Keeps patient within 1 to 4, which the colour and position tables rely on, and demands at
    // least one character after the underscore.
    if (name.empty() || name[0] < '1' || name[0] > '4' || name.size() < 3 || name[1] != '_')
        return false;
    out.patient = name[0] - '0';
    std::string rest(name.substr(2));
    // Trailing "_<n>" is a frame number, "_L"/"_R" a side.
    auto takeNumber = [&] {
        auto cut = rest.find_last_of('_');
        if (cut == std::string::npos) return;
        std::string tail = rest.substr(cut + 1);
        // The tail must be all digits, so the last word of "eye_ani" or "white_part" is not taken
        // for a frame.
        if (!tail.empty() && tail.find_first_not_of("0123456789") == std::string::npos) {
            out.frame = std::atoi(tail.c_str());
            rest.erase(cut);
        }
    };
    auto takeSide = [&] {
        // The length test leaves at least one character for the part after the side is cut off.
        if (rest.size() > 2 && rest[rest.size() - 2] == '_' &&
            (rest.back() == 'L' || rest.back() == 'R')) {
            out.side = rest.back();
            rest.erase(rest.size() - 2);
        }
    };
    // The number goes first because it stands last in the name; the side becomes the tail once the
    // number is gone.
    takeNumber();
    takeSide();
    if (rest == "hair" && out.frame == 2) {  // "hair_2" is the second piece, not a frame
        rest = "hair_2";
        out.frame = 0;
    }
    out.part = rest;
    return true;
}

// Mirrors the drawing for right-hand parts so left and right are true mirror images.
void mirrorFor(cairo_t* cr, double w, char side) {
    // Maps x to w - x by changing the context's matrix, so callers wrap it in cairo_save and
    // cairo_restore. Any side other than 'R' leaves the drawing as it is.
    if (side == 'R') {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
}

void drawFace(Canvas& c, const Look& look, std::string_view name, bool caption) {
    auto* cr = c.cr();
    double w = c.width(), h = c.height();
    // The inset of 1.5 leaves room for the outline, which reaches 1 pixel beyond the path at a
    // width of 2.
    ellipse(cr, w / 2, h / 2, w / 2 - 1.5, h / 2 - 1.5);
    fillStroke(cr, look.skin, 2);
    // Cheeks sit beside the mouth, which the rig places a quarter up from the chin.
    ellipse(cr, w * 0.2, h * 0.68, w * 0.09, h * 0.05);
    ellipse(cr, w * 0.8, h * 0.68, w * 0.09, h * 0.05);
    setColor(cr, rgb8(250, 140, 140), 0.45);
    cairo_fill(cr);
    if (caption) nameTag(cr, name, w * 0.2, h * 0.86, w * 0.6, h * 0.1, kLine, 8);
}

void drawEar(Canvas& c, const Look& look, char side) {
    auto* cr = c.cr();
    double w = c.width(), h = c.height();
    cairo_save(cr);
    mirrorFor(cr, w, side == 'L' ? 'R' : 'L');  // drawn as a right ear, flipped for the left
    ellipse(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
    fillStroke(cr, look.skin.darker(0.05), 1.5);
    // With y down, this arc from -90 to 90 degrees runs through the right-hand side and forms the
    // inner fold. It sits slightly left of the middle, so the mirroring shows.
    cairo_arc(cr, w * 0.45, h * 0.5, std::min(w, h) * 0.28, -M_PI / 2, M_PI / 2);
    setColor(cr, look.skin.darker(0.3));
    cairo_set_line_width(cr, std::max(1.0, w * 0.08));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Draws just the white of the eye. Iris and pupil come from drawEyeball as a separate picture that
// is stacked on top, and the lid is a third.
void drawWhite(Canvas& c) {
    auto* cr = c.cr();
    double w = c.width(), h = c.height();
    ellipse(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
    fillStroke(cr, {1, 1, 1}, 1.2);
}

void drawEyeball(Canvas& c, const Look& look) {
    auto* cr = c.cr();
    // Taking the radius from the shorter side keeps the iris round in a picture that is not
    // square.
    double w = c.width(), h = c.height(), r = std::min(w, h) / 2;
    ellipse(cr, w / 2, h / 2, r - 0.5, r - 0.5);
    fillStroke(cr, look.iris, 0.8);
    ellipse(cr, w / 2, h / 2, r * 0.5, r * 0.5);
    setColor(cr, {0.05, 0.05, 0.08});
    cairo_fill(cr);
    // The highlight sits up and to the left. This part is not mirrored, so both eyes catch the
    // light from the same side.
    ellipse(cr, w / 2 - r * 0.35, h / 2 - r * 0.35, r * 0.22, r * 0.22);
    setColor(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
}

// Lid frames: 5 open; 6..10 close the blink from the top; 1..4 squint shut (1 closed, a
// smiling arc); 13..15 squeeze shut at a slant; 16 half-lidded.
void drawLid(Canvas& c, const Look& look, char side, int frame) {
    auto* cr = c.cr();
    double w = c.width(), h = c.height();
    double cx = w / 2, cy = h / 2, rx = w / 2 - 1, ry = h / 2 - 1;
    // A positive slant lowers the lid edge at x = 0 and raises it at x = w by that fraction of the
    // height; a negative one does the reverse. The picture is mirrored for the right eye, so the
    // slants are symmetrical about the nose.
    double top = 0, bottom = 0, slant = 0;  // covered fractions of the eye's height
    bool closedArc = false, squeezeMark = false;
    // Frames 6 to 10 cover 0.2, 0.4, 0.6, 0.8 and 1.0 of the height. A frame that no branch lists,
    // such as 5, leaves everything at 0 and gets just the lash line of an open eye.
    if (frame >= 6 && frame <= 10) {
        top = (frame - 5) / 5.0;
    } else if (frame >= 1 && frame <= 4) {
        // t grows as the frame number falls: frame 3 gives 0.5, so 0.3 is covered from the top and
        // 0.2 from below. At frame 1 the two are 0.6 and 0.4 and meet.
        double t = (5 - frame) / 4.0;
        top = 0.6 * t;
        bottom = 0.4 * t;
        closedArc = frame == 1;
    } else if (frame >= 13 && frame <= 15) {
        // Both lids close in step: frame 13 covers 0.25 and 0.15, frame 14 covers 0.5 and 0.3.
        top = 0.25 + 0.25 * (frame - 13);
        bottom = 0.15 * (frame - 12);
        slant = 0.25;
        squeezeMark = frame == 15;
    } else if (frame == 16) {
        top = 0.5;
        slant = -0.15;
    }
    cairo_save(cr);
    mirrorFor(cr, w, side);
    // The lids are drawn as plain straight-edged shapes; the clip trims them to the eye's oval so
    // no skin colour lands outside it.
    ellipse(cr, cx, cy, rx, ry);
    cairo_clip(cr);
    setColor(cr, look.skin.darker(0.08));
    if (top > 0) {
        double y = h * std::min(1.0, top);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, 0);
        cairo_line_to(cr, w, y - slant * h);
        cairo_line_to(cr, 0, y + slant * h);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    if (bottom > 0) {
        double y = h * (1 - bottom);
        cairo_rectangle(cr, 0, y, w, h - y);
        cairo_fill(cr);
    }
    // The lash line runs along the rim and would be cut by the oval, so the clip goes first. The
    // cairo_restore at the end brings back whatever clip the caller had.
    cairo_reset_clip(cr);
    // Lash line along the lid edge (or the top of the open eye).
    cairo_set_line_width(cr, std::max(1.2, h * 0.09));
    setColor(cr, kLine);
    // The two special marks are tested before top, because their frames also have top above 0 and
    // would otherwise get the plain lid line.
    if (closedArc) {
        cairo_move_to(cr, w * 0.12, h * 0.62);
        cairo_curve_to(cr, w * 0.35, h * 0.3, w * 0.65, h * 0.3, w * 0.88, h * 0.62);
    } else if (squeezeMark) {
        cairo_move_to(cr, w * 0.15, h * 0.3);
        cairo_line_to(cr, w * 0.8, h * 0.5);
        cairo_line_to(cr, w * 0.15, h * 0.72);
    } else if (top >= 1) {
        // A fully closed lid has its edge at the bottom of the picture, where a line would be half
        // cut off. This curve is drawn higher and sags in the middle instead.
        cairo_move_to(cr, w * 0.1, h * 0.75);
        cairo_curve_to(cr, w * 0.35, h * 0.95, w * 0.65, h * 0.95, w * 0.9, h * 0.75);
    } else if (top > 0) {
        double y = h * top;
        cairo_move_to(cr, w * 0.06, y + slant * h);
        cairo_line_to(cr, w * 0.94, y - slant * h);
    } else {
        // With y down, the angles from 1.1 pi to 1.9 pi pass over the top of the eye.
        cairo_arc(cr, cx, cy + ry * 0.2, rx * 0.98, M_PI * 1.1, M_PI * 1.9);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawBrow(Canvas& c, const Look& look, char side, int frame) {
    auto* cr = c.cr();
    // t is the stroke width. The end points below are moved inwards by half of it to make room for
    // the stroke.
    double w = c.width(), h = c.height(), t = h * 0.36;
    cairo_save(cr);
    mirrorFor(cr, w, side);
    // Frame 6 arches higher with the ends lower: a surprised brow. The stroke stays inside the
    // picture, so the round ends are not cut off.
    double ends = frame == 6 ? h - t / 2 : h * 0.62, peak = frame == 6 ? t / 2 : h * 0.3;
    cairo_move_to(cr, t / 2 + w * 0.04, ends);
    // The curve gets about three quarters of the way to its control points, so these may lie
    // outside the picture. At frame 6 they are at -0.02h while the curve peaks near 0.18h, half a
    // stroke below the top edge.
    cairo_curve_to(cr, w * 0.3, peak - h * 0.2, w * 0.7, peak - h * 0.2, w - t / 2 - w * 0.04,
                   ends - h * 0.1);
    setColor(cr, look.hair.darker(0.3));
    cairo_set_line_width(cr, t);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawNose(Canvas& c, const Look& look) {
    auto* cr = c.cr();
    double w = c.width(), h = c.height();
    // The outline starts at the narrow bridge and runs down the left wing, along the base and back
    // up the right wing. The last point repeats the first, so the closing line has no length.
    cairo_move_to(cr, w * 0.5, h * 0.08);
    cairo_curve_to(cr, w * 0.3, h * 0.5, w * 0.05, h * 0.85, w * 0.35, h * 0.9);
    cairo_curve_to(cr, w * 0.45, h * 0.98, w * 0.55, h * 0.98, w * 0.65, h * 0.9);
    cairo_curve_to(cr, w * 0.95, h * 0.85, w * 0.7, h * 0.5, w * 0.5, h * 0.08);
    cairo_close_path(cr);
    fillStroke(cr, look.skin.darker(0.12), 1);
}

// Mouth frames 5..17, each a distinct shape.
void drawLips(Canvas& c, int frame) {
    auto* cr = c.cr();
    double w = c.width(), h = c.height(), lw = std::max(1.5, h * 0.11);
    // Strokes the path the caller has just built, in a darker lip colour, for the mouths that are
    // a single line.
    auto line = [&] {
        setColor(cr, kLipColor.darker(0.25));
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    };
    // cairo_fill_preserve keeps the oval after filling, so the same path is stroked as the lips
    // and the two cannot drift apart.
    auto openMouth = [&](double rx, double ry, double cy) {
        ellipse(cr, w / 2, cy, rx, ry);
        setColor(cr, rgb8(90, 20, 30));
        cairo_fill_preserve(cr);
        setColor(cr, kLipColor);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    };
    // The lower edge sinks to about 0.35 + 0.75 * depth of the height, so a depth of 0.62 reaches
    // 0.815h. The teeth are a fixed box from 0.36h to 0.5h, which needs a mouth deep enough to
    // hold it.
    auto smile = [&](double depth, bool teeth) {
        cairo_move_to(cr, w * 0.12, h * 0.35);
        cairo_curve_to(cr, w * 0.3, h * (0.35 + depth), w * 0.7, h * (0.35 + depth), w * 0.88,
                       h * 0.35);
        cairo_close_path(cr);
        setColor(cr, rgb8(110, 25, 35));
        cairo_fill_preserve(cr);
        setColor(cr, kLipColor);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        if (teeth) {
            cairo_rectangle(cr, w * 0.3, h * 0.36, w * 0.4, h * 0.14);
            setColor(cr, {1, 1, 1});
            cairo_fill(cr);
        }
    };
    switch (frame) {
        case 5:  // neutral
            cairo_move_to(cr, w * 0.2, h * 0.5);
            cairo_line_to(cr, w * 0.8, h * 0.5);
            line();
            break;
        case 6:  // small "o"
            openMouth(w * 0.12, h * 0.18, h * 0.5);
            break;
        case 7:  // frown
            cairo_move_to(cr, w * 0.2, h * 0.7);
            cairo_curve_to(cr, w * 0.4, h * 0.25, w * 0.6, h * 0.25, w * 0.8, h * 0.7);
            line();
            break;
        case 8:  // cough, wide open
            openMouth(w * 0.26, h * 0.38, h * 0.5);
            break;
        case 9:  // cough, pursed
            ellipse(cr, w / 2, h / 2, w * 0.16, h * 0.14);
            fillStroke(cr, kLipColor, 1);
            break;
        case 10:  // open for the spoon
            smile(0.55, true);
            break;
        case 11:  // round "O" around the thermometer
            openMouth(w * 0.18, h * 0.3, h * 0.5);
            break;
        case 12:  // grimace
            cairo_move_to(cr, w * 0.15, h * 0.55);
            // Six steps of 0.117 carry the zigzag from 0.15w to about 0.85w, going up on odd steps
            // and down on even ones.
            for (int i = 1; i <= 6; ++i)
                cairo_line_to(cr, w * (0.15 + i * 0.117), h * (i % 2 ? 0.38 : 0.62));
            line();
            break;
        case 13:  // crooked
            cairo_move_to(cr, w * 0.15, h * 0.35);
            cairo_curve_to(cr, w * 0.4, h * 0.8, w * 0.6, h * 0.2, w * 0.85, h * 0.6);
            line();
            break;
        case 14:  // slight smile
            cairo_move_to(cr, w * 0.2, h * 0.4);
            cairo_curve_to(cr, w * 0.4, h * 0.65, w * 0.6, h * 0.65, w * 0.8, h * 0.4);
            line();
            break;
        case 15:  // resting smile with full lips
            smile(0.45, false);
            break;
        case 16:  // big smile
            smile(0.62, true);
            break;
        // Every frame number without its own case lands here too, including 0 for a name that
        // carries no number.
        default:  // 17: grin with tongue
            smile(0.62, true);
            // The tongue is painted last and reaches 0.88h, so it lies over the lower lip.
            ellipse(cr, w / 2, h * 0.78, w * 0.12, h * 0.1);
            setColor(cr, rgb8(240, 110, 120));
            cairo_fill(cr);
            break;
    }
}

void drawHair(Canvas& c, const Look& look, const PartName& p) {
    auto* cr = c.cr();
    double w = c.width(), h = c.height();
    const RigLayout& rig = p.eyeScene ? kEyeRig : kExamRig;
    // The window over the eyes and brows, from the rig's face placement, in picture pixels.
    double hx = kHairX[p.eyeScene][p.patient - 1], hy = rig.hairY[p.patient - 1];
    // The rig places the hair by its centre, so the design point (hx, hy) is the middle of the
    // picture, and one design unit counts as one pixel. py also turns the axis round, since design
    // y runs up and picture y runs down.
    auto px = [&](double designX) { return designX - hx + w / 2; };
    auto py = [&](double designY) { return hy - designY + h / 2; };
    double faceTop = rig.faceBottom + rig.faceH;
    double holeL = px(rig.faceX - 0.41 * rig.faceW), holeR = px(rig.faceX + 0.41 * rig.faceW);
    // For patient 1 in the exam rig the face top is 614 + 190 = 804, and the window starts 41.8
    // below that, at 762.2. The hair centre is at 807, so holeTop is h / 2 + 44.8.
    double holeTop = py(faceTop - 0.22 * rig.faceH);

    // A domed cap, reaching down at the sides.
    cairo_move_to(cr, 2, h - 2);
    cairo_line_to(cr, 2, h * 0.55);
    // The control points lie above the picture, but the curve itself tops out near 0.05h, inside
    // the upper edge.
    cairo_curve_to(cr, 2, -h * 0.12, w - 2, -h * 0.12, w - 2, h * 0.55);
    cairo_line_to(cr, w - 2, h - 2);
    cairo_close_path(cr);
    fillStroke(cr, look.hair, 2.5);
    // When the window would start below the picture, the cap ends above the eyes and nothing needs
    // cutting.
    if (holeTop < h) {
        cairo_save(cr);
        // CLEAR erases to transparent, taking the cap's fill and outline with it, so the face
        // underneath shows through. The save and restore keep the operator from affecting the
        // fringe and strands drawn next.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        // The extra 40 carries the window past the bottom edge, so it is open below and does not
        // end in a strip of hair.
        roundRect(cr, holeL, holeTop, holeR - holeL, h - holeTop + 40, (holeR - holeL) * 0.3);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Fringe scallops along the cap's lower edge.
    double edge = std::min(holeTop, h - 2);
    int n = 6;
    for (int i = 0; i < n; ++i) {
        double x = holeL + (holeR - holeL) * (i + 0.5) / n;
        // Each scallop's half width is 0.55 of the spacing, so neighbours overlap slightly and
        // leave no gaps in the fringe.
        ellipse(cr, x, edge - 2, (holeR - holeL) / n * 0.55, std::min(8.0, h * 0.08));
    }
    setColor(cr, look.hair);
    cairo_fill(cr);
    // Strand lines for texture.
    for (int i = 1; i < 5; ++i) {
        double x = w * i / 5.0;
        cairo_move_to(cr, x, h * 0.08);
        // Ending at edge or higher keeps the strands from being drawn into the window that was
        // just cleared.
        cairo_curve_to(cr, x - w * 0.05, h * 0.2, x + w * 0.03, h * 0.3, x - w * 0.02,
                       std::min(edge, h * 0.45));
    }
    setColor(cr, look.hair.lighter(0.25));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void drawHairBack(Canvas& c, const Look& look) {
    auto* cr = c.cr();
    double w = c.width(), h = c.height();
    roundRect(cr, 2, 2, w - 4, h - 4, std::min(w, h) * 0.4);
    // A shade darker than the front hair, so this piece reads as lying behind the head.
    fillStroke(cr, look.hair.darker(0.1), 2);
    for (int i = 1; i < 6; ++i) {
        double x = w * i / 6.0;
        cairo_move_to(cr, x, h * 0.15);
        cairo_curve_to(cr, x + w * 0.04, h * 0.5, x - w * 0.04, h * 0.7, x, h * 0.92);
    }
    setColor(cr, look.hair.lighter(0.2));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Body: neck, shirt, arms with hands at the sides and legs under a blanket. Proportions follow
// the rig's placement: the arm targets (x 296 and 466), the injuries and the broken shin
// (354, 333) all land on a limb or the torso of a 300 x 340 body centred at (381, 455).
void drawBody(Canvas& c, const Look& look, std::string_view name, bool caption) {
    auto* cr = c.cr();
    double w = c.width(), h = c.height();
    cairo_save(cr);
    // From here on coordinates are those of a 300 x 340 body, whatever the picture's size. Line
    // widths scale along with them.
    cairo_scale(cr, w / 300.0, h / 340.0);
    Rgb skin = look.skin, shirt = look.shirt;
    cairo_rectangle(cr, 128, 0, 44, 40);
    fillStroke(cr, skin.darker(0.05), 1.5);
    for (int side = 0; side < 2; ++side) {
        // Shoulder and hand x for each arm. The body's left edge is at 381 - 150 = 231, so the arm
        // targets 296 and 466 become 65 and 235, both between shoulder and hand.
        double sx = side ? 230 : 70, ex = side ? 250 : 50;
        cairo_move_to(cr, sx, 55);
        cairo_line_to(cr, ex, 215);
        setColor(cr, skin.darker(0.45));
        // The arm is stroked twice along the same line, dark at 47 and then skin at 44, which
        // leaves an outline of 1.5 on each side.
        cairo_set_line_width(cr, 47);
        cairo_stroke(cr);
        cairo_move_to(cr, sx, 55);
        cairo_line_to(cr, ex, 215);
        setColor(cr, skin);
        cairo_set_line_width(cr, 44);
        cairo_stroke(cr);
        cairo_move_to(cr, sx, 50);
        // The sleeve follows the arm's line for roughly its upper third. At 48 it is slightly
        // wider than the arm's outline and hides it.
        cairo_line_to(cr, sx + (ex - sx) * 0.35, 105);
        setColor(cr, shirt.darker(0.1));
        cairo_set_line_width(cr, 48);
        cairo_stroke(cr);
        ellipse(cr, ex, 230, 22, 20);
        fillStroke(cr, skin, 1.5);
    }
    // The torso is painted after the arms, so it covers their inner edges and the shoulder ends of
    // the sleeves.
    roundRect(cr, 78, 30, 144, 225, 30);
    fillStroke(cr, shirt, 2);
    // Collar.
    cairo_move_to(cr, 125, 30);
    cairo_line_to(cr, 150, 62);
    cairo_line_to(cr, 175, 30);
    setColor(cr, shirt.lighter(0.5));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Blanket over the legs, with the two shins showing as bumps.
    roundRect(cr, 15, 245, 270, 93, 18);
    fillStroke(cr, rgb8(250, 245, 220), 2);
    // The first bump is the broken shin: 354 - 231 = 123 across, and from the top edge at 455 +
    // 170 = 625 down to 333 is 292. Moving it would take the leg away from the rig's target.
    for (double lx : {123.0, 180.0}) {
        ellipse(cr, lx, 292, 26, 40);
        setColor(cr, rgb8(235, 225, 190));
        cairo_fill(cr);
    }
    // Six stripes from 258 to 328 stay within the blanket, which spans 245 to 338.
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, 20, 258 + i * 14);
        cairo_line_to(cr, 280, 258 + i * 14);
    }
    setColor(cr, rgb8(120, 170, 220), 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Placed after the restore, so the tag is measured in picture pixels and its text is not
    // stretched by the body's scale.
    if (caption) nameTag(cr, name, w * 0.3, h * 0.42, w * 0.4, h * 0.06, {1, 1, 1}, 9);
}

}  // namespace

// Draws a whole patient as a framed card, from the same colours as the puppet but with its own
// simpler shapes. Everything is painted from back to front, so the order of the blocks decides
// what covers what.
void patientPortrait(cairo_t* cr, double w, double h, int patient) {
    // The mask keeps the index within the table for any number: 1 to 4 map straight, 5 wraps to
    // the first look and 0 to the last.
    const Look& look = kLooks[(patient - 1) & 3];
    double line = w * 0.045, r = w * 0.2;
    // A soft shadow, set slightly lower than the card drawn over it.
    roundRect(cr, line + 3, line + 6, w - 2 * line - 4, h - 2 * line - 6, r);
    setColor(cr, look.shirt.darker(0.5), 0.25);
    cairo_fill(cr);
    roundRect(cr, line, line, w - 2 * line - 2, h - 2 * line - 4, r);
    setColor(cr, style::kCream);
    cairo_fill_preserve(cr);
    setColor(cr, look.shirt.lighter(0.2));
    cairo_set_line_width(cr, line * 1.6);
    cairo_stroke(cr);
    cairo_save(cr);
    // The stroke used up the card's path, so it is traced again as a clip. The shoulders extend to
    // 1.06h and are cut off here along the rounded corners.
    roundRect(cr, line, line, w - 2 * line - 2, h - 2 * line - 4, r);
    cairo_clip(cr);
    double cx = w / 2, headY = h * 0.4, hw = w * 0.27, hh = h * 0.21;
    // Shoulders in the shirt, with the collar.
    roundRect(cr, w * 0.14, h * 0.66, w * 0.72, h * 0.4, w * 0.16);
    fillStroke(cr, look.shirt, 3);
    cairo_move_to(cr, cx - w * 0.1, h * 0.67);
    cairo_line_to(cr, cx, h * 0.74);
    cairo_line_to(cr, cx + w * 0.1, h * 0.67);
    setColor(cr, look.shirt.lighter(0.5));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The neck goes in before the hair and face, which then cover its upper end.
    cairo_rectangle(cr, cx - w * 0.06, headY + hh * 0.8, w * 0.12, h * 0.1);
    fillStroke(cr, look.skin.darker(0.05), 2);
    // Hair behind (long for the patients with a back piece), ears, face, hair on top.
    if (patient == 1)
        ellipse(cr, cx, headY - hh * 0.1, hw * 1.12, hh * 1.08);
    else
        roundRect(cr, cx - hw * 1.25, headY - hh * 1.1, hw * 2.5, hh * 2.5, hw * 0.9);
    fillStroke(cr, look.hair, 3);
    for (int s : {-1, 1}) {
        ellipse(cr, cx + s * hw * 1.02, headY + hh * 0.1, hw * 0.16, hh * 0.22);
        fillStroke(cr, look.skin, 2);
    }
    ellipse(cr, cx, headY + hh * 0.08, hw, hh);
    fillStroke(cr, look.skin, 3);
    // The first curve peaks about 1.125hh above headY, clear of the face's top at 0.92hh, so no
    // skin shows above the hair. The second runs back underneath with control points at unequal
    // heights, which makes the hairline uneven.
    cairo_move_to(cr, cx - hw * 1.08, headY);
    cairo_curve_to(cr, cx - hw * 1.1, headY - hh * 1.5, cx + hw * 1.1, headY - hh * 1.5,
                   cx + hw * 1.08, headY);
    cairo_curve_to(cr, cx + hw * 0.7, headY - hh * 0.55, cx - hw * 0.2, headY - hh * 0.75,
                   cx - hw * 1.08, headY);
    cairo_close_path(cr);
    fillStroke(cr, look.hair, 3);
    // Eyes with their colour, cheeks and a smile.
    for (int s : {-1, 1}) {
        double ex = cx + s * hw * 0.38, ey = headY + hh * 0.1;
        ellipse(cr, ex, ey, hw * 0.17, hh * 0.2);
        fillStroke(cr, {1, 1, 1}, 1.5);
        // The iris uses hw for both radii and stays round, while the white around it is an oval.
        ellipse(cr, ex, ey + hh * 0.02, hw * 0.11, hw * 0.11);
        setColor(cr, look.iris);
        cairo_fill(cr);
        ellipse(cr, ex, ey + hh * 0.02, hw * 0.055, hw * 0.055);
        setColor(cr, style::kInk);
        cairo_fill(cr);
        // The offset is not multiplied by s, so both eyes have their glint on the left.
        ellipse(cr, ex - hw * 0.04, ey - hh * 0.04, hw * 0.03, hw * 0.03);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
        ellipse(cr, cx + s * hw * 0.62, headY + hh * 0.5, hw * 0.15, hh * 0.1);
        setColor(cr, rgb8(250, 140, 140), 0.5);
        cairo_fill(cr);
    }
    // Without a new sub-path, cairo_arc would draw a line from any current point to the start of
    // the smile.
    cairo_new_sub_path(cr);
    // With y down, the angles from 0.2 pi to 0.8 pi pass through the bottom of the circle, which
    // makes the arc a smile.
    cairo_arc(cr, cx, headY + hh * 0.42, hw * 0.3, M_PI * 0.2, M_PI * 0.8);
    setColor(cr, kLipColor.darker(0.2));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Returns false, with nothing drawn, when the name is not one of the patient's parts. The caption
// reaches just the cloth, face and body; the other parts ignore it.
bool drawPatientPart(Canvas& c, std::string_view name, bool caption) {
    // The cloth belongs to no single patient, so its name has no number and parse would reject it.
    // It has to be handled first.
    if (name == "char_cloth.png") {
        auto* cr = c.cr();
        roundRect(cr, 3, 3, c.width() - 6, c.height() - 6, 14);
        fillStroke(cr, rgb8(250, 250, 255), 2);
        for (int i = 1; i < 5; ++i)
            strokeLine(cr, 6, i * c.height() / 5.0, c.width() - 6, i * c.height() / 5.0,
                       rgb8(120, 170, 230), 3);
        if (caption)
            nameTag(cr, name, 8, c.height() * 0.35, c.width() - 16, c.height() * 0.3,
                    rgb8(40, 60, 90));
        return true;
    }
    PartName p;
    if (!parse(name, p)) return false;
    // parse lets through just patients 1 to 4, so this index needs no mask.
    const Look& look = kLooks[p.patient - 1];
    if (p.part == "face")
        drawFace(c, look, name, caption);
    else if (p.part == "body")
        drawBody(c, look, name, caption);
    else if (p.part == "ear")
        drawEar(c, look, p.side);
    else if (p.part == "white_part")
        drawWhite(c);
    else if (p.part == "eyeball")
        drawEyeball(c, look);
    else if (p.part == "eye_ani")
        drawLid(c, look, p.side, p.frame);
    else if (p.part == "eyebrow")
        drawBrow(c, look, p.side, p.frame);
    else if (p.part == "nose")
        drawNose(c, look);
    else if (p.part == "lips")
        drawLips(c, p.frame);
    else if (p.part == "hair")
        drawHair(c, look, p);
    else if (p.part == "hair_2")
        drawHairBack(c, look);
    else
        return false;
    return true;
}

}  // namespace assetgen
