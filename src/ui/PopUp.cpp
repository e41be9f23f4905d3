#include "ui/PopUp.h"

#include "ads/AdmobController.h"
#include "platform/engine/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/BaseScene.h"
#include "ui/UIDefinition.h"

void PopUp::Init(BaseScene* scene) {
    _animator = GetComponent<Animator>();
    _rectTransform = GetComponent<RectTransform>();
    _quickClosePopUp = false;
    parentScene = scene;
}

void PopUp::Open() {
    // A pop-up opened again while its closing still runs stays open.
    if (_hiding) {
        StopCoroutine(_hiding);
        _hiding = {};
    }
    SetTakesTouches(true);
    transform().SetAsLastSibling();
    gameObject()->SetActive(true);
    _onOpen.Invoke();
    if (_animator) _animator->SetTrigger(std::string(OpenTrigger));
}

void PopUp::Close() {
    // A second tap on its close control, or a close from two places at once: the first one counts.
    if (_hiding) return;
    SetTakesTouches(false);
    if (BaseScene* scene = parentScene.get()) scene->ClosePopup(gameObject());
    if (_animator) _animator->SetTrigger(std::string(_quickClosePopUp ? QuickCloseTrigger : CloseTrigger));
    HidePopup();
}

void PopUp::HidePopup() {
    if (_hiding) StopCoroutine(_hiding);
    _hiding = StartCoroutine(HidePopupRoutine());
}

Routine PopUp::HidePopupRoutine() {
    // Real time: the closing animation runs while the game is paused.
    co_await WaitUnscaled{UIDefinition::HidePopUpDelayTime - kTimeEpsilon};
    _hiding = {};
    _onClose.Invoke();
    gameObject()->SetActive(false);
}

bool PopUp::IsShown() const {
    const BaseScene* scene = parentScene.get();
    return !_hiding && scene && scene->IsOpen(gameObject());
}

void PopUp::SetTakesTouches(bool takes) {
    if (!_touchGate) _touchGate = gameObject()->AddComponent<CanvasGroup>();
    if (CanvasGroup* gate = _touchGate.get()) gate->interactable = takes;
}

void PopUp::ShowAds() {
    AdmobController::Instance()->ShowInterstialAd();
}

bool PopUp::RewardedAdReadyOrSaySo() {
    if (AdmobController::Instance()->CanShowRewardedVideoAd()) return true;
    if (BaseScene* scene = parentScene.get())
        scene->OpenAlertPopUp(std::string(UIDefinition::AlertTitle),
                              std::string(UIDefinition::AdsCanNotBeLoadedDescription));
    return false;
}
