#pragma once

// The scenes built from their layout files: the loading screen and the home screen.
namespace LayoutScenes {
inline constexpr const char* LoadingSceneName = "LoadingScene";
inline constexpr const char* HomeSceneName = "HomeScene";
void BuildLoadingScene();
void BuildHomeScene();
}  // namespace LayoutScenes
