/*
 * Times saving and loading of a full progress record on the real file system. Each benchmark makes
 * its own temporary folder with a filled record, then opens PlayerPrefs and a SaveStore on it and
 * measures a full save, a single changed value with or without a flush, a completed level, or a
 * load. The folder is declared first and so destroyed last, after the prefs and store that use it.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/io/PlayerPrefs.h"
#include "progress/GameProgress.h"
#include "progress/SaveStore.h"
#include "progress/WorldMapProgress.h"

namespace {

constexpr int MapCount = 6;
constexpr int LevelsPerMap = 40;

bool Shipped(int mapID, int levelID) {
    return mapID >= 1 && mapID <= MapCount && levelID >= 1 && levelID <= LevelsPerMap;
}

// Accepts a path only if both numbers can be read and are in range: "Levels/Map-3_Level-17" gives
// 3 and 17 and passes, while map 7 fails. The view is copied into a string because sscanf needs a
// terminating zero.
bool ShippedPath(std::string_view path) {
    int mapID = 0;
    int levelID = 0;
    return std::sscanf(std::string(path).c_str(), "Levels/Map-%d_Level-%d", &mapID, &levelID) == 2 &&
           Shipped(mapID, levelID);
}

// A data folder holding a record of 6 maps x 40 levels, removed at the end.
class BenchFolder {
  public:
    // Fills the folder through a prefs and a store that are gone when the constructor ends, so the
    // benchmarks open the record afresh.
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brindlemoor-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the pattern holds the real folder name only after
        // it succeeds.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        _path = pattern;
        PlayerPrefs prefs(_path);
        SaveStore store(prefs);
        auto world = WorldMapProgress::BuildWorldMap(WorldMapProgress::ProbeShippedLevels(Shipped));
        for (Map& map : world->maps) {
            map.Unlock();
            for (MapLevel& level : map.mapLevels) {
                level.Unlock();
                // Spreads the stars over 0 to 3; an id of 17 gets 1.
                level.SetAchievedStars(level.id % 4);
            }
        }
        store.SavedData().SetWorldMap(world);
        store.SavedData().SetGold(123456);
    }
    ~BenchFolder() {
        std::error_code ec;
        // With an error code, a failed removal is reported in ec and not thrown out of the
        // destructor.
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }

  private:
    std::filesystem::path _path;
};

void BM_SaveFull(benchmark::State& state) {
    BenchFolder folder;
    PlayerPrefs prefs(folder.Path());
    for (auto _ : state) {
        state.PauseTiming();
        // A new store for each save, made outside the clock, so that no save can profit from what
        // an earlier one left in the same store.
        auto store = std::make_unique<SaveStore>(prefs);
        state.ResumeTiming();
        if (!store->Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveFull)->Unit(benchmark::kMicrosecond);

void BM_SaveGoldChange(benchmark::State& state) {
    BenchFolder folder;
    PlayerPrefs prefs(folder.Path());
    SaveStore store(prefs);
    store.Save();
    int gold = store.SavedData().Gold();
    // The amount grows each time, so no call sets the value already held.
    for (auto _ : state) store.SavedData().SetGold(++gold);
    if (!store.LastSaveError().empty()) state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveGoldChange)->Unit(benchmark::kMicrosecond);

// What durability would cost if it were paid on every change instead of at the flush points.
void BM_SaveGoldChangeAndFlush(benchmark::State& state) {
    BenchFolder folder;
    PlayerPrefs prefs(folder.Path());
    SaveStore store(prefs);
    store.Save();
    int gold = store.SavedData().Gold();
    for (auto _ : state) {
        store.SavedData().SetGold(++gold);
        if (!store.Flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_SaveGoldChangeAndFlush)->Unit(benchmark::kMicrosecond);

void BM_CompleteLevel(benchmark::State& state) {
    BenchFolder folder;
    PlayerPrefs prefs(folder.Path());
    SaveStore store(prefs);
    // Any level file asked for is answered with an empty JSON object, which keeps level reading
    // from disk out of the measurement.
    GameProgress progress(store.SavedData(), ShippedPath,
                          [](std::string_view) -> Expected<std::string> { return std::string("{}"); });
    progress.InitializeWorldMapData();
    progress.SetMapID(3);
    progress.SetLevelID(17);
    for (auto _ : state) progress.CompleteLevel(2);
    if (!store.LastSaveError().empty()) state.SkipWithError("save failed");
}
BENCHMARK(BM_CompleteLevel)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    BenchFolder folder;
    for (auto _ : state) {
        PlayerPrefs prefs(folder.Path());
        SaveStore store(prefs);
        // Guards against timing the load of an empty record.
        if (store.LoadedAsFirstRun()) state.SkipWithError("the record did not load");
        benchmark::DoNotOptimize(store.SavedData().Gold());
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

}  // namespace
