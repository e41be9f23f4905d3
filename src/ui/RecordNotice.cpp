/*
 * Shows the waiting notice in the scene's alert, then marks it shown once its text has been read.
 */
#include "ui/RecordNotice.h"

#include <string>

#include "progress/PlayerPrefsManager.h"
#include "ui/BaseScene.h"

namespace RecordNotice {

void TellIfAny(BaseScene& scene) {
    PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    if (prefs->PlayerNotice().empty()) return;
    scene.OpenAlertPopUp(Title, prefs->PlayerNotice());
    prefs->NoticeShown();
}

}  // namespace RecordNotice
