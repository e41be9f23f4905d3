#include "ui/BoosterLook.h"

#include "platform/engine/GameObject.h"

namespace BoosterLook {

std::string CountText(int turns) {
    if (turns == 0) return "+";
    // The badge holds three digits; a hoard beyond them reads as plenty, not as a blur of digits.
    return turns > 999 ? "999+" : std::to_string(turns);
}

void Show(GameObject* button, std::string_view shown, std::initializer_list<std::string_view> looks) {
    if (!button) return;
    for (std::string_view look : looks)
        if (Transform* child = button->transform().Find(look)) child->gameObject()->SetActive(look == shown);
}

}  // namespace BoosterLook
