#include "progress/SavedDataWriter.h"

#include "progress/XMLHelper.h"

namespace {

// The world map's lines begin right after the root's start tag and end before the first property
// line; markup in names is escaped, so neither line start can occur inside a value.
constexpr std::string_view WorldMapStart = "\n  <WorldMap>";
const std::string& FirstPropertyStartText() {
    static const std::string text = [] {
        std::string first;
        SavedData::ForEachField([&](const auto& field) {
            if (first.empty()) first = "\n  <" + std::string(field.name) + ">";
        });
        return first;
    }();
    return text;
}

}  // namespace

void SavedDataWriter::SerializeTo(const SavedData& data, std::string& out) {
    const std::string& FirstPropertyStart = FirstPropertyStartText();
    if (!data.WorldMap()) {
        XMLHelper::SerializeTo(data, out);
        return;
    }
    if (!_cached || *data.WorldMap() != _worldMap) {
        XMLHelper::SerializeTo(data, out);
        const std::size_t begin = out.find(WorldMapStart);
        const std::size_t end = begin == std::string::npos ? begin : out.find(FirstPropertyStart, begin + 1);
        _cached = end != std::string::npos;
        if (_cached) {
            _worldMap = *data.WorldMap();
            _worldMapText.assign(out, begin + 1, end - begin);
        }
        return;
    }
    XMLHelper::SerializeWithoutWorldMapTo(data, _rest);
    const std::size_t insertAt = _rest.find(FirstPropertyStart) + 1;
    out.assign(_rest, 0, insertAt);
    out.append(_worldMapText);
    out.append(_rest, insertAt, std::string::npos);
}
