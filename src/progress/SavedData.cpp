/*
 * Builds the first-run record and decides whether a change runs the save actions now or when the
 * outermost Batch ends.
 */
#include "progress/SavedData.h"

std::unique_ptr<SavedData> SavedData::Default() {
    auto record = std::make_unique<SavedData>();
// Assigns the fields directly, so no setter calls Changed() here.
#define BM_SAVED_FIRST_(Type, Name, First, Rule) record->_fields.Name = First;
    BM_SAVED_FIELDS(BM_SAVED_FIRST_)
#undef BM_SAVED_FIRST_
    return record;
}

void SavedData::RunSaveActions() {
    for (const auto& save : _save) save();
}

void SavedData::Changed() {
    if (_batchDepth > 0)
        _changedInBatch = true;
    else
        RunSaveActions();
}

void SavedData::SetWorldMap(std::shared_ptr<::WorldMap> worldMap) {
    _worldMap = std::move(worldMap);
    Changed();
}
