/*
 * Parses JSON text into a JsonValue tree and writes such a tree back as text, with nlohmann's
 * library doing the work on both sides. For reading, the library's event parser calls TreeBuilder,
 * which builds the tree directly and so keeps member order and repeated keys. For writing,
 * ToNlohmann copies the tree into the library's own ordered type, which is then dumped. The
 * builders in the Json namespace fill only the fields that writing needs.
 */
#include "platform/io/Json.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {
// Deeper documents are refused rather than risking the stack while the tree is torn down.
constexpr std::size_t MaxDepth = 128;

// Receives the parser's events in document order. Returning false from one stops the parse, and
// error then holds the reason.
class TreeBuilder {
  public:
    using json = nlohmann::json;

    JsonValue root;
    std::string error;

    bool null() { return Add(JsonValue{}); }
    bool boolean(bool value) {
        JsonValue v;
        v.kind = JsonValue::Kind::Bool;
        v.boolean = value;
        return Add(std::move(v));
    }
    // The parser sends negative integers here and the others to number_unsigned.
    bool number_integer(json::number_integer_t value) {
        JsonValue v;
        v.kind = JsonValue::Kind::Integer;
        v.integer = value;
        v.number = static_cast<double>(value);
        v.text = std::to_string(value);
        return Add(std::move(v));
    }
    bool number_unsigned(json::number_unsigned_t value) {
        JsonValue v;
        v.text = std::to_string(value);
        v.number = static_cast<double>(value);
        // Values up to 9223372036854775807 fit the signed field. One more becomes a Float, with
        // the nearest double in number and all its digits in text.
        if (value <= static_cast<json::number_unsigned_t>(INT64_MAX)) {
            v.kind = JsonValue::Kind::Integer;
            v.integer = static_cast<int64_t>(value);
        } else {
            v.kind = JsonValue::Kind::Float;
        }
        return Add(std::move(v));
    }
    // Integers too large even for 64 unsigned bits also arrive here; written keeps their digits as
    // they stood in the file.
    bool number_float(json::number_float_t value, const json::string_t& written) {
        JsonValue v;
        v.kind = JsonValue::Kind::Float;
        v.number = value;
        v.text = written;
        return Add(std::move(v));
    }
    bool string(json::string_t& value) {
        JsonValue v;
        v.kind = JsonValue::Kind::String;
        v.text = std::move(value);
        return Add(std::move(v));
    }
    // The parser's interface requires this method, though JSON text has no binary values.
    bool binary(json::binary_t&) {
        error = "binary values are not JSON text";
        return false;
    }
    bool start_object(std::size_t) { return Open(JsonValue::Kind::Object); }
    // The name waits here until its value arrives. If that value is a container, Open places it at
    // once, so inner keys cannot overwrite the name.
    bool key(json::string_t& name) {
        _pendingKey = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(JsonValue::Kind::Array); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        std::string message = ex.what();
        // Drop the library's "[json.exception.parse_error.101] " tag.
        if (!message.empty() && message.front() == '[') {
            const auto end = message.find("] ");
            if (end != std::string::npos) message.erase(0, end + 2);
        }
        error = message;
        return false;
    }

  private:
    // The path of containers still open, outermost first. The pointers stay valid because only the
    // innermost container gains elements: growing its list may move its closed children, but
    // nothing here points to those.
    std::vector<JsonValue*> _open;
    std::string _pendingKey;

    // Puts a value where it belongs, as the root, the next array item or the member named by the
    // pending key, and returns its address in the tree for Open to keep.
    JsonValue* Place(JsonValue&& value) {
        if (_open.empty()) {
            root = std::move(value);
            return &root;
        }
        JsonValue& parent = *_open.back();
        if (parent.kind == JsonValue::Kind::Array) {
            parent.items.push_back(std::move(value));
            return &parent.items.back();
        }
        parent.members.emplace_back(std::move(_pendingKey), std::move(value));
        _pendingKey.clear();
        return &parent.members.back().second;
    }
    bool Add(JsonValue&& value) {
        Place(std::move(value));
        return true;
    }
    bool Open(JsonValue::Kind kind) {
        // With 128 containers open the next one is refused, while plain values inside the
        // innermost are still accepted.
        if (_open.size() >= MaxDepth) {
            error = "nested more than " + std::to_string(MaxDepth) + " levels deep";
            return false;
        }
        JsonValue v;
        v.kind = kind;
        _open.push_back(Place(std::move(v)));
        return true;
    }
    bool Close() {
        _open.pop_back();
        return true;
    }
};
}  // namespace

