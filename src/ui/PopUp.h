#pragma once
#include <cstdint>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/ui/UIEvent.h"

class CanvasGroup;

class Animator;
class BaseScene;
class RectTransform;

// A pop-up placed, inactive, in its scene in advance and reused: opening activates it above the
// others and plays "Open"; closing takes it off its scene's stack at once, plays "Close" (or
// "QuickClose") and deactivates it when that has had time to run. While it closes its controls take
// no touches and a second close changes nothing.
class PopUp : public Component {
  public:
    static constexpr std::string_view OpenTrigger = "Open";
    static constexpr std::string_view CloseTrigger = "Close";
    static constexpr std::string_view QuickCloseTrigger = "QuickClose";

    Ref<BaseScene> parentScene;
    ButtonClickedEvent _onOpen;
    ButtonClickedEvent _onClose;
    bool _quickClosePopUp = false;

    virtual void Init(BaseScene* parentScene);
    virtual void Open();
    virtual void Close();
    virtual void HidePopup();
    // Asks for an interstitial advertisement.
    void ShowAds();
    // True when a rewarded advertisement is ready to show; otherwise the scene tells the player that
    // none could be loaded, and false.
    bool RewardedAdReadyOrSaySo();

    bool IsHiding() const { return static_cast<bool>(_hiding); }
    // One of its controls was tapped and acts in a moment: until then the others take no touches,
    // so the first of two quick taps is the one that counts.
    void HoldControls(float seconds);
    bool ControlsHeld() const { return _controlsHeld; }
    // The pop-up the object belongs to, if any.
    static PopUp* Owning(const GameObject& object);

  protected:
    Animator* _animator = nullptr;
    RectTransform* _rectTransform = nullptr;

  private:
    Routine HidePopupRoutine();
    // A closing pop-up still catches the touches that land on it, so none reach what lies beneath,
    // but its controls no longer act. The animations keep their own groups.
    void UpdateTouchGate();
    RoutineHandle _hiding;
    Ref<CanvasGroup> _touchGate;
    bool _controlsHeld = false;
    uint64_t _holds = 0;
};
