#include "board_view/CameraManager.h"

#include "board_view/GameplayDefinition.h"
#include "framework/EventManager.h"
#include "platform/device/Screen.h"
#include "platform/engine/Tween.h"
#include "platform/gfx/Camera.h"

float CameraManager::OrthographicSizeFor(float aspect, float desiredAspectRatio,
                                         float defaultOrthographicSize) {
    return aspect < desiredAspectRatio ? desiredAspectRatio * defaultOrthographicSize / aspect
                                       : defaultOrthographicSize;
}

void CameraManager::Awake() {
    _camera = GetComponent<Camera>();
    EventManager::AddListener<GameEventType::InitLevel>(this, &CameraManager::OnInitLevel);
}

void CameraManager::Start() {
    Fit();
}

void CameraManager::Fit() {
    if (!_camera) return;
    _fittedAspect = _camera->aspect();
    _camera->orthographicSize =
        OrthographicSizeFor(_fittedAspect, _desiredAspectRatio, _defaultOrthographicSize);
}

void CameraManager::LateUpdate() {
    if (_camera && _camera->aspect() != _fittedAspect) Fit();
}

void CameraManager::OnInitLevel(Level level) {
    Vector3 p = transform().position();
    p.x = level.width * 0.6f - 0.6f;
    p.y = level.height * 0.6f - 0.6f - 1.2f + GameplayDefinition::TileStackCameraOffset;
    transform().SetPosition(p);
}

void InitTileStack::Awake() {
    EventManager::AddListener<GameEventType::InitLevel>(this, &InitTileStack::OnInitLevel);
}

void InitTileStack::OnInitLevel(Level level) {
    const float x = level.width * 0.6f - 0.6f;
    const float base = level.height * 0.6f - 0.6f - 1.2f;
    const float z = transform().position().z;
    transform().SetPosition({x, base + 3 * GameplayDefinition::TileStackCenterOffset, z});
    const Vector3 rest{x, base + GameplayDefinition::TileStackCenterOffset, z};
    Ref<InitTileStack> self(this);
    Tweens::DelayedCall(
        GameplayDefinition::PlayIntroGameAnimationDelayTimeFor(level.numberOfLayers),
        [self, rest] {
            if (self) self->MoveTileStack(rest);
        },
        this);
}

void InitTileStack::MoveTileStack(Vector3 toPosition) {
    Tweens::Move(gameObject(), toPosition, GameplayDefinition::MoveAfterIntroGameTime);
}

float ResolutionBasedScaler::ScaleFor(float aspect) {
    return aspect < designedResolution ? aspect / designedResolution + scaledOffsetSize : defaultScaledSize;
}

void ResolutionBasedScaler::Scale() {
    _scaledForAspect = Screen::aspect();
    const float s = ScaleFor(_scaledForAspect);
    transform().localScale = {s, s, s};
}

void ResolutionBasedScaler::LateUpdate() {
    if (_scaledForAspect != 0 && Screen::aspect() != _scaledForAspect) Scale();
}

void ResolutionBasedScaler::Start() {
    if (_initAtStart) Scale();
}
