#pragma once
#include "platform/ui/Graphic.h"

// Draws, in its place on its canvas, the world sprites that sort above that canvas (a later sorting
// layer, or the canvas's layer with a higher order). The renderer draws every canvas over the whole
// world, so without this the tutorial overlay would also dim the tiles and the tray that it lifts
// above itself.
class RaisedSpritesGraphic : public Graphic {
  public:
    RaisedSpritesGraphic() { raycastTarget = false; }
    void Draw(const UIDrawArgs& args) override;
};
