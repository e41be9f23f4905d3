/*
 * Reads or sets one aspect of a layout rectangle, sprite, canvas group or audio source per call,
 * keeping no state of its own. SetSprite and SetSpriteColor look up the object's SpriteRenderer
 * and do nothing when there is none; the other setters work on the component they are given.
 */
#include "framework/UIExtension.h"

#include "platform/audio/AudioSource.h"
#include "platform/device/Screen.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Extension {

RectTransform* CreateRect(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                          Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    // Both anchors share one point, so the size does not stretch with the parent and sizeDelta is
    // the size itself.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

void TranslateAnchoredX(RectTransform& rt, float dx) {
    rt.anchoredPosition.x += dx;
}
void TranslateAnchoredY(RectTransform& rt, float dy) {
    rt.anchoredPosition.y += dy;
}
void SetAnchoredX(RectTransform& rt, float x) {
    rt.anchoredPosition.x = x;
}
void SetAnchoredY(RectTransform& rt, float y) {
    rt.anchoredPosition.y = y;
}
float GetWidth(const RectTransform& rt) {
    return rt.sizeDelta.x;
}
float GetHeight(const RectTransform& rt) {
    return rt.sizeDelta.y;
}
void SetWidth(RectTransform& rt, float width) {
    rt.sizeDelta.x = width;
}
void SetHeight(RectTransform& rt, float height) {
    rt.sizeDelta.y = height;
}
void SetOffsetMinLeft(RectTransform& rt, float x) {
    rt.SetOffsetMin({x, rt.offsetMin().y});
}
// Sets the y part; x is read back because SetOffsetMin takes both.
void SetOffsetMinRight(RectTransform& rt, float y) {
    rt.SetOffsetMin({rt.offsetMin().x, y});
}
void SetOffsetMaxLeft(RectTransform& rt, float x) {
    rt.SetOffsetMax({x, rt.offsetMax().y});
}
void SetOffsetMaxRight(RectTransform& rt, float y) {
    rt.SetOffsetMax({rt.offsetMax().x, y});
}

Vector2 GetSize(const SpriteRenderer& renderer) {
    return renderer.bounds().size();
}
float GetSpriteWidth(const SpriteRenderer& renderer) {
    return GetSize(renderer).x;
}
float GetSpriteHeight(const SpriteRenderer& renderer) {
    return GetSize(renderer).y;
}
float GetWidth(const Sprite& sprite) {
    return sprite.size().x;
}
float GetHeight(const Sprite& sprite) {
    return sprite.size().y;
}
// A sprite 0.5 units wide at 100 pixels per unit gives 50.
float GetWidthInPixels(const Sprite& sprite) {
    return sprite.size().x * sprite.pixelsPerUnit;
}
float GetHeightInPixels(const Sprite& sprite) {
    return sprite.size().y * sprite.pixelsPerUnit;
}

void SetSprite(GameObject& object, SpritePtr sprite) {
    if (auto* r = object.GetComponent<SpriteRenderer>()) r->sprite = std::move(sprite);
}

void SetSpriteColor(GameObject& object, Color color) {
    if (auto* r = object.GetComponent<SpriteRenderer>()) r->color = color;
}

void SetAlpha(SpriteRenderer& renderer, float alpha) {
    renderer.color.a = alpha;
}

// Compares rectangles only: a fully transparent or covered sprite inside the view still counts as
// visible.
bool IsVisibleFrom(const SpriteRenderer& renderer, const Camera& camera) {
    return renderer.bounds().Overlaps(camera.ViewRect());
}

void SetActive(CanvasGroup& group, bool isActive, bool changeAlpha) {
    if (changeAlpha) group.alpha = isActive ? 1.0f : 0.0f;
    group.interactable = isActive;
    group.blocksRaycasts = isActive;
}

// Leaves interactable and blocksRaycasts alone, so a group at alpha 0 can still take input; with
// changeAlpha false nothing happens.
void SetActiveOnlyAlpha(CanvasGroup& group, bool isActive, bool changeAlpha) {
    if (changeAlpha) group.alpha = isActive ? 1.0f : 0.0f;
}

// Multiplies edge by edge, which is no intersection: x from 0.25 to 0.5 times x from 100 to 200
// gives 25 to 100.
Rect Multi(const Rect& rect, const Rect& rect2) {
    return Rect::MinMax(rect.xMin() * rect2.xMin(), rect.yMin() * rect2.yMin(), rect.xMax() * rect2.xMax(),
                        rect.yMax() * rect2.yMax());
}

Rect Multi(const Rect& rect, float width, float height) {
    return Rect::MinMax(rect.xMin() * width, rect.yMin() * height, rect.xMax() * width, rect.yMax() * height);
}

// On a screen 800 pixels wide, x from 0.25 to 0.75 becomes 200 to 600. The screen size is read at
// the call, so a resize needs a new one.
Rect RatioWithScreen(const Rect& rect) {
    return Multi(rect, static_cast<float>(Screen::width), static_cast<float>(Screen::height));
}

// Starts and stops nothing: a playing source picks up volume and mute in its next Update, but the
// new clip sounds only from its next Play.
void Copy(AudioSource& source, const AudioSource* other) {
    if (!other) return;
    source.clip = other->clip;
    source.loop = other->loop;
    source.volume = other->volume;
    source.mute = other->mute;
    source.playOnAwake = other->playOnAwake;
}

}  // namespace Extension
