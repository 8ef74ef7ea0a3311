#pragma once

namespace engine {
class Scene;
}

/// The banner reserve on scene changes: whenever a scene recorded by replace or push takes
/// over (also when a transition hands over), the leaving scene stops its actions and is back
/// at full height, and the new one is squeezed from its top edge by the "Scale_Ratio" stored
/// at that moment (a banner report in between counts). The first scene and pops are left alone.
class SceneScaleRule {
public:
    /// Installs the rule as the director's scene-change hook (again after a director reset).
    static void install();
    /// The rule itself: `outgoing` may be null.
    static void apply(engine::Scene* outgoing, engine::Scene* incoming);
};
