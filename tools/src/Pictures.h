// Placeholder pictures, drawn by the name's family.
#pragma once

#include <string_view>

#include "Canvas.h"

namespace assetgen {

/// Draws the placeholder for `fileName` on a transparent canvas of the manifest's size; with
/// `caption` the file's name is written small on it. Returns false when no drawing rule knows
/// the name: it is drawn as a plain grey panel with no word on it.
bool drawPicture(Canvas& canvas, std::string_view fileName, bool caption = false);

/// Draws a part of the patient puppet ("ph1_char2_lips_15.png", "PE_char1_face.png", ...).
/// Returns false when the name is not a patient part.
bool drawPatientPart(Canvas& canvas, std::string_view fileName, bool caption);

/// The choice picture of patient n (1..4): head and shoulders in the rig's colours, on a tile.
void patientPortrait(cairo_t* cr, double w, double h, int patient);

/// Draws an examination tool drawn as its icon ("ph3_thumb_ice.png", "thumb_Plaster2.png",
/// "Main_Move_tube.png", ...). Returns false when the name is not one.
bool drawPanelTool(Canvas& canvas, std::string_view fileName);

/// The colour of plaster n (1..5), the same on its roll and its cast.
Rgb plasterColor(int n);

}  // namespace assetgen
