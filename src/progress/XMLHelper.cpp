/*
 * Writes a saved-game record as XML, reads it back, and turns such text into its encrypted Base64
 * form and back. Plain fields go through SavedData::ForEachField in both directions, so a field
 * listed there is both written and read. The world map has its own writer and readers, whose
 * element names must be kept in step by hand. Encryption is a separate step: callers serialize
 * before Encrypt and deserialize after Decrypt. A failed read travels up as an error, and no
 * half-filled record is returned.
 */
#include "progress/XMLHelper.h"

#include <charconv>
#include <limits>
#include <type_traits>

#include "platform/io/Crypto.h"
#include "platform/io/Xml.h"

#ifndef BRINDLEMOOR_SAVE_KEY
#error "BRINDLEMOOR_SAVE_KEY must be set by the build"
#endif

// Encrypt and Decrypt both derive their cipher key from this text, so a build with a different key
// cannot recover records stored under this one.
const char* const XMLHelper::key = BRINDLEMOOR_SAVE_KEY;

namespace {

const char* BoolText(bool value) {
    return value ? "true" : "false";
}

// Formats a number into a buffer inside the object, without a string allocation. The view points
// into that buffer, so it must not outlive the object; in WriteNumber the temporary lasts until
// the TextElement call has returned.
class NumberText {
  public:
    explicit NumberText(int32_t value) {
        _length = static_cast<std::size_t>(std::to_chars(_text, _text + sizeof _text, value).ptr - _text);
    }
    operator std::string_view() const { return std::string_view(_text, _length); }

  private:
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room and its error code is not consulted.
    char _text[16];
    std::size_t _length = 0;
};

void WriteNumber(XmlWriter& writer, const char* name, int32_t value) {
    writer.TextElement(name, NumberText(value));
}
void WriteBool(XmlWriter& writer, const char* name, bool value) {
    writer.TextElement(name, BoolText(value));
}
// Chooses the writer by the field's type at compile time. Without the bool branch a flag would
// convert to a number and be written as 1 or 0 instead of true or false.
template <class T>
void WriteValue(XmlWriter& writer, const char* name, T value) {
    if constexpr (std::is_same_v<T, bool>)
        WriteBool(writer, name, value);
    else
        WriteNumber(writer, name, value);
}

// Nests WorldMap, maps, Map, mapLevels and MapLevel, and each BeginElement needs its own
// EndElement. ReadWorldMap finds values by element name, so a renamed element here would be
// skipped on reading, without an error.
void WriteWorldMap(XmlWriter& writer, const WorldMap& worldMap) {
    writer.BeginElement("WorldMap");
    writer.BeginElement("maps");
    for (const Map& map : worldMap.maps) {
        writer.BeginElement("Map");
        WriteNumber(writer, "id", map.id);
        WriteBool(writer, "isUnlocked", map.isUnlocked);
        writer.TextElement("name", map.name);
        writer.BeginElement("mapLevels");
        for (const MapLevel& level : map.mapLevels) {
            writer.BeginElement("MapLevel");
            WriteNumber(writer, "id", level.id);
            WriteBool(writer, "isUnlocked", level.isUnlocked);
            WriteNumber(writer, "achievedStars", level.achievedStars);
            writer.EndElement();
        }
        writer.EndElement();
        writer.EndElement();
    }
    writer.EndElement();
    writer.EndElement();
}

// Values as the standard XML reader takes them: surrounding white space allowed, an optional sign.
Status PlainValue(const XmlElement& element) {
    if (element.IsPlainText()) return Status::Ok();
    return MakeError("the value of " + std::string(element.Name()) +
                     " is not plain text: it holds an element, a comment or a CDATA section");
}

// Accepts a value only when the whole text is one number that fits. "+7" gives 7; an empty text, a
// lone "+", "12x" and 2147483648 are errors.
Expected<int32_t> ParseNumber(const XmlElement& element) {
    if (Status plain = PlainValue(element); !plain) return Error{plain.ErrorMessage()};
    std::string_view text = element.Text();
    // from_chars takes a minus sign but no plus sign, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return MakeError("the value of " + std::string(element.Name()) + " is not a 32-bit number: \"" +
                         std::string(element.Text()) + "\"");
    return value;
}

