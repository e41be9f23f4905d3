/*
 * Connects the pause menu's buttons to closing, restarting, the themes and the way home. The
 * handlers do nothing while the pop-up is hiding, so a choice that closes the menu shuts out later
 * ones.
 */
#include "ui/PausePopUp.h"

#include "ads/AdmobController.h"
#include "framework/EventManager.h"
#include "platform/ui/Text.h"
#include "progress/GameManager.h"
#include "ui/BaseScene.h"
#include "ui/LoadingSceneManager.h"
#include "ui/PopUpButtons.h"

void PausePopUp::Wire(LayoutRefs& refs) {
    _levelInfoText = refs.Get<Text>("Panel/LevelInfo");
    BindButton(refs, "Panel/Close", this, &PausePopUp::CloseWithCheckAds);
    BindButton(refs, "Panel/Continue", this, &PausePopUp::Continue);
    BindButton(refs, "Panel/Restart", this, &PausePopUp::Restart);
    BindButton(refs, "Panel/OpenThemePopUp", this, &PausePopUp::OpenThemePopUp);
    BindButton(refs, "Panel/GoBackHome", this, &PausePopUp::GoBackHome);
}

void PausePopUp::Init(BaseScene* scene) {
    PopUp::Init(scene);
    if (Text* info = _levelInfoText.get()) info->text = GameManager::Instance()->LevelInfo();
}

void PausePopUp::CloseWithCheckAds() {
    if (IsHiding()) return;
    Close();
    // This way of closing counts toward the interstitial; Continue and Restart do not. The check
    // at the top keeps a repeated tap from counting one closing twice.
    if (AdmobController::Instance()->CountTowardInterstitial(InterstitialMoment::PauseClosed)) ShowAds();
}

void PausePopUp::Continue() {
    if (IsHiding()) return;
    Close();
}

void PausePopUp::Restart() {
    if (IsHiding()) return;
    // Has to be set before Close, which reads it to pick the animation trigger. Init sets it back
    // to false.
    _quickClosePopUp = true;
    Close();
    EventManager::Invoke<GameEventType::RestartLevel>();
}

void PausePopUp::OpenThemePopUp() {
    if (IsHiding()) return;
    if (BaseScene* scene = parentScene.get()) scene->OpenThemePopUp();
}

void PausePopUp::GoBackHome() {
    if (IsHiding()) return;
    LoadingSceneManager::LoadScene("HomeScene");
}
