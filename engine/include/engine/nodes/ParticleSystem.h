#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {

class PlistValue;
class Texture2D;

/// A particle emitter loaded from a property-list definition. Emits from its own origin at
/// a rate of maxParticles / lifespan, steps every frame through the scheduler while in a
/// running scene, and draws one textured quad per live particle. Random choices come only
/// from the engine's random seam, so a run is the same for the same seed.
/// Position type Free (the default): an emitted particle stays where it is in the parent's
/// space, so moving the system leaves older particles behind; Relative: they move with it.
/// No allocation while it runs: particle storage is made for totalParticles up front.
class ParticleSystem : public Node {
public:
    enum class EmitterMode { Gravity = 0, Radius = 1 };
    enum class PositionType { Free, Relative };

    /// Most particles one system holds, whatever a definition or a caller asks for: far
    /// beyond any effect, and small enough that a damaged file cannot ask for gigabytes.
    static constexpr size_t kMaxParticles = 10000;

    /// What a definition file says (angles in degrees, sizes in points, colours 0..1).
    struct Definition {
        EmitterMode mode = EmitterMode::Gravity;
        int maxParticles = 0;
        float duration = -1;  // seconds; negative: for ever
        float lifespan = 0, lifespanVariance = 0;
        float angle = 0, angleVariance = 0;
        Vec2 sourcePositionVariance;
        Color4F startColor, startColorVariance{0, 0, 0, 0};
        Color4F finishColor, finishColorVariance{0, 0, 0, 0};
        float startSize = 0, startSizeVariance = 0;
        float finishSize = -1, finishSizeVariance = 0;  // -1: keeps the start size
        float rotationStart = 0, rotationStartVariance = 0;
        float rotationEnd = 0, rotationEndVariance = 0;
        // Gravity mode.
        float speed = 0, speedVariance = 0;
        Vec2 gravity;
        float radialAcceleration = 0, radialAccelerationVariance = 0;
        float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
        // Radius mode: from maxRadius to minRadius while turning.
        float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0;
        float rotatePerSecond = 0, rotatePerSecondVariance = 0;
        BlendFunc blend = BlendFunc::premultiplied();  // as the file gives it
        std::string textureFileName;
    };

    /// From a definition file by bare name, its texture through the texture cache; null (and
    /// the file reported once) when the file is missing, not a property-list dictionary or
    /// refused by readDefinition (then with a log line naming the bad key). A definition read
    /// well is kept while its file keeps its stamp (engine/core/FileStamp.h), so making many
    /// systems from one file reads it once; a file that fails is read again every time.
    /// @warning Engine thread only: the definitions kept are not locked.
    static ParticleSystem* create(std::string_view plistFile);
    /// How many times `create` has read and parsed a definition file in this process.
    static size_t definitionFilesRead();
    /// From a definition already read; `texture` may be null (nothing is drawn then).
    static ParticleSystem* createWithDefinition(const Definition& definition, Texture2D* texture);
    /// Reads a definition from a property-list dictionary; false (and `why`, when given, set
    /// to the first bad key) when `dict` is not one or a number in it is not a number or out
    /// of its range (maxParticles 0 to kMaxParticles, emitterType 0 or 1, blend factors GL
    /// enumerants, everything else within a million).
    static bool readDefinition(const PlistValue& dict, Definition& out, std::string* why = nullptr);

    /// "ParticleSystem".
    const char* typeName() const override { return "ParticleSystem"; }
    /// The definition file's bare name (empty when made from a definition).
    std::string imageName() const override { return file_; }

    /// Stops emitting; live particles play out.
    void stopSystem();
    /// Drops live particles and starts emitting again with the duration from the start.
    void resetSystem();
    /// True while emitting (until stopped or the duration ran out).
    bool isActive() const { return active_; }
    /// Particles alive now.
    unsigned getParticleCount() const { return count_; }
    /// When set, the system removes itself from its parent once it stopped and is empty.
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    /// Whether it removes itself when finished.
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    /// Seconds of emission; negative for ever. Counts from the last reset.
    void setDuration(float duration) { duration_ = duration; }
    /// Seconds of emission; negative for ever.
    float getDuration() const { return duration_; }
    /// Most particles alive at once (storage is remade here, never while running); more than
    /// kMaxParticles is cut to it with a log line.
    void setTotalParticles(unsigned total);
    /// Most particles alive at once.
    unsigned getTotalParticles() const { return unsigned(particles_.size()); }
    /// Particles emitted per second.
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    /// Particles emitted per second.
    float getEmissionRate() const { return emissionRate_; }
    /// Whether emitted particles stay in the parent's space (Free) or move with the system.
    void setPositionType(PositionType type) { positionType_ = type; }
    /// Free or Relative.
    PositionType getPositionType() const { return positionType_; }
    /// Sets the blend function the quads are drawn with (a definition's source-alpha factor
    /// is read as one, since pixels and vertex colours carry premultiplied alpha).
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    /// The blend function the quads are drawn with.
    BlendFunc getBlendFunc() const { return blend_; }
    /// The particles' texture (retained); null draws nothing.
    void setTexture(Texture2D* texture);
    /// The particles' texture, or null.
    Texture2D* getTexture() const { return texture_.get(); }
    /// The definition the system was made from.
    const Definition& definition() const { return definition_; }

    /// Starts stepping with the frames.
    void onEnter() override;
    /// Emits, moves and ages the particles by dt seconds.
    void update(float dt) override;
    /// One quad per live particle.
    void draw(DrawList& list, const VisitState& state) override;

protected:
    ParticleSystem(const Definition& definition, Texture2D* texture);
    ~ParticleSystem() override;

private:
    struct Particle {
        Vec2 origin;     // where it was emitted, in the system's space
        Vec2 pos;        // where it is, in the system's space as it was at emission
        Vec2 emittedAt;  // the system's position in its parent at emission
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        Vec2 dir;  // gravity mode: velocity
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, radiansPerSecond = 0, radius = 0, deltaRadius = 0;  // radius mode
    };
    void addParticle();

    Definition definition_;
    std::string file_;
    RefPtr<Texture2D> texture_;
    BlendFunc blend_;
    std::vector<Particle> particles_;  // totalParticles slots; the first count_ are alive
    unsigned count_ = 0;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    float duration_ = -1;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    PositionType positionType_ = PositionType::Free;
};

}  // namespace engine
