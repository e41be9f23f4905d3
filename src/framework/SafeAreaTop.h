#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

// Keeps a bar at the top of the screen clear of the notch or the status bar: by as much as the
// platform reports, or, where it cannot tell, by a fixed inset on tall screens (19.5:9 and taller),
// which such phones need. Follows a resize and a change of the reported inset.
class SafeAreaTop : public Component {
  public:
    // Width over height from which a screen counts as tall.
    static constexpr float tallAspect = 9.0f / 19.5f;
    // Canvas units kept free at the top of a tall screen.
    static constexpr float topInset = 110;

    static float InsetFor(float aspect) { return aspect <= tallAspect + 1e-4f ? topInset : 0; }
    // Canvas units kept free for a reported inset in pixels (negative: none reported) at a canvas
    // scale of pixelsPerUnit.
    static float InsetFor(float aspect, float reportedPixels, float pixelsPerUnit) {
        if (reportedPixels < 0 || pixelsPerUnit <= 0) return InsetFor(aspect);
        return reportedPixels / pixelsPerUnit;
    }

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    Vector2 _basePosition;
    float _applied = 0;
};
