/*
 * Hands key presses and accelerometer samples to the registered delegates in the order they were
 * added. Removal just nulls the slot, so a callback can unregister itself or others without
 * shifting the walk; the holes are erased when the walk is over. A scene argument narrows an event
 * to delegates whose node hangs in that scene's tree.
 */
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {
namespace {

// Whether the delegate may hear input meant for `scene` (null: meant for everyone).
template <class Delegate>
bool reaches(const Delegate* delegate, const Node* scene) {
    if (!delegate) return false;
    const Node* node = delegate->inputNode();
    // A delegate without a node belongs to no scene, so it hears every event.
    if (!scene || !node) return true;
    while (node->getParent()) node = node->getParent();
    // The top of the parent chain decides: a node taken out of the tree is its own root and no
    // longer matches the scene.
    return node == scene;
}

}  // namespace

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    // A delegate added during a dispatch lands at the end and still hears that event, because the
    // loop reads the size anew each round.
    if (delegate && !isRegistered(delegate)) delegates_.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    std::replace(delegates_.begin(), delegates_.end(), delegate,
                 static_cast<KeypadDelegate*>(nullptr));
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

void KeypadDispatcher::dispatchBack(const Node* scene) {
    // Handlers often replace the scene, which unregisters layers: walk by index, skip holes.
    for (size_t i = 0; i < delegates_.size(); ++i)
        if (reaches(delegates_[i], scene)) delegates_[i]->keyBackClicked();
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), nullptr), delegates_.end());
}

void KeypadDispatcher::dispatchMenu(const Node* scene) {
    for (size_t i = 0; i < delegates_.size(); ++i)
        if (reaches(delegates_[i], scene)) delegates_[i]->keyMenuClicked();
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), nullptr), delegates_.end());
}

void AccelerometerDispatcher::addDelegate(AccelerometerDelegate* delegate) {
    // Registering twice changes nothing, so a delegate gets each sample once; null is refused
    // because it marks a hole.
    if (delegate && std::find(delegates_.begin(), delegates_.end(), delegate) == delegates_.end())
        delegates_.push_back(delegate);
}

void AccelerometerDispatcher::removeDelegate(AccelerometerDelegate* delegate) {
    std::replace(delegates_.begin(), delegates_.end(), delegate,
                 static_cast<AccelerometerDelegate*>(nullptr));
}

void AccelerometerDispatcher::dispatch(double x, double y, double z, double timestamp,
                                       const Node* scene) {
    for (size_t i = 0; i < delegates_.size(); ++i)
        if (reaches(delegates_[i], scene)) delegates_[i]->didAccelerate(x, y, z, timestamp);
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), nullptr), delegates_.end());
}

}  // namespace engine
