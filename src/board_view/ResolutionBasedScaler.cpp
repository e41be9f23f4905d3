#include "board_view/ResolutionBasedScaler.h"

#include "platform/device/Screen.h"

float ResolutionBasedScaler::ScaleFor(float aspect) {
    return aspect < designedResolution ? aspect / designedResolution + scaledOffsetSize : defaultScaledSize;
}

void ResolutionBasedScaler::Scale() {
    _scaledForAspect = Screen::aspect();
    const float s = ScaleFor(_scaledForAspect);
    transform().localScale = {s, s, s};
}

void ResolutionBasedScaler::LateUpdate() {
    if (_scaledForAspect != 0 && Screen::aspect() != _scaledForAspect) Scale();
}

void ResolutionBasedScaler::Start() {
    if (_initAtStart) Scale();
}
