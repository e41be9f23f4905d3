#pragma once
#include <string_view>

#include "FuzzCheck.h"
#include "progress/XMLHelper.h"

// A document reads as a record or gives a reason; a record read is written again and reads back
// to the same values.
inline void CheckRecordDocument(std::string_view document) {
    auto record = XMLHelper::Deserialize<SavedData>(document);
    if (!record) {
        FUZZ_CHECK(!record.ErrorMessage().empty());
        return;
    }
    const std::string written = XMLHelper::Serialize(**record);
    auto again = XMLHelper::Deserialize<SavedData>(written);
    FUZZ_CHECK(again);
    const SavedData& a = **record;
    const SavedData& b = **again;
    FUZZ_CHECK(XMLHelper::Serialize(b) == written);
    FUZZ_CHECK(a.Gold() == b.Gold() && a.CurrentMapID() == b.CurrentMapID() &&
               a.CurrentLevelID() == b.CurrentLevelID() && a.HasSkippedAds() == b.HasSkippedAds());
    FUZZ_CHECK(static_cast<bool>(a.WorldMap()) == static_cast<bool>(b.WorldMap()));
    if (a.WorldMap()) FUZZ_CHECK(*a.WorldMap() == *b.WorldMap());
}
