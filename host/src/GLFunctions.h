/*
 * Holds the GL entry points as plain function pointers in one table, so nothing here links against
 * a GL library by name. Two macro lists pair a pointer type with a function name, and GLFunctions
 * expands both lists into members that start out null. load then fills them through a loader for
 * the context in use and reports the first required name it cannot find. Entries of the optional
 * list may stay null after a successful load, so code must test them before calling.
 */
#pragma once

// Only the types and enums: every entry point goes through the table below, so the same
// code runs on desktop GL and on ES whatever library SDL loaded.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace host {

// Required entries: the renderer's constructor gives up drawing when load reports one of these
// absent, so a function that some supported context lacks belongs in the optional list below. A
// new entry takes one line with its pointer type and its name without the gl prefix, and each line
// but the last must end in a backslash.
#define HOST_GL_FUNCTIONS(X)                                     \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                     \
    X(PFNGLATTACHSHADERPROC, AttachShader)                       \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)           \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                           \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                 \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                         \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                             \
    X(PFNGLBUFFERDATAPROC, BufferData)                           \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                     \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)   \
    X(PFNGLCLEARPROC, Clear)                                     \
    X(PFNGLCLEARCOLORPROC, ClearColor)                           \
    X(PFNGLCOLORMASKPROC, ColorMask)                             \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                     \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                     \
    X(PFNGLCREATESHADERPROC, CreateShader)                       \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                     \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)           \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                     \
    X(PFNGLDELETESHADERPROC, DeleteShader)                       \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                   \
    X(PFNGLDISABLEPROC, Disable)                                 \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                           \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                       \
    X(PFNGLENABLEPROC, Enable)                                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
    X(PFNGLFINISHPROC, Finish)                                   \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)       \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                           \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                 \
    X(PFNGLGENTEXTURESPROC, GenTextures)                         \
    X(PFNGLGETERRORPROC, GetError)                               \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                         \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)             \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                       \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)               \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                         \
    X(PFNGLGETSTRINGPROC, GetString)                             \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)           \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                         \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                         \
    X(PFNGLREADPIXELSPROC, ReadPixels)                           \
    X(PFNGLSCISSORPROC, Scissor)                                 \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                       \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                           \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                     \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                             \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                             \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                             \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                           \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)         \
    X(PFNGLVIEWPORTPROC, Viewport)

// Present only on some contexts (a core profile needs them).
// Instanced drawing: GL ES 3.0 and desktop GL 3.3.
#define HOST_GL_OPTIONAL_FUNCTIONS(X)                    \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)         \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)         \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)   \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced) \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)

/// The GL entry points the renderer uses, fetched from the current context.
struct GLFunctions {
// Turns a pair into a member: X(PFNGLCLEARPROC, Clear) becomes "PFNGLCLEARPROC Clear = nullptr;",
// so a call reads gl.Clear(...).
#define HOST_GL_MEMBER(type, name) type name = nullptr;
    // Both lists give members of the same form, and nothing in a member's type tells required from
    // optional. The renderer tests GenVertexArrays, BindVertexArray, DrawArraysInstanced and
    // VertexAttribDivisor for null while it sets up, and keeps the outcome for later passes.
    HOST_GL_FUNCTIONS(HOST_GL_MEMBER)
    HOST_GL_OPTIONAL_FUNCTIONS(HOST_GL_MEMBER)
#undef HOST_GL_MEMBER

    using ProcLoader = void* (*)(const char*);
    /// Fills the table; false (naming the first missing one in `missing`) when a required
    /// entry point is absent.
    bool load(ProcLoader loader, const char** missing);
};

}  // namespace host
