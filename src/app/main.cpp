// brindlemoor: the game in a window.
#include <cstdio>
#include <cstring>

#include "app/GameApp.h"
#include "app/LayoutScenes.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/engine/World.h"
#include "progress/PlayerPrefsManager.h"

int main(int argc, char** argv) {
    // The first argument settles the outcome, since both paths return: "--help x" prints the usage
    // and exits with 0, while "x --help" exits with 2.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::puts(
                "usage: brindlemoor\nA tile-matching puzzle: tap free tiles into the tray; three alike "
                "vanish.");
            return 0;
        }
        std::fprintf(stderr, "brindlemoor: unknown option %s (the game takes none)\n", argv[i]);
        return 2;
    }

    SdlBackend backend;
    // An error here ends the program before the game is booted, so no world needs resetting on
    // this path.
    if (auto error = backend.Init()) {
        std::fprintf(stderr, "brindlemoor: %s\n", error->c_str());
        return 1;
    }
    GameApp::Boot({});
    // Whatever the player has must be on the device before the app can be stopped.
    backend.onPause = [] {
        if (auto* prefs = PlayerPrefsManager::Existing()) prefs->OnApplicationPause(true);
    };
    backend.onResume = [] {
        if (auto* prefs = PlayerPrefsManager::Existing()) prefs->OnApplicationPause(false);
    };
    backend.onBack = [] { GameApp::Back(); };
    backend.onQuit = [] {
        if (auto* prefs = PlayerPrefsManager::Existing()) prefs->OnApplicationQuit();
    };
    // The callbacks are in place before the first scene loads and Run starts.
    World::Current().LoadSceneImmediate(LayoutScenes::LoadingSceneName);
    backend.Run();
    // The backend is a local of main, so it still exists while the world is torn down.
    World::Reset();
    return 0;
}
