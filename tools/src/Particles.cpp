/*
 * Builds a particle property list in two steps: defFor picks the settings for a file name, and
 * particlePlist writes them out as key and value pairs. burst and ambient supply the two base
 * forms, a short one-shot and an endless emitter, and single cases then change a few fields.
 * Fields that nobody sets keep the defaults in Def, so changing one default can change many
 * effects at once. The output is appended to one string, and nothing is kept between calls.
 */
#include "Particles.h"

#include <cstdio>
#include <vector>

namespace assetgen {

namespace {

struct Rgba {
    double r, g, b, a;
};

// The fields ending in Var are spreads to either side of their value: a life of 0.8 with lifeVar
// 0.3 means 0.5 to 1.1 seconds.
struct Def {
    int emitterType = 0;  // 0 gravity, 1 radial
    int maxParticles = 60;
    double duration = 0.2;  // -1: for ever
    double life = 0.8, lifeVar = 0.3;
    // A spread of 180 to each side covers the full circle, so an unchanged Def throws particles in
    // every direction.
    double angle = 90, angleVar = 180;
    double speed = 200, speedVar = 60;
    double gravityX = 0, gravityY = 0;
    double radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    double sourceVarX = 4, sourceVarY = 4;
    Rgba start{1, 1, 1, 1}, startVar{0, 0, 0, 0}, finish{1, 1, 1, 0}, finishVar{0, 0, 0, 0};
    double startSize = 24, startSizeVar = 8, finishSize = 6, finishSizeVar = 2;
    double rotStart = 0, rotStartVar = 180, rotEnd = 0, rotEndVar = 180;
    // Used with emitterType 1, where distance and turning replace speed and gravity.
    double maxRadius = 0, maxRadiusVar = 0, minRadius = 0, rotPerSecond = 0, rotPerSecondVar = 0;
    // OpenGL blend factors: 770 is source alpha, 1 is one, and 771 is one minus source alpha.
    int blendSource = 770, blendDestination = 1;  // additive glow; ambient ones use 771
    const char* texture = "ptex_soft.png";
};

// Speed and life each spread by 30 percent, so a speed of 200 gives 140 to 260. The finish colour
// repeats the start colour with alpha 0, so particles fade out without changing hue.
Def burst(Rgba c, int count, double duration, double speed, double life, const char* tex) {
    Def d;
    d.maxParticles = count;
    d.duration = duration;
    d.speed = speed;
    d.speedVar = speed * 0.3;
    d.life = life;
    d.lifeVar = life * 0.3;
    d.start = c;
    d.finish = {c.r, c.g, c.b, 0};
    d.texture = tex;
    return d;
}

// Speed, its spread and the angle stay at Def's defaults here, so a caller that wants slow drift
// must set them afterwards. Blending with 771 keeps overlapping particles from adding up to white.
Def ambient(Rgba c, int count, double life, const char* tex) {
    Def d;
    d.maxParticles = count;
    d.duration = -1;
    d.life = life;
    d.lifeVar = life * 0.3;
    d.start = c;
    d.finish = {c.r, c.g, c.b, 0};
    d.blendDestination = 771;
    d.texture = tex;
    return d;
}

// Matches the whole name, extension included and case-sensitive. Cases that need more than a plain
// burst change the returned Def before passing it on.
Def defFor(std::string_view n) {
    constexpr Rgba red{0.95, 0.2, 0.2, 1}, orange{1, 0.55, 0.1, 1}, blue{0.25, 0.5, 1, 1},
        yellow{1, 0.9, 0.2, 1}, gold{1, 0.8, 0.3, 1}, pink{1, 0.45, 0.75, 1}, white{1, 1, 1, 1};
    if (n == "particle-TaskFinish1.plist") return burst(gold, 60, 0.2, 220, 0.8, "ptex_star.png");
    if (n == "particle_Viewfinish.plist") {
        Def d = burst(white, 220, 0.5, 380, 1.6, "ptex_star.png");
        // Each channel starts at 1 plus or minus 0.5, independently of the others. finishVar stays
        // 0, so the particles still end as white with alpha 0.
        d.startVar = {0.5, 0.5, 0.5, 0};  // many colours: the phase is done
        d.gravityY = -250;
        d.startSize = 34;
        return d;
    }
    if (n == "particle_Theme.plist") {
        Def d = burst(pink, 80, 0.3, 0, 0.9, "ptex_star.png");
        // Radial mode takes the distance from the radii, here 110 to 170, which is why burst gets
        // a speed of 0.
        d.emitterType = 1;
        d.maxRadius = 140;
        d.maxRadiusVar = 30;
        d.rotPerSecond = 180;
        d.rotPerSecondVar = 60;
        return d;
    }
    if (n == "RedParticle.plist") return burst(red, 40, 0.1, 160, 0.6, "ptex_soft.png");
    if (n == "OrangeParticle.plist") return burst(orange, 40, 0.1, 160, 0.6, "ptex_soft.png");
    if (n == "BlueParticle.plist") return burst(blue, 40, 0.1, 160, 0.6, "ptex_soft.png");
    if (n == "YellowParticle.plist") return burst(yellow, 40, 0.1, 160, 0.6, "ptex_soft.png");
    // Angles run anticlockwise from the right, so 0, 90 and 180 send the sparks right, up and
    // left, within 40 degrees to either side. The negative gravityY bends them downwards.
    auto firework = [](Rgba c, double angle) {
        Def d = burst(c, 150, 0.5, 320, 1.4, "ptex_star.png");
        d.angle = angle;
        d.angleVar = 40;
        d.gravityY = -200;
        return d;
    };
    if (n == "blue_right_particale.plist") return firework(blue, 0);
    if (n == "red_upper_particale.plist") return firework(red, 90);
    if (n == "yellow_left_particale.plist") return firework(yellow, 180);
    if (n == "Stomuch_Level_Complete.plist") {
        Def d = burst(white, 200, 0.5, 320, 1.8, "ptex_star.png");
        d.startVar = {0.5, 0.5, 0.5, 0};
        d.gravityY = -300;
        return d;
    }
    if (n == "Bubble_Underwater.plist") {
        // Bubbles rise between 80 and 100 degrees at 40 to 80 units a second and grow from 18 to
        // 28 on the way.
        Def d = ambient({0.8, 0.95, 1, 0.8}, 40, 3.0, "ptex_bubble.png");
        d.angle = 90;
        d.angleVar = 10;
        d.speed = 60;
        d.speedVar = 20;
        d.sourceVarX = 200;
        d.sourceVarY = 20;
        d.startSize = 18;
        d.finishSize = 28;
        return d;
    }
    if (n == "StarFish_Particle.plist") return burst(orange, 50, 0.3, 200, 1.0, "ptex_star.png");
    if (n == "Pink_Smiley_Particle_Bg.plist") {
        Def d = ambient(pink, 60, 4.0, "ptex_soft.png");
        d.angle = 180;  // it sits on the right edge and drifts in
        d.angleVar = 30;
        // speedVar keeps its default of 60, so the drift ranges from 30 to 150.
        d.speed = 90;
        d.sourceVarX = 20;
        d.sourceVarY = 400;
        d.startSize = 36;
        d.finishSize = 20;
        return d;
    }
    if (n == "Bubble_Explosion_Particle.plist") {
        Def d = burst({0.7, 0.9, 1, 1}, 60, 0.2, 0, 0.7, "ptex_bubble.png");
        d.emitterType = 1;
        d.maxRadius = 180;
        d.maxRadiusVar = 40;
        d.rotPerSecond = 60;
        return d;
    }
    if (n == "all_puzzles_fullscreen.plist") {
        Def d = ambient({1, 1, 1, 0.5}, 50, 5.0, "ptex_soft.png");
        d.speed = 20;
        d.speedVar = 10;
        // The variance counts both ways from the centre, so 384 and 512 cover an area of 768 by
        // 1024.
        d.sourceVarX = 384;  // the whole screen
        d.sourceVarY = 512;
        d.startSize = 20;
        d.finishSize = 8;
        return d;
    }
    if (n == "starsSuccess.plist") return burst(yellow, 30, 0.15, 180, 0.7, "ptex_star.png");
    return burst(white, 40, 0.2, 180, 0.8, "ptex_soft.png");  // an unknown name still works
}

// %g writes up to six significant digits and drops trailing zeros, so -1.0 becomes "-1". The key
// goes in unescaped and must hold no XML markup characters; a text longer than buf would be cut
// short.
void real(std::string& out, const char* key, double v) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "\t<key>%s</key>\n\t<real>%g</real>\n", key, v);
    out += buf;
}

