#include "ui/BaseScene.h"
#include "ui/GameSceneAnimatedButton.h"
#include "ui/GameSceneNormalButton.h"

namespace {
// The scene whose pop-ups block the button: the one it was given, else the one it lies in.
BaseScene* SceneOf(Ref<BaseScene>& scene, Component& button) {
    if (!scene) scene = BaseScene::SceneOf(*button.gameObject());
    return scene.get();
}
}  // namespace

bool GameSceneNormalButton::Press() {
    if (BaseScene* scene = SceneOf(_gameScene, *this); scene && !scene->NoPopUpOpened()) return false;
    return NormalButton::Press();
}

bool GameSceneAnimatedButton::Press() {
    if (BaseScene* scene = SceneOf(_gameScene, *this); scene && !scene->NoPopUpOpened()) return false;
    return AnimatedButton::Press();
}
