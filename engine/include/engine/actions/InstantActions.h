#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Types.h"

namespace engine {

/// Makes the node visible.
class Show : public ActionInstant {
public:
    /// A new show action.
    static Show* create();
    /// Sets the node visible.
    void update(float t) override;

protected:
    Show() = default;
};

/// Makes the node invisible.
class Hide : public ActionInstant {
public:
    /// A new hide action.
    static Hide* create();
    /// Sets the node invisible.
    void update(float t) override;

protected:
    Hide() = default;
};

/// Flips the node's visibility.
class ToggleVisibility : public ActionInstant {
public:
    /// A new toggle action.
    static ToggleVisibility* create();
    /// Inverts the node's visibility.
    void update(float t) override;

protected:
    ToggleVisibility() = default;
};

/// Puts the node at a position at once.
class Place : public ActionInstant {
public:
    /// Places at `position` (in the parent's space).
    static Place* create(Vec2 position);
    /// Sets the position.
    void update(float t) override;

protected:
    explicit Place(Vec2 position) : position_(position) {}

private:
    Vec2 position_;
};

/// Mirrors a sprite horizontally or not (other nodes are left alone).
class FlipX : public ActionInstant {
public:
    /// Sets the sprite's horizontal flip to `flip`.
    static FlipX* create(bool flip);
    /// Applies the flip.
    void update(float t) override;

protected:
    explicit FlipX(bool flip) : flip_(flip) {}

private:
    bool flip_;
};

/// Mirrors a sprite vertically or not (other nodes are left alone).
class FlipY : public ActionInstant {
public:
    /// Sets the sprite's vertical flip to `flip`.
    static FlipY* create(bool flip);
    /// Applies the flip.
    void update(float t) override;

protected:
    explicit FlipY(bool flip) : flip_(flip) {}

private:
    bool flip_;
};

/// Removes the node from its parent (the end of a sequence that retires a node). With cleanup
/// the node's actions, this one included, stop; the node may be destroyed by the removal.
class RemoveSelf : public ActionInstant {
public:
    /// Removes with or without cleanup.
    static RemoveSelf* create(bool cleanup = true);
    /// Removes the node from its parent.
    void update(float t) override;

protected:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}

private:
    bool cleanup_;
};

}  // namespace engine
