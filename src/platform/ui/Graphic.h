#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"

struct SDL_Renderer;

// What a user-interface element needs to draw itself this frame.
struct UIDrawArgs {
    SDL_Renderer* renderer = nullptr;
    UILayout layout;
    Rect screenRect;
    // Canvas groups' alpha above and on this object.
    float alpha = 1;
};

// A drawn user-interface element. raycastTarget: it catches touches (also when fully transparent),
// so nothing below it, UI or world, gets them.
class Graphic : public Component {
  public:
    Graphic() { AddRole(GraphicRole); }
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
    // Set by a control to show its pressed or disabled state; multiplies color.
    Color stateTint = Color::white();

    virtual void Draw(const UIDrawArgs& args) = 0;

  protected:
    Color DrawColor(float alpha) const {
        return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
                color.a * stateTint.a * alpha};
    }
};
