#pragma once
#include <functional>
#include <string>

#include "platform/engine/Routine.h"

class Text;

// Counting-up number labels.
class Lerp {
  public:
    // A routine: each frame t grows by deltaTime x speed; while t <= 1 the label shows the integer
    // part of the value between oldValue and newValue, then newValue itself, and finishedCallback runs.
    // Ends early, without the callback, if the label is destroyed.
    static Routine TransformText(Text* label, int oldValue, int newValue, std::string suffix, float speed,
                                 std::function<void()> finishedCallback = nullptr);
};
