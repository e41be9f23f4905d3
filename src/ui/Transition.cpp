/*
 * Covers a scene change with a fade. LoadLevel makes an object carrying a Transition, whose Awake
 * builds the canvas and whose coroutine, RunFading, raises the overlay's opacity, loads the scene
 * and lowers it again. Canvas and overlay are static, shared by all instances, and are cleared
 * when the fade ends.
 */
#include "ui/Transition.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void Transition::Awake() {
    GameObject* canvasObject = GameObject::Create("TransitionCanvas");
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<Canvas>();
    // Above everything a scene draws.
    canvas->sortingLayerName = "Overlay";
    canvas->sortingOrder = 32000;
    canvas->fitInside = true;
    // Without this the canvas would go with the old scene, halfway through the fade.
    canvasObject->DontDestroyOnLoad();
    transitionCanvas = canvas;
}

void Transition::LoadLevel(const std::string& sceneName, float duration, Color fadeColor) {
    GameObject* object = GameObject::Create("Transition");
    auto* transition = object->AddComponent<Transition>();
    transition->StartCoroutine(transition->RunFading(sceneName, duration, fadeColor));
    if (Canvas* canvas = transitionCanvas.get()) {
        // The coroutine belongs to this object, so the object has to sit under the surviving
        // canvas for the second half to run.
        object->transform().SetParent(&canvas->transform(), false);
        object->transform().SetAsLastSibling();
    }
}

float Transition::OverlayAlpha() {
    Image* overlay = _overlay.get();
    return overlay && transitionCanvas ? overlay->color.a : 0;
}

Routine Transition::RunFading(std::string sceneName, float duration, Color fadeColor) {
    Canvas* canvas = transitionCanvas.get();
    if (!canvas) co_return;
    GameObject* overlayObject = GameObject::Create("Overlay", canvas->gameObject());
    overlayObject->transform().SetAsFirstSibling();
    overlayObject->AddComponent<RectTransform>()->Stretch();
    auto* overlay = overlayObject->AddComponent<Image>();
    overlay->color = {fadeColor.r, fadeColor.g, fadeColor.b, 0};
    // The fading screen takes no touches meant for the scenes, nor lets them through.
    overlay->raycastTarget = true;
    _overlay = overlay;
    Ref<Image> image(overlay);
    // Half the time goes to each direction: a duration of 0.75 gives 0.375 to cover the screen and
    // 0.375 to uncover it.
    const float halfDuration = duration * 0.5f;
    float time = 0;
    co_await NextFrame();
    while (true) {
        // Unscaled time keeps the fade moving when the game's time is slowed or stopped.
        time += Time::unscaledDeltaTime;
        // The end is tested before the division below, so a duration of 0 goes straight to opaque
        // and never divides by zero.
        if (time >= halfDuration - kTimeEpsilon) {
            if (image) image->color.a = 1;
            break;
        }
        if (image) image->color.a = std::min(1.0f, time / halfDuration);
        co_await NextFrame();
    }
    // Only reached with the overlay at full opacity, so the switch itself is not seen.
    World::Current().LoadScene(sceneName);
    time = 0;
    co_await NextFrame();
    while (true) {
        time += Time::unscaledDeltaTime;
        if (time >= halfDuration - kTimeEpsilon) {
            if (image) image->color.a = 0;
            break;
        }
        // Mirrors the first half: with a half of 0.5, the opacity 0.125 after the switch is 0.75.
        if (image) image->color.a = std::max(0.0f, 1 - time / halfDuration);
        co_await NextFrame();
    }
    // Takes the overlay and this component's own object along, as both are children of the canvas.
    if (Canvas* c = transitionCanvas.get()) GameObject::Destroy(c->gameObject());
    transitionCanvas = nullptr;
    _overlay = nullptr;
}
