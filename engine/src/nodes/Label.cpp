/*
 * Shows text as one textured quad. layOutText measures the text, places it in the content box and
 * gives the texture a recipe for its pixels; draw then only colours and transforms the quad.
 * Because the pixels are white, a change of colour or opacity needs no new layout, while setString
 * lays out again when the text differs.
 */
#include "engine/nodes/Label.h"

#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

namespace engine {

Label::Label(std::string_view fontName, float fontSize, Size dimensions, Alignment alignment)
    : fontName_(fontName), fontSize_(fontSize), dimensions_(dimensions), alignment_(alignment) {
    setAnchorPoint({0.5f, 0.5f});
}

Label* Label::create(std::string_view text, std::string_view fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), Alignment::Left);
}

Label* Label::create(std::string_view text, std::string_view fontName, float fontSize,
                     Size dimensions, Alignment alignment) {
    auto* label = new Label(fontName, fontSize, dimensions, alignment);
    label->text_ = text;
    label->layOutText();
    label->autorelease();
    return label;
}

void Label::setString(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    layOutText();
}

void Label::layOutText() {
    const Size measured = TextMeasure::instance().measure(fontName_, fontSize_, text_);
    // A dimension of 0 or less means the measured size is used on that axis.
    const Size box{dimensions_.width > 0 ? dimensions_.width : measured.width,
                   dimensions_.height > 0 ? dimensions_.height : measured.height};
    setContentSize(box);
    // In a box 200 wide, text 120 wide starts at 0, 40 or 80 for left, centre and right. Text
    // wider than its box gets a negative start when centred or right-aligned and spills out;
    // nothing clips it here.
    float x = 0;
    if (alignment_ == Alignment::Center)
        x = (box.width - measured.width) / 2;
    else if (alignment_ == Alignment::Right)
        x = box.width - measured.width;
    // y runs up, so this puts the text against the top of the box.
    textRect_ = Rect(x, box.height - measured.height, measured.width, measured.height);

    // The pixels are made from a copy of what they show, whenever a renderer first asks.
    Texture2D::PixelSource source = [font = fontName_, size = fontSize_, text = text_,
                                     align = alignment_](Image& out) {
        return TextMeasure::instance().rasterize(font, size, text, out, Color3B::white(), align);
    };
    const int w = int(measured.width), h = int(measured.height);
    if (texture_) {
        texture_->setSource(w, h, std::move(source));
    } else {
        texture_ = new Texture2D("", w, h, std::move(source));
        texture_->release();  // the RefPtr holds the one reference
    }
}

void Label::draw(DrawList& list, const VisitState& state) {
    if (textRect_.size.width <= 0 || textRect_.size.height <= 0) return;
    const uint8_t opacity = displayedOpacity(state);
    if (opacity == 0) return;
    const Color3B c = displayedColor(state);
    // The picture holds premultiplied white, so the tint is premultiplied too.
    const Color4B color{uint8_t(unsigned(c.r) * opacity / 255),
                        uint8_t(unsigned(c.g) * opacity / 255),
                        uint8_t(unsigned(c.b) * opacity / 255), opacity};
    const AffineTransform& t = state.transform;
    auto corner = [&](float x, float y, float u, float v) {
        const Vec2 p = t.apply({x, y});
        return Vertex{p.x, p.y, u, v, color};
    };
    const Rect& r = textRect_;
    // v is 1 at the bottom corners and 0 at the top ones because it runs down from the top of the
    // picture.
    const Quad q{corner(r.minX(), r.minY(), 0, 1), corner(r.maxX(), r.minY(), 1, 1),
                 corner(r.minX(), r.maxY(), 0, 0), corner(r.maxX(), r.maxY(), 1, 0)};
    list.addQuad(texture_.get(), BlendFunc::premultiplied(), q);
}

}  // namespace engine
