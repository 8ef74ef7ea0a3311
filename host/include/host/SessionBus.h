#pragma once

namespace host {

/// Where the session has no message bus to be found (no DBUS_SESSION_BUS_ADDRESS and no
/// $XDG_RUNTIME_DIR/bus), tells the bus library not to start one: SDL asks for the bus when
/// sound or video starts (screen saver, input methods, thread priority), and on a bare X
/// display the library would then launch a bus daemon that outlives the game, or, with no
/// launcher installed, leak the buffer it read the launcher's answer into. SDL copes with
/// having no bus. Call before SDL starts a subsystem and before other threads run.
void keepSessionBusFromLaunching();

}  // namespace host
