/*
 * Picks the board tiles that would complete a triple with what the stack holds, or a whole triple
 * when the stack is empty. Both CheckUseHints overloads hand their own tile records to one Search
 * through accessors. It works from the highest layer number down, collecting tiles by type, and
 * stops at the first layer where a triple becomes possible.
 */
#include "core/rules/HintSearch.h"

#include <algorithm>
#include <array>
#include <functional>

#include "core/rules/GameDefinition.h"

namespace HintSearch {
namespace {
constexpr std::size_t TypeCount = EnumTraits<TileType>::count;

// Board tiles by type, types in the order they were first entered.
class ByTypeTable {
  public:
    void Enter(TileType type, std::size_t tile) {
        const auto key = static_cast<std::size_t>(type);
        // A type outside the enumeration is dropped here and reads as an empty entry below, so
        // neither method indexes past the array.
        if (key >= TypeCount) return;
        if (_entries[key].empty()) _typeOrder.push_back(type);
        _entries[key].push_back(tile);
    }
    const std::vector<std::size_t>& Entry(TileType type) const {
        static const std::vector<std::size_t> none;
        const auto key = static_cast<std::size_t>(type);
        return key < TypeCount ? _entries[key] : none;
    }
    const std::vector<TileType>& TypeOrder() const { return _typeOrder; }

  private:
    std::array<std::vector<std::size_t>, TypeCount> _entries;
    std::vector<TileType> _typeOrder;
};

struct StackGroup {
    TileType type;
    int count;
};

// Groups stand in the order their types first appear in the stack, which later settles ties
// between groups of equal size.
std::vector<StackGroup> BuildStackGroups(std::span<const TileType> inStackTileTypes) {
    std::vector<StackGroup> groups;
    for (TileType type : inStackTileTypes) {
        auto it =
            std::find_if(groups.begin(), groups.end(), [&](const StackGroup& g) { return g.type == type; });
        if (it == groups.end())
            groups.push_back({type, 1});
        else
            ++it->count;
    }
    return groups;
}

// The entry must hold at least count tiles; both calls in Search test that first.
std::vector<std::size_t> FirstOf(const std::vector<std::size_t>& entry, int count) {
    return std::vector<std::size_t>(entry.begin(), entry.begin() + count);
}

// The search over any board: count tiles in board order, each with type(i) and layer(i); the chosen
// ones are handed out in the order of before(a, b).
template <class Type, class Layer, class Before>
std::optional<std::vector<std::size_t>> Search(std::size_t count, Type type, Layer layer, Before before,
                                               int32_t numberOfLayers,
                                               std::span<const TileType> inStackTileTypes) {
    constexpr int combo = GameDefinition::TilesComboSum;
    const int stackLength = static_cast<int>(inStackTileTypes.size());
    // Sorting changes only the order of handing out. Which tiles are chosen is already settled by
    // the table: higher layers first, then board order.
    auto ordered = [&](std::vector<std::size_t> chosen) {
        std::stable_sort(chosen.begin(), chosen.end(), before);
        return chosen;
    };
    // Layers without tiles add nothing to the table, so only the layers that hold tiles are visited.
    std::vector<int32_t> layers;
    for (std::size_t i = 0; i < count; ++i)
        if (layer(i) >= 1 && layer(i) <= numberOfLayers) layers.push_back(layer(i));
    // unique removes only neighbouring duplicates, so the sort must come first: 1, 3, 3, 2 becomes
    // 3, 2, 1.
    std::sort(layers.begin(), layers.end(), std::greater<>());
    layers.erase(std::unique(layers.begin(), layers.end()), layers.end());

    // Lives across the layer loop, so tiles of higher layers stay in it and a triple may be put
    // together from several layers.
    ByTypeTable table;
    for (int32_t onLayer : layers) {
        for (std::size_t i = 0; i < count; ++i)
            if (layer(i) == onLayer) table.Enter(type(i), i);

        if (inStackTileTypes.empty()) {
            for (TileType t : table.TypeOrder()) {
                const auto& entry = table.Entry(t);
                if (static_cast<int>(entry.size()) >= combo) return ordered(FirstOf(entry, combo));
            }
            continue;
        }

        // Built anew for each layer, because the loop below erases the groups it has tried.
        auto groups = BuildStackGroups(inStackTileTypes);
        while (!groups.empty()) {
            // The largest group, the first of equal ones.
            auto largest = groups.begin();
            for (auto it = groups.begin(); it != groups.end(); ++it)
                if (it->count > largest->count) largest = it;
            const int k = largest->count;
            const auto& entry = table.Entry(largest->type);
            // A stack never shows three of a kind, so k >= 3 only comes from a caller's mistake.
            const bool completable = k < combo && k + static_cast<int>(entry.size()) >= combo &&
                                     stackLength + (combo - k) <= GameDefinition::TileStackSize;
            // With six tiles in the stack, a pair passes (6 + 1 = 7) but a single does not (6 + 2
            // = 8). The layer outweighs group size: for a stack A, A, B and a top layer with two B
            // and no A, the two B are returned, even if an A lies lower.
            if (completable) return ordered(FirstOf(entry, combo - k));
            groups.erase(largest);
        }
    }
    // With tiles in the stack only their types are tried, so this is reached even when the board
    // holds three of another type.
    return std::nullopt;
}

bool ColumnThenTopDown(const Vector3& a, const Vector3& b) {
    if (a.x != b.x) return a.x < b.x;
    return a.y > b.y;
}
}  // namespace

// Returns indices into tiles. isPickable is not consulted, so a chosen tile may be one that cannot
// be picked yet.
std::optional<std::vector<std::size_t>> CheckUseHints(std::span<const BoardTile> tiles,
                                                      int32_t numberOfLayers,
                                                      std::span<const TileType> inStackTileTypes) {
    return Search(
        tiles.size(), [&](std::size_t i) { return tiles[i].type; },
        [&](std::size_t i) { return tiles[i].layer; },
        [&](std::size_t a, std::size_t b) { return ColumnThenTopDown(tiles[a].position, tiles[b].position); },
        numberOfLayers, inStackTileTypes);
}

std::optional<std::vector<TileId>> CheckUseHints(const PlayState& state) {
    const auto& board = state.board;
    const auto types = TileStackRules::TileTypes(state.tray);
    auto chosen = Search(
        board.size(), [&](std::size_t i) { return state.TypeOf(board[i]); },
        [&](std::size_t i) { return state.PlaceOf(board[i]).layer; },
        [&](std::size_t a, std::size_t b) {
            return PlayRules::ColumnThenTopDown(state.PlaceOf(board[a]), state.PlaceOf(board[b]));
        },
        state.NumberOfLayers(), types);
    if (!chosen) return std::nullopt;
    std::vector<TileId> tiles;
    // Search answers with positions in state.board; they become tile ids here, in the same order.
    for (std::size_t index : *chosen) tiles.push_back(board[index]);
    return tiles;
}

// Gives indices chosen elsewhere the order the BoardTile overload of CheckUseHints uses; each must
// be valid in tiles, and ties keep their order in chosen.
std::vector<std::size_t> GetOrderedMoveHintTileGUIs(std::span<const BoardTile> tiles,
                                                    std::span<const std::size_t> chosen) {
    std::vector<std::size_t> ordered(chosen.begin(), chosen.end());
    std::stable_sort(ordered.begin(), ordered.end(), [&](std::size_t a, std::size_t b) {
        return ColumnThenTopDown(tiles[a].position, tiles[b].position);
    });
    return ordered;
}

}  // namespace HintSearch
