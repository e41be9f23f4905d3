#pragma once
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

class Texture;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text label in DejaVu Sans (or its bold face): fontSize in canvas units, lines broken at "\n",
// placed in the rectangle by alignment (text wider than the rectangle overflows it). The rendered
// picture is kept until the text, size, face or screen scale change; the colour only tints it.
class Text : public Graphic {
  public:
    Text();
    ~Text() override;

    std::string text;
    int fontSize = 40;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1;

    // Size of the rendered text in canvas units (its current scale factor); zero for empty text.
    Vector2 preferredSize();
    void Draw(const UIDrawArgs& args) override;
    // How many times the picture has been rendered (to check the cache).
    int renderCount() const { return _renderCount; }

  private:
    bool EnsureRendered(int pixelSize);
    std::shared_ptr<Texture> _rendered;
    std::string _renderedText;
    int _renderedSize = 0;
    bool _renderedBold = false;
    float _renderedSpacing = 1;
    int _renderCount = 0;
    float _renderScale = 1;
};
