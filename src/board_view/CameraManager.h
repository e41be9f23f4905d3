#pragma once
#include "board_view/PlayLayout.h"
#include "core/Level.h"
#include "platform/engine/GameObject.h"

class Camera;

// Zooms the game camera to the screen's shape once per scene and centres it on every level.
class CameraManager : public Component {
  public:
    float _defaultOrthographicSize = 11.0f;
    float _desiredAspectRatio = 0.5625f;

    void OnInitLevel(Level level);
    // The play layout this camera's settings give on a screen of that aspect.
    PlayLayout LayoutFor(float aspect, int levelWidth) const {
        return PlayLayout::For(aspect, levelWidth, _defaultOrthographicSize, _desiredAspectRatio);
    }
    // Half-height that keeps the designed width visible on a screen of this aspect.
    static float OrthographicSizeFor(float aspect, float desiredAspectRatio, float defaultOrthographicSize);

  protected:
    void Awake() override;
    void Start() override;
    // Zooms again when the screen changes shape (a resized window).
    void LateUpdate() override;

  private:
    void Fit();
    Camera* _camera = nullptr;
    float _fittedAspect = 0;
    // The level being shown: its width and the board's reference point.
    int _levelWidth = 0;
    Vector2 _base;
    bool _haveLevel = false;
};
