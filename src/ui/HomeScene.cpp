/*
 * Runs the home screen mostly by watching state: Wire gathers the tabs, pages and gold products,
 * and Awake sets watchers that redraw when a toggle turns on or the saved gold changes. A tab, its
 * page and its background share one index, which OnSelectToggle uses to show one set and hide the
 * others, so the children of Tabs and Pages must keep the same order. Wire has to come before
 * Awake, which loops over the lists that Wire fills.
 */
#include "ui/HomeScene.h"

#include "ads/AdmobController.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progress/PlayerPrefsManager.h"
#include "ui/LoadingSceneManager.h"
#include "ui/NormalButton.h"
#include "ui/RecordNotice.h"
#include "ui/UIDefinition.h"

namespace {
SavedData& Saved() {
    return PlayerPrefsManager::Instance()->SavedData();
}
}  // namespace

void HomeScene::Wire(LayoutRefs& refs) {
    _backgroundImage = refs.Get<Image>("Background");
    _goldText = refs.Get<Text>("TopBar/Gold/Text");
    _levelInfoText = refs.Get<Text>("TopBar/LevelInfo");
    _dustParticles = refs.Object("Pages/HomeTab/DustParticles");
    _sideButtons = refs.Object("SideButtons");
    for (GameObject* tab : refs.Children("Tabs")) {
        auto* toggle = tab->GetComponent<Toggle>();
        // OnSelectToggle reaches for child 3, so a tab with fewer than four children is reported
        // and left out of the list.
        if (!toggle || tab->transform().childCount() < 4) {
            refs.Fail("Tabs/" + tab->name, "needs to be a toggle with four children");
            continue;
        }
        _toggles.emplace_back(toggle);
    }
    for (GameObject* page : refs.Children("Pages")) _tabPages.emplace_back(page);
    // One background is loaded for each toggle kept, so this has to follow the loop over the tabs:
    // three toggles load HomeBackground0.png to HomeBackground2.png.
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        const std::string path = "sprites/home/HomeBackground" + std::to_string(i) + ".png";
        _backgroundSprites.push_back(Sprite::Load(path));
    }
    _goldProducts = GoldStore::BindCards(
        refs, [](std::size_t i) { return "Pages/StoreTab/GoldProduct" + std::to_string(i); });
}

void HomeScene::Awake() {
    Ref<HomeScene> self(this);
    auto& watchers = World::Current().watchers();
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        Ref<Toggle> toggle = _toggles[i];
        const int index = static_cast<int>(i);
        watchers.Observe<bool>(
            this, [toggle] { return toggle && toggle->isOn(); },
            [self, index](const bool& on) {
                // Switching tabs can change two toggles; the one that turned off must not act, or
                // it would bring its own page back.
                if (on && self) self->OnSelectToggle(index);
            });
    }
    for (std::size_t i = 0; i < _goldProducts.size(); ++i)
        if (NormalButton* button = _goldProducts[i].button.get()) {
            // Copied for the listener, which runs long after the loop. A card without a button is
            // skipped, and the others keep their place in _goldProducts.
            const int index = static_cast<int>(i);
            button->onClick().AddListener([self, index] {
                if (self) self->OnBuyGoldProduct(index);
            });
        }
    watchers.Observe<int>(
        this, [] { return Saved().Gold(); },
        [self](const int& gold) {
            if (self) self->OnGoldChanged(gold);
        });
}

void HomeScene::Start() {
    BaseScene::Start();
    // Gives the label its first text; the watcher set in Awake takes care of later changes.
    if (Text* gold = _goldText.get()) gold->text = std::to_string(Saved().Gold());
    if (Text* level = _levelInfoText.get())
        level->text =
            std::to_string(Saved().CurrentMapID()) + " - " + std::to_string(Saved().CurrentLevelID());
    for (const auto& popUp : {_settingPopUp, _howToPlayPopUp, _mapPopUp, _chooseLevelPopUp, _lockLevelPopUp})
        ScalePopUp(popUp.get());
    DestroyBanner();
    RecordNotice::TellIfAny(*this);
}

