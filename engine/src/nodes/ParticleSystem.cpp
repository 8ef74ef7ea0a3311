/*
 * Loads particle effects from property lists, simulates them and draws them as quads. create()
 * takes a checked Definition from a cache or reads it, and the constructor sizes the particle pool
 * and works out the emission rate. update() emits, ages and moves particles, then draw() turns the
 * live ones into quads. The first count_ entries of particles_ are the live ones, and emission,
 * removal and drawing depend on that packing.
 */
#include "engine/nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/Plist.h"
#include "engine/assets/PlistNumbers.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/FileStamp.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StampedCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// -1 .. 1 from the engine's random seam.
float spread() {
    // The divisor is the largest 32-bit value, so a draw of 0 gives -1 and the largest draw gives
    // 1.
    return float(arc4random()) / 4294967295.0f * 2.0f - 1.0f;
}

// Base 10 with variance 3 gives 7 to 13. A zero variance draws no random number, so the definition
// decides how many draws a particle uses.
float vary(float base, float variance) {
    return variance != 0 ? base + variance * spread() : base;
}

// Channels vary independently and are clamped: base 0.9 with variance 0.3 can reach 1.2, which
// becomes 1.
Color4F varyColour(const Color4F& base, const Color4F& variance) {
    const auto channel = [](float b, float v) { return std::clamp(vary(b, v), 0.0f, 1.0f); };
    Color4F c;
    c.r = channel(base.r, variance.r);
    c.g = channel(base.g, variance.g);
    c.b = channel(base.b, variance.b);
    c.a = channel(base.a, variance.a);
    return c;
}

// Far beyond what any effect uses (angles, sizes, speeds, seconds, colour channels), yet small
// enough that the arithmetic of a particle's life stays finite.
constexpr double kLimit = 1e6;
// Blend factors are GL enumerants, all below this.
constexpr double kMaxBlendFactor = 0xFFFF;

// Keys are the prefix plus the channel, such as startColorRed, and a channel that is absent takes
// its own fallback.
Color4F readColour(PlistNumbers& numbers, const char* prefix, Color4F fallback) {
    const std::string p(prefix);
    const auto channel = [&](const char* name, float value) {
        return float(numbers.read(p + name, value, -kLimit, kLimit));
    };
    return {channel("Red", fallback.r), channel("Green", fallback.g), channel("Blue", fallback.b),
            channel("Alpha", fallback.a)};
}

// Drops folders written with either kind of slash: "fx/star.png" becomes "star.png".
std::string bareName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// NaN gives 0: a particle living a denormal instant can reach inf × 0 in its colour.
uint8_t toByte(float v) {
    // Adding a half rounds to the nearest step, so 0.5 becomes 128.
    return v > 0 ? uint8_t(std::min(v, 1.0f) * 255.0f + 0.5f) : 0;
}

}  // namespace

