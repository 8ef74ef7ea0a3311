#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

/// A camera follow: run on a layer, it keeps the followed node (usually a child of that
/// layer) at the centre of the screen by setting the layer's position to half the visible
/// size minus the followed node's position, clamped so the view stays inside a world
/// boundary when one is given. Done when the followed node leaves the running scene.
class Follow : public Action {
public:
    /// Follows `followed` (retained); an empty `boundary` means no limits. Null when
    /// `followed` is null.
    static Follow* create(Node* followed, const Rect& boundary = Rect());

    /// The followed node (owned by this action while it lives).
    Node* getFollowedNode() const { return followed_.get(); }
    /// Whether a world boundary limits the view.
    bool isBoundarySet() const { return boundarySet_; }

    /// Moves the target so the followed node is centred (within the boundary).
    void step(float dt) override;
    /// When the followed node is no longer in the running scene.
    bool isDone() const override;

protected:
    Follow(Node* followed, const Rect& boundary);

private:
    RefPtr<Node> followed_;
    Rect boundary_;
    bool boundarySet_ = false;
};

}  // namespace engine
