#pragma once

#include <thread>

namespace host {

/// Loads the GL driver's libraries on a thread of their own while the window's other start-up
/// work (the display connection, the game's launch) goes on: linking the driver is most of the
/// time before the first frame. When SDL asks for the same libraries it finds them loaded (or
/// waits for the loader to finish them). Only libraries that are there are loaded; a machine
/// with another driver just loads what it would have anyway.
class DriverPreload {
public:
    DriverPreload() = default;
    ~DriverPreload() { finish(); }
    DriverPreload(const DriverPreload&) = delete;
    DriverPreload& operator=(const DriverPreload&) = delete;

    /// Starts loading, once.
    void start();
    /// Waits for the loading to end.
    void finish();

private:
    static void load();
    std::thread loader_;
    bool started_ = false;
};

}  // namespace host
