/*
 * Turns a profile choice into the SDL attributes that ask for that kind of GL context, and into a
 * name for display. SDL reads these attributes when a window and its context are created, so they
 * have to be applied before that.
 */
#include "host/GLProfile.h"

#include <SDL.h>

namespace host {

const char* profileName(GLProfile profile) {
    switch (profile) {
        case GLProfile::ES2:
            return "ES2";
        case GLProfile::Compatibility:
            return "Compatibility";
        case GLProfile::Core:
            return "Core";
    }
    // Reached only when the value is none of the enumerators, for instance after a cast from an
    // integer.
    return "?";
}

void applyGLAttributes(GLProfile profile) {
    // Start from SDL's defaults, so that nothing set for a profile tried earlier carries over into
    // this one.
    SDL_GL_ResetAttributes();
    switch (profile) {
        case GLProfile::ES2:
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
            break;
        case GLProfile::Compatibility:
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
            break;
        case GLProfile::Core:
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
            break;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Frames are drawn into the renderer's own framebuffer object; the window needs no
    // depth, stencil or alpha of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

}  // namespace host
