/*
 * Names the four tutorial levels as an enum, in playing-number order.
 */
#pragma once
#include "platform/engine/Enum.h"

BM_ENUM(TutorialTileLevel, TutorialLevel1, TutorialLevel2, TutorialLevel3, TutorialLevel4);
