// Things a child knows by sight, each drawn in the pack's style in a 100 x 100 box around the
// origin (y down); `style::place` puts one anywhere at any size. The choice pictures (the
// treatments, the mini-games, the sorting boxes) are made of these.
#pragma once

#include <cairo.h>

#include "Canvas.h"

namespace assetgen::icon {

// Doctor's things.
void thermometer(cairo_t* cr);
void stethoscope(cairo_t* cr);
void syringe(cairo_t* cr);
void cuff(cairo_t* cr);   // blood-pressure cuff with its bulb and dial
void drip(cairo_t* cr);   // a drip bag on its line
void spoon(cairo_t* cr);  // a spoonful of syrup
void thorn(cairo_t* cr);  // a twig with thorns
void ointment(cairo_t* cr);
void ice(cairo_t* cr);
void xray(cairo_t* cr);     // a film with a bone on it
void plaster(cairo_t* cr);  // a white bandage roll
void eyeChart(cairo_t* cr);
void glasses(cairo_t* cr);
void bandAid(cairo_t* cr);
void heartbeat(cairo_t* cr);             // a red heart with a pulse line across it
void bottle(cairo_t* cr, Rgb medicine);  // a medicine bottle with its label
void tweezers(cairo_t* cr);
void magnifier(cairo_t* cr);
void eyeDrops(cairo_t* cr);  // a dropper bottle
void lensCase(cairo_t* cr);
void roll(cairo_t* cr, Rgb band);  // a plaster roll of the given colour

// Games.
void bricks(cairo_t* cr);  // a wall of bricks, a ball and a paddle
void cards(cairo_t* cr);
void fish(cairo_t* cr);
void flyingFruit(cairo_t* cr);
void teddy(cairo_t* cr);
void platforms(cairo_t* cr);
void toolbox(cairo_t* cr);
void jellies(cairo_t* cr);

// Food for the sorting boxes.
void apple(cairo_t* cr);
void banana(cairo_t* cr);
void chocolate(cairo_t* cr);
void bread(cairo_t* cr);

}  // namespace assetgen::icon
