// Particle definitions (XML property lists of the asset pack).
#include "FuzzSupport.h"
#include "engine/assets/Plist.h"
#include "engine/core/Ref.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::ParticleSystem;
    // Drawing only needs a texture to name, never its pixels.
    static engine::Texture2D* const texture =
        new engine::Texture2D("dot.png", 4, 4, [](engine::Image&) { return false; });
    engine::Plist plist;
    ParticleSystem::Definition definition;
    std::string why;
    if (!plist.parse(fuzzing::asText(data, size))) return 0;
    if (!ParticleSystem::readDefinition(plist.root(), definition, &why)) {
        fuzzing::expect(!why.empty(), "a refused definition says why");
        return 0;
    }
    // Half a second of frames, then one draw, as a scene would.
    ParticleSystem* system = ParticleSystem::createWithDefinition(definition, texture);
    for (int frame = 0; frame < 30; ++frame) {
        system->update(1.0f / 60.0f);
        fuzzing::expect(system->getParticleCount() <= system->getTotalParticles() &&
                            system->getTotalParticles() <= ParticleSystem::kMaxParticles,
                        "particles stay within the cap");
    }
    engine::DrawList list;
    system->visit(list, engine::VisitState{});
    engine::AutoreleasePool::instance().drain();
    return 0;
}
