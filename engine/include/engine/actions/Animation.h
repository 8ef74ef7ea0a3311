#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SpriteFrame.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

class Texture2D;

/// One picture of a frame animation and the name a dump shows for it.
struct AnimationFrame {
    RefPtr<SpriteFrame> frame;  // retained
    std::string name;           // frame name for dumps; empty: the texture's (file) name
};

/// The pictures of a frame animation, shown one after another for the same delay each.
/// Holds its frames (retained); an `Animate` action plays it on a sprite.
class Animation : public Ref {
public:
    /// An empty animation with `delayPerUnit` seconds per frame.
    static Animation* create(float delayPerUnit = 0);
    /// From frames (null ones skipped), `delayPerUnit` seconds each.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit);

    /// Appends a frame (retained; null is skipped); `name`, if given, is what a dump shows.
    void addSpriteFrame(SpriteFrame* frame, std::string name = {});
    /// Appends the whole picture of an image file, loaded through the texture cache. A file
    /// that cannot be loaded is skipped (and reported once by the cache); returns whether it
    /// was added. Reads the disk on first use: build animations ahead, not every frame.
    bool addSpriteFrameWithFileName(std::string_view file);
    /// Appends the rectangle `rect` of a texture (retained through its frame).
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect, std::string name = {});

    /// Seconds each frame shows.
    float getDelayPerUnit() const { return delayPerUnit_; }
    /// Changes the delay; actions made from the animation afterwards use it.
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    /// Number of frames × delay.
    float getDuration() const { return float(frames_.size()) * delayPerUnit_; }
    /// The frames, in order (owned by the animation).
    const std::vector<AnimationFrame>& getFrames() const { return frames_; }

protected:
    explicit Animation(float delayPerUnit) : delayPerUnit_(delayPerUnit) {}
    ~Animation() override;

private:
    std::vector<AnimationFrame> frames_;
    float delayPerUnit_;
};

}  // namespace engine
