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
