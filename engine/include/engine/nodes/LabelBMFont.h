#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/nodes/LabelProtocol.h"
#include "engine/render/DrawList.h"

namespace engine {

class BitmapFontConfig;
class Texture2D;

/// Text drawn from a bitmap font: one quad per glyph, cut from the font's page pictures.
/// Lines split at '\n' and are left-aligned; the content size is the text's measure in the
/// font (widest line × lines × line height). The font description is shared by every label
/// of that font; the page textures come from the texture cache and are retained.
class LabelBMFont : public Node, public LabelProtocol {
public:
    /// Null (the file reported once) when the font file cannot be read or parsed.
    static LabelBMFont* create(std::string_view text, std::string_view fontFile);

    const char* typeName() const override { return "LabelBMFont"; }
    std::string text() const override { return text_; }
    /// The font file's name, for dumps.
    std::string imageName() const override { return fontFile_; }

    /// Lays the glyphs out again (only when the text differs).
    void setString(std::string_view text) override;
    const std::string& getString() const override { return text_; }
    const std::string& getFontFile() const { return fontFile_; }

    /// One glyph's picture, in the label's space (origin bottom-left), and where it is cut
    /// from its page (texture coordinates, v = 0 at the top).
    struct GlyphQuad {
        Rect rect;
        float u0, v0, u1, v1;
        Texture2D* page;  // one of the label's page textures
    };
    /// The glyphs as laid out for the current text (no entry for characters the font lacks).
    const std::vector<GlyphQuad>& glyphQuads() const { return glyphs_; }

    /// One quad per glyph, tinted by the displayed colour and opacity (no allocation).
    void draw(DrawList& list, const VisitState& state) override;

protected:
    LabelBMFont(std::string fontFile, std::shared_ptr<const BitmapFontConfig> config);

private:
    void layout();

    std::string text_;
    std::string fontFile_;
    std::shared_ptr<const BitmapFontConfig> config_;
    std::vector<RefPtr<Texture2D>> pages_;  // by page id; null when a page cannot be loaded
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace engine
