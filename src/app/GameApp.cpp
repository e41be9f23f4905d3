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
#include "platform/io/MediaProblems.h"
#include "platform/io/Resources.h"
#include "platform/ui/Font.h"
#include "platform/ui/Selectable.h"
#include "progress/GameManager.h"
#include "progress/PlayerPrefsManager.h"
#include "ui/GameScene.h"
#include "ui/LayoutBuilder.h"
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
    // A picture, sound or font that could not be used is told on the next screen the player reads
    // (the loading screen goes by by itself), once.
    World::Current().OnSceneLoaded(services, [](const std::string& scene) {
        if (scene == LayoutScenes::LoadingSceneName) return;
        // The faces are opened at the first text drawn; a broken one is found before that.
        Font::Get(false, 32);
        Font::Get(true, 32);
        const auto& problems = MediaProblems::All();
        if (problems.size() <= MediaProblems::Told()) return;
        LayoutBuilder::ShowFileProblems(
            {problems.begin() + static_cast<std::ptrdiff_t>(MediaProblems::Told()), problems.end()});
        MediaProblems::MarkTold();
    });
    RegisterScenes();
}

namespace {
// The control named name under root that a tap would reach now (active, interactable), if any.
Selectable* PressableBelow(const Transform& root, const std::string& name) {
    for (const Transform* child : root.children()) {
        GameObject* o = child->gameObject();
        if (!o->activeInHierarchy()) continue;
        if (o->name == name)
            if (auto* control = o->GetComponent<Selectable>(); control && control->IsInteractable())
                return control;
        if (Selectable* found = PressableBelow(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

bool Back() {
    auto* scene = World::Current().FindObjectOfType<BaseScene>();
    if (!scene) return false;
    if (!scene->NoPopUpOpened()) {
        // Only a pop-up the player could close: a level's result waits for one of its own choices.
        const GameObject* top = scene->currentPopups.back().get();
        if (!top || !PressableBelow(top->transform(), "Close")) return false;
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
