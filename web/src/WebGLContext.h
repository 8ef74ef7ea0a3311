#pragma once

namespace web {

/// WebGL contexts for the renderer: WebGL 2 where the browser offers it (the renderer draws
/// sprite runs instanced there, except on SwiftShader, where instancing is much slower), else
/// WebGL 1, which it draws as GL ES 2.
class WebGLContext {
public:
    /// A context on the canvas `selector` of the highest version up to `maxVersion` (1 or 2)
    /// that the browser gives, made current; 0 (logged) when there is none.
    static int create(const char* selector, int maxVersion = 2);
    /// The WebGL version of the current context (1 or 2), 0 without one.
    static int currentVersion();
};

}  // namespace web
