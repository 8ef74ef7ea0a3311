#include "DriverResidency.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace host {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
void keepLoadedLibrariesResident() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name);
            return 0;
        },
        &names);
    // RTLD_NOLOAD only promotes libraries already there; the handle is kept on purpose.
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
// Elsewhere (the browser) there is no driver library to unload.
void keepLoadedLibrariesResident() {}
#endif

}  // namespace host
