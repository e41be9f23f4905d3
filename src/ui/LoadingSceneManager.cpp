/*
 * Passes a scene change straight on to the current World.
 */
#include "ui/LoadingSceneManager.h"

#include "platform/engine/World.h"

void LoadingSceneManager::LoadScene(const std::string& sceneName) {
    World::Current().LoadScene(sceneName);
}
