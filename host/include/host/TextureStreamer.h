#pragma once

#include "engine/render/Renderer.h"

namespace host {

class GLRenderer;

/// Stands between the director and the window's GL renderer so that a new scene's pictures
/// reach the GPU without one long frame. Pictures are decoded ahead by the engine's workers
/// (queued when a scene names them); between frames, those decoded are uploaded while the
/// frame's time lasts; a frame that still meets pictures not uploaded uploads what its
/// budget allows and, for a few frames at most, keeps the last picture on the screen instead
/// of drawing (the game itself runs on, frame by frame); the very first frame has no picture
/// to keep and always draws. Every picture a frame draws has its pixels taken in that frame,
/// so a file that does not decode is reported when it would have been without workers.
/// @warning Engine thread, with the GL context current.
class TextureStreamer : public engine::Renderer {
public:
    /// At most this many frames in a row keep the last picture.
    static constexpr int kMaxHeldFrames = 8;

    explicit TextureStreamer(GLRenderer& gl) : gl_(gl) {}

    /// Uploads in the coming frame stop at `deadline` (steady-clock seconds).
    void beginFrame(double deadline) { deadline_ = deadline; }
    /// Whether the last `drawFrame` kept the last picture (drew nothing: do not present).
    bool heldLastFrame() const { return held_; }
    /// Uploads pictures decoded ahead until `deadline`; how many.
    int uploadAhead(double deadline);
    /// Steady-clock seconds.
    static double now();

    void drawFrame(const engine::DrawList& list, engine::Color4F clearColor) override;
    void drawIntoTarget(engine::Texture2D& target, const engine::DrawList& list, bool clear,
                        engine::Color4F clearColor) override;
    bool readTarget(engine::Texture2D& target, engine::Image& out) override;
    bool readFrame(engine::Image& out) override;
    bool producesPixels() const override;
    engine::TextureWork textureWork() const override;
    /// A picture the GL renderer does not hold is decoded again ahead, to be uploaded
    /// between frames.
    void expectSoon(engine::Texture2D& texture) override;

private:
    GLRenderer& gl_;
    double deadline_ = 0;
    bool held_ = false;
    int heldInARow_ = 0;
    bool presentedAny_ = false;
    double pixelsMs_ = 0;  // pixels taken here for a held frame
};

}  // namespace host
