#pragma once

namespace host {

/// Which kind of GL context to ask SDL for. All three run the same renderer.
enum class GLProfile {
    ES2,            ///< OpenGL ES 2.0 or later (the headless default: Mesa gives ES 3.2)
    Compatibility,  ///< desktop OpenGL 2.1 compatibility
    Core,           ///< desktop OpenGL 3.3 core (the renderer binds a vertex array object)
};

/// Readable name ("ES2", "Compatibility", "Core") for logs and test names.
const char* profileName(GLProfile profile);

/// Sets SDL's GL attributes for the profile. Call after SDL video is up and before the
/// window is created: SDL picks its GL library (EGL or GLX) when the window is made.
void applyGLAttributes(GLProfile profile);

}  // namespace host
