/*
 * Builds a text label on its own canvas and shows the smoothed frame rate in it. Awake makes the
 * label once; Update then averages the frame time, applies the look settings and rewrites the text
 * at intervals.
 */
#include "framework/FPS.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

void FPS::Awake() {
    PersistentSingleton<FPS>::Awake();
    // The base Awake runs first; an object already being destroyed gets no label.
    if (gameObject()->IsDestroying()) return;
    MakeLabel();
}

void FPS::MakeLabel() {
    // A pixel-sized overlay above every other canvas; its label never catches touches.
    GameObject* canvasObject = GameObject::Create("FPSCanvas", gameObject());
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->sortingLayerName = "Overlay";
    canvas->sortingOrder = 32767;
    canvas->scaleWithScreenSize = false;
    GameObject* labelObject = GameObject::Create("FPSText", canvasObject);
    auto* rt = labelObject->AddComponent<RectTransform>();
    rt->Stretch();
    // The area from (5, 10) with width screen width - 20 and height screen height - 10, y down.
    rt->SetOffsetMin({5, 0});
    rt->SetOffsetMax({-15, -10});
    auto* label = labelObject->AddComponent<Text>();
    label->raycastTarget = false;
    _label = label;
}

void FPS::Update() {
    // Moves a tenth of the way to the newest frame time: from 0.020, a frame of 0.030 gives 0.021.
    // Unscaled time keeps the reading independent of the game's time scale.
    _deltaTime += (Time::unscaledDeltaTime - _deltaTime) * 0.1f;
    Text* label = _label.get();
    if (!label) return;
    label->fontSize = _fontSize;
    label->color = _color;
    switch (_anchor) {
        case Anchor::TopLeft:
            label->alignment = TextAnchor::UpperLeft;
            break;
        case Anchor::TopRight:
            label->alignment = TextAnchor::UpperRight;
            break;
        case Anchor::BottomLeft:
            label->alignment = TextAnchor::LowerLeft;
            break;
        case Anchor::BottomRight:
            label->alignment = TextAnchor::LowerRight;
            break;
    }
    // Rewriting only on every tenth frame keeps the number readable, and the check above 0 guards
    // the division. An average of 0.021 shows "FPS: 48".
    if (Time::frameCount % 10 == 0 && _deltaTime > 0) {
        _textFPS = "FPS: " + std::to_string(std::lround(1.0f / _deltaTime));
        label->text = _textFPS;
    }
}
