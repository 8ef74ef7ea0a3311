#include "WebGLContext.h"

#include <emscripten/html5.h>

#include "engine/core/Log.h"

namespace web {

int WebGLContext::create(const char* selector, int maxVersion) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // Frames are drawn into the renderer's own framebuffer or straight onto the canvas; no
    // depth, stencil or multisampling is ever used.
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.minorVersion = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    for (int version = maxVersion >= 2 ? 2 : 1; version >= 1 && context <= 0; --version) {
        attributes.majorVersion = version;
        context = emscripten_webgl_create_context(selector, &attributes);
    }
    if (context <= 0) {
        engine::log("page: no WebGL context (%d)", int(context));
        return 0;
    }
    emscripten_webgl_make_context_current(context);
    return int(context);
}

int WebGLContext::currentVersion() {
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
    if (context <= 0) return 0;
    EmscriptenWebGLContextAttributes attributes;
    if (emscripten_webgl_get_context_attributes(context, &attributes) != EMSCRIPTEN_RESULT_SUCCESS)
        return 0;
    return attributes.majorVersion;
}

}  // namespace web
