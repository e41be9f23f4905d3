/*
 * Connects the settings buttons to their actions and keeps the two sound buttons' looks in step
 * with the stored switches. Wire attaches the listeners and remembers the sound buttons; Init then
 * sets their looks from the saved data. After that a press flips the switch through SoundManager
 * and the look through its SpriteSwapper, without reading the record again for the look.
 */
#include "ui/SettingPopUp.h"

#include "framework/SoundManager.h"
#include "progress/PlayerPrefsManager.h"
#include "ui/AnimatedButton.h"
#include "ui/HomeScene.h"
#include "ui/LinkStrings.h"
#include "ui/SpriteSwapper.h"

namespace {
SavedData& Saved() {
    return PlayerPrefsManager::Instance()->SavedData();
}
}  // namespace

SpriteSwapper* SettingPopUp::SwapperOf(AnimatedButton* button) {
    return button ? button->gameObject()->GetComponentInChildren<SpriteSwapper>(true) : nullptr;
}

void SettingPopUp::Wire(LayoutRefs& refs) {
    Ref<SettingPopUp> self(this);
    // Returns the button so that the caller can go on to check its type; a missing one gives null
    // and gets no listener.
    auto bind = [&](const std::string& path, void (SettingPopUp::*op)()) -> NormalButton* {
        auto* button = refs.Get<NormalButton>(path);
        if (button)
            button->onClick().AddListener([self, op] {
                if (self) (self.get()->*op)();
            });
        return button;
    };
    // Each sound button flips its own look on the press that flips the switch.
    for (auto [path, field, op] :
         {std::tuple{"Panel/Sound/ChangeBGMSoundState", &_bgmSoundButton, &SettingPopUp::ChangeBGMSoundState},
          std::tuple{"Panel/Sound/ChangeSFXSoundState", &_sfxSoundButton,
                     &SettingPopUp::ChangeSFXSoundState}}) {
        // The cast gives null both for a missing button and for one of another type, so both end
        // in the same failure message.
        auto* button = dynamic_cast<AnimatedButton*>(bind(path, op));
        *field = button;
        if (!button) {
            refs.Fail(path, "needs to be an animated button");
            continue;
        }
        SpriteSwapper* swapper = SwapperOf(button);
        if (!swapper) {
            refs.Fail(path, "needs a SpriteSwapper among its children");
            continue;
        }
        Ref<SpriteSwapper> look(swapper);
        // This second listener flips whatever look is showing, so it stays right only if Init has
        // matched the look to the record first.
        button->onClick().AddListener([look] {
            if (look) look->SwapSprite();
        });
    }
    bind("Panel/Rate", &SettingPopUp::Rate);
    bind("Panel/Links/PrivacyPolicy", &SettingPopUp::PrivacyPolicy);
    bind("Panel/Links/TermsOfService", &SettingPopUp::TermsOfService);
    bind("Panel/OpenHowToPlayPopUp", &SettingPopUp::OpenHowToPlayPopUp);
    bind("Panel/OpenThemePopUp", &SettingPopUp::OpenThemePopUp);
    if (auto* close = refs.Get<NormalButton>("Panel/Close"))
        close->onClick().AddListener([self] {
            if (self) self->Close();
        });
}

void SettingPopUp::Init(BaseScene* scene) {
    PopUp::Init(scene);
    // Depends on Wire having filled the button references; a button without a swapper is passed
    // over.
    if (SpriteSwapper* s = SwapperOf(_bgmSoundButton.get())) s->SetEnabled(Saved().SoundBGMOn());
    if (SpriteSwapper* s = SwapperOf(_sfxSoundButton.get())) s->SetEnabled(Saved().SoundSFXOn());
}

void SettingPopUp::ChangeBGMSoundState() {
    // The new state is the opposite of the stored one, so a stored "on" sends false.
    SoundManager::Instance()->SetBgm(!Saved().SoundBGMOn());
}

void SettingPopUp::ChangeSFXSoundState() {
    SoundManager::Instance()->SetSfx(!Saved().SoundSFXOn());
}

void SettingPopUp::Rate() {
    LinkStrings::Open(LinkStrings::AppRateLink);
}

void SettingPopUp::PrivacyPolicy() {
    LinkStrings::Open(LinkStrings::PrivacyPolicyLink);
}

void SettingPopUp::TermsOfService() {
    LinkStrings::Open(LinkStrings::TermsOfServiceLink);
}

void SettingPopUp::OpenHowToPlayPopUp() {
    // How to play is opened through HomeScene, so in a scene of another type the press does
    // nothing.
    if (auto* home = dynamic_cast<HomeScene*>(parentScene.get())) home->OpenHowToPlayPopUp();
}

void SettingPopUp::OpenThemePopUp() {
    if (BaseScene* scene = parentScene.get()) scene->OpenThemePopUp();
}
