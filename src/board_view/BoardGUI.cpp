#include "board_view/BoardGUI.h"
#include "framework/Extension.h"

#include "board_view/GameplayDefinition.h"
#include "board_view/GameplayManager.h"
#include "board_view/TileGUI.h"
#include "board_view/TilesHolderGUI.h"
#include "core/rules/HintSearch.h"
#include "framework/EventManager.h"
#include "framework/PoolManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/Tween.h"

bool BoardGUI::Init(const Level& level, TutorialType tutorialType, std::string* error) {
    auto tiles = level.GetTiles(tutorialType);
    if (!tiles) {
        if (error) *error = tiles.ErrorMessage();
        return false;
    }
    CreateTilesHolders(level.numberOfLayers);
    if (!CreatTiles(std::move(tiles).Value(), tutorialType, error)) {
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
    int slot = 0;
    for (auto& tile : tiles) {
        const int layer = tile->Layer();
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
        view->slotIndex = slot++;
        view->Init(std::move(tile));
        _tileGUIs.emplace_back(view);
    }
    return true;
}

std::vector<TileGUI*> BoardGUI::TileGUIs() const {
    std::vector<TileGUI*> views;
    views.reserve(_tileGUIs.size());
    for (const auto& ref : _tileGUIs)
        if (TileGUI* v = ref.get()) views.push_back(v);
    return views;
}

std::vector<BoardTile> BoardGUI::Snapshot() const {
    std::vector<BoardTile> tiles;
    tiles.reserve(_tileGUIs.size());
    for (const auto& ref : _tileGUIs) {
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
    auto tiles = Snapshot();
    BoardRules::SetTilesPickablity(tiles, static_cast<int32_t>(_tileHolderGUIs.size()));
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (TileGUI* v = _tileGUIs[i].get()) v->IsPickable = tiles[i].isPickable;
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
    SetTilesPickablity();
    SetEnabledTileSortingLayers();
    SetTilesVisualization();
}

void BoardGUI::Remove(TileGUI* tileGUI) {
    std::erase_if(_tileGUIs, [tileGUI](const Ref<TileGUI>& r) { return r.get() == tileGUI || !r; });
    if (!_tileGUIs.empty()) {
        UpdateTileGUIStatuses();
    } else {
        // Whatever the tray holds now settles the level; the result only waits to be shown.
        if (GameplayManager* gameplay = GameplayManager::Existing()) gameplay->DecideLevel();
        Tweens::DelayedCall(
            1.0f, [] { EventManager::Invoke<GameEventType::CheckGameStatus>(); }, this);
    }
}

void BoardGUI::Insert(TileGUI* tileGUI) {
    const int layer = tileGUI->Layer();
    if (layer >= 1 && layer <= static_cast<int>(_tileHolderGUIs.size()))
        tileGUI->transform().SetParent(&_tileHolderGUIs[static_cast<std::size_t>(layer - 1)]->transform(),
                                       true);
    _tileGUIs.emplace_back(tileGUI);
}

void BoardGUI::Reset() {
    for (TileGUI* v : TileGUIs()) v->Destroy();
    _tileGUIs.clear();
    for (TilesHolderGUI* h : _tileHolderGUIs) h->Destroy();
    _tileHolderGUIs.clear();
    // A board being emptied has no slide left to finish and no empty board to report.
    StopAllCoroutines();
    Tweens::Kill(this);
}

bool BoardGUI::CheckUseHints(const std::vector<TileType>& inStackTileTypes) {
    const auto tiles = Snapshot();
    auto chosen =
        HintSearch::CheckUseHints(tiles, static_cast<int32_t>(_tileHolderGUIs.size()), inStackTileTypes);
    if (!chosen) return false;
    std::vector<TileGUI*> views;
    for (std::size_t index : *chosen) views.push_back(_tileGUIs[index].get());
    EventManager::Invoke<GameEventType::MoveHintTiles>(views);
    return true;
}

std::vector<TileGUI*> BoardGUI::GetOrderedMoveHintTileGUIs(const std::vector<TileGUI*>& moveHintTileGUIs) {
    std::vector<BoardTile> tiles;
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < moveHintTileGUIs.size(); ++i) {
        BoardTile t;
        t.position = moveHintTileGUIs[i]->CurrentPosition();
        tiles.push_back(t);
        chosen.push_back(i);
    }
    std::vector<TileGUI*> ordered;
    for (std::size_t index : HintSearch::GetOrderedMoveHintTileGUIs(tiles, chosen))
        ordered.push_back(moveHintTileGUIs[index]);
    return ordered;
}

void BoardGUI::Reload() {
    auto tiles = Snapshot();
    BoardRules::Reload(tiles, [](std::vector<TileType>& types) { Extension::Shuffle(types); });
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (TileGUI* v = _tileGUIs[i].get(); v && v->OwnerTile()) {
            v->OwnerTile()->SetTileType(tiles[i].type);
            v->UpdateSprite();
        }
    SetTileHolderTransformsOrigin();
    StartMovingTileHolderTransformsOrigin();
}

void BoardGUI::SetTileHolderTransformsOrigin() {
    const std::vector<TilesHolderOrigin> all{TilesHolderOrigin::Top, TilesHolderOrigin::Bottom,
                                             TilesHolderOrigin::Left, TilesHolderOrigin::Right};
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
    for (std::size_t i = 0; i < _tileHolderGUIs.size(); ++i) {
        co_await Wait(GameplayDefinition::MoveNextTileHolderTransformDelayTime);
        if (i < _tileHolderGUIs.size()) _tileHolderGUIs[i]->MoveOrigin();
    }
    co_await Wait(GameplayDefinition::SetTilesVisualizationDelayTime);
    SetEnabledTileSortingLayers();
    SetTilesVisualization();
}
