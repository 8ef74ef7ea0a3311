#pragma once

#include <string_view>

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

/// Particle systems from particle definition files.
class OVKParticle {
public:
    /// The system of the file at (x, y), added to the parent; null when the file cannot be
    /// loaded.
    static engine::ParticleSystem* particleAdd(engine::Node* parent, std::string_view file, float x,
                                               float y);
    /// Not implemented: only logs.
    static void particleChange(std::string_view file);
};
