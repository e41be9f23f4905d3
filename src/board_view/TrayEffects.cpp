/*
 * Adds two effects to the tray: a ring of sparks where a triple vanishes and a red pulse while the
 * tray is nearly full. Awake hooks Burst into the stack's callback, so the stack reference has to
 * be set by then. LateUpdate works out the warning afresh each frame and remembers it to notice
 * when it ends.
 */
#include "board_view/TrayEffects.h"

#include <cmath>

#include "board_view/TileStackGUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/gfx/SpriteRenderer.h"

namespace {
const Color kSpark = Color::FromBytes(255, 214, 90);
const Color kWarning = Color::FromBytes(255, 120, 100);
constexpr float kPi = 3.14159265f;
}  // namespace

void TrayEffects::Awake() {
    // A round spark of 0.3 board units.
    _spark = Sprite::Shape(48, 48, 160, 24);
    // The callback lives in the stack and may outlast this component; the Ref turns it into a
    // no-op then.
    Ref<TrayEffects> self(this);
    if (TileStackGUI* stack = _tileStackGUI.get())
        stack->onTilesComboDestroyed = [self](Vector3 at) {
            if (self) self->Burst(at);
        };
}

void TrayEffects::Burst(Vector3 at) {
    for (int i = 0; i < BurstSparks; ++i) {
        GameObject* spark = GameObject::Create("Spark");
        spark->transform().SetPosition({at.x, at.y, 0});
        auto* renderer = spark->AddComponent<SpriteRenderer>();
        renderer->sprite = _spark;
        renderer->color = kSpark;
        // Above every tile, the lifted tutorial ones included.
        renderer->sortingLayerName = "Tiles";
        renderer->sortingOrder = 30000;
        // Spreads the sparks evenly, starting half a step off the x axis: eight sparks would stand
        // at 22.5, 67.5, 112.5 degrees and so on.
        const float angle = 2 * kPi * (static_cast<float>(i) + 0.5f) / BurstSparks;
        // Alternating distances make two rings rather than one plain circle.
        const float reach = i % 2 == 0 ? 1.3f : 0.9f;
        Tweens::Move(spark, {at.x + std::cos(angle) * reach, at.y + std::sin(angle) * reach, 0}, BurstTime)
            ->SetEase(Ease::OutCubic);
        Tweens::Scale(spark, {0.3f, 0.3f, 1}, BurstTime);
        Ref<SpriteRenderer> ref(renderer);
        Tweens::Value(renderer, 1, 0, BurstTime, [ref](float a) {
            if (ref) ref->color.a = a;
        });
        Ref<GameObject> object(spark);
        // Waits as long as the fade takes, so a spark is removed when it has become invisible.
        Tweens::DelayedCall(
            BurstTime,
            [object] {
                if (GameObject* o = object.get()) GameObject::Destroy(o);
            },
            this);
    }
}

void TrayEffects::LateUpdate() {
    TileStackGUI* stack = _tileStackGUI.get();
    SpriteRenderer* tray = _trayRenderer.get();
    if (!stack || !tray) return;
    // A full tray does not pulse, however many views it has.
    const bool warning = static_cast<int>(stack->TileGUIs().size()) >= WarningTileCount && !stack->IsFull();
    if (warning) {
        // A slow pulse toward red: one more tile of a new kind ends the level.
        const float k = 0.5f + 0.5f * std::sin(Time::time * 6);
        // Kept aside because the blend replaces the whole colour, and the tray's own transparency
        // must survive it.
        const float a = tray->color.a;
        tray->color = Color::Lerp(Color::white(), kWarning, k);
        tray->color.a = a;
    } else if (_warning) {
        // Runs once, in the frame the warning ends; after that the tray's colour is left to
        // others.
        tray->color = {1, 1, 1, tray->color.a};
    }
    _warning = warning;
}
