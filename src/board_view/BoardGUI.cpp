/*
 * Shows a level's tiles as views on pooled objects, one holder per layer, and keeps their
 * pickability and drawing order up to date. Two lists share the views: _tileGUIs holds those now
 * on the board and changes with Remove and Insert, while _views is indexed by slot and keeps its
 * entries until the board is reset or refilled. Init makes holders, then tiles, then works out
 * cover and order, and starts the slide. Later changes go through UpdateTileGUIStatuses, which
 * repeats the cover and order steps and refreshes the visuals.
 */
#include "board_view/BoardGUI.h"

#include "board_view/GameplayDefinition.h"
#include "board_view/GameplayManager.h"
#include "board_view/TileGUI.h"
#include "board_view/TilesHolderGUI.h"
#include "framework/PoolManager.h"
#include "platform/engine/Random.h"

bool BoardGUI::Init(const Level& level, std::vector<std::unique_ptr<Tile>> tiles, TutorialType tutorialType,
                    std::string* error) {
    // Holders come first because each tile is parented to its layer's holder. If a tile fails
    // part-way, Reset clears away the views and holders made so far.
    CreateTilesHolders(level.numberOfLayers);
    if (!CreatTiles(std::move(tiles), tutorialType, error)) {
        Reset();
        return false;
    }
    SetTilesPickablity();
    SetTileSortingLayers();
    SetTileHolderTransformsOrigin();
    StartMovingTileHolderTransformsOrigin();
    return true;
}

void BoardGUI::CreateTilesHolders(int numberOfLayers) {
    _tileHolderGUIs.clear();
    for (int i = 0; i < numberOfLayers; ++i) {
        GameObject* holder =
            PoolManager::GetObjectFromPool(EnumKey(GameplayDefinition::TilesHolderPoolType), true, 10);
        if (!holder) continue;
        holder->transform().SetPosition(Vector3::zero());
        holder->transform().SetParent(&transform(), true);
        _tileHolderGUIs.push_back(holder->GetOrAddComponent<TilesHolderGUI>());
    }
}

bool BoardGUI::CreatTiles(std::vector<std::unique_ptr<Tile>> tiles, TutorialType tutorialType,
                          std::string* error) {
    _tileGUIs.clear();
    _views.clear();
    int slot = 0;
    for (auto& tile : tiles) {
        const int layer = tile->Layer();
        // Layers count from 1 and holders from 0, so with three holders layer 3 uses index 2 and
        // layer 4 is refused. The limit is the number of holders obtained, not the level's own
        // figure.
        if (layer < 1 || layer > static_cast<int>(_tileHolderGUIs.size())) {
            if (error)
                *error = "slot " + std::to_string(slot) + " lies on layer " + std::to_string(layer) +
                         ", which the level does not have";
            return false;
        }
        const auto poolType = static_cast<TilePoolType>(static_cast<int32_t>(tile->TileType()));
        GameObject* object = PoolManager::GetObjectFromPool(EnumKey(poolType), true, 10);
        if (!object) {
            if (error) *error = "no tile of type " + std::string(EnumName(tile->TileType())) + " can be made";
            return false;
        }
        object->transform().SetParent(&_tileHolderGUIs[static_cast<std::size_t>(layer - 1)]->transform(),
                                      true);
        TileGUI* view =
            tileViewFactory ? tileViewFactory(object, tutorialType) : object->AddComponent<TileGUI>();
        // The slot equals the view's index in _views, because a tile that gets no view ends the
        // whole build instead of being skipped. Init then takes ownership of the tile, so its
        // layer and type have to be read before this point.
        view->slotIndex = slot++;
        view->Init(std::move(tile));
        _tileGUIs.emplace_back(view);
        _views.emplace_back(view);
    }
    return true;
}

std::vector<TileGUI*> BoardGUI::TileGUIs() const {
    std::vector<TileGUI*> views;
    views.reserve(_tileGUIs.size());
    // Views that no longer exist are left out, so positions in this result need not match those in
    // _tileGUIs.
    for (const auto& ref : _tileGUIs)
        if (TileGUI* v = ref.get()) views.push_back(v);
    return views;
}

