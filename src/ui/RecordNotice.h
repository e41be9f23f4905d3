#pragma once

class BaseScene;

namespace RecordNotice {

// The title of the message about a stored record that could not be read.
inline constexpr const char* Title = "Saved Game";

// Tells the player, on this scene, that the stored progress could not be read (once per such
// record); does nothing when there is nothing to tell.
void TellIfAny(BaseScene& scene);

}  // namespace RecordNotice
