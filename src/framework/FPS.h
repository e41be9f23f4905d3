/*
 * Holds the read-out's settings and its running average; Update copies the public fields to the
 * label each frame, so changes made while running take effect.
 */
#pragma once
#include <string>

#include "framework/Singleton.h"
#include "platform/engine/Enum.h"
#include "platform/engine/Math.h"

class Text;

BM_ENUM(Anchor, TopLeft, TopRight, BottomLeft, BottomRight);

// Frame-rate read-out for development, drawn above everything in a corner of the screen.
class FPS : public PersistentSingleton<FPS> {
  public:
    Anchor _anchor = Anchor::TopLeft;
    int _fontSize = 28;
    Color _color = Color::FromBytes(255, 235, 59);

    const std::string& text() const { return _textFPS; }
    float smoothedDeltaTime() const { return _deltaTime; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void MakeLabel();
    // Running average in seconds, starting from 0.
    float _deltaTime = 0;
    std::string _textFPS;
    // Empty until MakeLabel has run; Update checks it before use.
    Ref<Text> _label;
};
