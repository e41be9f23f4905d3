/*
 * Fills its area with small images at Start and moves them upwards in Update. Wire has to come
 * before Start for the layout's count to matter, because the motes are created once and then
 * reused. Movement follows unscaled time, so a changed time scale does not slow it.
 */
#include "ui/DustParticles.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// The layout's number is held within 0 to 200: 500 becomes 200 and -3 becomes 0.
void DustParticles::Wire(LayoutRefs& refs) {
    count = std::max(0, std::min(200, refs.Int("count", count)));
}

void DustParticles::Start() {
    SpritePtr sprite = Sprite::Load("sprites/home/Dust.png");
    for (int i = 0; i < count; ++i) {
        GameObject* o = GameObject::Create("Dust", gameObject());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        auto* image = o->AddComponent<Image>();
        image->sprite = sprite;
        // Motes must not catch touches meant for the buttons beneath them.
        image->raycastTarget = false;
        if (!sprite) image->sprite = Sprite::Shape(32, 32, 100, 16);
        _motes.push_back({o, 0, 0, 0, 0, 0, 0});
        Respawn(_motes.back(), true);
    }
}

void DustParticles::Respawn(Mote& mote, bool anywhere) {
    std::uniform_real_distribution<float> unit(0, 1);
    auto* rt = GetComponent<RectTransform>();
    const Rect area = rt ? rt->rect() : Rect{0, 0, 1080, 1920};
    mote.x = unit(_random) * area.width;
    // The first placing spreads motes over the full height; later ones start 40 below the edge,
    // more than the largest size of 32.
    mote.y = anywhere ? unit(_random) * area.height : -40;
    mote.speed = 30 + unit(_random) * 70;
    mote.sway = 10 + unit(_random) * 30;
    mote.phase = unit(_random) * 6.283f;
    mote.size = 10 + unit(_random) * 22;
}

void DustParticles::Update() {
    _time += Time::unscaledDeltaTime;
    auto* rt = GetComponent<RectTransform>();
    const Rect area = rt ? rt->rect() : Rect{0, 0, 1080, 1920};
    for (Mote& mote : _motes) {
        GameObject* o = mote.object.get();
        if (!o) continue;
        mote.y += mote.speed * Time::unscaledDeltaTime;
        if (mote.y > area.height + 40) Respawn(mote, false);
        auto* mrt = o->GetComponent<RectTransform>();
        mrt->anchoredPosition = {mote.x + std::sin(_time * 0.8f + mote.phase) * mote.sway, mote.y};
        mrt->sizeDelta = {mote.size, mote.size};
        // Opacity swings between 0 and 0.7.
        if (auto* image = o->GetComponent<Image>())
            image->color.a = 0.35f + 0.35f * std::sin(_time * 1.3f + mote.phase * 2);
    }
}
