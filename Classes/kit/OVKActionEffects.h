#pragma once

namespace engine {
class Action;
class Node;
}  // namespace engine

/// Entry and feedback effects for a sprite, a menu item or a menu, from the node's position
/// when the call is made (x, y), on the stretched design grid (w = W/768, h = H/1024,
/// s = (w + h)/2):
///
/// 0-3  start one screen above / below / left / right and come back to (x, y) after the delay
///      in the duration (back-out; bounce-out for 3)
/// 4-7  after the delay leave one screen up / down / left / right in the duration (back-in)
/// 8    a press: scale to 0.8 s and back to s, each in the duration, after the delay
/// 9    a shake: after the delay 16 moves of 0.03 s around (x, y), ending on it (duration unused)
/// 10   a squash: scale to (0.9 s, s), (s, 0.9 s), (s, s), each in the duration (no delay)
///
/// Any other effect does nothing.
class OVKActionEffects {
public:
    /// Runs the effect on the node; returns the action run, or null.
    static engine::Action* OVKEntryAction(engine::Node* node, float duration, float delay,
                                          int effect);
    static engine::Action* OVKEntryAction(engine::Node* node, float duration, int effect);
    static engine::Action* OVKEntryAction(engine::Node* node, int effect);

    /// The shake's moves and how long each takes.
    static constexpr int kShakeMoves = 16;
    static constexpr float kShakeStep = 0.03f;
};