// Matches the exact lower-case words or the digits 1 and 0; "True" is an error rather than false.
Expected<bool> ParseBool(const XmlElement& element) {
    if (Status plain = PlainValue(element); !plain) return Error{plain.ErrorMessage()};
    const std::string_view text = element.Text();
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return MakeError("the value of " + std::string(element.Name()) + " is not true or false: \"" +
                     std::string(text) + "\"");
}

template <class T>
Expected<T> ParseAs(const XmlElement& element) {
    if constexpr (std::is_same_v<T, bool>)
        return ParseBool(element);
    else
        return ParseNumber(element);
}

// Hands a parsed value to a setter of the record. On a parse error the setter is not called, so
// the field keeps what it had.
template <class T>
Status ReadInto(Expected<T> parsed, SavedData* data, void (SavedData::*set)(T)) {
    if (!parsed) return parsed.GetError();
    (data->*set)(*parsed);
    return Status::Ok();
}

// The same for a plain variable: it is assigned only after a successful parse.
template <class T>
Status ReadInto(Expected<T> parsed, T& target) {
    if (!parsed) return parsed.GetError();
    target = *parsed;
    return Status::Ok();
}

// Goes by element name, so order does not matter: a missing element leaves the default, a repeated
// one overwrites the earlier value, and an unknown one is skipped.
Status ReadMapLevel(const XmlElement& from, MapLevel& level) {
    for (XmlElement element = from.FirstChildElement(); !element.IsNull();
         element = element.NextSiblingElement()) {
        const std::string_view name = element.Name();
        // A default Status counts as success, which is what lets an unknown element pass the check
        // below.
        Status read;
        if (name == "id")
            read = ReadInto(ParseNumber(element), level.id);
        else if (name == "isUnlocked")
            read = ReadInto(ParseBool(element), level.isUnlocked);
        else if (name == "achievedStars")
            read = ReadInto(ParseNumber(element), level.achievedStars);
        if (!read) return read;
    }
    return Status::Ok();
}

// Fills the map in document order and stops at the first bad value. The caller's map may then be
// partly filled, which is harmless because ReadWorldMap drops it.
Status ReadMap(const XmlElement& from, Map& map) {
    for (XmlElement element = from.FirstChildElement(); !element.IsNull();
         element = element.NextSiblingElement()) {
        const std::string_view name = element.Name();
        if (name == "id") {
            if (Status read = ReadInto(ParseNumber(element), map.id); !read) return read;
        } else if (name == "isUnlocked") {
            if (Status read = ReadInto(ParseBool(element), map.isUnlocked); !read) return read;
        } else if (name == "name") {
            if (Status plain = PlainValue(element); !plain) return plain;
            map.name = std::string(element.Text());
        } else if (name == "mapLevels") {
            for (XmlElement item = element.FirstChildElement(); !item.IsNull();
                 item = item.NextSiblingElement()) {
                if (item.Name() != "MapLevel") continue;
                MapLevel level;
                if (Status read = ReadMapLevel(item, level); !read) return read;
                map.AddLevel(level);
            }
        }
    }
    return Status::Ok();
}

Status ReadWorldMap(const XmlElement& from, WorldMap& worldMap) {
    for (XmlElement element = from.FirstChildElement(); !element.IsNull();
         element = element.NextSiblingElement()) {
        if (element.Name() != "maps") continue;
        for (XmlElement item = element.FirstChildElement(); !item.IsNull();
             item = item.NextSiblingElement()) {
            if (item.Name() != "Map") continue;
            Map map;
            if (Status read = ReadMap(item, map); !read) return read;
            // Appending keeps the order in which WriteWorldMap wrote the maps, so the first map
            // stays first; WorldMap::Init depends on that position.
            worldMap.maps.push_back(std::move(map));
        }
    }
    return Status::Ok();
}

}  // namespace

