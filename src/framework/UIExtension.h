#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Sprite.h"

class RectTransform;
class SpriteRenderer;
class Camera;
class CanvasGroup;
class AudioSource;

// Shortcuts for layout rectangles, sprites, canvas groups and audio sources.
namespace Extension {

// A new object under parent with a layout rectangle of this size, its pivot at position from the
// anchor point.
RectTransform* CreateRect(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                          Vector2 position, Vector2 size);

void TranslateAnchoredX(RectTransform& rt, float dx);
void TranslateAnchoredY(RectTransform& rt, float dy);
void SetAnchoredX(RectTransform& rt, float x);
void SetAnchoredY(RectTransform& rt, float y);
float GetWidth(const RectTransform& rt);
float GetHeight(const RectTransform& rt);
void SetWidth(RectTransform& rt, float width);
void SetHeight(RectTransform& rt, float height);
void SetOffsetMinLeft(RectTransform& rt, float x);
void SetOffsetMinRight(RectTransform& rt, float y);
void SetOffsetMaxLeft(RectTransform& rt, float x);
void SetOffsetMaxRight(RectTransform& rt, float y);

// World size of a sprite renderer's picture, and the picture's size in world units or pixels.
Vector2 GetSize(const SpriteRenderer& renderer);
float GetSpriteWidth(const SpriteRenderer& renderer);
float GetSpriteHeight(const SpriteRenderer& renderer);
float GetWidth(const Sprite& sprite);
float GetHeight(const Sprite& sprite);
float GetWidthInPixels(const Sprite& sprite);
float GetHeightInPixels(const Sprite& sprite);
void SetSprite(GameObject& object, SpritePtr sprite);
// No effect on an object without a sprite renderer.
void SetSpriteColor(GameObject& object, Color color);
void SetAlpha(SpriteRenderer& renderer, float alpha);
bool IsVisibleFrom(const SpriteRenderer& renderer, const Camera& camera);

// Alpha to 1 or 0 only when changeAlpha; interactable and touch blocking always follow isActive.
void SetActive(CanvasGroup& group, bool isActive, bool changeAlpha);
void SetActiveOnlyAlpha(CanvasGroup& group, bool isActive, bool changeAlpha);

Rect Multi(const Rect& rect, const Rect& rect2);
Rect Multi(const Rect& rect, float width, float height);
// A rectangle in screen fractions, in pixels.
Rect RatioWithScreen(const Rect& rect);

// Clip and playing settings of other onto source; nothing when other is missing.
void Copy(AudioSource& source, const AudioSource* other);

// The T of each direct child that has one.
template <class T>
void TraverseComponentsInRootChildren(const GameObject& o, const std::function<void(T&)>& callback) {
    for (Transform* c : o.transform().children())
        if (T* t = c->gameObject()->GetComponent<T>()) callback(*t);
}
// The T of direct children, only those named targetName when one is given.
template <class T>
std::vector<T*> FindChildrenOfType(const GameObject& o, const std::string& targetName = "") {
    std::vector<T*> out;
    for (Transform* c : o.transform().children())
        if (targetName.empty() || c->gameObject()->name == targetName)
            if (T* t = c->gameObject()->GetComponent<T>()) out.push_back(t);
    return out;
}

}  // namespace Extension
