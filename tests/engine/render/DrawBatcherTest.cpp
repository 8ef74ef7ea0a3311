/*
 * Checks which quads the batcher may bring together without changing what ends up on top. Draw
 * lists are written as short strings, turned into quads by list, passed through the batcher and
 * turned back into a string by order, so each case reads as drawing order before and after. A
 * second test leaves out overlaps and shows that differences in drawing state alone keep runs
 * apart.
 */
#include "engine/render/DrawBatcher.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Texture2D.h"

namespace {

using engine::BlendFunc;
using engine::DrawBatcher;
using engine::DrawList;
using engine::Quad;
using engine::Rect;

// Corners go bottom left, bottom right, top left, top right. The bottom has v = 1 because v runs
// down the picture.
Quad over(const Rect& r) {
    const engine::Color4B white{255, 255, 255, 255};
    return {{r.minX(), r.minY(), 0, 1, white},
            {r.maxX(), r.minY(), 1, 1, white},
            {r.minX(), r.maxY(), 0, 0, white},
            {r.maxX(), r.maxY(), 1, 0, white}};
}

class DrawBatcherTest : public testing::Test {
protected:
    void TearDown() override {
        // Gives up the reference each texture was created with.
        for (engine::Texture2D* t : textures) t->release();
    }
    // One texture a letter; each step is "<letter>@x" for a 10 x 10 quad at (x, 0), "(" to
    // clip and ")" to stop clipping.
    DrawList list(std::initializer_list<const char*> steps) {
        DrawList out;
        for (const char* step : steps) {
            const std::string s = step;
            if (s == "(") {
                out.pushClip({0, 0, 100, 100});
            } else if (s == ")") {
                out.popClip();
            } else {
                // Skips the letter and the @, so "B@20" takes the second texture and x = 20.
                const float x = std::stof(s.substr(2));
                out.addQuad(textures[size_t(s[0] - 'A')], BlendFunc::premultiplied(),
                            over({x, 0, 10, 10}));
            }
        }
        return out;
    }
    // The drawing order: per command its texture letter (or the clip step) and quads' x.
    std::string order(const DrawList& drawn) {
        std::string text;
        for (const engine::DrawCommand& c : drawn.commands()) {
            if (c.kind != engine::DrawCommand::Kind::Quads) {
                text += c.kind == engine::DrawCommand::Kind::PushClip ? "( " : ") ";
                continue;
            }
            for (size_t t = 0; t < textures.size(); ++t)
                if (textures[t] == c.texture) text += char('A' + t);
            // Commands do not hold quads; each names a range, by first index and count, in the one
            // array of the list.
            for (uint32_t q = 0; q < c.quadCount; ++q)
                text += "@" + std::to_string(int(drawn.quads()[c.firstQuad + q].bl.x));
            text += " ";
        }
        return text;
    }
    std::vector<engine::Texture2D*> textures{
        new engine::Texture2D("a", 4, 4, [](engine::Image&) { return false; }),
        new engine::Texture2D("b", 4, 4, [](engine::Image&) { return false; }),
        new engine::Texture2D("c", 4, 4, [](engine::Image&) { return false; })};
};

struct BatchCase {
    const char* what;
    std::initializer_list<const char*> steps;
    const char* drawn;  // null: nothing merges, the list is drawn as it is
};

TEST_F(DrawBatcherTest, RunsMoveBackOnlyPastWhatTheyDoNotOverlap) {
    // A run may move back to an earlier one of its state only if it misses everything it passes.
    // A@40 covers 40 to 50 and clears B@20, which ends at 30, so it joins A@0. A@100 cannot pass
    // C@95, which reaches 105. When several runs would match, the nearest is taken: A@60 joins
    // A@10, not A@0.
    const BatchCase cases[] = {
        {"pairs side by side", {"A@0", "B@20", "A@40", "B@60", "A@80"}, "A@0@40@80 B@20@60 "},
        {"each over the last", {"A@0", "B@5", "A@10", "B@15"}, nullptr},
        {"blocked by an overlap on the way back", {"A@0", "B@50", "C@95", "A@100"}, nullptr},
        {"past several that it misses", {"A@0", "B@20", "C@40", "A@60"}, "A@0@60 B@20 C@40 "},
        {"to the nearest run of its state",
         {"A@0", "B@5", "A@10", "C@40", "A@60"},
         "A@0 B@5 A@10@60 C@40 "},
        {"edges touching do not overlap", {"A@0", "B@10", "A@20"}, "A@0@20 B@10 "},
        {"never across a clip", {"A@0", "(", "B@20", "A@40", ")", "B@60"}, nullptr},
        {"inside a clip", {"(", "A@0", "B@20", "A@40", ")"}, "( A@0@40 B@20 ) "},
    };
    // Shared by all cases, so anything it carried over from one list would show up in the next.
    DrawBatcher batcher;
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        const DrawList in = list(c.steps);
        DrawList out;
        const bool merged = batcher.batch(in, out);
        EXPECT_EQ(merged, c.drawn != nullptr);
        // When nothing merged, the result is the input list itself, so out is not looked at.
        if (merged) {
            EXPECT_EQ(order(out), c.drawn);
            // Merging reorders quads but must neither lose nor repeat one.
            EXPECT_EQ(out.quadCount(), in.quadCount());
        }
    }
}

TEST_F(DrawBatcherTest, RunsDrawnDifferentlyStayApart) {
    DrawList in;
    // Texels one to one (4 x 4 quads), apart from one another.
    in.addQuad(textures[0], BlendFunc::premultiplied(), over({0, 0, 4, 4}));
    in.addQuad(textures[1], BlendFunc::premultiplied(), over({20, 0, 4, 4}));
    in.addQuad(textures[0], BlendFunc::additive(), over({40, 0, 4, 4}));          // other blend
    // Starting at 60.5 puts its texels between whole units, so it cannot join the texel-aligned
    // quad of the same texture at 20.
    in.addQuad(textures[1], BlendFunc::premultiplied(), over({60.5f, 0, 4, 4}));  // filtered
    Quad tinted = over({80, 0, 4, 4});
    // One tinted corner is enough to keep the quad out of the untinted run of its texture.
    tinted.bl.color = {128, 128, 128, 128};
    in.addQuad(textures[0], BlendFunc::premultiplied(), tinted);
    DrawList out;
    // No two quads overlap and both textures recur, so only the differing state can be what
    // prevents a merge.
    EXPECT_FALSE(DrawBatcher().batch(in, out));
}

}  // namespace
