#pragma once
#include <array>
#include <cstdint>

#include "core/rules/BoardRules.h"
#include "core/rules/PlayState.h"
#include "framework/PoolTypes.h"
#include "platform/engine/Math.h"

namespace gameplay_detail {
// Slot k of the stack at (-3.6 + 1.2 k, 0.1) in the stack's own frame.
constexpr std::array<Vector3, 7> InStackLocalTilePositions() {
    std::array<Vector3, 7> positions{};
    Vector3 p{-3.6f, 0.1f, 0};
    for (auto& slot : positions) {
        slot = p;
        p = p + Vector3{1.2f, 0, 0};
    }
    return positions;
}
}  // namespace gameplay_detail

// Geometry and timing of play.
struct GameplayDefinition {
    static constexpr PropPoolType TilesHolderPoolType = PropPoolType::TilesHolder;
    static constexpr float MoveTileHolderTransformsDelayTime = 0.25f;
    static constexpr float MoveNextTileHolderTransformDelayTime = 0.1f;
    // Drawn, a tile covers those of lower layers whose centres lie closer than this; the play's
    // lattice rule (PlayRules::Covers) is that distance in half-tile steps.
    static constexpr float TilesOverlappedThreshold = 1.0f;
    static constexpr float SetTilesVisualizationDelayTime = 0.1f;
    static constexpr float TilesHolderMovingTime = 0.3f;
    static constexpr Vector3 TileNormalScale{1, 1, 1};
    static constexpr Vector3 TileHighlightedScale{1.1f, 1.1f, 1.1f};
    static constexpr float TileDisappearedScaleTime = 0.15f;
    static constexpr float TileMoveToStackTime = 0.3f;
    static constexpr float TileMoveToBoardTime = 0.3f;
    static constexpr float TileMoveSlowInsideStackTime = 0.2f;
    static constexpr float TileMoveQuickInsideStackTime = 0.1f;
    static constexpr float TileFadeColorTime = 0.3f;
    static constexpr float TileStackCameraOffset = 2.25f;
    static constexpr float TileStackCenterOffset = TileStackCameraOffset + 6.6f;
    static constexpr float DestroyTilesComboDelayTime = TileMoveToStackTime + 0.05f;
    static constexpr float RearrangeTileStackDelayTime = TileDisappearedScaleTime - 0.05f;
    static constexpr float FadeTileStackDelayTime = TileMoveToStackTime + 0.25f;
    static constexpr float MoveAfterIntroGameTime = 0.35f;
    static constexpr int ReviveNumberOfTiles = PlayRules::ReviveNumberOfTiles;
    static constexpr float DelayTimeForNextWatchAds = 600.0f;
    static constexpr int TutorialTileStackSortingOrder = 1000;

    static constexpr std::array<Vector3, 7> GetInStackLocalTilePositions() {
        return gameplay_detail::InStackLocalTilePositions();
    }
    static constexpr std::array<Vector3, 7> InStackLocalTilePositions =
        gameplay_detail::InStackLocalTilePositions();

    // The board's intro animation plus a margin, for a level of that many layers.
    static constexpr float PlayIntroGameAnimationDelayTimeFor(int32_t numberOfLayers) {
        return SetTilesVisualizationDelayTime +
               (MoveTileHolderTransformsDelayTime + MoveNextTileHolderTransformDelayTime * numberOfLayers) +
               0.25f;
    }
    static constexpr float StartPlayGameDelayTimeFor(int32_t numberOfLayers) {
        return PlayIntroGameAnimationDelayTimeFor(numberOfLayers) + 0.5f;
    }
};
