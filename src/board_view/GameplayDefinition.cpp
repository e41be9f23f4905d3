/*
 * Feeds the current level's layer count into the header's timing formulas.
 */
#include "board_view/GameplayDefinition.h"

#include "progress/GameManager.h"

namespace {
int CurrentLayers() {
    const Level* level = GameManager::Instance()->CurrentLevel();
    // Zero layers still give delays of 0.6 and 1.1 seconds.
    return level ? level->numberOfLayers : 0;
}
}  // namespace

float GameplayDefinition::PlayIntroGameAnimationDelayTime() {
    return PlayIntroGameAnimationDelayTimeFor(CurrentLayers());
}

float GameplayDefinition::StartPlayGameDelayTime() {
    return StartPlayGameDelayTimeFor(CurrentLayers());
}
