// brindlemoor: the game in a window.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "app/GameApp.h"
#include "app/LayoutScenes.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/device/AppInfo.h"
#include "platform/engine/World.h"
#include "platform/io/Resources.h"
#include "progress/PlayerPrefsManager.h"
#include "ui/KeyBindings.h"

#ifndef BRINDLEMOOR_APP_ID
#define BRINDLEMOOR_APP_ID "brindlemoor"
#endif

namespace {
void PrintHelp() {
    std::string text =
        "usage: brindlemoor [--data DIR]\n"
        "Brindlemoor, a tile-matching puzzle: tap tiles that nothing covers; they fly into a tray of\n"
        "seven slots, and three alike vanish. Clear the board before the tray fills.\n"
        "\n"
        "  --data DIR   keep the progress in DIR instead of the player's data folder\n"
        "  --version    print the version and exit\n"
        "  --help       print this and exit\n"
        "\n"
        "Mouse or touch: click a tile to take it; the buttons do the rest. Keys:\n";
    text += KeyBindings::HelpText("  ");
    text +=
        "\n"
        "Your progress is kept in $XDG_DATA_HOME/Brindlemoor/Brindlemoor/ (usually\n"
        "~/.local/share/Brindlemoor/Brindlemoor/), the window's place in ~/.config/brindlemoor/.\n"
        "The game shows advertisements for its own store, skins and maps.\n"
        "Game files: ";
    text += Resources::Root().string();
    text += "\n";
    std::fputs(text.c_str(), stdout);
}

int Usage(const std::string& message) {
    std::fprintf(stderr, "brindlemoor: %s\n(brindlemoor --help lists the options)\n", message.c_str());
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    GameApp::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        }
        if (arg == "--version") {
            std::fputs(AppInfo::VersionLine("brindlemoor").c_str(), stdout);
            return 0;
        }
        if (arg == "--data") {
            if (i + 1 >= argc || !*argv[i + 1]) return Usage("--data needs a folder");
            options.dataFolder = std::filesystem::absolute(argv[++i]);
            continue;
        }
        return Usage("unknown option " + std::string(arg));
    }

    // Without its files the game would open on empty screens.
    std::error_code ec;
    if (!std::filesystem::is_directory(Resources::Root() / "layouts", ec)) {
        std::fprintf(stderr, "brindlemoor: cannot start: the game's files are missing (looked in %s)\n",
                     Resources::Root().c_str());
        return 1;
    }

    SdlBackendConfig config;
    config.appId = BRINDLEMOOR_APP_ID;
#ifndef __EMSCRIPTEN__
    config.windowStateFile = SdlBackend::DefaultWindowStateFile();
#endif
    SdlBackend backend;
    if (auto error = backend.Init(config)) {
        std::fprintf(stderr, "brindlemoor: %s\n", error->c_str());
        return 1;
    }
    GameApp::Boot(options);
    // Whatever the player has must be on the device before the app can be stopped.
    backend.onPause = [] {
        if (auto* prefs = PlayerPrefsManager::Existing()) prefs->OnApplicationPause(true);
    };
    backend.onResume = [] {
        if (auto* prefs = PlayerPrefsManager::Existing()) prefs->OnApplicationPause(false);
    };
    backend.onQuit = [] {
        if (auto* prefs = PlayerPrefsManager::Existing()) prefs->OnApplicationQuit();
    };
    World::Current().LoadSceneImmediate(LayoutScenes::LoadingSceneName);
    backend.Run();
    World::Reset();
    return 0;
}
