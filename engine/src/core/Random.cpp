#include "engine/core/Random.h"

namespace engine {
namespace {

constexpr uint64_t kLcgMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kLcgIncrement = 0xB;
constexpr uint64_t kLcgMask = (1ULL << 48) - 1;

uint64_t gLcgState = 0;  // an unseeded C library starts from zero too

struct Xoshiro {
    uint64_t s[4];
};
Xoshiro gXoshiro{
    {0x9E3779B97F4A7C15ULL, 0xBF58476D1CE4E5B9ULL, 0x94D049BB133111EBULL, 0x2545F4914F6CDD1DULL}};

uint64_t splitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

constexpr uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// xoshiro256**: small, fast and of good quality; the upper half of each output is used.
uint64_t nextXoshiro() {
    uint64_t* s = gXoshiro.s;
    const uint64_t result = rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

}  // namespace

uint32_t arc4random() {
    return uint32_t(nextXoshiro() >> 32);
}

long lrand48() {
    gLcgState = (kLcgMultiplier * gLcgState + kLcgIncrement) & kLcgMask;
    return long(gLcgState >> 17);
}

void srand48(long seed) {
    gLcgState = (uint64_t(uint32_t(seed)) << 16) | 0x330E;
}

void seedRandom(uint64_t seed) {
    uint64_t mix = seed;
    for (uint64_t& word : gXoshiro.s) word = splitMix64(mix);
    // All 64 seed bits reach the 48-bit stream too, not only the 32 that srand48 keeps.
    gLcgState = splitMix64(mix) & kLcgMask;
}

}  // namespace engine
