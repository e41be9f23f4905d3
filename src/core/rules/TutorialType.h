#pragma once
#include "platform/engine/Enum.h"

// How a level is dealt: Special is the guided lesson of tutorial 1, Normal the other tutorials.
BM_ENUM(TutorialType, None, Special, Normal);
