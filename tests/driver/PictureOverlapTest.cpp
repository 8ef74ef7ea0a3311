/*
 * Checks that driver::PictureOverlap reports pictures that are meant to stay apart but overlap on
 * a dumped screen. Each case joins sprites built by picture, and check wraps them in a one-line
 * dump, parses it with LogCheck::read and passes two fixed name pairs to PictureOverlap::check. An
 * empty report means that no such pair overlaps.
 */
#include "driver/PictureOverlap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "driver/LogCheck.h"

namespace {

using driver::JsonValue;
using driver::LogCheck;
using driver::PictureOverlap;

// One picture of a dump, followed by a comma.
std::string picture(const char* file, double wx, double wy, double w, double h, bool visible = true,
                    double scale = 1) {
    // w and h are written unscaled next to sx and sy, so the checker has to apply the scale
    // itself.
    char text[400];
    std::snprintf(text, sizeof text,
                  R"({"type":"Sprite","tag":-1,"z":0,"x":0,"y":0,"wx":%g,"wy":%g,"w":%g,"h":%g,)"
                  R"("sx":%g,"sy":%g,"rot":0,"visible":%s,"opacity":255,"image":"%s",)"
                  R"("actions":0,"children":[]},)",
                  wx, wy, w, h, scale, scale, visible ? "true" : "false", file);
    return text;
}

// Needs at least one picture: the last comma is removed without a test for empty text, where
// pop_back would be undefined.
std::string check(std::string nodes) {
    nodes.pop_back();
    const std::string line =
        R"({"t":1.000,"frame":60,"ev":"dump","tree":{"type":"Scene","tag":-1,"z":0,"x":0,"y":0,)"
        R"("wx":384,"wy":512,"w":768,"h":1024,"sx":1,"sy":1,"rot":0,"visible":true,)"
        R"("opacity":255,"actions":0,"children":[{"type":"Layer","class":"Game","tag":-1,)"
        R"("z":0,"x":0,"y":0,"wx":384,"wy":512,"w":768,"h":1024,"sx":1,"sy":1,"rot":0,)"
        R"("visible":true,"opacity":255,"actions":0,"children":[)" +
        nodes + "]}]}}\n";
    std::vector<JsonValue> events;
    std::string error;
    EXPECT_TRUE(LogCheck::read(line, events, error)) << error;
    return PictureOverlap::check(events, {{"Box*.png", "Panel.png"}, {"Home.png", "Timer.png"}});
}

TEST(PictureOverlapTest, PicturesMeantApartMustNotOverlap) {
    const std::string panel = picture("Panel.png", 384, 920, 768, 210);  // y 815..1025
    struct Case {
        const char* what;
        std::string nodes;
        bool apart;
    };
    // Touching edges count as apart: the brick at y 800 ends at 815, exactly where the panel
    // begins. At scale 0.5 the home button spans y 822.5..877.5 and misses the timer, which starts
    // at 895; at full size it reaches 905 and overlaps.
    const Case cases[] = {
        {"a brick under the panel", panel + picture("Box1.png", 60, 850, 46, 30), false},
        {"a brick just touching it", panel + picture("Box1.png", 60, 800, 46, 30), true},
        {"a brick below it", panel + picture("Box3.png", 60, 700, 46, 30), true},
        {"a picture of another name", panel + picture("Ball.png", 60, 850, 46, 30), true},
        {"a hidden brick", panel + picture("Box1.png", 60, 850, 46, 30, false), true},
        // Half its size, the home button ends above the timer.
        {"a scaled picture",
         picture("Timer.png", 150, 940, 250, 90) +
             picture("Home.png", 110, 850, 110, 110, true, 0.5),
         true},
        {"the home button over the clock",
         picture("Timer.png", 150, 940, 250, 90) + picture("Home.png", 110, 850, 110, 110), false},
    };
    for (const Case& c : cases) {
        const std::string report = check(c.nodes);
        EXPECT_EQ(report.empty(), c.apart) << c.what << "\n" << report;
    }
    // The brick is named first although the panel comes earlier in the dump, which is the order of
    // the names in the pair.
    EXPECT_NE(check(panel + picture("Box1.png", 60, 850, 46, 30))
                  .find("log line 1 (Game): \"Box1.png\" (x 37..83, y 835..865) overlaps "
                        "\"Panel.png\" (x 0..768, y 815..1025)"),
              std::string::npos);
}

}  // namespace