void HomeScene::RequestInterstitial() {
    // The advertisement controller applies its own rules (never early in map 1, never after no-ads).
    AdmobController::Instance()->ShowInterstialAd();
}

void HomeScene::DestroyBanner() {
    AdmobController::Instance()->DestroyBanner();
}

void HomeScene::StartPlayGame() {
    // The press is counted first, and the game scene is loaded whether or not this asks for an
    // advertisement.
    if (AdmobController::Instance()->CountTowardInterstitial(InterstitialMoment::PlayPressed))
        RequestInterstitial();
    LoadingSceneManager::LoadScene("GameScene");
}

void HomeScene::OpenFeatureNotImplemented() {
    OpenAlertPopUp(std::string(UIDefinition::AlertTitle),
                   std::string(UIDefinition::FeatureNotImplementedDescription));
}

void HomeScene::OpenEvent() {
    OpenFeatureNotImplemented();
}

void HomeScene::OpenSettingPopUp() {
    // With no such pop-up in the scene, the press is still answered, by the alert.
    if (!_settingPopUp) return OpenFeatureNotImplemented();
    OpenPopup<PopUp>(true, true, false, _settingPopUp.get());
}

void HomeScene::OpenHowToPlayPopUp() {
    if (!_howToPlayPopUp) return OpenFeatureNotImplemented();
    OpenPopup<PopUp>(true, true, false, _howToPlayPopUp.get());
}

void HomeScene::OpenStorePopUp() {
    BaseScene::OpenStorePopUp(FreeItemType::None);
}

void HomeScene::OpenMapPopUp() {
    OpenPopup<PopUp>(false, true, false, _mapPopUp.get());
}

void HomeScene::OpenAdvertisedMaps() {
    // A map that is already open is left as it is, not opened a second time.
    if (!IsOpen(_mapPopUp.get())) OpenMapPopUp();
}

void HomeScene::OpenChooseLevelPopUp() {
    OpenPopup<PopUp>(true, true, false, _chooseLevelPopUp.get());
}

void HomeScene::OpenLockLevelPopUp() {
    OpenPopup<PopUp>(true, true, false, _lockLevelPopUp.get());
}

void HomeScene::OnSelectToggle(int index) {
    _selectedTab = index;
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        Toggle* toggle = _toggles[i].get();
        if (!toggle || toggle->transform().childCount() < 4) continue;
        const bool selected = static_cast<int>(i) == index;
        Transform& t = toggle->transform();
        // Children 1 and 3 show on the selected tab and child 2 on the others. With index 1 of
        // three tabs, tab 1 shows its children 1 and 3 while tabs 0 and 2 show their child 2;
        // child 0 is not touched.
        t.GetChild(1)->gameObject()->SetActive(selected);
        t.GetChild(2)->gameObject()->SetActive(!selected);
        t.GetChild(3)->gameObject()->SetActive(selected);
    }
    for (std::size_t i = 0; i < _tabPages.size(); ++i)
        if (GameObject* page = _tabPages[i].get()) page->SetActive(static_cast<int>(i) == index);
    // A tab with no background, or one whose picture is null, keeps the background shown before.
    if (Image* background = _backgroundImage.get())
        if (index >= 0 && static_cast<std::size_t>(index) < _backgroundSprites.size() &&
            _backgroundSprites[static_cast<std::size_t>(index)])
            background->sprite = _backgroundSprites[static_cast<std::size_t>(index)];
    if (GameObject* dust = _dustParticles.get()) dust->SetActive(index == 1);
    if (GameObject* side = _sideButtons.get()) side->SetActive(index == 1);
    // Tab 2 is switched to like the others first, so the alert opens over its page.
    if (index == 2) OpenFeatureNotImplemented();
}

void HomeScene::OnBuyGoldProduct(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _goldProducts.size()) return;
    GoldStore::Purchase(*this, _goldProducts[static_cast<std::size_t>(index)]);
}

void HomeScene::OnGoldChanged(int gold) {
    if (Text* text = _goldText.get()) text->text = std::to_string(gold);
}
