#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Types.h"

namespace engine {
class Label;
}
class OVKImage;

/// The platform jump's end board: a full-window layer of its own that waits at scale 0 and
/// grows to 1 when the game ends. Its two images are hit only where they show on screen, so
/// nothing on it answers while it is shrunk.
class GameLayerBoard : public engine::Layer {
public:
    enum class Hit { None, Home, Replay };

    static constexpr float kGrow = 0.5f;

    /// A new board (autoreleased) at (0, 0), scale 0, its pieces placed on the design grid.
    static GameLayerBoard* create();

    /// Shows the score and the best ("%d") and grows to full size in 0.5 s.
    void show(int score, int best);
    /// Which image a point in the parent's space is on, as the board shows now.
    Hit hit(engine::Vec2 point) const;

    OVKImage* box() const { return box_; }
    OVKImage* home() const { return home_; }
    OVKImage* replay() const { return replay_; }
    engine::Label* scoreCaption() const { return scoreCaption_; }
    engine::Label* bestCaption() const { return bestCaption_; }
    engine::Label* scoreValue() const { return scoreValue_; }
    engine::Label* bestValue() const { return bestValue_; }

protected:
    GameLayerBoard() = default;
    bool init() override;

private:
    bool shows(const OVKImage* image, engine::Vec2 point) const;

    OVKImage* box_ = nullptr;
    OVKImage* home_ = nullptr;
    OVKImage* replay_ = nullptr;
    engine::Label* scoreCaption_ = nullptr;
    engine::Label* bestCaption_ = nullptr;
    engine::Label* scoreValue_ = nullptr;
    engine::Label* bestValue_ = nullptr;
};
