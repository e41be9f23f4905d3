#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A JSON document as a small tree the game can read without seeing the parser. Objects keep their
// members in file order, duplicates included, so a reader can insist on exact and unique keys.
class JsonValue {
  public:
    enum class Kind { Null, Bool, Integer, Float, String, Array, Object };

    // Out of line: libstdc++'s pair asks whether a JsonValue can be made while the members' pair
    // type is still incomplete, which clang refuses when the answer needs the members.
    JsonValue();

    Kind kind = Kind::Null;
    bool boolean = false;
    // Integer: the value when it fits in 64 signed bits; larger integers arrive as Float.
    int64_t integer = 0;
    double number = 0.0;
    // String: the text; Integer and Float: the number as written (for messages).
    std::string text;
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    bool IsObject() const { return kind == Kind::Object; }
    bool IsArray() const { return kind == Kind::Array; }
    // The first member with exactly this key, or none.
    const JsonValue* Find(std::string_view key) const;
    int CountMembers(std::string_view key) const;
    // A short form for error messages: 1.5, "3", true, an array, an object, null.
    std::string Describe() const;
};

// Parses one JSON text (a UTF-8 byte-order mark is allowed). On failure gives none and, when
// error is given, a message with the line and column.
std::optional<JsonValue> ParseJson(std::string_view text, std::string* error = nullptr);

// Writes the tree as compact JSON text on one line (object members in their order).
std::string WriteJson(const JsonValue& value);

// Small builders for writing.
namespace Json {
JsonValue Null();
JsonValue Bool(bool b);
JsonValue Int(int64_t i);
// Rounded to four decimals, so that 1.2f reads 1.2.
JsonValue Number(double d);
JsonValue String(std::string s);
JsonValue Array(std::vector<JsonValue> items = {});
JsonValue Object(std::vector<std::pair<std::string, JsonValue>> members = {});
}  // namespace Json
