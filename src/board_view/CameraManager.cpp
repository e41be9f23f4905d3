/*
 * Fits the camera to the screen's aspect and the level's width. The zoom can be set before a level
 * is known; an InitLevel event then supplies the base point and fits again, as does LateUpdate
 * when the aspect changes.
 */
#include "board_view/CameraManager.h"

#include "board_view/GameplayDefinition.h"
#include "board_view/PlayLayout.h"
#include "framework/EventManager.h"
#include "platform/device/Screen.h"
#include "platform/engine/Tween.h"
#include "platform/gfx/Camera.h"

float CameraManager::OrthographicSizeFor(float aspect, float desiredAspectRatio,
                                         float defaultOrthographicSize) {
    // With 0.5625 and 11, an aspect of 0.45 gives 0.5625 * 11 / 0.45 = 13.75, while 0.5625 or
    // wider keeps 11.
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
    const PlayLayout layout = LayoutFor(_fittedAspect, _levelWidth);
    _camera->orthographicSize = layout.orthographicSize;
    // Until a level sets the base point, only the zoom is applied.
    if (!_haveLevel) return;
    Vector3 p = transform().position();
    p.x = _base.x + layout.cameraFromBase.x;
    p.y = _base.y + layout.cameraFromBase.y;
    transform().SetPosition(p);
}

void CameraManager::LateUpdate() {
    if (_camera && _camera->aspect() != _fittedAspect) Fit();
}

void CameraManager::OnInitLevel(Level level) {
    _levelWidth = level.width;
    _base = {level.width * 0.6f - 0.6f, level.height * 0.6f - 0.6f - 1.2f};
    _haveLevel = true;
    Fit();
}
