#pragma once
#include "core/Tile.h"
#include "core/rules/TutorialTileLevel.h"

// A tile of a tutorial level: the tutorial can hold it back even when nothing covers it.
class TutorialTile : public Tile {
  public:
    TutorialTile(int32_t layer, Vector3 position) : Tile(layer, position) {}

    bool IsPickabilityEnabled() const { return _isPickabilityEnabled; }
    void SetIsPickabilityEnabled(bool enabled) { _isPickabilityEnabled = enabled; }
    ::TutorialTileLevel TutorialTileLevel() const { return _tutorialTileLevel; }
    // Takes the level's number within map 1, so level 1 gives TutorialLevel1.
    void SetTutorialTileLevel(int32_t level) {
        _tutorialTileLevel =
            static_cast<::TutorialTileLevel>(static_cast<int32_t>(static_cast<int64_t>(level) - 1));
    }

  private:
    bool _isPickabilityEnabled = false;
    ::TutorialTileLevel _tutorialTileLevel = ::TutorialTileLevel::TutorialLevel1;
};
