/*
 * Builds two-colour textures and quads for the drawing tests, reads pixels back, and lends out
 * offscreen renderers. Renderers come from a map of contexts keyed by profile, which
 * sharedRenderer fills on first request and a test environment empties once the tests are over.
 * Size and design size are set again at each request, because a context outlives the test that
 * made it.
 */
#include "GLTestSupport.h"

#include <map>

#include "host/OffscreenContext.h"

namespace hosttest {
namespace {

// One context per profile for the whole program: contexts are slow to make on llvmpipe.
class SharedContexts : public testing::Environment {
public:
    static std::map<host::GLProfile, std::unique_ptr<host::OffscreenContext>>& contexts() {
        static std::map<host::GLProfile, std::unique_ptr<host::OffscreenContext>> all;
        return all;
    }
    // Runs before main returns, so the contexts go while the program is still whole, not during
    // static destruction.
    void TearDown() override { contexts().clear(); }
};
// googletest takes ownership of the environment and deletes it.
testing::Environment* const gContexts = testing::AddGlobalTestEnvironment(new SharedContexts);

}  // namespace

TexturePtr solidTexture(int width, int height, engine::Color4B premultiplied) {
    return splitTexture(width, height, premultiplied, premultiplied, false);
}

TexturePtr splitTexture(int width, int height, engine::Color4B first, engine::Color4B second,
                        bool vertical) {
    // The painter captures by value, so it stays valid if it runs after this function has
    // returned.
    return TexturePtr(new engine::Texture2D("split", width, height, [=](engine::Image& image) {
        image.width = width;
        image.height = height;
        image.rgba.resize(size_t(width) * height * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Integer halves: with height 5, rows 0 and 1 take `first` and rows 2 to 4 take
                // `second`.
                const bool firstHalf = vertical ? y < height / 2 : x < width / 2;
                const engine::Color4B c = firstHalf ? first : second;
                uint8_t* p = &image.rgba[(size_t(y) * width + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        return true;
    }));
}

engine::Quad quadOver(const engine::Rect& r, engine::Color4B color, float u0, float u1, float v0,
                      float v1) {
    // Positions grow upwards while v grows downwards, so the minY corners take v1.
    return {{r.minX(), r.minY(), u0, v1, color},
            {r.maxX(), r.minY(), u1, v1, color},
            {r.minX(), r.maxY(), u0, v0, color},
            {r.maxX(), r.maxY(), u1, v0, color}};
}

engine::Color4B pixel(const engine::Image& image, int x, int y) {
    const uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

host::GLRenderer* sharedRenderer(host::GLProfile profile, int width, int height) {
    auto& context = SharedContexts::contexts()[profile];
    if (!context) context = std::make_unique<host::OffscreenContext>(width, height, profile);
    // Needed for a context found in the map, which still has the size of its last request.
    context->setSize(width, height);
    host::GLRenderer* renderer = context->renderer();
    if (renderer) renderer->setDesignSize({768, 1024});
    return renderer;
}

}  // namespace hosttest
