/*
 * Converts between world units and screen pixels for an orthographic view, and keeps the list of
 * live cameras from which main picks one. Both point conversions share worldPerPixel, which gives
 * 0 while the screen has no height.
 */
#include "platform/gfx/Camera.h"

#include <algorithm>

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"

std::vector<Camera*>& Camera::Registry() {
    // Never destroyed: components may still unregister while statics are torn down at exit.
    static auto* all = new std::vector<Camera*>();
    return *all;
}

Camera::Camera() {
    Registry().push_back(this);
}

Camera::~Camera() {
    auto& all = Registry();
    all.erase(std::find(all.begin(), all.end(), this));
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        // Cameras stay registered until their destructor runs, so disabled and dying ones are
        // passed over here.
        if (!c->gameObject() || !c->isActiveAndEnabled() || c->gameObject()->IsDestroying()) continue;
        if (c->gameObject()->tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const {
    return Screen::aspect();
}
int Camera::pixelWidth() const {
    return Screen::width;
}
int Camera::pixelHeight() const {
    return Screen::height;
}

float Camera::worldPerPixel() const {
    return Screen::height > 0 ? 2 * orthographicSize / static_cast<float>(Screen::height) : 0;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const Vector3 eye = transform().position();
    const float k = worldPerPixel();
    // Pixel y grows downwards, hence the reversed subtraction. With a height of 1000 and an
    // orthographicSize of 5, a pixel is 0.01 units, so y 250 lies 2.5 above the eye.
    return {eye.x + (screenPoint.x - Screen::width * 0.5f) * k,
            eye.y + (Screen::height * 0.5f - screenPoint.y) * k, eye.z + screenPoint.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Vector3 eye = transform().position();
    const float k = worldPerPixel();
    // Without a positive scale the divisions below have no meaning.
    if (k <= 0) return {};
    return {Screen::width * 0.5f + (worldPoint.x - eye.x) / k,
            Screen::height * 0.5f - (worldPoint.y - eye.y) / k, worldPoint.z - eye.z};
}

Rect Camera::ViewRect() const {
    const Vector3 eye = transform().position();
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {eye.x - halfW, eye.y - halfH, 2 * halfW, 2 * halfH};
}
