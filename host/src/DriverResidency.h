#pragma once

namespace host {

/// Marks every shared library loaded now as never to be unloaded, so the GL driver SDL and
/// the EGL/GLX loaders opened stays in memory until the process exits. Unloaded at context
/// teardown, the driver takes its globals with it and what they still point to shows up as
/// leaks in an unknown module; resident, that memory stays reachable and the leak checker is
/// left to look at our own code. Call once a GL context is current; repeated calls are cheap.
void keepLoadedLibrariesResident();

}  // namespace host
