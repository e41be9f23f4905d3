/*
 * Counts a label from one number to another, one step per frame, at a pace where t reaches 1 after
 * 1/speed units of deltaTime.
 */
#include "framework/Lerp.h"

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

Routine Lerp::TransformText(Text* label, int oldValue, int newValue, std::string suffix, float speed,
                            std::function<void()> finishedCallback) {
    Ref<Text> target(label);
    float t = 0;
    while (true) {
        if (!target) co_return;
        t += Time::deltaTime * speed;
        if (t > 1) break;
        // Worked in double so that newValue - oldValue cannot overflow an int; from 10 to 20, t =
        // 0.25 gives 12.5, shown as 12.
        const double value = oldValue + (static_cast<double>(newValue) - oldValue) * t;
        target->text = std::to_string(static_cast<long long>(value)) + suffix;
        co_await NextFrame();
    }
    target->text = std::to_string(newValue) + suffix;
    if (finishedCallback) finishedCallback();
}
