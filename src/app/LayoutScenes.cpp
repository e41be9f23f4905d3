/*
 * Builds the loading and home screens from layout files, and adds the pop-ups that scenes share.
 * Each build function uses a LayoutBuilder of its own: named actions are bound first, the layout
 * is built, objects are fetched by path, and the builder goes to Report last, which shows just the
 * first error. A failed build therefore does not stop the function that ran it.
 */
#include "app/LayoutScenes.h"

#include "platform/engine/World.h"
#include "ui/BackgroundMusic.h"
#include "ui/HomeScene.h"
#include "ui/LayoutBuilder.h"

namespace LayoutScenes {
namespace {
// A screen that could not be built says why, on screen and in the log, and the game goes on.
void Report(const LayoutBuilder& builder) {
    if (!builder.ok()) LayoutBuilder::ShowError(builder.errors().front());
}
}  // namespace

namespace {
void HomeMusic() {
    GameObject::Create("BackgroundMusic")->AddComponent<BackgroundMusic>()->_track = MusicTrack::Home;
}
}  // namespace

void BuildLoadingScene() {
    LayoutBuilder builder;
    builder.Build("LoadingScene");
    HomeMusic();
    Report(builder);
}

void BuildHomeScene() {
    LayoutBuilder builder;
    // Bound by name before the scene controller exists; it is found when a button acts.
    auto home = [](void (HomeScene::*op)()) {
        // The method pointer is copied into the closure, so the action still works after
        // BuildHomeScene has returned. With no HomeScene around, it does nothing.
        return [op] {
            if (HomeScene* scene = FindObjectOfType<HomeScene>()) (scene->*op)();
        };
    };
    builder.Bind("StartPlayGame", home(&HomeScene::StartPlayGame));
    builder.Bind("OpenEvent", home(&HomeScene::OpenEvent));
    builder.Bind("OpenSettingPopUp", home(&HomeScene::OpenSettingPopUp));
    builder.Bind("OpenHowToPlayPopUp", home(&HomeScene::OpenHowToPlayPopUp));
    builder.Bind("OpenStorePopUp", home(&HomeScene::OpenStorePopUp));
    builder.Bind("OpenMapPopUp", home(&HomeScene::OpenMapPopUp));
    builder.Bind("OpenThemePopUp", [] {
        if (HomeScene* scene = FindObjectOfType<HomeScene>()) scene->OpenThemePopUp();
    });
    // The lambda borrows builder by reference and Report reads its errors straight afterwards, so
    // this relies on Deferred running the lambda before it returns.
    World::Current().Deferred([&] {
        HomeMusic();
        builder.Build("HomeScene");
        if (auto* scene = builder.Get<HomeScene>("Canvas")) {
            scene->_mapPopUp = builder.Find("Canvas/MapPopUp");
            scene->_chooseLevelPopUp = builder.Find("Canvas/ChooseLevelPopUp");
            scene->_lockLevelPopUp = builder.Find("Canvas/LockLevelPopUp");
            scene->_alertPopUp = builder.Find("Canvas/AlertPopUp");
            scene->_storePopUp = builder.Find("Canvas/StorePopUp");
            scene->_themePopUp = builder.Find("Canvas/ThemePopUp");
            scene->_settingPopUp = builder.Find("Canvas/SettingPopUp");
            scene->_howToPlayPopUp = builder.Find("Canvas/HowToPlayPopUp");
        }
    });
    Report(builder);
}

void BuildSharedPopUps(GameObject* canvas, BaseScene* scene) {
    if (!scene) return;
    LayoutBuilder builder;
    auto build = [&](const char* name) -> GameObject* {
        // The first object built stands for the whole pop-up; an empty result becomes null, so the
        // scene's reference stays unset.
        const std::vector<GameObject*> made = builder.Build(std::string("popups/") + name, canvas);
        return made.empty() ? nullptr : made.front();
    };
    // A pop-up the scene already has is kept, so a repeated call builds just those still lacking.
    if (!scene->_storePopUp) scene->_storePopUp = build("StorePopUp");
    if (!scene->_themePopUp) scene->_themePopUp = build("ThemePopUp");
    // Last: the alerts of a purchase show above the store.
    if (!scene->_alertPopUp) scene->_alertPopUp = build("AlertPopUp");
    Report(builder);
}

}  // namespace LayoutScenes
