/*
 * Ties the component names used in layout files to the classes they stand for. Register hands
 * LayoutBuilder one small factory per name, and the builder can then add a component knowing only
 * its name. It has to run before a layout that uses these names is built.
 */
#include "ui/UIComponents.h"

#include "ui/AlertPopUp.h"
#include "ui/ChangeBackgroundSkin.h"
#include "ui/ChooseLevelPopUp.h"
#include "ui/DustParticles.h"
#include "ui/FreeItemsPopUp.h"
#include "ui/GameOverPopUp.h"
#include "ui/GameScene.h"
#include "ui/GiftChestPopUp.h"
#include "ui/GiftWatchAdsPopUp.h"
#include "ui/HomeScene.h"
#include "ui/HowToPlayPopUp.h"
#include "ui/LayoutBuilder.h"
#include "ui/LoadingScene.h"
#include "ui/MapPopUp.h"
#include "ui/PausePopUp.h"
#include "ui/PopUp.h"
#include "ui/QuitPopUp.h"
#include "ui/ScrollSnaper.h"
#include "ui/SetFps.h"
#include "ui/SettingPopUp.h"
#include "ui/SpriteSwapper.h"
#include "ui/StorePopUp.h"
#include "ui/ThemePopUp.h"
#include "ui/VictoryPopUp.h"
#include "ui/WatchAdsPopUp.h"

namespace UIComponents {

// The lambda captures nothing; the type T alone tells the factories apart. AddComponent needs the
// complete class, which is why the headers are included above.
template <class T>
void Add(const char* name) {
    LayoutBuilder::RegisterComponent(name, [](GameObject& o) -> Component* { return o.AddComponent<T>(); });
}

// The strings are what layouts write, so renaming a class here must leave its string alone or
// change the layouts too. A new component needs its own line.
void Register() {
    Add<PopUp>("PopUp");
    Add<AlertPopUp>("AlertPopUp");
    Add<QuitPopUp>("QuitPopUp");
    Add<LoadingScene>("LoadingScene");
    Add<SetFps>("SetFps");
    Add<HomeScene>("HomeScene");
    Add<MapPopUp>("MapPopUp");
    Add<ChooseLevelPopUp>("ChooseLevelPopUp");
    Add<LockLevelPopUp>("LockLevelPopUp");
    Add<ScrollSnaper>("ScrollSnaper");
    Add<DustParticles>("DustParticles");
    Add<StorePopUp>("StorePopUp");
    Add<ThemePopUp>("ThemePopUp");
    Add<SettingPopUp>("SettingPopUp");
    Add<HowToPlayPopUp>("HowToPlayPopUp");
    Add<SpriteSwapper>("SpriteSwapper");
    Add<ChangeBackgroundSkin>("ChangeBackgroundSkin");
    Add<GameScene>("GameScene");
    Add<PausePopUp>("PausePopUp");
    Add<VictoryPopUp>("VictoryPopUp");
    Add<GameOverPopUp>("GameOverPopUp");
    Add<GiftChestPopUp>("GiftChestPopUp");
    Add<WatchAdsPopUp>("WatchAdsPopUp");
    Add<GiftWatchAdsPopUp>("GiftWatchAdsPopUp");
    Add<FreeItemsPopUp>("FreeItemsPopUp");
}

}  // namespace UIComponents
