#pragma once

#include <vector>

namespace engine {

/// Receives the back key.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

/// Hands the back key to every registered delegate, in the order they registered.
class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool isRegistered(const KeypadDelegate* delegate) const;
    void dispatchBack();
    void dispatchMenu();
    void removeAllDelegates() { delegates_.clear(); }

private:
    std::vector<KeypadDelegate*> delegates_;
};

/// Receives accelerometer readings.
class AccelerometerDelegate {
public:
    virtual ~AccelerometerDelegate() = default;
    virtual void didAccelerate(double x, double y, double z, double timestamp) = 0;
};

class AccelerometerDispatcher {
public:
    void addDelegate(AccelerometerDelegate* delegate);
    void removeDelegate(AccelerometerDelegate* delegate);
    void dispatch(double x, double y, double z, double timestamp);
    void removeAllDelegates() { delegates_.clear(); }

private:
    std::vector<AccelerometerDelegate*> delegates_;
};

}  // namespace engine
