/*
 * Runs the store's tabs, product cards and gold label. Wire collects the parts from the layout,
 * and Awake attaches the listeners that need them, so Wire has to come first. Init records which
 * booster the player was short of and lights its pack; Close reads that same value to decide what
 * follows. Tabs and pages are matched by index, and so are cards and products.
 */
#include "ui/StorePopUp.h"

#include "core/rules/StoreRules.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progress/PlayerPrefsManager.h"
#include "ui/BaseScene.h"
#include "ui/HomeScene.h"
#include "ui/NormalButton.h"
#include "ui/TabToggles.h"

void StorePopUp::Wire(LayoutRefs& refs) {
    _toggleNormalColor = refs.ColorOf("toggleNormalColor", Color::FromBytes(120, 92, 70));
    _toggleSelectedColor = refs.ColorOf("toggleSelectedColor", Color::FromBytes(255, 250, 235));
    _wantedCardColor = refs.ColorOf("wantedCardColor", Color::FromBytes(255, 214, 110));
    _tabToggles = TabToggles::Find(refs, "Panel/Tabs");
    for (GameObject* page : refs.Children("Panel/Pages")) _tabPages.emplace_back(page);
    if (_tabPages.size() != _tabToggles.size()) refs.Fail("Panel/Pages", "needs one page per tab");
    // The single boosters on the first page, the bundles on the second.
    _goldProducts = GoldStore::BindCards(refs, [](std::size_t i) {
        // The numbering runs on across the pages: the first bundle is numbered BoosterPackCount,
        // not 0.
        const char* page =
            i < StoreRules::BoosterPackCount ? "Panel/Pages/Boosters/" : "Panel/Pages/Bundles/";
        return page + std::string("GoldProduct") + std::to_string(i);
    });
    _goldText = refs.Get<Text>("Panel/Gold/Text");
    // The first card's colour serves as the unlit colour for the booster packs. It is read here,
    // before Init can light a card.
    if (!_goldProducts.empty() && _goldProducts.front().button)
        if (auto* card = _goldProducts.front().button->GetComponent<Image>()) _cardColor = card->color;
    if (auto* close = refs.Get<NormalButton>("Panel/Close")) {
        Ref<StorePopUp> self(this);
        close->onClick().AddListener([self] {
            if (self) self->Close();
        });
    }
}

void StorePopUp::Awake() {
    Ref<StorePopUp> self(this);
    for (std::size_t i = 0; i < _goldProducts.size(); ++i)
        if (NormalButton* button = _goldProducts[i].button.get()) {
            // Copied into the listener, so each button keeps its own product number after the loop
            // moves on.
            const int index = static_cast<int>(i);
            button->onClick().AddListener([self, index] {
                if (self) self->OnBuyGoldProduct(index);
            });
        }
    TabToggles::Watch(this, _tabToggles, [self](int index, bool isOn) {
        if (self) self->OnSelectTabToggle(index, isOn);
    });
    Ref<Text> gold = _goldText;
    // The label follows the stored gold itself, so a purchase needs no code here to refresh it.
    World::Current().watchers().Observe<int>(
        this, [] { return PlayerPrefsManager::Instance()->SavedData().Gold(); },
        [gold](const int& value) {
            if (gold) gold->text = std::to_string(value);
        });
}

void StorePopUp::Init(FreeItemType freeItemType) {
    _freeItemType = freeItemType;
    // Short of a booster: the tab with the packs of single boosters comes first, that booster's pack
    // lit (the packs are in the boosters' order).
    if (freeItemType != FreeItemType::None && !_tabToggles.empty())
        if (Toggle* boosters = _tabToggles.front().get()) boosters->SetIsOn(true);
    const std::optional<Booster> booster = BoosterRules::BoosterOf(freeItemType);
    // Without a booster, wanted is BoosterPackCount, an index the loop below never reaches, so the
    // packs go back to the normal colour and a highlight from an earlier opening is cleared.
    const std::size_t wanted = booster ? BoosterRules::Row(*booster).storePack : StoreRules::BoosterPackCount;
    for (std::size_t i = 0; i < _goldProducts.size() && i < StoreRules::BoosterPackCount; ++i)
        if (NormalButton* button = _goldProducts[i].button.get())
            if (auto* card = button->GetComponent<Image>())
                card->color = i == wanted ? _wantedCardColor : _cardColor;
}

void StorePopUp::OnBuyGoldProduct(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _goldProducts.size()) return;
    if (BaseScene* scene = parentScene.get())
        GoldStore::Purchase(*scene, _goldProducts[static_cast<std::size_t>(index)]);
}

// Runs for the tab being left as well as the one chosen: isOn false dims the label and hides the
// page, true does the opposite.
void StorePopUp::OnSelectTabToggle(int index, bool isOn) {
    if (index < 0 || static_cast<std::size_t>(index) >= _tabToggles.size()) return;
    const auto i = static_cast<std::size_t>(index);
    TabToggles::ColourLabel(_tabToggles[i].get(), isOn ? _toggleSelectedColor : _toggleNormalColor);
    if (i < _tabPages.size())
        if (GameObject* page = _tabPages[i].get()) page->SetActive(isOn);
}

void StorePopUp::Close() {
    // PopUp::Close ignores a second call, but the advertisement and the delayed offer come before
    // it, so the check is needed here too.
    if (IsHiding()) return;
    BaseScene* scene = parentScene.get();
    // From the home screen an advertisement is asked for; from another scene the offer is
    // scheduled instead, and without a scene neither happens.
    if (dynamic_cast<HomeScene*>(scene)) {
        ShowAds();
    } else if (scene && _freeItemType != FreeItemType::None) {
        // The free-items offer follows whether or not something was bought. Real time: play is paused
        // while the store is open. A store opened for no booster in particular (from one of our
        // advertisements) has no booster to offer.
        Ref<BaseScene> owner(scene);
        // Copied because this pop-up is reused: another Init during the delay could change the
        // member, and the offer must be for the booster of this visit.
        const FreeItemType freeItemType = _freeItemType;
        Tweens::DelayedCall(
            FreeItemsPopUpDelayTime,
            [owner, freeItemType] {
                if (BaseScene* s = owner.get()) s->OpenFreeItemsPopUp(freeItemType);
            },
            scene)
            ->SetUpdate(true);
    }
    PopUp::Close();
}
