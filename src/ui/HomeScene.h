#pragma once
#include <string>
#include <vector>

#include "platform/gfx/Sprite.h"
#include "ui/BaseScene.h"
#include "ui/LayoutBuilder.h"
#include "ui/StoreProduct.h"

class Image;
class Text;
class Toggle;

// The screen between levels: gold, the current map and level, the tabs (store, home, events), play,
// and the pop-ups that lead to the map, the settings, how to play, the store and the themes.
class HomeScene : public BaseScene, public ILayoutWired {
  public:
    static constexpr const char* SceneName = "HomeScene";

    Ref<GameObject> _settingPopUp;
    Ref<GameObject> _howToPlayPopUp;
    Ref<GameObject> _mapPopUp;
    Ref<GameObject> _chooseLevelPopUp;
    Ref<GameObject> _lockLevelPopUp;
    std::vector<StoreProduct> _goldProducts;
    Ref<Image> _backgroundImage;
    Ref<Text> _goldText;
    Ref<Text> _levelInfoText;
    std::vector<Ref<Toggle>> _toggles;
    std::vector<SpritePtr> _backgroundSprites;
    Ref<GameObject> _dustParticles;
    // The home page's own round buttons; the other pages have the whole width.
    Ref<GameObject> _sideButtons;
    // What each tab shows, beside its background (the store's products on tab 0, play on tab 1).
    std::vector<Ref<GameObject>> _tabPages;

    void StartPlayGame();
    void OpenEvent();
    void OpenSettingPopUp();
    void OpenHowToPlayPopUp();
    void OpenStorePopUp();
    void OpenMapPopUp();
    void OpenChooseLevelPopUp();
    void OpenLockLevelPopUp();
    void OnSelectToggle(int index);
    void OnBuyGoldProduct(int index);
    void OnGoldChanged(int gold);
    using BaseScene::OpenStorePopUp;

    // The tab shown now.
    int SelectedTab() const { return _selectedTab; }
    void Wire(LayoutRefs& refs) override;

  protected:
    void OpenAdvertisedMaps() override;
    bool OffersMaps() const override { return true; }
    void Awake() override;
    void Start() override;

  private:
    // Every third press of play asks for an interstitial; the advertisement controller decides.
    void RequestInterstitial();
    void DestroyBanner();
    void OpenFeatureNotImplemented();
    int _selectedTab = -1;
};