TileGUI* BoardGUI::View(TileId id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= _views.size()) return nullptr;
    // A view taken off by Remove can still be found here, as _views keeps its slot.
    return _views[static_cast<std::size_t>(id)].get();
}

std::vector<BoardTile> BoardGUI::Snapshot() const {
    std::vector<BoardTile> tiles;
    tiles.reserve(_tileGUIs.size());
    for (const auto& ref : _tileGUIs) {
        // A missing view still adds a default entry, so that tiles[i] and _tileGUIs[i] stay paired
        // when the sorting methods write orders back.
        BoardTile t;
        if (TileGUI* v = ref.get(); v && v->OwnerTile()) {
            t.type = v->OwnerTile()->TileType();
            t.layer = v->Layer();
            t.position = v->CurrentPosition();
            t.isPickable = v->IsPickable;
            t.sortingOrder = v->OriginalSortingOrder();
        }
        tiles.push_back(t);
    }
    return tiles;
}

void BoardGUI::SetTilesPickablity() {
    // The play's cover among the tiles drawn here: a tile flying home covers nothing until it has
    // landed, and the hint's tiles leave one by one.
    const GameplayManager* gameplay = GameplayManager::Existing();
    // Without a play nothing is marked as covered, and every view on the board becomes pickable.
    const PlayState* play = gameplay ? gameplay->Play() : nullptr;
    std::vector<bool> drawn(_views.size(), false), covered(_views.size(), false);
    for (TileGUI* v : TileGUIs())
        if (View(v->slotIndex) == v) drawn[static_cast<std::size_t>(v->slotIndex)] = true;
    // Say tile 5 lies over tile 2: covered[2] is set only while 5 is both on this board and still
    // a tile in the play. Once Remove has dropped 5, nothing marks 2 and it can be picked, unless
    // another drawn tile covers it.
    if (play)
        for (std::size_t upper = 0; upper < drawn.size(); ++upper)
            if (drawn[upper] && play->IsTile(static_cast<TileId>(upper)))
                for (std::size_t lower : play->CoveredBy(static_cast<TileId>(upper)))
                    if (lower < covered.size()) covered[lower] = true;
    for (TileGUI* v : TileGUIs())
        v->IsPickable = !(v->slotIndex >= 0 && static_cast<std::size_t>(v->slotIndex) < covered.size() &&
                          covered[static_cast<std::size_t>(v->slotIndex)]);
}

void BoardGUI::SetTileSortingLayers() {
    auto tiles = Snapshot();
    const int next = BoardRules::SetTileSortingLayers(tiles);
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (TileGUI* v = _tileGUIs[i].get()) v->SetOriginalSortingOrder(tiles[i].sortingOrder);
    GameplayManager::Instance()->TileGUISortingOrder = next;
}

void BoardGUI::SetEnabledTileSortingLayers() {
    auto tiles = Snapshot();
    GameplayManager* gameplay = GameplayManager::Instance();
    // Numbering continues from the shared counter, which is then moved on. Just the pickable views
    // take their new order; covered ones keep the order they had.
    const int next = BoardRules::SetEnabledTileSortingLayers(tiles, gameplay->TileGUISortingOrder);
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (TileGUI* v = _tileGUIs[i].get(); v && tiles[i].isPickable)
            v->SetOriginalSortingOrder(tiles[i].sortingOrder);
    gameplay->TileGUISortingOrder = next;
}

void BoardGUI::SetTilesVisualization() {
    for (TileGUI* v : TileGUIs()) v->SetVisualization();
}

void BoardGUI::UpdateTileGUIStatuses() {
    // Cover must be worked out first, because the sorting step reads IsPickable through Snapshot.
    SetTilesPickablity();
    SetEnabledTileSortingLayers();
    SetTilesVisualization();
}

