// The examination tools that have no working point to keep (on the panels, and a few under
// the finger), each drawn as its icon as large as its picture allows.
#include <cmath>
#include <functional>
#include <string_view>

#include "Icons.h"
#include "Pictures.h"
#include "Style.h"

namespace assetgen {

namespace {

using namespace style;

struct PanelTool {
    std::string_view file;
    std::function<void(cairo_t*)> icon;
    double spanX, spanY;  // the icon's extent in its 100-unit box, after turning
    double turn = 0;
};

constexpr Rgb kSyrup = rgb8(204, 84, 70);
constexpr Rgb kTonic = rgb8(246, 200, 70);

// A low cup the eye drops stand in.
void dropHolder(cairo_t* cr) {
    roundRect(cr, -40, 26, 80, 22, 8);
    shape(cr, kTeal, 3);
    shine(cr, -22, 32, 10, 3, 0.4);
}

const PanelTool kTools[] = {
    {"ph_ph1_thumb_thermometer.png", icon::thermometer, 30, 94},
    {"ph_ph1_thumb_stethoscop.png", icon::stethoscope, 90, 100},
    {"ph_ph1_thumb_injection.png", icon::syringe, 38, 100, M_PI / 2},
    {"ph_ph1_thumb_bottle.png", [](cairo_t* cr) { icon::bottle(cr, kTonic); }, 54, 98},
    {"ph2_thumb_blood-presuer.png", icon::cuff, 100, 100},
    {"ph2_thumb_boltte.png", icon::drip, 74, 100},
    {"ph2_thumb_bottle.png", [](cairo_t* cr) { icon::bottle(cr, kSyrup); }, 54, 98},
    {"ph2_Move_bottle.png", [](cairo_t* cr) { icon::bottle(cr, kSyrup); }, 54, 98},
    {"ph2_Move_blood-presure.png", icon::cuff, 100, 100},
    {"ph3_thumb_ice.png", icon::ice, 96, 90},
    {"Main_Move_ice.png", icon::ice, 96, 90},
    {"Zoom_Ice_Moveice.png", icon::ice, 96, 90},
    {"Main_Move_tube.png", icon::ointment, 94, 40},
    {"Zm_tb__Move_tube.png", icon::ointment, 94, 40},
    {"ph3_thumb_tyube.png", icon::ointment, 94, 40},
    {"ph3_thumb_plucker.png", icon::tweezers, 32, 100},
    {"PE_Glassno_Magnify_Zoom2.png", icon::magnifier, 98, 98},
    {"PE_megnify_2_Zoom.png", icon::magnifier, 98, 98},
    {"PE_droper_Panel.png",
     [](cairo_t* cr) {
         dropHolder(cr);
         cairo_save(cr);
         cairo_translate(cr, 0, -6);
         cairo_scale(cr, 0.9, 0.9);
         icon::eyeDrops(cr);
         cairo_restore(cr);
     },
     82, 100},
    {"PE_droper_Panel_Without.png", dropHolder, 82, 100},
    {"PE_contact-lenss-box.png", icon::lensCase, 94, 48},
    {"PE_eye-checker_Panel.png", icon::eyeChart, 70, 100},
};

}  // namespace

bool drawPanelTool(Canvas& canvas, std::string_view fileName) {
    for (const PanelTool& tool : kTools) {
        if (tool.file != fileName) continue;
        double w = canvas.width(), h = canvas.height();
        double size = 100 * std::min(w / tool.spanX, h / tool.spanY) * 0.94;
        place(canvas.cr(), tool.icon, w / 2, h / 2, size, tool.turn);
        return true;
    }
    // Plaster rolls 1..5, in the colours of the casts they put on.
    if (fileName.starts_with("thumb_Plaster")) {
        int n = fileName.size() > 13 ? fileName[13] - '0' : 1;
        double w = canvas.width(), h = canvas.height();
        place(
            canvas.cr(), [n](cairo_t* cr) { icon::roll(cr, plasterColor(n)); }, w / 2 + w * 0.02,
            h / 2, 100 * std::min(w / 96, h / 74) * 0.94);
        return true;
    }
    return false;
}

}  // namespace assetgen
