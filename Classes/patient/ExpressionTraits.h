#pragma once

#include <optional>

/// What the examination scenes add to the shared expressions. The image prefix comes from the
/// rig's traits; everything else is one set of expressions.
struct ExpressionTraits {
    /// The left glance also anchors the face at its foot, stretches it to this y factor in
    /// 0.2 s and brings the hair home in 0.2 s.
    std::optional<float> leftGlanceFaceStretch;
    /// The right glance also stretches the face to this y factor in 0.25 s.
    std::optional<float> rightGlanceFaceStretch;
    /// The sneeze also dips the hair by this many points in 0.2 s.
    std::optional<float> sneezeHairDip;
};

inline constexpr ExpressionTraits kPhase1Expressions{};
inline constexpr ExpressionTraits kPhase2Expressions{1.03f, 1.05f, -3.0f};
inline constexpr ExpressionTraits kPhase3Expressions = kPhase2Expressions;
inline constexpr ExpressionTraits kPhase4Expressions = kPhase2Expressions;
inline constexpr ExpressionTraits kPhase5Expressions = kPhase2Expressions;
