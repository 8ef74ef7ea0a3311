/*
 * Records drawings made between begin and end into a pass and hands it to the renderer, which
 * draws it into a texture shown by a child sprite. When the renderer makes no pixels, end keeps
 * the pass, so the picture can be rebuilt by replay once one does. passes_ is a reused pool: the
 * first passCount_ entries are kept passes and the next is the one being recorded. gCurrent allows
 * one open recording at a time across all instances.
 */
#include "engine/nodes/RenderTexture.h"

#include <algorithm>
#include <string>

#include "engine/assets/PngCodec.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/TimeSpent.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

RenderTexture* gCurrent = nullptr;

RenderTexture::PixelProvider& pixelProvider() {
    static RenderTexture::PixelProvider provider;
    return provider;
}

// Plain pointers, not references: the constructor adds each instance and the destructor must
// remove it, or replayAllPending would reach a dead one.
std::vector<RenderTexture*>& liveTextures() {
    static std::vector<RenderTexture*> live;
    return live;
}

ColorMask both(ColorMask a, ColorMask b) {
    return {a.r && b.r, a.g && b.g, a.b && b.b, a.a && b.a};
}

// Copies a list under a colour mask (clips kept as they are).
void appendMasked(DrawList& out, const DrawList& in, ColorMask mask) {
    out.appendEdited(in, [mask](const DrawCommand&, Quad&, ColorMask& quadMask) {
        quadMask = both(quadMask, mask);
    });
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto* rt = new RenderTexture(width, height);
    rt->autorelease();
    return rt;
}

RenderTexture::RenderTexture(int width, int height) {
    Texture2D* target = Texture2D::createRenderTarget(width, height);
    texture_ = target;
    target->release();  // the RefPtr holds it now
    const Size size{float(width), float(height)};
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    // The renderer turns render targets the right way up itself, so the sprite is not flipped.
    sprite_ = Sprite::createWithTexture(target);
    sprite_->setPosition(size.width / 2, size.height / 2);
    addChild(sprite_);
    passes_.resize(2);  // a clearing pass and one drawn over it: the usual redraw
    liveTextures().push_back(this);
}

RenderTexture::~RenderTexture() {
    // An instance can be destroyed between begin and end.
    if (gCurrent == this) gCurrent = nullptr;
    std::erase(liveTextures(), this);
}

RenderTexture* RenderTexture::current() {
    return gCurrent;
}

void RenderTexture::begin() {
    if (drawing_) return;
    if (gCurrent) {
        log("RenderTexture: begin while another render texture is drawing; ending that one");
        gCurrent->end();
    }
    drawing_ = true;
    gCurrent = this;
    if (passes_.size() <= passCount_) passes_.emplace_back();
    // The slot after the kept passes is emptied, not recreated, so its storage can be used again.
    Pass& pass = currentPass();
    pass.clear = false;
    pass.list.clear();
    pass.textures.clear();
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    if (!drawing_) {
        beginWithClear(r, g, b, a);
        end();
        return;
    }
    Pass& pass = currentPass();
    pass.clear = true;
    pass.clearColor = {r, g, b, a};
    // Whatever this pass drew earlier would be wiped by the clear, so it is dropped.
    pass.list.clear();
}

void RenderTexture::visitNode(Node* node) {
    if (!node) return;
    if (!drawing_) {
        begin();
        visitNode(node);
        end();
        return;
    }
    DrawList& list = currentPass().list;
    if (mask_ == ColorMask{}) {
        node->visit(list, VisitState{});
        return;
    }
    // Visited into a list of its own so the mask touches only this node's quads, not those already
    // in the pass.
    masked_.clear();
    node->visit(masked_, VisitState{});
    appendMasked(list, masked_, mask_);
}

namespace {
double gDrawMs = 0;  // in end, on the engine thread
}  // namespace

// A running total; Director::mainLoop subtracts two readings to get one frame's share.
double RenderTexture::drawMsTotal() {
    return gDrawMs;
}

