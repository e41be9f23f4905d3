/*
 * Takes a pop-up through opening, closing and delayed hiding, and decides when its controls accept
 * touches. Close starts a coroutine and keeps it in _hiding, which marks the pop-up as closing
 * until the routine ends or Open stops it. The touch gate is worked out from _hiding and
 * _controlsHeld, so Open resets both before it updates the gate.
 */
#include "ui/PopUp.h"

#include "ads/AdmobController.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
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
        // Left running, the old routine would deactivate the pop-up shortly after it was opened
        // again.
        StopCoroutine(_hiding);
        _hiding = {};
    }
    _controlsHeld = false;
    UpdateTouchGate();
    transform().SetAsLastSibling();
    gameObject()->SetActive(true);
    _onOpen.Invoke();
    if (_animator) _animator->SetTrigger(std::string(OpenTrigger));
}

void PopUp::Close() {
    // A second tap on its close control, or a close from two places at once: the first one counts.
    if (_hiding) return;
    if (_animator) _animator->SetTrigger(std::string(_quickClosePopUp ? QuickCloseTrigger : CloseTrigger));
    // Sets _hiding, which UpdateTouchGate reads next to shut the controls; in the other order they
    // would stay open during the closing.
    HidePopup();
    UpdateTouchGate();
    if (BaseScene* scene = parentScene.get()) scene->ClosePopup(gameObject());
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
    if (BaseScene* scene = parentScene.get()) scene->OnPopUpHidden();
}

void PopUp::HoldControls(float seconds) {
    _controlsHeld = true;
    UpdateTouchGate();
    // Only the newest hold may release the controls. With holds of 0.1 begun at 0 and at 0.05, the
    // first timer finds a newer number at 0.1 and does nothing, and the second releases at 0.15.
    const uint64_t hold = ++_holds;
    Ref<PopUp> self(this);
    Tweens::DelayedCall(
        seconds,
        [self, hold] {
            if (PopUp* p = self.get(); p && p->_holds == hold) {
                p->_controlsHeld = false;
                p->UpdateTouchGate();
            }
        },
        this)
        ->SetUpdate(true);
}

PopUp* PopUp::Owning(const GameObject& object) {
    // Starts at the object itself and climbs, so the nearest pop-up wins where one sits inside
    // another.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* p = t->gameObject()->GetComponent<PopUp>()) return p;
    return nullptr;
}

void PopUp::UpdateTouchGate() {
    // The gate is added on first use, so this works even before the first Open.
    if (!_touchGate) _touchGate = gameObject()->AddComponent<CanvasGroup>();
    if (CanvasGroup* gate = _touchGate.get()) gate->interactable = !_hiding && !_controlsHeld;
}

void PopUp::ShowAds() {
    AdmobController::Instance()->ShowInterstialAd();
}

bool PopUp::RewardedAdReadyOrSaySo() {
    // A caller can simply stop on false, since the alert has already been requested from the
    // parent scene, if there is one.
    if (AdmobController::Instance()->CanShowRewardedVideoAd()) return true;
    if (BaseScene* scene = parentScene.get())
        scene->OpenAlertPopUp(std::string(UIDefinition::AlertTitle),
                              std::string(UIDefinition::AdsCanNotBeLoadedDescription));
    return false;
}
