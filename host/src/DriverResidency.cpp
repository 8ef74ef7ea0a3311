#include "DriverResidency.h"

#ifdef __GLIBC__
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace host {

#ifdef __GLIBC__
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
// Elsewhere (the browser) no driver library is unloaded at exit.
void keepLoadedLibrariesResident() {}
#endif

}  // namespace host
