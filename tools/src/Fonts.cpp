#include "Fonts.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

namespace assetgen {

namespace {

// Free fonts with a similar feel, best first; any installed sans serif is the last resort.
const std::vector<std::pair<std::string, std::vector<const char*>>> kStandIns = {
    {"Arial", {"Liberation Sans:style=Regular", "DejaVu Sans:style=Book"}},
    {"Bubblegum", {"DejaVu Sans:style=Bold", "Liberation Sans:style=Bold"}},
    {"GROBOLD", {"Liberation Sans:style=Bold", "DejaVu Sans:style=Bold"}},
    {"debussy", {"DejaVu Serif:style=Italic", "Liberation Serif:style=Italic"}},
    {"Magic Sound", {"DejaVu Sans Condensed:style=Bold", "DejaVu Sans:style=Bold"}},
};

// The file fontconfig matches for the pattern, but only when it is really that family (a
// failed match falls back to some other font, which we then try the next candidate for).
std::string match(const char* pattern, bool anyFamily) {
    static std::mutex lock;  // fontconfig's default config is not safe to share across threads
    std::lock_guard guard(lock);
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return {};
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* found = FcFontMatch(nullptr, pat, &result);
    std::string file;
    if (found) {
        FcChar8* wanted = nullptr;
        FcChar8* family = nullptr;
        FcChar8* path = nullptr;
        FcPatternGetString(pat, FC_FAMILY, 0, &wanted);
        FcPatternGetString(found, FC_FAMILY, 0, &family);
        bool same = anyFamily || (wanted && family && FcStrCmpIgnoreCase(wanted, family) == 0);
        if (same && FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch) {
            file = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pat);
    return file;
}

}  // namespace

std::string copyFont(const std::string& fontName, const std::string& path) {
    std::vector<const char*> candidates;
    for (const auto& [name, list] : kStandIns)
        if (name == fontName) candidates = list;
    std::string source;
    for (const char* c : candidates) {
        source = match(c, false);
        if (!source.empty()) break;
    }
    if (source.empty()) source = match("sans-serif", true);
    if (source.empty()) return "no installed font can stand in for " + fontName;
    std::error_code ec;
    std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return "cannot copy " + source + " to " + path + ": " + ec.message();
    return {};
}

}  // namespace assetgen
