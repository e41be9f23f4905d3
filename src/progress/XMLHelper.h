#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/io/Expected.h"
#include "progress/SavedData.h"

// Converts between a record and its stored text: XML, then TripleDES, then Base64.
class XMLHelper {
  public:
    template <class T>
    static std::string Serialize(const T& objectToSerialize);
    // Writes into out, reusing its storage.
    template <class T>
    static void SerializeTo(const T& objectToSerialize, std::string& out);
    // Fails when the text is no XML document, its root is not a T, or a value does not parse.
    template <class T>
    static Expected<std::unique_ptr<T>> Deserialize(std::string_view stringToDeserialize);

    // The document of the record as if it had no world map.
    static void SerializeWithoutWorldMapTo(const SavedData& data, std::string& out);

    // The longest stored value that is read: the record of six maps of 3,000 levels each stays
    // below it. A longer value is refused before any work grows with it.
    static constexpr std::size_t MaxStoredValueSize = std::size_t{4} << 20;

    static Expected<std::string> Encrypt(std::string_view inputString);
    // Refuses a value longer than MaxStoredValueSize.
    static Expected<std::string> Decrypt(std::string_view inputString);

    // The key text the cipher key is made from; a build setting.
    static std::string_view KeyText() { return key; }

  private:
    static const char* const key;
};

template <>
void XMLHelper::SerializeTo<SavedData>(const SavedData& objectToSerialize, std::string& out);
template <>
Expected<std::unique_ptr<SavedData>> XMLHelper::Deserialize<SavedData>(std::string_view stringToDeserialize);

template <class T>
std::string XMLHelper::Serialize(const T& objectToSerialize) {
    std::string out;
    SerializeTo(objectToSerialize, out);
    return out;
}
