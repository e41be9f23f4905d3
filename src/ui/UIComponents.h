#pragma once

// Makes the game's components known to the layout files by name ("component": "AlertPopUp").
namespace UIComponents {
void Register();
}
