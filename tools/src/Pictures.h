// Placeholder pictures, drawn by the name's family.
#pragma once

#include <string_view>

#include "Canvas.h"

namespace assetgen {

/// Draws the placeholder for `fileName` on a transparent canvas of the manifest's size; with
/// `caption` the file's name is written small on it.
void drawPicture(Canvas& canvas, std::string_view fileName, bool caption = false);

/// Draws a part of the patient puppet ("ph1_char2_lips_15.png", "PE_char1_face.png", ...).
/// Returns false when the name is not a patient part.
bool drawPatientPart(Canvas& canvas, std::string_view fileName, bool caption);

}  // namespace assetgen
