#include "Fonts.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <mutex>

namespace assetgen {

namespace {

// The stand-in for each font the game names: of similar width and character, so a board's
// texts fit as they were laid out. The packages are in scripts/common.sh's list.
struct StandIn {
    const char* name;     // as the game asks for it
    const char* family;   // fontconfig family
    const char* style;    // fontconfig style
    const char* package;  // the Debian package that installs it
};
constexpr StandIn kStandIns[] = {
    {"Arial", "Liberation Sans", "Regular", "fonts-liberation2"},  // the same metrics
    {"Bubblegum", "Dosis", "ExtraBold", "fonts-dosis"},            // narrow, rounded, bold
    {"GROBOLD", "Comfortaa", "Bold", "fonts-comfortaa"},           // wide, round, heavy
    {"debussy", "Comic Neue", "Bold Italic", "fonts-comic-neue"},  // handwritten
    {"Magic Sound", "Quicksand", "Bold", "fonts-quicksand"},       // round cartoon letters
};

// The file of exactly that family and style, or nothing (fontconfig would otherwise hand
// back whatever font it likes best).
std::string match(const StandIn& font) {
    static std::mutex lock;  // fontconfig's default config is not safe to share across threads
    std::lock_guard guard(lock);
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.family));
    FcPatternAddString(pat, FC_STYLE, reinterpret_cast<const FcChar8*>(font.style));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* found = FcFontMatch(nullptr, pat, &result);
    std::string file;
    if (found) {
        FcChar8* family = nullptr;
        FcChar8* style = nullptr;
        FcChar8* path = nullptr;
        const auto same = [](FcChar8* got, const char* wanted) {
            return got && FcStrCmpIgnoreCase(got, reinterpret_cast<const FcChar8*>(wanted)) == 0;
        };
        if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetString(found, FC_STYLE, 0, &style) == FcResultMatch &&
            same(family, font.family) && same(style, font.style) &&
            FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch) {
            file = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pat);
    return file;
}

}  // namespace

std::string copyFont(const std::string& fontName, const std::string& path) {
    const StandIn* font = nullptr;
    for (const StandIn& s : kStandIns)
        if (fontName == s.name) font = &s;
    if (!font) return "no stand-in font is chosen for \"" + fontName + "\" (tools/src/Fonts.cpp)";
    const std::string source = match(*font);
    if (source.empty())
        return std::string("font ") + font->family + " " + font->style + " (for \"" + fontName +
               "\") is not installed: apt-get install " + font->package;
    std::error_code ec;
    std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return "cannot copy " + source + " to " + path + ": " + ec.message();
    return {};
}

}  // namespace assetgen
