#include "progress/SavedLevelSource.h"

#include "progress/GameManager.h"
#include "progress/PlayerPrefsManager.h"

LevelSource SavedLevelSource() {
    // Each call asks for the managers afresh: they are the run's, not the scene's.
    return {
        [] { return GameManager::Instance()->LoadGameLevel(); },
        [] { return GameManager::Instance()->LoadedLevelFlow(); },
        [](int achievedStars, const std::function<void()>& announce) {
            SavedData::Batch win(PlayerPrefsManager::Instance()->SavedData());
            GameManager::Instance()->CompleteLevel(achievedStars);
            if (announce) announce();
        },
    };
}
