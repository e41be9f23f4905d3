#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "ui/FreeItemType.h"
#include "ui/PopUp.h"

class Image;

// The controller of a scene with pop-ups: a stack of the open pop-ups and, beside it, a stack of the
// dimming panels behind them (the two are paired only by their order). It opens and closes pop-ups
// always the same way and tells the game through the event bus, so play pauses and resumes.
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
    // The bookkeeping half of closing: always the topmost pop-up and panel, whoever asks.
    virtual void ClosePopup();
    void CloseTopmostPopup();
    bool NoPopUpOpened() const { return currentPopups.empty(); }
    int OpenPopUpCount() const { return static_cast<int>(currentPopups.size()); }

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
    void OpenPopupNow(bool fadeBackground, bool boolraycastTarget, bool darkerFader, GameObject* popUp,
                      const std::function<void(GameObject&)>& onOpened);
};
