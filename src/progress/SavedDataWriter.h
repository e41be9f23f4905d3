#pragma once
#include <string>

#include "progress/SavedData.h"
#include "progress/WorldMap.h"

// Writes the same document as XMLHelper::Serialize, remembering the text of the world map: most
// saves change a number or a flag, and the world map, by far the largest part, is written again
// only when it differs from the one written last.
class SavedDataWriter {
  public:
    void SerializeTo(const SavedData& data, std::string& out);

  private:
    bool _cached = false;
    WorldMap _worldMap;
    std::string _worldMapText;
    std::string _rest;
};
