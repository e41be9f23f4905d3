#pragma once
#include <string>

// Lazy start of the SDL helper libraries, shared by the window and the headless backend.
namespace SdlLibraries {
void EnsureImage();
// False when the font library cannot start; error names why.
bool EnsureTtf(std::string* error = nullptr);
}  // namespace SdlLibraries
