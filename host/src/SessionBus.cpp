#include "host/SessionBus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace host {

void keepSessionBusFromLaunching() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        struct stat info;
        if (::stat((std::string(runtime) + "/bus").c_str(), &info) == 0) return;  // found there
    }
    // No such transport: asking for the session bus fails at once, with nothing launched.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

}  // namespace host
