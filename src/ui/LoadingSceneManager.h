#pragma once
#include <string>

// Scene switches without a fade: play from home, and home from the game's pop-ups.
class LoadingSceneManager {
  public:
    static void LoadScene(const std::string& sceneName);
};
