#pragma once

// Builds the objects of the scene where a level is played, and wires their references.
namespace GameSceneBuilder {
inline constexpr const char* SceneName = "GameScene";
void Build();
}  // namespace GameSceneBuilder
