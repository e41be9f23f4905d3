#pragma once

class BaseScene;
class GameObject;

// The scenes built from their layout files: the loading screen and the home screen.
namespace LayoutScenes {
inline constexpr const char* LoadingSceneName = "LoadingScene";
inline constexpr const char* HomeSceneName = "HomeScene";
void BuildLoadingScene();
void BuildHomeScene();
// The pop-ups every scene with a pop-up stack has (the alert, when the scene has none yet, the gold
// store and the themes), built from their layout files under canvas and handed to scene.
void BuildSharedPopUps(GameObject* canvas, BaseScene* scene);
}  // namespace LayoutScenes
