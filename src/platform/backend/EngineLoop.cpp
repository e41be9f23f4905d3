/*
 * Interface events are processed before the world steps, so the step already sees whatever their
 * handlers changed this frame.
 */
#include "platform/backend/EngineLoop.h"

#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/ui/EventSystem.h"

namespace EngineLoop {
void Frame(float unscaledDeltaTime) {
    Input::NewFrame();
    EventSystem::Process();
    Input::EndInterfacePass();
    World::Current().Step(unscaledDeltaTime);
}
}  // namespace EngineLoop
