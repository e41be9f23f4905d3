#pragma once

// Builds the objects of the scene where a level is played, and wires their references.
namespace GameSceneBuilder {
inline constexpr const char* SceneName = "GameScene";
// The game camera: its half-height in world units on screens at least as wide as the designed
// shape. A little more than 11 units, so that the deepest boards (11 rows) end above the booster
// buttons at 9:16; the designed shape of 1:2 keeps taller phones at the zoom they had with 11 and 9:16.
inline constexpr float GameSceneCameraHalfHeight = 12.4f;
inline constexpr float GameSceneDesignedAspect = 0.5f;
void Build();
}  // namespace GameSceneBuilder
