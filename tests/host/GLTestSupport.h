#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"
#include "host/GLProfile.h"
#include "host/GLRenderer.h"

namespace hosttest {

/// Releases the creator's reference (textures have protected destructors).
struct ReleaseRef {
    void operator()(engine::Ref* ref) const { ref->release(); }
};
using TexturePtr = std::unique_ptr<engine::Texture2D, ReleaseRef>;

/// A texture whose every pixel is `premultiplied`.
TexturePtr solidTexture(int width, int height, engine::Color4B premultiplied);
/// A texture of two colours: left and right halves, or top and bottom halves.
TexturePtr splitTexture(int width, int height, engine::Color4B first, engine::Color4B second,
                        bool vertical);

/// A quad over `rect` with texture coordinates from (u0, v0) at the top left to (u1, v1).
engine::Quad quadOver(const engine::Rect& rect, engine::Color4B color, float u0 = 0, float u1 = 1,
                      float v0 = 0, float v1 = 1);

/// Pixel (x, y) of a picture read back, y counted from the top row.
engine::Color4B pixel(const engine::Image& image, int x, int y);

/// The renderer of a shared offscreen context of that profile sized `width` x `height`, made
/// current; null when the machine cannot make such a context.
host::GLRenderer* sharedRenderer(host::GLProfile profile, int width, int height);

}  // namespace hosttest

/// Colours equal within one step per channel (GPU rounding).
#define EXPECT_COLOR_NEAR(actual, expected)                                                        \
    do {                                                                                           \
        const engine::Color4B a_ = (actual), e_ = (expected);                                      \
        EXPECT_TRUE(std::abs(a_.r - e_.r) <= 1 && std::abs(a_.g - e_.g) <= 1 &&                    \
                    std::abs(a_.b - e_.b) <= 1 && std::abs(a_.a - e_.a) <= 1)                      \
            << "got (" << int(a_.r) << "," << int(a_.g) << "," << int(a_.b) << "," << int(a_.a)    \
            << ") want (" << int(e_.r) << "," << int(e_.g) << "," << int(e_.b) << "," << int(e_.a) \
            << ")";                                                                                \
    } while (0)
