#pragma once

#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TextMeasure.h"
#include "engine/nodes/LabelProtocol.h"

namespace engine {

class Texture2D;

/// TrueType text by font name. The text is measured at once (so the content size is right
/// even when nothing is ever drawn) and drawn as one textured quad; the texture's pixels are
/// rasterised only when a renderer asks for them, and made again only when the text changes.
/// Glyphs are rasterised white and tinted by the label's colour.
class Label : public Node, public LabelProtocol {
public:
    using Alignment = TextMeasure::Align;

    /// The content size is the measured text.
    static Label* create(std::string_view text, std::string_view fontName, float fontSize);
    /// The content size is `dimensions` (an axis given as 0 takes the measured size); lines
    /// line up with each other by `alignment`, and the text block sits in the box at the top,
    /// placed left, centred or right alike. Text is not wrapped.
    static Label* create(std::string_view text, std::string_view fontName, float fontSize,
                         Size dimensions, Alignment alignment = Alignment::Center);

    const char* typeName() const override { return "Label"; }
    std::string text() const override { return text_; }

    /// Measures again and swaps the texture's pixel source (only when the text differs).
    void setString(std::string_view text) override;
    const std::string& getString() const override { return text_; }
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    Size getDimensions() const { return dimensions_; }
    Alignment getAlignment() const { return alignment_; }
    /// The text picture, owned by the label (retain it to keep it longer).
    Texture2D* getTexture() const { return texture_.get(); }
    /// Where the text picture sits in the label's content.
    Rect textRect() const { return textRect_; }

    /// One quad of the text picture, tinted by the displayed colour and opacity.
    void draw(DrawList& list, const VisitState& state) override;

protected:
    Label(std::string_view fontName, float fontSize, Size dimensions, Alignment alignment);

private:
    /// Sizes the node to its text (or its fixed dimensions) and places the text in it.
    void layOutText();

    std::string text_;
    std::string fontName_;
    float fontSize_;
    Size dimensions_;
    Alignment alignment_;
    RefPtr<Texture2D> texture_;
    Rect textRect_;
};

}  // namespace engine