void BoardGUI::Remove(TileGUI* tileGUI) {
    // Dead references are swept out along with the given view, which is itself not destroyed. When
    // the last one goes there is nothing left to refresh.
    std::erase_if(_tileGUIs, [tileGUI](const Ref<TileGUI>& r) { return r.get() == tileGUI || !r; });
    if (!_tileGUIs.empty()) UpdateTileGUIStatuses();
}

// Puts a view back under its layer's holder; it must still own its tile, whose layer is read here.
// Pickability and order do not change until UpdateTileGUIStatuses runs.
void BoardGUI::Insert(TileGUI* tileGUI) {
    const int layer = tileGUI->Layer();
    if (layer >= 1 && layer <= static_cast<int>(_tileHolderGUIs.size()))
        tileGUI->transform().SetParent(&_tileHolderGUIs[static_cast<std::size_t>(layer - 1)]->transform(),
                                       true);
    _tileGUIs.emplace_back(tileGUI);
}

void BoardGUI::Reset() {
    // TileGUIs returns a separate vector, so the loop does not depend on _tileGUIs staying
    // unchanged while views are destroyed.
    for (TileGUI* v : TileGUIs()) v->Destroy();
    _tileGUIs.clear();
    _views.clear();
    for (TilesHolderGUI* h : _tileHolderGUIs) h->Destroy();
    _tileHolderGUIs.clear();
    // A board being emptied has no slide left to finish.
    StopAllCoroutines();
}

// Gives tiles new types in place, pairing ids with types by index and stopping at the shorter
// list. Views keep their slots and holders, and then the layers slide in again from newly drawn
// sides.
void BoardGUI::Reload(const happening::Reloaded& reloaded) {
    for (std::size_t i = 0; i < reloaded.tiles.size() && i < reloaded.types.size(); ++i)
        if (TileGUI* v = View(reloaded.tiles[i]); v && v->OwnerTile()) {
            v->OwnerTile()->SetTileType(reloaded.types[i]);
            v->UpdateSprite();
        }
    SetTileHolderTransformsOrigin();
    StartMovingTileHolderTransformsOrigin();
}

void BoardGUI::SetTileHolderTransformsOrigin() {
    const std::vector<TilesHolderOrigin> all{TilesHolderOrigin::Top, TilesHolderOrigin::Bottom,
                                             TilesHolderOrigin::Left, TilesHolderOrigin::Right};
    // Sides are drawn without putting them back, so the first four layers come from four different
    // sides. With six layers the bag refills after the fourth, and the last two differ from each
    // other but may repeat earlier sides. Refilling as soon as it empties means a draw always has
    // something to pick.
    std::vector<TilesHolderOrigin> bag = all;
    for (TilesHolderGUI* holder : _tileHolderGUIs) {
        const auto pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(bag.size())));
        const TilesHolderOrigin origin = bag[pick];
        bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(pick));
        if (bag.empty()) bag = all;
        holder->SetOrigin(origin);
    }
}

void BoardGUI::StartMovingTileHolderTransformsOrigin() {
    StartCoroutine(MoveTileHoldersRoutine());
}

Routine BoardGUI::MoveTileHoldersRoutine() {
    co_await Wait(GameplayDefinition::MoveTileHolderTransformsDelayTime);
    // The holder list may change during a wait, so the loop goes by index and checks the size
    // again after resuming. Three holders take the first delay, three of the per-holder delays and
    // the closing delay before the final refresh.
    for (std::size_t i = 0; i < _tileHolderGUIs.size(); ++i) {
        co_await Wait(GameplayDefinition::MoveNextTileHolderTransformDelayTime);
        if (i < _tileHolderGUIs.size()) _tileHolderGUIs[i]->MoveOrigin();
    }
    co_await Wait(GameplayDefinition::SetTilesVisualizationDelayTime);
    // This uses the pickability last worked out, without computing cover again.
    SetEnabledTileSortingLayers();
    SetTilesVisualization();
}