// Fills a local definition and hands it over only after the numbers have passed, so out is
// unchanged when this returns false. The reads share one PlistNumbers, whose result is checked
// once at the end.
bool ParticleSystem::readDefinition(const PlistValue& d, Definition& out, std::string* why) {
    if (!d.isDict()) {
        if (why) *why = "not a dictionary";
        return false;
    }
    Definition def;
    PlistNumbers numbers(d);
    const auto num = [&numbers](const char* key, float fallback) {
        return float(numbers.read(key, fallback, -kLimit, kLimit));
    };
    def.mode =
        numbers.read("emitterType", 0, 0, 1) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    def.maxParticles = int(numbers.read("maxParticles", 0, 0, kMaxParticles));
    // A negative duration means endless emission: update() stops a system only when the value is
    // zero or more.
    def.duration = num("duration", -1);
    def.lifespan = num("particleLifespan", 0);
    def.lifespanVariance = num("particleLifespanVariance", 0);
    def.angle = num("angle", 0);
    def.angleVariance = num("angleVariance", 0);
    def.sourcePositionVariance = {num("sourcePositionVariancex", 0),
                                  num("sourcePositionVariancey", 0)};
    def.startColor = readColour(numbers, "startColor", {1, 1, 1, 1});
    def.startColorVariance = readColour(numbers, "startColorVariance", {0, 0, 0, 0});
    def.finishColor = readColour(numbers, "finishColor", {1, 1, 1, 0});
    def.finishColorVariance = readColour(numbers, "finishColorVariance", {0, 0, 0, 0});
    def.startSize = num("startParticleSize", 0);
    def.startSizeVariance = num("startParticleSizeVariance", 0);
    // A negative finish size tells addParticle() to keep the start size for the whole life.
    def.finishSize = num("finishParticleSize", -1);
    def.finishSizeVariance = num("finishParticleSizeVariance", 0);
    def.rotationStart = num("rotationStart", 0);
    def.rotationStartVariance = num("rotationStartVariance", 0);
    def.rotationEnd = num("rotationEnd", 0);
    def.rotationEndVariance = num("rotationEndVariance", 0);
    def.speed = num("speed", 0);
    def.speedVariance = num("speedVariance", 0);
    def.gravity = {num("gravityx", 0), num("gravityy", 0)};
    def.radialAcceleration = num("radialAcceleration", 0);
    def.radialAccelerationVariance = num("radialAccelVariance", 0);
    def.tangentialAcceleration = num("tangentialAcceleration", 0);
    def.tangentialAccelerationVariance = num("tangentialAccelVariance", 0);
    def.maxRadius = num("maxRadius", 0);
    def.maxRadiusVariance = num("maxRadiusVariance", 0);
    def.minRadius = num("minRadius", 0);
    def.rotatePerSecond = num("rotatePerSecond", 0);
    def.rotatePerSecondVariance = num("rotatePerSecondVariance", 0);
    def.blend = {
        uint32_t(numbers.read("blendFuncSource", gl::kOne, 0, kMaxBlendFactor)),
        uint32_t(numbers.read("blendFuncDestination", gl::kOneMinusSrcAlpha, 0, kMaxBlendFactor))};
    def.textureFileName = bareName(d.string("textureFileName"));
    if (!numbers.ok()) {
        if (why) *why = numbers.error();
        return false;
    }
    out = std::move(def);
    return true;
}

namespace {

// Definitions by file, so that a scene making many systems from a few files (and every visit
// to it) reads and parses each file once.
StampedCache<ParticleSystem::Definition>& definitions() {
    static StampedCache<ParticleSystem::Definition> cache;
    return cache;
}

size_t definitionReads = 0;

// Reads and checks a definition file, reporting it when it is missing or refused.
bool loadDefinition(std::string_view plistFile, ParticleSystem::Definition& out) {
    // Counted before the read, so failed attempts count as well, while cache hits do not.
    ++definitionReads;
    std::string text;
    if (!FileUtils::instance().readAssetText(plistFile, text)) {
        reportMissingFile(plistFile);
        return false;
    }
    Plist plist;
    std::string why;
    if (!plist.parse(text)) why = plist.error();
    if (!why.empty() || !ParticleSystem::readDefinition(plist.root(), out, &why)) {
        reportRefusedFile(plistFile, why);
        return false;
    }
    return true;
}

}  // namespace

ParticleSystem* ParticleSystem::create(std::string_view plistFile) {
    std::string path = FileUtils::instance().fullPath(plistFile);
    FileStamp stamp;
    // Stamped before it is read: a write in between leaves a stamp that no longer matches.
    const bool stamped = !plistFile.empty() && FileStamp::read(path, stamp);
    // Without a stamp the cache is neither asked nor filled, so the file is read on every call.
    const Definition* definition = stamped ? definitions().find(path, stamp) : nullptr;
    Definition loaded;
    if (!definition) {
        if (!loadDefinition(plistFile, loaded)) {
            // Drops what an earlier, good version of the file may have left under this path.
            definitions().forget(path);
            return nullptr;
        }
        if (stamped) definitions().remember(std::move(path), stamp, loaded);
        definition = &loaded;
    }
    Texture2D* texture = definition->textureFileName.empty()
                             ? nullptr
                             : TextureCache::instance().addImage(definition->textureFileName);
    // The texture may be null; the system still simulates then, but draw() returns at once.
    ParticleSystem* system = createWithDefinition(*definition, texture);
    system->file_ = std::string(plistFile);
    return system;
}

size_t ParticleSystem::definitionFilesRead() {
    return definitionReads;
}

ParticleSystem* ParticleSystem::createWithDefinition(const Definition& definition,
                                                     Texture2D* texture) {
    auto* system = new ParticleSystem(definition, texture);
    system->autorelease();
    return system;
}

