#pragma once
#include <memory>
#include <string>
#include <vector>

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

// A text label in DejaVu Sans (or its bold face): fontSize in canvas units, lines broken at "\n"
// (and, with wrap, between words where a line would get wider than the rectangle), placed in the
// rectangle by alignment; otherwise text wider than the rectangle overflows it. With bestFit the
// size shrinks (down to bestFitMinSize) until the text fits the rectangle. The rendered picture is
// kept until the text, size, face, width or screen scale change; the colour only tints it.
class Text : public Graphic {
  public:
    Text();
    ~Text() override;

    std::string text;
    int fontSize = 40;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1;
    bool wrap = false;
    bool bestFit = false;
    int bestFitMinSize = 10;

    // Size of the rendered text in canvas units, as it would be drawn now; zero for empty text.
    Vector2 preferredSize();
    void Draw(const UIDrawArgs& args) override;
    // How many times the picture has been rendered (to check the cache).
    int renderCount() const { return _renderCount; }
    // The font size used in the last drawing (smaller than fontSize when best fit shrank it).
    int drawnFontSize() const { return _drawnFontSize; }

  private:
    struct Key {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        float lineSpacing = 1;
        int wrapWidth = 0;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool operator==(const Key&) const = default;
    };
    // Renders for a rectangle of this many pixels (canvas scale only); false when there is nothing.
    bool EnsureRendered(float scaleFactor, Vector2 rectPixels);
    bool Render(const Key& key);
    // What the last EnsureRendered was asked for: the same again needs no measuring at all.
    struct Asked {
        std::string text;
        int fontSize = 0, bestFitMinSize = 0;
        bool bold = false, wrap = false, bestFit = false;
        float lineSpacing = 0, scaleFactor = 0;
        Vector2 rectPixels;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool operator==(const Asked&) const = default;
    };
    bool SameAsAsked(float scaleFactor, Vector2 rectPixels) const;
    std::shared_ptr<Texture> _rendered;
    Asked _asked;
    bool _haveAsked = false;
    Key _key;
    bool _haveKey = false;
    int _renderCount = 0;
    int _drawnFontSize = 0;
};
