#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/rules/Booster.h"
#include "platform/engine/GameObject.h"
#include "ui/PopUp.h"

class Image;

// The controller of a scene with pop-ups: a stack of the open pop-ups and, beside it, a stack of the
// dimming panels behind them. It opens and closes pop-ups always the same way and tells the game
// through the event bus, so play pauses and resumes.
//
// Taps land a few tenths of a second apart on a phone, so the stacks hold against them: each open
// pop-up remembers its own panel and a close removes that pop-up's own entries, never merely the
// top; only the topmost open pop-up takes touches (a shield just under it catches every touch meant
// for what lies beneath, the game screen included); while a pop-up closes, the shield lies over it
// and what it uncovers, so a second tap lands on nothing.
class BaseScene : public Component {
  public:
    // Final opacity of a dimming panel, over 256.
    static constexpr int normalFaderPanelAlpha = 156;
    static constexpr int darkerFaderPanelAlpha = 216;
    static constexpr float faderTime = 0.25f;

    Ref<GameObject> _alertPopUp;
    Ref<GameObject> _storePopUp;
    Ref<GameObject> _themePopUp;

    std::vector<Ref<GameObject>> currentPopups;
    std::vector<Ref<GameObject>> currentPanels;

    // Opens the pop-up above the others; onOpened receives its T component, to fill it with content.
    template <class T>
    void OpenPopup(bool fadeBackground, bool boolraycastTarget, bool darkerFader, GameObject* popUp,
                   std::function<void(T&)> onOpened = {}) {
        StartCoroutine(
            OpenPopupAsync<T>(fadeBackground, boolraycastTarget, darkerFader, popUp, std::move(onOpened)));
    }
    // The whole work happens before the first wait, so the pop-up is open when OpenPopup returns.
    template <class T>
    Routine OpenPopupAsync(bool fadeBackground, bool boolraycastTarget, bool darkerFader, GameObject* popUp,
                           std::function<void(T&)> onOpened = {}) {
        OpenPopupNow(fadeBackground, boolraycastTarget, darkerFader, popUp, [onOpened](GameObject& o) {
            if (!onOpened) return;
            if (T* t = o.GetComponent<T>()) onOpened(*t);
        });
        co_return;
    }
    // The bookkeeping half of closing: the pop-up's own entry and panel leave the stacks. A pop-up
    // that is not open (already closed, or never opened) changes nothing.
    virtual void ClosePopup(GameObject* popUp);
    // The same for the topmost open pop-up.
    void ClosePopup();
    void CloseTopmostPopup();
    bool NoPopUpOpened() const { return currentPopups.empty(); }
    int OpenPopUpCount() const { return static_cast<int>(currentPopups.size()); }
    // A pop-up has finished closing: what it covered takes touches again.
    void OnPopUpHidden();
    // The open pop-up above all others, or none.
    GameObject* TopmostPopup() const;
    // Whether a control may act now: one inside a pop-up only while that pop-up is the topmost open
    // one, any other only while no pop-up is open.
    bool MayAct(const GameObject& control) const;
    // The scene whose pop-ups govern this object: the one above it, else the loaded one.
    static BaseScene* SceneOf(const GameObject& object);

    void OpenAlertPopUp(const std::string& title, const std::string& description);
    virtual void OpenStorePopUp(FreeItemType freeItemType);
    virtual void OpenThemePopUp();
    // Offers one booster for an advertisement; only the game scene has that pop-up, the others do
    // nothing.
    virtual void OpenFreeItemsPopUp(FreeItemType) {}

    // The player tapped one of our own advertisements: the place it offers opens, unless it is open.
    virtual void OnOpenAdvertisedPlace(int place);
    bool IsOpen(const GameObject* popUp) const;

    virtual Routine FadeIn(Ref<Image> image, float time, bool darkerFader);
    virtual Routine FadeOut(Ref<Image> image, float time, std::function<void()> onComplete);

    // Shrinks a pop-up on narrow screens through the scaler among its children, if it has one.
    static void ScalePopUp(GameObject* popUp);

  protected:
    void Start() override;
    // The maps are offered where the scene has them.
    virtual void OpenAdvertisedMaps() {}
    virtual bool OffersMaps() const { return false; }

  private:
    struct OpenEntry {
        Ref<GameObject> popUp;
        // Its own dimming panel; none when it opened without one.
        Ref<GameObject> panel;
    };

    void OpenPopupNow(bool fadeBackground, bool boolraycastTarget, bool darkerFader, GameObject* popUp,
                      const std::function<void(GameObject&)>& onOpened);
    // Drops entries whose objects went with their scene and mirrors the entries in the two stacks.
    void SyncStacks();
    // Puts the shield just under the topmost open pop-up, or away when none is open.
    void PlaceTouchShield();

    std::vector<OpenEntry> _openEntries;
    std::vector<Ref<GameObject>> _closingPopUps;
    Ref<GameObject> _touchShield;
};
