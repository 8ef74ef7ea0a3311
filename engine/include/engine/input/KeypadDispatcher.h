#pragma once

#include <vector>

namespace engine {

class Node;

/// Receives the back key.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
    /// The node the delegate is part of, whose scene a key can be limited to; null when the
    /// delegate belongs to no scene (it then gets every key).
    virtual const Node* inputNode() const { return nullptr; }
};

/// Hands the back key to every registered delegate, in the order they registered; with a
/// scene given, only to the delegates in that scene (and those in none).
class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool isRegistered(const KeypadDelegate* delegate) const;
    void dispatchBack(const Node* scene = nullptr);
    void dispatchMenu(const Node* scene = nullptr);
    void removeAllDelegates() { delegates_.clear(); }

private:
    std::vector<KeypadDelegate*> delegates_;
};

/// Receives accelerometer readings.
class AccelerometerDelegate {
public:
    virtual ~AccelerometerDelegate() = default;
    virtual void didAccelerate(double x, double y, double z, double timestamp) = 0;
    /// As `KeypadDelegate::inputNode`.
    virtual const Node* inputNode() const { return nullptr; }
};

/// Hands readings to the registered delegates; with a scene given, only to those in it.
class AccelerometerDispatcher {
public:
    void addDelegate(AccelerometerDelegate* delegate);
    void removeDelegate(AccelerometerDelegate* delegate);
    void dispatch(double x, double y, double z, double timestamp, const Node* scene = nullptr);
    void removeAllDelegates() { delegates_.clear(); }

private:
    std::vector<AccelerometerDelegate*> delegates_;
};

}  // namespace engine