void RenderTexture::end() {
    if (!drawing_) return;
    const TimeSpent timed(gDrawMs);
    drawing_ = false;
    if (gCurrent == this) gCurrent = nullptr;
    mask_ = ColorMask{};
    Pass& pass = currentPass();
    Renderer& renderer = Director::instance().renderer();
    if (renderer.producesPixels()) {
        // Passes kept while no renderer drew come first, so nothing is lost on a switch.
        if (passCount_ > 0) replayPending(renderer);
        renderer.drawIntoTarget(*texture_, pass.list, pass.clear, pass.clearColor);
        // The upper bound takes in the pass just drawn, which sits at index passCount_.
        dropPasses(0, passCount_ + 1);
        passCount_ = 0;
        return;
    }
    renderer.drawIntoTarget(*texture_, pass.list, pass.clear, pass.clearColor);  // counts only
    if (!pass.clear && pass.list.empty()) return;  // draws nothing: nothing to keep
    if (pass.clear) {
        // A clear wipes everything before it: this pass is the first one kept from now on.
        dropPasses(0, passCount_);
        // With two passes kept, the new one is at index 2: entries 0 and 1 are emptied, 2 moves to
        // 0 and passCount_ ends at 1.
        std::swap(passes_[0], passes_[passCount_]);
        passCount_ = 0;
    }
    // Indexed afresh because after the swap the name pass may refer to an emptied slot.
    keepTextures(passes_[passCount_]);
    ++passCount_;
}

// Holds a reference to each texture the kept list uses, so they last until the replay even if
// their nodes are gone. The target itself is left out, as texture_ already holds it.
void RenderTexture::keepTextures(Pass& pass) {
    pass.textures.clear();
    for (const DrawCommand& command : pass.list.commands()) {
        Texture2D* texture = command.texture;
        if (!texture || texture == texture_.get()) continue;
        const bool kept =
            std::any_of(pass.textures.begin(), pass.textures.end(),
                        [&](const RefPtr<Texture2D>& t) { return t.get() == texture; });
        if (!kept) pass.textures.emplace_back(texture);
    }
}

void RenderTexture::dropPasses(size_t from, size_t to) {
    for (size_t i = from; i < to && i < passes_.size(); ++i) {
        passes_[i].list.clear();
        passes_[i].textures.clear();
    }
}

// Changes no kept pass, so it can run again: the first step clears, and the same picture is built
// anew. end drops the passes once it has drawn over them.
void RenderTexture::replayPending(Renderer& renderer) const {
    for (size_t i = 0; i < passCount_; ++i) {
        const Pass& pass = passes_[i];
        // Kept passes start at a clear or at the new, transparent target: start there again.
        const bool clear = pass.clear || i == 0;
        const Color4F colour = pass.clear ? pass.clearColor : Color4F{0, 0, 0, 0};
        renderer.drawIntoTarget(*texture_, pass.list, clear, colour);
    }
}

void RenderTexture::replayAllPending(Renderer& renderer) {
    for (RenderTexture* rt : liveTextures()) rt->replayPending(renderer);
}

// A renderer that makes pixels is asked directly; otherwise the provider set through
// setPixelProvider answers, and without one the result is false.
bool RenderTexture::readPixels(Image& out) {
    Renderer& renderer = Director::instance().renderer();
    if (renderer.producesPixels()) return renderer.readTarget(*texture_, out);
    const PixelProvider& provider = pixelProvider();
    return provider && provider(*this, out);
}

bool RenderTexture::saveToFile(std::string_view name) {
    Image image;
    if (!readPixels(image)) {
        log("RenderTexture: no pixels to save as \"%.*s\"", int(name.size()), name.data());
        return false;
    }
    const std::string path = FileUtils::instance().writablePath() + "/" + std::string(name);
    if (!PngCodec::write(path, image)) {
        log("RenderTexture: cannot write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

void RenderTexture::setPixelProvider(PixelProvider provider) {
    pixelProvider() = std::move(provider);
}

}  // namespace engine
