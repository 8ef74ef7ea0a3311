// Bitmap font descriptions (.fnt text).
#include <cmath>

#include "FuzzSupport.h"
#include "engine/assets/BitmapFontConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::BitmapFontConfig font;
    if (!font.parse(fuzzing::asText(data, size))) {
        fuzzing::expect(!font.error().empty(), "a refused font says why");
        fuzzing::expect(font.glyphCount() == 0 && font.pages().empty(), "a refused font is empty");
        return 0;
    }
    fuzzing::expect(font.pages().size() <= 256, "at most 256 pages");
    // A font that was taken measures any text to a finite size.
    const engine::Size measured = font.measure("Pelvaro 0123456789\n\xC3\xA9\xE2\x82\xAC AV");
    fuzzing::expect(std::isfinite(measured.width) && std::isfinite(measured.height),
                    "measures are finite");
    return 0;
}
