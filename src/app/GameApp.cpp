#include "app/GameApp.h"

#include "ads/AdmobController.h"
#include "ads/AppServices.h"
#include "ads/HouseAdNetwork.h"
#include "ads/ServicesStartUp.h"
#include "app/GameSceneBuilder.h"
#include "app/LayoutScenes.h"
#include "framework/SoundManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/gfx/SortingLayer.h"
#include "platform/io/Resources.h"
#include "platform/ui/Selectable.h"
#include "progress/GameManager.h"
#include "progress/PlayerPrefsManager.h"
#include "ui/GameScene.h"
#include "ui/UIComponents.h"

namespace GameApp {

void RegisterScenes() {
    World::Current().RegisterScene(GameSceneBuilder::SceneName, GameSceneBuilder::Build);
    World::Current().RegisterScene(LayoutScenes::LoadingSceneName, LayoutScenes::BuildLoadingScene);
    World::Current().RegisterScene(LayoutScenes::HomeSceneName, LayoutScenes::BuildHomeScene);
}

void Boot(const Options& options) {
    UIComponents::Register();
    if (options.seed)
        Random::InitState(*options.seed);
    else
        Random::InitStateFromEntropy();
    if (options.levelsFolder) Resources::Mount("Levels", *options.levelsFolder);
    PlayerPrefsManager::UseDataFolder(options.dataFolder);
    PlayerPrefsManager::Instance();
    GameManager::Instance();
    SoundManager* sound = SoundManager::Instance();
    if (!sound->backgroundMusicClip) sound->LoadDefaultClips();
    AdmobController::Instance()->SetAdNetwork(std::make_unique<HouseAdNetwork>());
    GameObject* services = GameObject::Create("ServicesStartUp");
    services->DontDestroyOnLoad();
    services->AddComponent<ServicesStartUp>()->services = std::make_unique<DesktopAppServices>();
    RegisterScenes();
}

bool Back() {
    auto* scene = World::Current().FindObjectOfType<BaseScene>();
    if (!scene) return false;
    if (!scene->NoPopUpOpened()) {
        scene->CloseTopmostPopup();
        return true;
    }
    auto* game = dynamic_cast<GameScene*>(scene);
    if (!game) return false;
    for (Selectable* button : World::Current().FindObjectsOfType<Selectable>()) {
        if (button->gameObject()->name != "OpenPausePopUp" || !button->IsInteractable()) continue;
        game->OpenPausePopUp();
        return true;
    }
    return false;
}

}  // namespace GameApp
