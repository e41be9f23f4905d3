/*
 * Puts the game together at launch without loading a scene itself. Boot registers the UI
 * components, seeds the random source, mounts any replacement levels, points preferences at their
 * folder and only then creates the managers that depend on them. The services and desktop controls
 * live on persistent objects, and the scene builders are registered last.
 */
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
#include "progress/GameManager.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/SavedSoundSettings.h"
#include "ui/DesktopControls.h"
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
    // The folder has to be chosen before Instance() is first called on the next line.
    PlayerPrefsManager::UseDataFolder(options.dataFolder);
    PlayerPrefsManager::Instance();
    GameManager::Instance();
    SoundManager* sound = SoundManager::Instance();
    sound->UseSettings(SavedSoundSettings());
    if (!sound->backgroundMusicClip) sound->LoadDefaultClips();
    AdmobController::Instance()->SetAdNetwork(std::make_unique<HouseAdNetwork>());
    GameObject* services = GameObject::Create("ServicesStartUp");
    services->DontDestroyOnLoad();
    // ServicesStartUp::Start returns at once when services is null, so it must be set before Start
    // runs.
    services->AddComponent<ServicesStartUp>()->services = std::make_unique<DesktopAppServices>();
    // A picture, sound or font that could not be used is told on the next screen the player reads
    // (the loading screen goes by by itself), once.
    World::Current().OnSceneLoaded(services, [](const std::string& scene) {
        if (scene == LayoutScenes::LoadingSceneName) return;
        // The faces are opened at the first text drawn; a broken one is found before that.
        Font::Get(false, 32);
        Font::Get(true, 32);
        const auto& problems = MediaProblems::All();
        // Told() counts the problems already shown. With 3 recorded and 2 told, only the third is
        // listed, and MarkTold below keeps it from appearing again on the next scene.
        if (problems.size() <= MediaProblems::Told()) return;
        LayoutBuilder::ShowFileProblems(
            {problems.begin() + static_cast<std::ptrdiff_t>(MediaProblems::Told()), problems.end()});
        MediaProblems::MarkTold();
    });
    GameObject* controls = GameObject::Create("DesktopControls");
    controls->DontDestroyOnLoad();
    controls->AddComponent<DesktopControls>();
    RegisterScenes();
}

}  // namespace GameApp
