#include "DriverPreload.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <string>
#endif

namespace host {

void DriverPreload::start() {
    if (started_) return;
    started_ = true;
    loader_ = std::thread(load);
}

void DriverPreload::finish() {
    if (loader_.joinable()) loader_.join();
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// The handles are kept on purpose: the libraries stay for the process's life, as the window's
// own GL libraries do.
void DriverPreload::load() {
    dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
    void* vendor = dlopen("libGLX_mesa.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!vendor) return;
    // Mesa's drivers are one library under many names, in "dri" beside its GLX library.
    char folder[PATH_MAX] = {};
    if (dlinfo(vendor, RTLD_DI_ORIGIN, folder) != 0) return;
    const std::string driver = std::string(folder) + "/dri/swrast_dri.so";
    if (access(driver.c_str(), R_OK) == 0) dlopen(driver.c_str(), RTLD_NOW | RTLD_LOCAL);
}
#else
void DriverPreload::load() {}
#endif

}  // namespace host
