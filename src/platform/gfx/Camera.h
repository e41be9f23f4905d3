#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/gfx/Rect.h"

// An orthographic camera looking down the z axis at its object's position.
// Screen points are in pixels from the top-left corner of the screen, y going down (as SDL reports
// them); world y goes up. orthographicSize is half the visible height in world units; the visible
// width follows from the screen's aspect ratio.
class Camera : public Component {
  public:
    float orthographicSize = 5;
    Color backgroundColor = Color::FromBytes(25, 28, 38);

    Camera();
    ~Camera() override;

    // The first active camera of an object tagged "MainCamera", else the first active camera.
    static Camera* main();

    // Screen width / height.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // World units per screen pixel.
    float worldPerPixel() const;

    // The world rectangle the camera shows.
    Rect ViewRect() const;
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;

  private:
    static std::vector<Camera*>& Registry();
};
