#pragma once

#include <array>

/// The parts of the patient puppet, in the order they are built and added to their layers.
enum class RigPart : int {
    Body,
    Face,
    EarL,
    EarR,
    Lips,
    Nose,
    LidL,
    WhiteL,
    BallL,
    LidR,
    WhiteR,
    BallR,
    BrowL,
    BrowR,
    Hair,
    Hair2,
    Cloth,
};
inline constexpr int kRigPartCount = int(RigPart::Cloth) + 1;

/// Where one part sits for patients 1..4, in design units. A patient whose `placed` flag is
/// false leaves the part where it was created (its layer's origin).
struct PartPlacement {
    struct Point {
        float x, y;
    };
    std::array<Point, 4> at;
    std::array<bool, 4> placed{true, true, true, true};
};
using PlacementTable = std::array<PartPlacement, kRigPartCount>;

/// What the five examination scenes do differently with the puppet; all else is one rig.
struct RigTraits {
    const char* imagePrefix;          // "ph1_" or "PE_"
    float blinkFrameDelay;            // seconds per lid frame
    float eyeFollow[2];               // patients 1-2, patients 3-4
    float earLean;                    // head-follow factor of the ears
    const PlacementTable* placement;  // per-patient positions, design units
    bool hasCloth;
};

namespace rigtables {

constexpr PartPlacement same(float x, float y) {
    return {{{{x, y}, {x, y}, {x, y}, {x, y}}}};
}
constexpr PartPlacement each(PartPlacement::Point p1, PartPlacement::Point p2,
                             PartPlacement::Point p3, PartPlacement::Point p4) {
    return {{{p1, p2, p3, p4}}};
}
inline constexpr float kPark = 1000000;

// Sitting up in bed (the first four scenes).
constexpr PlacementTable bed(float patient4WhiteY) {
    return {{
        same(381, 455),                                                   // body
        same(376, 614),                                                   // face
        same(302, 704),                                                   // left ear
        same(449, 704),                                                   // right ear
        same(378, 663),                                                   // lips
        same(380, 704),                                                   // nose
        same(341, 733),                                                   // left lid
        each({341, 733}, {341, 733}, {341, 732}, {341, patient4WhiteY}),  // left white
        each({343, 730}, {343, 730}, {341, 731}, {341, 731}),             // left eyeball
        same(414, 733),                                                   // right lid
        each({414, 733}, {414, 733}, {414, 732}, {414, patient4WhiteY}),  // right white
        each({412, 730}, {412, 730}, {414, 731}, {414, 731}),             // right eyeball
        same(339, 750),                                                   // left brow
        same(416, 750),                                                   // right brow
        each({380, 807}, {383, 752}, {381, 766}, {379, 787}),             // hair
        each({kPark, kPark}, {387, 756}, {376, 724}, {379, 767}),         // second hair piece
        {{{{kPark, kPark}, {0, 0}, {0, 0}, {0, 0}}}, {true, false, false, false}},  // cloth
    }};
}

}  // namespace rigtables

inline constexpr PlacementTable kBedPlacement = rigtables::bed(732);
inline constexpr PlacementTable kBedPlacementPhase4 = rigtables::bed(733);

// Lying lower on the screen (the eye examination).
inline constexpr PlacementTable kLyingPlacement = {{
    rigtables::same(401, 203), rigtables::same(397, 415), rigtables::same(293, 535),
    rigtables::same(505, 536), rigtables::same(397, 473), rigtables::same(400, 521),
    rigtables::same(346, 568), rigtables::same(348, 564), rigtables::same(350, 564),
    rigtables::same(442, 568), rigtables::same(441, 564), rigtables::same(441, 564),
    rigtables::same(341, 600), rigtables::each({451, 598}, {442, 602}, {442, 602}, {442, 602}),
    rigtables::each({402, 666}, {407, 602}, {394, 613}, {399, 629}),
    rigtables::each({100000, 100000}, {402, 593}, {383, 578}, {397, 629}),
    rigtables::same(0, 0),  // no cloth in this scene
}};

inline constexpr RigTraits kPhase1Rig{"ph1_", 0.01f,          {0.015f, 0.018f},
                                      0.005f, &kBedPlacement, true};
inline constexpr RigTraits kPhase2Rig{"ph1_", 0.1f,           {0.013f, 0.018f},
                                      0.005f, &kBedPlacement, false};
inline constexpr RigTraits kPhase3Rig = kPhase2Rig;
inline constexpr RigTraits kPhase4Rig{"ph1_", 0.1f, {0.013f, 0.018f}, 0.005f, &kBedPlacementPhase4,
                                      false};
inline constexpr RigTraits kPhase5Rig{"PE_", 0.1f, {0.015f, 0.02f}, 0.007f, &kLyingPlacement,
                                      false};
