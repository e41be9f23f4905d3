#pragma once
#include "core/Level.h"
#include "platform/engine/GameObject.h"

class Camera;

// Zooms the game camera to the screen's shape once per scene and centres it on every level.
class CameraManager : public Component {
  public:
    float _defaultOrthographicSize = 11.0f;
    float _desiredAspectRatio = 0.5625f;

    void OnInitLevel(Level level);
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
};

// Places the tile stack above the board for each level and slides it in when the intro ends.
class InitTileStack : public Component {
  public:
    void OnInitLevel(Level level);
    void MoveTileStack(Vector3 toPosition);

  protected:
    void Awake() override;
};

// Shrinks pop-up content on screens narrower than 9:16.
class ResolutionBasedScaler : public Component {
  public:
    static constexpr float designedResolution = 0.5625f;
    static constexpr float defaultScaledSize = 1.0f;
    static inline float scaledOffsetSize = 0.1f;
    bool _initAtStart = false;

    void Scale();
    static float ScaleFor(float aspect);

  protected:
    void Start() override;
    // Once scaled, follows a change of the screen's shape (a resized window).
    void LateUpdate() override;

  private:
    float _scaledForAspect = 0;
};