namespace {

// A record without a world map and a call with withWorldMap false both leave out the WorldMap
// element. Reading such a document does not call SetWorldMap.
void WriteSavedData(const SavedData& data, bool withWorldMap, std::string& out) {
    XmlWriter writer;
    writer.Declaration("1.0", "utf-16");
    writer.BeginElement("SavedData");
    writer.Attribute("xmlns:xsd", "http://www.w3.org/2001/XMLSchema");
    writer.Attribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    if (withWorldMap && data.WorldMap()) WriteWorldMap(writer, *data.WorldMap());
    // The generic lambda is instantiated for each field type, and the getter's result type selects
    // the number or bool writer. Only name.data() is passed on, so field names must be
    // null-terminated.
    SavedData::ForEachField(
        [&](const auto& field) { WriteValue(writer, field.name.data(), (data.*field.get)()); });
    writer.EndElement();
    writer.WriteTo(out);
}

}  // namespace

template <>
void XMLHelper::SerializeTo<SavedData>(const SavedData& data, std::string& out) {
    WriteSavedData(data, true, out);
}

void XMLHelper::SerializeWithoutWorldMapTo(const SavedData& data, std::string& out) {
    WriteSavedData(data, false, out);
}

// Starts from a default record and overwrites only what the document holds, so fields that an
// older document lacks keep their defaults.
template <>
Expected<std::unique_ptr<SavedData>> XMLHelper::Deserialize<SavedData>(std::string_view text) {
    auto document = XmlDocument::Parse(text);
    if (!document) return document.GetError();
    const XmlElement root = document->Root();
    if (root.Name() != "SavedData")
        return MakeError("not a SavedData record: the root element is " + std::string(root.Name()));

    // A fresh record has no save action, so the setters below save nothing.
    auto data = std::make_unique<SavedData>();
    for (XmlElement element = root.FirstChildElement(); !element.IsNull();
         element = element.NextSiblingElement()) {
        const std::string_view name = element.Name();
        if (name == "WorldMap") {
            auto worldMap = std::make_shared<WorldMap>();
            if (Status read = ReadWorldMap(element, *worldMap); !read) return MakeError(read.ErrorMessage());
            // Reached only once the whole world map has been read, so the record never receives a
            // partial one.
            data->SetWorldMap(std::move(worldMap));
            continue;
        }
        Status read;
        // The walk over the fields cannot be left early, so the lambda itself does nothing once a
        // read has failed or when the name differs.
        SavedData::ForEachField([&](const auto& field) {
            if (!read || name != field.name) return;
            using T = typename std::decay_t<decltype(field)>::Type;
            read = ReadInto(ParseAs<T>(element), data.get(), field.set);
        });
        if (!read) return MakeError(read.ErrorMessage());
    }
    return data;
}

// The MD5 of the key text serves as the cipher key. The cipher gives arbitrary bytes, so Base64
// turns them into characters that can be stored as text.
Expected<std::string> XMLHelper::Encrypt(std::string_view inputString) {
    // std::string already holds UTF-8 bytes.
    auto cipher = Crypto::TripleDesEcbEncrypt(Crypto::Md5(key), inputString);
    if (!cipher) return cipher.GetError();
    return Crypto::Base64Encode(*cipher);
}

// Undoes Encrypt in reverse order, with a separate message for each step that fails. The limit
// applies to the Base64 text: 4,194,304 bytes pass and one more is refused before decoding.
Expected<std::string> XMLHelper::Decrypt(std::string_view inputString) {
    if (inputString.size() > MaxStoredValueSize)
        return MakeError("the stored record is " + std::to_string(inputString.size()) +
                         " bytes long, more than any saved game (at most " +
                         std::to_string(MaxStoredValueSize) + ")");
    auto cipher = Crypto::Base64Decode(inputString);
    if (!cipher) return MakeError("the stored record does not decode: " + cipher.ErrorMessage());
    auto plain = Crypto::TripleDesEcbDecrypt(Crypto::Md5(key), *cipher);
    if (!plain) return MakeError("the stored record does not decrypt: " + plain.ErrorMessage());
    // Decryption can succeed and still give bytes that are no text, so they are checked before a
    // caller hands them to the XML parser.
    if (!Crypto::IsValidUtf8(*plain)) return MakeError("the stored record is not UTF-8 text");
    return std::move(*plain);
}
