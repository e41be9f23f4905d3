#pragma once
#include "ui/LayoutBuilder.h"
#include "ui/PopUp.h"

class AnimatedButton;
class SpriteSwapper;

// Music and sound-effect switches, the rating, privacy and terms pages, and the ways to how to play
// and the themes.
class SettingPopUp : public PopUp, public ILayoutWired {
  public:
    Ref<AnimatedButton> _bgmSoundButton;
    Ref<AnimatedButton> _sfxSoundButton;

    void Init(BaseScene* parentScene) override;
    void ChangeBGMSoundState();
    void ChangeSFXSoundState();
    void Rate();
    void PrivacyPolicy();
    void TermsOfService();
    void OpenHowToPlayPopUp();
    void OpenThemePopUp();
    void Wire(LayoutRefs& refs) override;

    static SpriteSwapper* SwapperOf(AnimatedButton* button);
};
