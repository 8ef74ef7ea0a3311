/*
 * Fills the table of GL entry points through the given loader, asking for each name first as it
 * stands and then with EXT appended, and stops at the first required one that neither lookup
 * finds.
 */
#include "GLFunctions.h"

#include <string>

namespace host {

bool GLFunctions::load(ProcLoader loader, const char** missing) {
    // Older desktop drivers expose framebuffer objects only under the EXT names.
    auto fetch = [loader](const char* name) -> void* {
        if (void* p = loader(name)) return p;
        return loader((std::string(name) + "EXT").c_str());
    };
// Entries fetched before the missing one stay set after a false return.
#define HOST_GL_LOAD(type, name)                      \
    name = reinterpret_cast<type>(fetch("gl" #name)); \
    if (!name) {                                      \
        if (missing) *missing = "gl" #name;           \
        return false;                                 \
    }
    HOST_GL_FUNCTIONS(HOST_GL_LOAD)
#undef HOST_GL_LOAD
#define HOST_GL_LOAD_OPTIONAL(type, name) name = reinterpret_cast<type>(fetch("gl" #name));
    HOST_GL_OPTIONAL_FUNCTIONS(HOST_GL_LOAD_OPTIONAL)
#undef HOST_GL_LOAD_OPTIONAL
    return true;
}

}  // namespace host
