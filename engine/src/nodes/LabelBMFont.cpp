/*
 * Turns UTF-8 text into textured quads, using a bitmap font's description and its page textures.
 * Creation fetches a shared config and runs layout(), which fills glyphs_ with rectangles in label
 * space; setString() repeats that when the text really changes. Drawing only transforms and tints
 * the stored quads, so text_, the content size and glyphs_ have to change together.
 */
#include "engine/nodes/LabelBMFont.h"

#include <map>

#include "engine/assets/BitmapFontConfig.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
// Parsed once per font file: the score labels of a game reuse the same font all the time.
std::shared_ptr<const BitmapFontConfig> loadConfig(std::string_view file) {
    // By full path: an asset folder set later (a real art pack) must not see the old font.
    static std::map<std::string, std::shared_ptr<const BitmapFontConfig>> configs;
    std::string key = FileUtils::instance().fullPath(file);
    if (auto it = configs.find(key); it != configs.end()) return it->second;
    auto config = std::make_shared<BitmapFontConfig>();
    std::string text;
    // Failures are not stored in the map, so a missing or refused font is read and reported again
    // at the next request.
    if (!FileUtils::instance().readAssetText(file, text)) {
        reportMissingFile(file);
        return nullptr;
    }
    if (!config->parse(text)) {
        reportRefusedFile(file, config->error());
        return nullptr;
    }
    configs.emplace(std::move(key), config);
    return config;
}
}  // namespace

LabelBMFont::LabelBMFont(std::string fontFile, std::shared_ptr<const BitmapFontConfig> config)
    : fontFile_(std::move(fontFile)), config_(std::move(config)) {
    setAnchorPoint({0.5f, 0.5f});
    // One entry per page in the config's order, because layout() uses a glyph's page number as the
    // index.
    for (const std::string& page : config_->pages())
        pages_.emplace_back(TextureCache::instance().addImage(page));
}

LabelBMFont* LabelBMFont::create(std::string_view text, std::string_view fontFile) {
    auto config = loadConfig(fontFile);
    if (!config) return nullptr;
    auto* label = new LabelBMFont(std::string(fontFile), std::move(config));
    label->text_ = text;
    // Called directly, since setString() would take an empty text as unchanged and skip the
    // measuring.
    label->layout();
    label->autorelease();
    return label;
}

void LabelBMFont::setString(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void LabelBMFont::layout() {
    const BitmapFontConfig& font = *config_;
    const Size size = font.measure(text_);
    setContentSize(size);
    glyphs_.clear();
    // The font measures from each line's top down; the label's space has y up.
    float pen = 0, lineTop = size.height;
    char32_t previous = 0;
    // decodeUtf8() moves pos past the character it reads, so the loop has no step of its own.
    for (size_t pos = 0; pos < text_.size();) {
        const char32_t code = decodeUtf8(text_, pos);
        if (code == '\n') {
            pen = 0;
            lineTop -= font.lineHeight();
            previous = 0;
            continue;
        }
        const BitmapFontConfig::Glyph* g = font.glyph(code);
        // A character the font lacks takes no room and leaves previous alone, so its neighbours
        // are kerned against each other.
        if (!g) continue;
        if (previous) pen += font.kerning(previous, code);
        previous = code;
        Texture2D* page = g->page >= 0 && size_t(g->page) < pages_.size()
                              ? pages_[size_t(g->page)].get()
                              : nullptr;
        const float left = pen + g->xOffset;
        pen += g->xAdvance;
        // The pen has already moved, so a space or a glyph without a usable page still takes up
        // its advance.
        if (!page || g->rect.size.width <= 0 || g->rect.size.height <= 0) continue;
        const float texW = float(page->pixelsWide()), texH = float(page->pixelsHigh());
        if (texW <= 0 || texH <= 0) continue;
        // With a text 40 high, a first-line glyph with y offset 3 and height 10 has its top at 37
        // and its bottom at 27.
        const float top = lineTop - g->yOffset;
        glyphs_.push_back(
            {Rect(left, top - g->rect.size.height, g->rect.size.width, g->rect.size.height),
             g->rect.minX() / texW, g->rect.minY() / texH, g->rect.maxX() / texW,
             g->rect.maxY() / texH, page});
    }
}

void LabelBMFont::draw(DrawList& list, const VisitState& state) {
    if (glyphs_.empty()) return;
    const uint8_t opacity = displayedOpacity(state);
    if (opacity == 0) return;
    const Color3B c = displayedColor(state);
    // Textures hold premultiplied alpha, so the tint is premultiplied too.
    const Color4B color{uint8_t(unsigned(c.r) * opacity / 255),
                        uint8_t(unsigned(c.g) * opacity / 255),
                        uint8_t(unsigned(c.b) * opacity / 255), opacity};
    const AffineTransform& t = state.transform;
    for (const GlyphQuad& g : glyphs_) {
        auto corner = [&](float x, float y, float u, float v) {
            const Vec2 p = t.apply({x, y});
            return Vertex{p.x, p.y, u, v, color};
        };
        // The lower edge takes v1, the larger value, because the font's page rectangles count y
        // from the top while the label's y goes up.
        const Quad q{corner(g.rect.minX(), g.rect.minY(), g.u0, g.v1),
                     corner(g.rect.maxX(), g.rect.minY(), g.u1, g.v1),
                     corner(g.rect.minX(), g.rect.maxY(), g.u0, g.v0),
                     corner(g.rect.maxX(), g.rect.maxY(), g.u1, g.v0)};
        list.addQuad(g.page, BlendFunc::premultiplied(), q);
    }
}

}  // namespace engine
