#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

class GameObject;

// The looks of a booster button, shared by the game screen's buttons and the tutorial's copies.
namespace BoosterLook {

// The count a booster button shows: the number, or "+" when none is left (the store offers more).
std::string CountText(int turns);

// Shows the child of button named shown and hides its other children named in looks; children that
// are missing are passed over, so a layout may leave a look out.
void Show(GameObject* button, std::string_view shown, std::initializer_list<std::string_view> looks);

}  // namespace BoosterLook