void integer(std::string& out, const char* key, int v) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "\t<key>%s</key>\n\t<integer>%d</integer>\n", key, v);
    out += buf;
}

// Writes value and variance in turn for each channel, such as startColorRed and then
// startColorVarianceRed.
void color(std::string& out, const char* prefix, const char* varPrefix, Rgba c, Rgba var) {
    static const char* parts[] = {"Red", "Green", "Blue", "Alpha"};
    double v[] = {c.r, c.g, c.b, c.a}, vv[] = {var.r, var.g, var.b, var.a};
    for (int i = 0; i < 4; ++i) {
        real(out, (std::string(prefix) + parts[i]).c_str(), v[i]);
        real(out, (std::string(varPrefix) + parts[i]).c_str(), vv[i]);
    }
}

}  // namespace

std::string particlePlist(std::string_view fileName) {
    Def d = defFor(fileName);
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    integer(out, "emitterType", d.emitterType);
    integer(out, "maxParticles", d.maxParticles);
    real(out, "duration", d.duration);
    real(out, "particleLifespan", d.life);
    real(out, "particleLifespanVariance", d.lifeVar);
    real(out, "angle", d.angle);
    real(out, "angleVariance", d.angleVar);
    real(out, "speed", d.speed);
    real(out, "speedVariance", d.speedVar);
    real(out, "gravityx", d.gravityX);
    real(out, "gravityy", d.gravityY);
    // A reader finds these keys by exact spelling, uneven as it is: radialAcceleration goes with
    // radialAccelVariance, and gravityx has a small x. Keep them as they are.
    real(out, "radialAcceleration", d.radialAccel);
    real(out, "radialAccelVariance", d.radialAccelVar);
    real(out, "tangentialAcceleration", d.tangentialAccel);
    real(out, "tangentialAccelVariance", d.tangentialAccelVar);
    real(out, "sourcePositionx", 0);
    real(out, "sourcePositiony", 0);
    real(out, "sourcePositionVariancex", d.sourceVarX);
    real(out, "sourcePositionVariancey", d.sourceVarY);
    color(out, "startColor", "startColorVariance", d.start, d.startVar);
    color(out, "finishColor", "finishColorVariance", d.finish, d.finishVar);
    real(out, "startParticleSize", d.startSize);
    real(out, "startParticleSizeVariance", d.startSizeVar);
    real(out, "finishParticleSize", d.finishSize);
    real(out, "finishParticleSizeVariance", d.finishSizeVar);
    real(out, "rotationStart", d.rotStart);
    real(out, "rotationStartVariance", d.rotStartVar);
    real(out, "rotationEnd", d.rotEnd);
    real(out, "rotationEndVariance", d.rotEndVar);
    real(out, "maxRadius", d.maxRadius);
    real(out, "maxRadiusVariance", d.maxRadiusVar);
    real(out, "minRadius", d.minRadius);
    real(out, "rotatePerSecond", d.rotPerSecond);
    real(out, "rotatePerSecondVariance", d.rotPerSecondVar);
    integer(out, "blendFuncSource", d.blendSource);
    integer(out, "blendFuncDestination", d.blendDestination);
    // The texture name is also written unescaped, so it must stay free of '&' and '<'.
    out += "\t<key>textureFileName</key>\n\t<string>";
    out += d.texture;
    out += "</string>\n</dict>\n</plist>\n";
    return out;
}

}  // namespace assetgen
