// Particle definitions in the XML property-list form particle editors write.
#pragma once

#include <string>
#include <string_view>

namespace assetgen {

/// The property list for the particle file `fileName` ("RedParticle.plist", ...). Bursts are
/// one-shot, ambient systems run for ever; the colour follows the name.
std::string particlePlist(std::string_view fileName);

}  // namespace assetgen
