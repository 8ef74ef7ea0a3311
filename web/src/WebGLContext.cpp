#include "WebGLContext.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

#include "engine/core/Log.h"

// clang-format off
EM_JS(int, pelvaro_webgl_is_swiftshader, (), {
    const info = GLctx.getExtension('WEBGL_debug_renderer_info');
    const name = info ? String(GLctx.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
    return name.indexOf('SwiftShader') >= 0 ? 1 : 0;
});
// clang-format on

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
    // SwiftShader (Chromium's software WebGL) draws instanced runs some 18 times slower than
    // the same quads indexed (10,000 sprites: 190 ms against 10.7): the renderer keeps to
    // indexed triangles there, unless the environment has chosen already.
    if (attributes.majorVersion >= 2 && pelvaro_webgl_is_swiftshader())
        setenv("PELVARO_GL_QUADS", "indexed", 0);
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
