#pragma once

namespace engine {
class Scene;
}

/// The banner reserve on scene changes: whenever replace or push records a new scene (also
/// when a transition hands over), the leaving scene stops its actions and is back at full
/// height, and the new one is squeezed from its top edge by the stored "Scale_Ratio".
/// The first scene and pops are left alone.
class SceneScaleRule {
public:
    /// Installs the rule as the director's scene-change hook (again after a director reset).
    static void install();
    /// The rule itself: `outgoing` may be null.
    static void apply(engine::Scene* outgoing, engine::Scene* incoming);
};
