#pragma once
#include "platform/engine/GameObject.h"
#include "ui/LayoutBuilder.h"

class Image;
class SceneTransition;

// The first screen: a bar fills over a short, random time, then the screen fades into the next scene.
class LoadingScene : public Component, public ILayoutWired {
  public:
    float _loadLoadingBarDelayTime = 0.25f;
    float _minLoadLoadingBarTime = 0.5f;
    float _maxLoadLoadingBarTime = 1.5f;
    Ref<Image> _loadingBarSliderImage;
    Ref<SceneTransition> _sceneTransition;

    void Wire(LayoutRefs& refs) override;
    // The bar's fill now, 0..1.
    float Fill() const;

  protected:
    void Start() override;

  private:
    Routine Load();
};
