#pragma once

#include <cstdint>

namespace engine {

// The one seam through which the game draws random numbers, so a test or `--seed` can fix
// every draw. Until seeded the streams start from fixed states (the lrand48 stream as an
// unseeded C library's); a host that wants a different game each launch seeds them once.
// @warning Engine thread only.

/// A 32-bit random number from the arc4random stream.
uint32_t arc4random();
/// A number in 0 .. 2^31-1 from the 48-bit linear congruential stream, as POSIX lrand48.
long lrand48();
/// Seeds the lrand48 stream as POSIX srand48 does (the low 32 bits of `seed` count).
void srand48(long seed);
/// Fixes both streams from one seed.
void seedRandom(uint64_t seed);

}  // namespace engine