JsonValue::JsonValue() = default;

const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const auto& [name, value] : members)
        if (name == key) return &value;
    return nullptr;
}

// Find stops at the first match, so a count above one is how a caller notices a repeated key.
int JsonValue::CountMembers(std::string_view key) const {
    int count = 0;
    for (const auto& member : members)
        if (member.first == key) ++count;
    return count;
}

std::string JsonValue::Describe() const {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return boolean ? "true" : "false";
        case Kind::Integer:
        case Kind::Float:
            return text;
        case Kind::String: {
            constexpr std::size_t shown = 24;
            // Longer strings are cut after 24 bytes and marked with dots, to keep messages short.
            if (text.size() <= shown) return "\"" + text + "\"";
            return "\"" + text.substr(0, shown) + "...\"";
        }
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
    }
    return "a value";
}

std::optional<JsonValue> ParseJson(std::string_view text, std::string* error) {
    // The parser takes a NUL as the end of the text and would ignore whatever follows it.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        if (error != nullptr) *error = "a NUL character at byte " + std::to_string(nul);
        return std::nullopt;
    }
    TreeBuilder builder;
    // Parsing is strict by default, so anything but white space after the first value is an error
    // as well.
    const bool parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    if (!parsed) {
        if (error != nullptr) *error = builder.error.empty() ? "not valid JSON" : builder.error;
        return std::nullopt;
    }
    // The move is spelled out because a member of a local object would otherwise be copied, here
    // the whole tree.
    return std::move(builder.root);
}

namespace {
// Uses ordered_json because the plain json type would sort the keys.
nlohmann::ordered_json ToNlohmann(const JsonValue& v) {
    switch (v.kind) {
        case JsonValue::Kind::Null:
            return nullptr;
        case JsonValue::Kind::Bool:
            return v.boolean;
        case JsonValue::Kind::Integer:
            return v.integer;
        case JsonValue::Kind::Float:
            return v.number;
        case JsonValue::Kind::String:
            return v.text;
        case JsonValue::Kind::Array: {
            auto out = nlohmann::ordered_json::array();
            for (const auto& item : v.items) out.push_back(ToNlohmann(item));
            return out;
        }
        case JsonValue::Kind::Object: {
            auto out = nlohmann::ordered_json::object();
            // Assigning by key merges repeated keys: members a = 1 and a = 2 are written once, as
            // a = 2, at the place of the first.
            for (const auto& [key, member] : v.members) out[key] = ToNlohmann(member);
            return out;
        }
    }
    return nullptr;
}
}  // namespace

std::string WriteJson(const JsonValue& value) {
    // The -1 asks for a single line, and false leaves non-ASCII characters as UTF-8. With replace,
    // invalid UTF-8 becomes U+FFFD instead of raising an exception.
    return ToNlohmann(value).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace Json {
JsonValue Null() {
    return {};
}
JsonValue Bool(bool b) {
    JsonValue v;
    v.kind = JsonValue::Kind::Bool;
    v.boolean = b;
    return v;
}
// Sets just the field that writing reads for this kind; number and text keep their defaults.
JsonValue Int(int64_t i) {
    JsonValue v;
    v.kind = JsonValue::Kind::Integer;
    v.integer = i;
    return v;
}
JsonValue Number(double d) {
    JsonValue v;
    v.kind = JsonValue::Kind::Float;
    // JSON has no infinity or NaN, so those become 0. 1.2f widens to about 1.20000005, scales to
    // 12000.0005, rounds to 12000 and comes back as 1.2.
    v.number = std::isfinite(d) ? std::round(d * 10000.0) / 10000.0 : 0.0;
    // A small negative such as -0.00001 rounds to minus zero, which compares equal to 0 and is
    // replaced.
    if (v.number == 0) v.number = 0;  // no "-0.0"
    return v;
}
JsonValue String(std::string s) {
    JsonValue v;
    v.kind = JsonValue::Kind::String;
    v.text = std::move(s);
    return v;
}
JsonValue Array(std::vector<JsonValue> items) {
    JsonValue v;
    v.kind = JsonValue::Kind::Array;
    v.items = std::move(items);
    return v;
}
JsonValue Object(std::vector<std::pair<std::string, JsonValue>> members) {
    JsonValue v;
    v.kind = JsonValue::Kind::Object;
    v.members = std::move(members);
    return v;
}
}  // namespace Json
