/*
 * Times the software rendering of one fixed scene at two screen sizes. The benchmark builds the
 * world by hand (camera, tile grid, canvas with bars, label and buttons), runs a single frame, and
 * then calls Render repeatedly on the unchanged scene. The World is shared state, so it is reset
 * before the backend is made and again after the last render.
 */
#include <benchmark/benchmark.h>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/World.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// One full frame as the game scene draws it: 300 tiles in the software renderer, plus a top bar, a
// star bar, a label and three buttons; the same frame on a 1080 x 1920 and a 540 x 960 screen.
static void BM_RenderFrame(benchmark::State& state) {
    World::Reset();
    HeadlessBackend backend(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>()->orthographicSize = 11;
    const SpritePtr tile = Sprite::Shape(120, 120, 100, 18);
    int order = 10;
    for (int layer = 0; layer < 3; ++layer)
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                GameObject* o = GameObject::Create("Tile");
                // Neighbours stand 1.2 apart and each layer is shifted by half a step, 0.6, both
                // ways. The first tile of layer 0 is at x = -5.4, of layer 1 at -4.8 and of layer
                // 2 at -4.2, which is where the second column of layer 0 stands.
                o->transform().localPosition = {-5.4f + 1.2f * x + 0.6f * layer, -7 + 1.2f * y + 0.6f * layer,
                                                0};
                auto* r = o->AddComponent<SpriteRenderer>();
                r->sprite = tile;
                // Orders run from 10 to 309 without repeats. With the layer as the outermost loop,
                // each tile of a higher layer gets a larger order than those of the layers below.
                r->sortingOrder = order++;
                r->color = layer < 2 ? Color{0.5f, 0.5f, 0.5f} : Color::white();
            }
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto element = [&](Vector2 anchor, Vector2 position, Vector2 size) {
        GameObject* o = GameObject::Create("Element", canvas);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return o;
    };
    element({0.5f, 1}, {0, -100}, {1040, 160})->AddComponent<Image>()->color = Color{0, 0, 0, 0.5f};
    auto* fill = element({0.5f, 1}, {200, -100}, {400, 40})->AddComponent<Image>();
    fill->type = Image::Type::Filled;
    fill->fillAmount = 0.6f;
    auto* label = element({0.5f, 1}, {-250, -100}, {500, 120})->AddComponent<Text>();
    label->text = "Level 12";
    label->fontSize = 60;
    for (int i = 0; i < 3; ++i) {
        // Centres at -320, 0 and 320 with a width of 240 leave gaps of 80.
        GameObject* b = element({0.5f, 0}, {-320.0f + 320 * i, 160}, {240, 240});
        b->AddComponent<Image>()->sprite = Sprite::Shape(240, 240, 100, 40);
        b->AddComponent<Button>();
    }
    // Run once outside the timed loop, so that the loop measures Render alone.
    backend.RunFrame();
    for (auto _ : state) benchmark::DoNotOptimize(backend.Render());
    World::Reset();
}
BENCHMARK(BM_RenderFrame)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