ParticleSystem::ParticleSystem(const Definition& definition, Texture2D* texture)
    : definition_(definition), texture_(texture), duration_(definition.duration) {
    // Textures and vertex colours carry premultiplied alpha, so a source factor of source
    // alpha would weigh colour by alpha twice: it is drawn as one, to the same look.
    blend_ = definition.blend;
    if (blend_.src == gl::kSrcAlpha) blend_.src = gl::kOne;
    // A negative count becomes an empty pool and a huge one is cut to kMaxParticles.
    particles_.resize(std::min(size_t(std::max(definition.maxParticles, 0)), kMaxParticles));
    const float life = definition.lifespan;
    // The rate fills the pool in one average life: 100 particles living 2 seconds give 50 a
    // second. A life of zero or less gives rate 0, which update() treats as no emission.
    emissionRate_ = life > 0 ? float(definition.maxParticles) / life : 0;
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::setTexture(Texture2D* texture) {
    texture_ = texture;
}

void ParticleSystem::setTotalParticles(unsigned total) {
    if (total > kMaxParticles) {
        log("particle system %s: %u particles asked for, %zu kept", file_.c_str(), total,
            kMaxParticles);
        total = unsigned(kMaxParticles);
    }
    particles_.resize(total);
    // Has to follow a shrinking pool, or the loops over count_ would run past its end.
    count_ = std::min(count_, total);
}

// Ends emission only; particles already alive go on until their time is up.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    // Drops the live particles at once; their slots are simply overwritten by new ones.
    count_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Starts one particle in the slot after the live ones. The caller must have checked that count_ is
// below the pool size, as the slot is taken without a test.
void ParticleSystem::addParticle() {
    const Definition& d = definition_;
    // Draw every random number of a particle in one fixed order, so runs repeat per seed.
    const float life = vary(d.lifespan, d.lifespanVariance);
    const Vec2 origin{d.sourcePositionVariance.x * spread(), d.sourcePositionVariance.y * spread()};
    const Color4F start = varyColour(d.startColor, d.startColorVariance);
    const Color4F end = varyColour(d.finishColor, d.finishColorVariance);
    const float startSize = std::max(0.0f, vary(d.startSize, d.startSizeVariance));
    // Copies the start size after its variance was applied, so the size change per second comes
    // out as exactly zero.
    const float endSize =
        d.finishSize < 0 ? startSize : std::max(0.0f, vary(d.finishSize, d.finishSizeVariance));
    const float startSpin = vary(d.rotationStart, d.rotationStartVariance);
    const float endSpin = vary(d.rotationEnd, d.rotationEndVariance);
    const float angle = vary(d.angle, d.angleVariance) * kDegrees;
    float speed = 0, radial = 0, tangential = 0, radius = 0, turn = 0;
    if (d.mode == EmitterMode::Gravity) {
        speed = vary(d.speed, d.speedVariance);
        radial = vary(d.radialAcceleration, d.radialAccelerationVariance);
        tangential = vary(d.tangentialAcceleration, d.tangentialAccelerationVariance);
    } else {
        radius = vary(d.maxRadius, d.maxRadiusVariance);
        turn = vary(d.rotatePerSecond, d.rotatePerSecondVariance) * kDegrees;
    }
    // Tested only after the draws, so a dead particle uses up as many random numbers as a live
    // one. It takes no slot.
    if (life <= 0) return;  // dead on arrival

    Particle& p = particles_[count_++];
    p.timeToLive = life;
    p.origin = origin;
    p.pos = origin;
    // Remembered so that draw() can undo the system's later movement for free particles.
    p.emittedAt = getPosition();
    p.color = start;
    // Changes are stored per second of life: red going from 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};
    p.size = startSize;
    p.deltaSize = (endSize - startSize) / life;
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;
    if (d.mode == EmitterMode::Gravity) {
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = radial;
        p.tangentialAccel = tangential;
    } else {
        p.angle = angle;
        p.radius = radius;
        // The radius reaches minRadius just as the life ends: from 100 to 20 in 4 seconds is -20 a
        // second.
        p.deltaRadius = (d.minRadius - radius) / life;
        p.radiansPerSecond = turn;
        // The minus signs put angle 0 to the left of the origin. update() uses the same formula,
        // so the particle does not jump on its first step.
        p.pos = origin + Vec2(-std::cos(angle), -std::sin(angle)) * radius;
    }
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        // At 50 a second the interval is 0.02, so a step of 0.05 emits two particles and carries
        // 0.01 over to the next step.
        const float interval = 1.0f / emissionRate_;
        const unsigned total = unsigned(particles_.size());
        // Time is not gathered while the pool is full, or a backlog would burst out as soon as
        // slots came free.
        if (count_ < total) emitCounter_ += dt;
        // A small tolerance so a rate of one per frame emits on every frame.
        while (count_ < total && emitCounter_ + 1e-6f >= interval) {
            addParticle();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        // Checked after emitting, so the last step still emits, and a duration of zero gets one
        // step.
        if (duration_ >= 0 && elapsed_ + 1e-6f >= duration_) stopSystem();
    } else if (active_) {
        // A system that cannot emit still runs out its time, so that it can finish and be removed.
        elapsed_ += dt;
        if (duration_ >= 0 && elapsed_ + 1e-6f >= duration_) stopSystem();
    }

    const Definition& d = definition_;
    // The index stays put after a removal, because the last live particle has just moved into this
    // slot and still needs its step. Particles emitted above are aged in the same pass.
    for (unsigned i = 0; i < count_;) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            p = particles_[--count_];  // order does not matter; keeps the live ones packed
            continue;
        }
        if (d.mode == EmitterMode::Gravity) {
            const Vec2 offset = p.pos - p.origin;
            const float length = offset.length();
            // A particle exactly at its origin has no outward direction; the zero vector avoids a
            // division by zero and leaves gravity alone to act.
            const Vec2 outward = length > 0 ? offset * (1.0f / length) : Vec2();
            // Outward turned a quarter counterclockwise: (1, 0) becomes (0, 1).
            const Vec2 sideways{-outward.y, outward.x};
            p.dir += (outward * p.radialAccel + sideways * p.tangentialAccel + d.gravity) * dt;
            // Uses the velocity just updated, so an acceleration already shows in this step's
            // movement.
            p.pos += p.dir * dt;
        } else {
            p.angle += p.radiansPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = p.origin + Vec2(-std::cos(p.angle), -std::sin(p.angle)) * p.radius;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Waits until emission has stopped and the last particle has died. An endless system gets here
    // only after stopSystem().
    if (autoRemoveOnFinish_ && !active_ && count_ == 0 && getParent()) {
        // Removing may drop the last reference: keep this alive until the frame is over.
        retain();
        removeFromParent();
        autorelease();
    }
}

void ParticleSystem::draw(DrawList& list, const VisitState& state) {
    if (!texture_ || count_ == 0) return;
    const unsigned opacity = displayedOpacity(state);
    if (opacity == 0) return;
    const Color3B tint = displayedColor(state);
    const AffineTransform& toList = state.transform;
    // Free particles stay where they were emitted in the parent: undo the system's move since
    // then, brought into the system's space by its inverse scale and rotation.
    const bool free = positionType_ == PositionType::Free;
    AffineTransform back = nodeToParentTransform().inverse();
    // A displacement is converted, not a point, so the translation must go. At scale 2, a system
    // moved 10 to the right shifts its older free particles by -5 in its own space.
    back.tx = back.ty = 0;
    const Vec2 here = getPosition();

    for (unsigned i = 0; i < count_; ++i) {
        const Particle& p = particles_[i];
        Vec2 centre = p.pos;
        if (free) centre += back.apply(p.emittedAt - here);
        const float half = p.size / 2;
        // Clockwise degrees, as node rotations are.
        const float radians = -p.rotation * kDegrees;
        const float c = std::cos(radians) * half, s = std::sin(radians) * half;
        // Half-length axes of the rotated square: size 10 without rotation gives (5, 0) and (0,
        // 5), and the corners are the centre plus or minus both.
        const Vec2 right{c, s}, up{-s, c};
        // Clamped here because update() lets channels drift. Multiplying the colour by this alpha
        // premultiplies it: full red at alpha 0.5, with white tint and full opacity, gives 128 in
        // both red and alpha.
        const float a = std::clamp(p.color.a, 0.0f, 1.0f) * float(opacity) / 255.0f;
        const Color4B colour{toByte(p.color.r * a * tint.r / 255.0f),
                             toByte(p.color.g * a * tint.g / 255.0f),
                             toByte(p.color.b * a * tint.b / 255.0f), toByte(a)};
        const auto corner = [&](Vec2 at, float u, float v) {
            const Vec2 q = toList.apply(at);
            return Vertex{q.x, q.y, u, v, colour};
        };
        const Quad quad{corner(centre - right - up, 0, 1), corner(centre + right - up, 1, 1),
                        corner(centre - right + up, 0, 0), corner(centre + right + up, 1, 0)};
        list.addQuad(texture_.get(), blend_, quad);
    }
}

}  // namespace engine
