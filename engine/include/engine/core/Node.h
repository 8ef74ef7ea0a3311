#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Selectors.h"
#include "engine/core/Types.h"

namespace engine {

class Action;
class DrawList;
class Touch;

/// What `visit` carries down the tree while the draw list is built.
struct VisitState {
    AffineTransform transform;  // node space → list space of the parent
    uint8_t opacity = 255;      // parent's displayed opacity (cascading nodes only)
    Color3B color;              // parent's displayed colour (cascading nodes only)
};

/// Invalid tag: the default of every node.
inline constexpr int kNodeTagInvalid = -1;

/// The scene-graph element: geometry, children ordered by z, actions and timers.
/// A parent owns (retains) its children; a raw pointer to a child stays valid until it is
/// removed. Removing a node with cleanup stops its actions, timers and touch registration,
/// so no callback runs on a destroyed node.
class Node : public Ref {
public:
    static Node* create();

    // --- Hierarchy -------------------------------------------------------------------
    /// Adds a child (retained) with its own z and tag; sorted by z, equal z in insertion order.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    /// Removes a child; with cleanup its actions and timers stop. It is released.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    /// Moves a child to a new z (it becomes the last among its new z).
    virtual void reorderChild(Node* child, int zOrder);
    /// First child with that tag, or null.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // --- Properties ------------------------------------------------------------------
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getZOrder() const { return zOrder_; }
    /// Sets z; in a parent this reorders like `reorderChild`.
    void setZOrder(int zOrder);
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    /// Normalised: (0,0) bottom-left, (1,1) top-right of the content.
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    /// When set, the position is that of the bottom-left corner; scale and rotation still
    /// turn about the anchor.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    void setScale(float sx, float sy);
    float getScale() const;
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }
    /// Whether opacity and colour multiply into the children (menus and their items do).
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- Geometry --------------------------------------------------------------------
    /// The content rectangle through this node's transform, in the parent's space.
    Rect getBoundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    /// A world point in this node's space; NaN (inside no rectangle) when the node is
    /// squashed to nothing by a scale of 0.
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    /// Relative to the anchor point rather than the bottom-left corner.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // --- Lifecycle -------------------------------------------------------------------
    /// The node (and its children) enter a running scene: timers and actions resume.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    /// Leaves the running scene: timers and actions pause.
    virtual void onExit();
    /// Stops actions and timers of the node and all its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- Actions ---------------------------------------------------------------------
    /// Runs the action on this node (retained while it runs); returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    /// Number of actions running (or paused) on this node.
    unsigned numberOfRunningActions() const;

    // --- Scheduling ------------------------------------------------------------------
    /// Every frame when interval is 0. Scheduling an already scheduled selector only
    /// changes its interval.
    void schedule(SEL_SCHEDULE selector, float interval = 0);
    /// Fires after `delay` (or `interval` when delay is 0), then every interval; repeat
    /// counts the fires after the first (kRepeatForever for ever).
    void schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    bool isScheduled(SEL_SCHEDULE selector) const;
    /// Function-object timers, identified by key.
    void schedule(std::function<void(float)> callback, std::string_view key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, std::string_view key, float delay);
    void unschedule(std::string_view key);
    void unscheduleAllSelectors();
    /// Calls `update(dt)` every frame.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    /// True while timers and actions are paused (off-scene or by request).
    bool isPaused() const { return paused_; }

    static constexpr unsigned kRepeatForever = 0xfffffffeu;

    // --- Drawing ---------------------------------------------------------------------
    /// Adds this node and its visible children, sorted by z, to the list.
    virtual void visit(DrawList& list, const VisitState& parent);
    /// Adds this node's own quads (the node's space mapped by `state.transform`; opacity and
    /// colour in `state` are the parent's contribution: see displayedOpacity()).
    virtual void draw(DrawList& /*list*/, const VisitState& /*state*/) {}

    // --- Introspection ---------------------------------------------------------------
    /// Engine type name ("Node", "Sprite", ...), for dumps.
    virtual const char* typeName() const { return "Node"; }
    /// The game class name of a screen layer, empty for other nodes.
    virtual const char* className() const { return ""; }
    /// Bare file name of the picture the node shows, empty if none.
    virtual std::string imageName() const { return {}; }
    /// Text the node shows, empty if none.
    virtual std::string text() const { return {}; }

protected:
    Node();
    ~Node() override;
    /// Visit state for this node given its parent's.
    VisitState childState(const VisitState& parent) const;
    /// Opacity and colour to draw with: the node's own times what the parent passes down.
    uint8_t displayedOpacity(const VisitState& state) const {
        return uint8_t(unsigned(state.opacity) * opacity_ / 255);
    }
    Color3B displayedColor(const VisitState& state) const {
        return {uint8_t(unsigned(state.color.r) * color_.r / 255),
                uint8_t(unsigned(state.color.g) * color_.g / 255),
                uint8_t(unsigned(state.color.b) * color_.b / 255)};
    }
    void sortChildrenIfNeeded();

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int tag_ = kNodeTagInvalid;
    int zOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    bool reorderDirty_ = false;
    void* userData_ = nullptr;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool running_ = false;
    bool paused_ = true;

    friend class ActionManager;
    std::vector<Action*> actions_;  // retained; owned by ActionManager's stepping
    bool inActionList_ = false;
    size_t actionListIndex_ = 0;
};

}  // namespace engine
