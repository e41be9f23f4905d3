/*
 * Passes its frame rate to the device when it starts.
 */
#include "ui/SetFps.h"

#include "platform/device/Device.h"

void SetFps::Start() {
    Device::SetTargetFrameRate(fps);
}
