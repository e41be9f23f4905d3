/*
 * Creates the GameProgress on first use and connects it to the saved record and the text
 * resources. Awake triggers this at creation, unless an earlier call already has.
 */
#include "progress/GameManager.h"

#include "core/rules/GameDefinition.h"
#include "platform/io/Resources.h"
#include "progress/PlayerPrefsManager.h"

void GameManager::Awake() {
    PersistentSingleton<GameManager>::Awake();
    // A duplicate instance must not set up a second GameProgress on the same record.
    if (Existing() != this) return;
    Progress();
}

GameProgress& GameManager::Progress() const {
    if (!_progress) {
        _progress = std::make_unique<GameProgress>(
            PlayerPrefsManager::Instance()->SavedData(),
            [](std::string_view path) { return Resources::Exists(path); },
            [](std::string_view path) -> Expected<std::string> {
                std::string error;
                if (auto text = Resources::LoadText(path, &error, GameDefinition::MaxLevelFileSize))
                    return std::move(*text);
                return MakeError(error);
            });
        // Must come before the load, which uses the current pair this reads from the record.
        _progress->InitializeWorldMapData();
        Expected<Level> level = _progress->LoadGameLevel();
        if (!level) _setUpLevelError = level.ErrorMessage();
    }
    return *_progress;
}
