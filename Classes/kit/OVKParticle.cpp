/*
 * Loads a particle system from a definition file and places it before attaching it to the parent.
 */
#include "kit/OVKParticle.h"

#include "engine/core/Log.h"
#include "engine/nodes/ParticleSystem.h"

engine::ParticleSystem* OVKParticle::particleAdd(engine::Node* parent, std::string_view file,
                                                 float x, float y) {
    engine::ParticleSystem* system = engine::ParticleSystem::create(file);
    if (!system) return nullptr;
    system->setPosition(x, y);
    // With a null parent the system is still returned, and the caller must attach it.
    if (parent) parent->addChild(system);
    return system;
}

void OVKParticle::particleChange(std::string_view) {
    engine::log("OVKParticle: particle change not implemented.");
}
