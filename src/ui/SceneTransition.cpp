/*
 * Starts the fade to the chosen scene when told to.
 */
#include "ui/SceneTransition.h"

#include "ui/Transition.h"
#include "ui/UIDefinition.h"

void SceneTransition::PerformTransition() {
    Transition::LoadLevel(scene, UIDefinition::SceneFadeDuration, color);
}
