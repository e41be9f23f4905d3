#pragma once
#include <cstdint>
#include <memory>

#include "core/rules/TileType.h"
#include "platform/engine/Math.h"

class TutorialTile;

// One tile of the level being played. It belongs to the tile view that shows it.
class Tile {
  public:
    const int32_t layer;
    const Vector3 originalPosition;

    Tile(int32_t layer, Vector3 position);
    virtual ~Tile() = default;
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    int32_t Layer() const { return layer; }
    Vector3 OriginalPosition() const { return originalPosition; }
    Vector3 CurrentPosition() const { return _currentPosition; }
    ::TileType TileType() const { return _tileType; }
    void SetTileType(::TileType type) { _tileType = type; }

    void MoveToStack(Vector3 inStackPosition) { _currentPosition = inStackPosition; }
    void MoveToBoard() { _currentPosition = originalPosition; }
    // A tutorial copy in the tile's board place, with its type.
    std::unique_ptr<TutorialTile> ToTutorialTile() const;

  private:
    Vector3 _currentPosition;
    ::TileType _tileType = ::TileType::Tile1;
};
