#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (delegate && !isRegistered(delegate)) delegates_.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    std::replace(delegates_.begin(), delegates_.end(), delegate,
                 static_cast<KeypadDelegate*>(nullptr));
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

void KeypadDispatcher::dispatchBack() {
    // Handlers often replace the scene, which unregisters layers: walk by index, skip holes.
    for (size_t i = 0; i < delegates_.size(); ++i)
        if (delegates_[i]) delegates_[i]->keyBackClicked();
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), nullptr), delegates_.end());
}

void KeypadDispatcher::dispatchMenu() {
    for (size_t i = 0; i < delegates_.size(); ++i)
        if (delegates_[i]) delegates_[i]->keyMenuClicked();
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), nullptr), delegates_.end());
}

void AccelerometerDispatcher::addDelegate(AccelerometerDelegate* delegate) {
    if (delegate && std::find(delegates_.begin(), delegates_.end(), delegate) == delegates_.end())
        delegates_.push_back(delegate);
}

void AccelerometerDispatcher::removeDelegate(AccelerometerDelegate* delegate) {
    std::replace(delegates_.begin(), delegates_.end(), delegate,
                 static_cast<AccelerometerDelegate*>(nullptr));
}

void AccelerometerDispatcher::dispatch(double x, double y, double z, double timestamp) {
    for (size_t i = 0; i < delegates_.size(); ++i)
        if (delegates_[i]) delegates_[i]->didAccelerate(x, y, z, timestamp);
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), nullptr), delegates_.end());
}

}  // namespace engine
