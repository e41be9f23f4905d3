/*
 * Fills a bar over a random time and then starts the fade into the next scene. Wire takes the bar,
 * the timings and the target scene from the layout and adds the transition component. Start then
 * runs Load, which uses all of these, so Wire has to come first. The bar follows the clock alone
 * and measures no real loading work.
 */
#include "ui/LoadingScene.h"

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "ui/SceneTransition.h"

void LoadingScene::Wire(LayoutRefs& refs) {
    _loadingBarSliderImage = refs.Get<Image>("LoadingBar/Fill");
    _loadLoadingBarDelayTime = refs.Number("loadingBarDelay", _loadLoadingBarDelayTime);
    _minLoadLoadingBarTime = refs.Number("minLoadingBarTime", _minLoadLoadingBarTime);
    _maxLoadLoadingBarTime = refs.Number("maxLoadingBarTime", _maxLoadLoadingBarTime);
    auto* transition = gameObject()->AddComponent<SceneTransition>();
    transition->scene = "HomeScene";
    if (const JsonValue* next = refs.Setting("nextScene"); next && next->kind == JsonValue::Kind::String)
        transition->scene = next->text;
    transition->color = refs.ColorOf("fadeColor", Color::black());
    _sceneTransition = transition;
}

float LoadingScene::Fill() const {
    Image* bar = _loadingBarSliderImage.get();
    return bar ? bar->fillAmount : 0;
}

void LoadingScene::Start() {
    StartCoroutine(Load());
}

Routine LoadingScene::Load() {
    if (Image* bar = _loadingBarSliderImage.get()) bar->fillAmount = 0;
    co_await Wait{_loadLoadingBarDelayTime};
    const float barTime = Random::Range(_minLoadLoadingBarTime, _maxLoadLoadingBarTime);
    float time = 0;
    while (time < barTime) {
        co_await NextFrame();
        time += Time::deltaTime;
        // With a barTime of 1.0 and 0.25 elapsed the bar stands at 0.25. The last frame can step
        // past barTime, and min keeps the fill at 1.
        if (Image* bar = _loadingBarSliderImage.get()) bar->fillAmount = std::min(1.0f, time / barTime);
    }
    if (Image* bar = _loadingBarSliderImage.get()) bar->fillAmount = 1;
    if (SceneTransition* transition = _sceneTransition.get()) transition->PerformTransition();
}
