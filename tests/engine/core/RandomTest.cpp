/*
 * Checks the engine's random numbers: lrand48 is compared draw by draw with the C library's own
 * function, and one seedRandom call must fix both the lrand48 and the arc4random streams. The
 * generators keep their state between calls, so each test seeds before it draws.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

TEST(Random, Lrand48FollowsTheCLibraryForEverySeed) {
    // Seeds beyond 32 bits and negative ones: only the low 32 bits count.
    const long seeds[] = {0, 1, -1, 123456789, LONG_MAX, LONG_MIN, 0x1234567890L};
    for (long seed : seeds) {
        engine::srand48(seed);
        ::srand48(seed);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(engine::lrand48(), ::lrand48()) << "seed " << seed << " draw " << i;
        }
    }
}

TEST(Random, Srand48OfZeroStartsWithTheKnownValue) {
    engine::srand48(0);
    EXPECT_EQ(engine::lrand48(), 366850414L);
}

std::vector<uint64_t> drawBoth(uint64_t seed) {
    // The reseed makes each call start afresh, so two calls with one seed can be compared. The
    // streams are drawn in turn, 32 values in all.
    engine::seedRandom(seed);
    std::vector<uint64_t> values;
    for (int i = 0; i < 16; ++i) {
        values.push_back(engine::arc4random());
        values.push_back(uint64_t(engine::lrand48()));
    }
    return values;
}

TEST(Random, ASeedFixesBothStreams) {
    EXPECT_EQ(drawBoth(42), drawBoth(42));
    EXPECT_NE(drawBoth(42), drawBoth(43));
    // Seeds that differ only above bit 32 still differ.
    EXPECT_NE(drawBoth(1), drawBoth(1 | (1ULL << 40)));
}

TEST(Random, Arc4randomSpreadsOverAllBits) {
    engine::seedRandom(7);
    // A fair bit's count over 20000 draws has a standard deviation of sqrt(20000 × 0.25), about
    // 71.
    constexpr int kDraws = 20000;
    int bitCounts[32] = {};
    for (int i = 0; i < kDraws; ++i) {
        const uint32_t value = engine::arc4random();
        for (int bit = 0; bit < 32; ++bit) bitCounts[bit] += (value >> bit) & 1;
    }
    for (int bit = 0; bit < 32; ++bit) {
        // Half of the draws give 10000; 5 standard deviations are about 350.
        EXPECT_NEAR(bitCounts[bit], kDraws / 2, 350) << "bit " << bit;
    }
}

}  // namespace
