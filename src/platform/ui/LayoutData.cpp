/*
 * Parses the JSON text of a layout into a LayoutFile, or into one error message that names the
 * file and the object at fault. ParseLayout parses the JSON, reads the objects and then the
 * templates through ReadNode, and last checks the references between templates. ReadNode calls
 * itself for children and hands each nested part to a small Read function; these pull typed values
 * through a Reader, which rejects unknown keys and wrong types. A problem is thrown as Failure
 * from any depth and becomes the returned error in ParseLayout, so the first one found ends the
 * parse.
 */
#include "platform/ui/LayoutData.h"

#include <cmath>
#include <functional>
#include <set>

namespace {

// A deeper tree is refused: nobody lays out a screen 64 levels deep, and a build must not overflow.
constexpr int MaxDepth = 64;

// Thrown inside this namespace and caught in ParseLayout, which returns the message as an error,
// so callers there never see the exception.
struct Failure {
    std::string message;
};

// Reads one JSON object, insisting on known and unique keys, and names the object in every error.
class Reader {
  public:
    // Keeps a reference to the object and not a copy, so the JSON tree has to outlive the reader.
    // ParseLayout holds that tree until it returns.
    Reader(const JsonValue& object, std::string where) : _object(object), _where(std::move(where)) {}

    // Never returns, which lets the typed getters use a value right after their check and lets
    // Choice end without a return statement.
    [[noreturn]] void Fail(const std::string& message) const { throw Failure{_where + ": " + message}; }

    // Every key must be one of these, and appear once.
    void Keys(std::initializer_list<std::string_view> allowed) const {
        // The members still hold repeated keys at this point, while Get hands back a single value;
        // without this check a second entry would go unnoticed.
        std::set<std::string> seen;
        for (const auto& [key, value] : _object.members) {
            bool known = false;
            for (std::string_view a : allowed) known = known || a == key;
            if (!known) Fail("unknown key \"" + key + "\"");
            if (!seen.insert(key).second) Fail("key \"" + key + "\" appears twice");
        }
    }
    const JsonValue* Get(std::string_view key) const { return _object.Find(key); }

    // This and the getters after it share one contract: an absent key gives an empty optional, so
    // the caller picks the default, while a present key of the wrong kind fails. A typing mistake
    // therefore never turns silently into a default.
    std::optional<std::string> String(std::string_view key) const {
        const JsonValue* v = Get(key);
        if (!v) return std::nullopt;
        if (v->kind != JsonValue::Kind::String) Fail(Quote(key) + " needs a text, got " + v->Describe());
        return v->text;
    }
    std::optional<bool> Bool(std::string_view key) const {
        const JsonValue* v = Get(key);
        if (!v) return std::nullopt;
        if (v->kind != JsonValue::Kind::Bool) Fail(Quote(key) + " needs true or false, got " + v->Describe());
        return v->boolean;
    }
    // The default limits apply wherever the caller names none, so sizes and positions stay within
    // a million either way.
    std::optional<float> Number(std::string_view key, float min = -1e6f, float max = 1e6f) const {
        const JsonValue* v = Get(key);
        if (!v) return std::nullopt;
        return NumberOf(*v, key, min, max);
    }
    std::optional<int> Int(std::string_view key, int min, int max) const {
        const JsonValue* v = Get(key);
        if (!v) return std::nullopt;
        // The range is checked on the parsed integer before the cast, so the conversion to int
        // cannot lose anything. Only the Integer kind passes; a Float kind is refused.
        if (v->kind != JsonValue::Kind::Integer || v->integer < min || v->integer > max)
            Fail(Quote(key) + " needs a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max) + ", got " + v->Describe());
        return static_cast<int>(v->integer);
    }
    // Needs exactly two items, and each goes through NumberOf with the default limits; narrower
    // ranges, such as 0 to 1, are left to the caller.
    std::optional<Vector2> Pair(std::string_view key) const {
        const JsonValue* v = Get(key);
        if (!v) return std::nullopt;
        if (!v->IsArray() || v->items.size() != 2)
            Fail(Quote(key) + " needs two numbers, got " + v->Describe());
        return Vector2{NumberOf(v->items[0], key, -1e6f, 1e6f), NumberOf(v->items[1], key, -1e6f, 1e6f)};
    }
    std::optional<Color> ColorOf(std::string_view key) const {
        auto text = String(key);
        if (!text) return std::nullopt;
        auto color = ParseColor(*text);
        if (!color)
            Fail(Quote(key) + " needs a colour like \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + *text + "\"");
        return color;
    }
    // Null means the key is absent. An empty object is still returned, so "button": {} makes a
    // button with all its defaults.
    const JsonValue* ObjectAt(std::string_view key) const {
        const JsonValue* v = Get(key);
        if (v && !v->IsObject()) Fail(Quote(key) + " needs an object, got " + v->Describe());
        return v;
    }
    template <class E>
    std::optional<E> Choice(std::string_view key,
                            std::initializer_list<std::pair<std::string_view, E>> choices) const {
        auto text = String(key);
        if (!text) return std::nullopt;
        std::string names;
        // The names gathered on the way serve only the error, which lists every choice once none
        // has matched.
        for (const auto& [name, value] : choices) {
            if (name == *text) return value;
            names += (names.empty() ? "" : ", ") + std::string(name);
        }
        Fail(Quote(key) + " is one of " + names + "; got \"" + *text + "\"");
    }
    const std::string& where() const { return _where; }

  private:
    static std::string Quote(std::string_view key) { return "\"" + std::string(key) + "\""; }
    float NumberOf(const JsonValue& v, std::string_view key, float min, float max) const {
        // Whole numbers are welcome where a fraction is allowed. Finiteness is tested on its own
        // because NaN compares false with both limits and would slip past them.
        if ((v.kind != JsonValue::Kind::Integer && v.kind != JsonValue::Kind::Float) ||
            !std::isfinite(v.number) || v.number < min || v.number > max)
            Fail(Quote(key) + " needs a number from " + Trim(min) + " to " + Trim(max) + ", got " +
                 v.Describe());
        return static_cast<float>(v.number);
    }
    static std::string Trim(float f) {
        // std::to_string writes six decimals, so 0.5 arrives as "0.500000" and leaves as "0.5".
        // For 1000000 the stripping stops at the point, which goes next, so the zeros before it
        // stay.
        std::string s = std::to_string(f);
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    const JsonValue& _object;
    std::string _where;
};

// Fields not given keep the defaults of LayoutRect. The text "stretch" sets just the stretch flag
// and leaves the rest alone.
LayoutRect ReadRect(const Reader& node, const JsonValue& value) {
    LayoutRect rect;
    if (value.kind == JsonValue::Kind::String && value.text == "stretch") {
        rect.stretch = true;
        return rect;
    }
    if (!value.IsObject()) node.Fail("\"rect\" needs an object or \"stretch\", got " + value.Describe());
    Reader r(value, node.where() + " rect");
    r.Keys({"anchor", "anchorMin", "anchorMax", "pivot", "pos", "size"});
    // The short form puts both anchors on one point. Mixing it with either long key is refused
    // below, since the result would depend on which was read last.
    if (auto a = r.Pair("anchor")) rect.anchorMin = rect.anchorMax = *a;
    if (r.Get("anchor") && (r.Get("anchorMin") || r.Get("anchorMax")))
        r.Fail("give \"anchor\" or \"anchorMin\" and \"anchorMax\", not both");
    if (auto a = r.Pair("anchorMin")) rect.anchorMin = *a;
    if (auto a = r.Pair("anchorMax")) rect.anchorMax = *a;
    if (auto p = r.Pair("pivot")) rect.pivot = *p;
    if (auto p = r.Pair("pos")) rect.position = *p;
    if (auto s = r.Pair("size")) rect.size = *s;
    return rect;
}

// Missing keys get their defaults here: white, simple, fully filled from the left, and not
// catching touches.
LayoutImage ReadImage(const Reader& node, const JsonValue& value) {
    Reader r(value, node.where() + " image");
    r.Keys({"sprite", "color", "type", "fill", "fillFrom", "preserveAspect", "cover", "coverFocus", "raycast",
            "radius", "border"});
    LayoutImage image;
    image.sprite = r.String("sprite").value_or("");
    image.color = r.ColorOf("color").value_or(Color::white());
    image.type = r.Choice<LayoutImage::Type>("type", {{"simple", LayoutImage::Type::Simple},
                                                      {"sliced", LayoutImage::Type::Sliced},
                                                      {"filled", LayoutImage::Type::Filled}})
                     .value_or(LayoutImage::Type::Simple);
    image.fillAmount = r.Number("fill", 0, 1).value_or(1);
    image.fillFromRight = r.Choice<bool>("fillFrom", {{"left", false}, {"right", true}}).value_or(false);
    image.preserveAspect = r.Bool("preserveAspect").value_or(false);
    image.cover = r.Bool("cover").value_or(false);
    if (auto focus = r.Pair("coverFocus")) {
        if (focus->x < 0 || focus->x > 1 || focus->y < 0 || focus->y > 1)
            r.Fail("\"coverFocus\" needs two numbers from 0 to 1");
        image.coverFocus = *focus;
    }
    // Off unless asked for, so a picture laid over a control does not take its touches by
    // accident.
    image.raycast = r.Bool("raycast").value_or(false);
    image.cornerRadius = r.Int("radius", 0, 1000).value_or(0);
    // The border stays unset when the key is absent, which differs from a given border of four
    // zeros. The items are copied in the order written.
    if (const JsonValue* b = r.Get("border")) {
        if (!b->IsArray() || b->items.size() != 4)
            r.Fail("\"border\" needs four whole numbers, got " + b->Describe());
        std::array<int, 4> border{};
        for (std::size_t i = 0; i < 4; ++i) {
            const JsonValue& item = b->items[i];
            if (item.kind != JsonValue::Kind::Integer || item.integer < 0 || item.integer > 4096)
                r.Fail("\"border\" needs four whole numbers from 0 to 4096, got " + b->Describe());
            border[i] = static_cast<int>(item.integer);
        }
        image.border = border;
    }
    return image;
}

// An empty object gives an empty, bold, white text of size 40, centred both ways, with neither
// wrapping nor best fit.
LayoutText ReadText(const Reader& node, const JsonValue& value) {
    Reader r(value, node.where() + " text");
    r.Keys({"text", "size", "bold", "color", "align", "wrap", "bestFit", "minSize", "lineSpacing"});
    LayoutText text;
    text.text = r.String("text").value_or("");
    text.size = r.Int("size", 1, 1000).value_or(40);
    text.bold = r.Bool("bold").value_or(true);
    text.color = r.ColorOf("color").value_or(Color::white());
    text.alignment = r.Choice<TextAnchor>("align", {{"UpperLeft", TextAnchor::UpperLeft},
                                                    {"UpperCenter", TextAnchor::UpperCenter},
                                                    {"UpperRight", TextAnchor::UpperRight},
                                                    {"MiddleLeft", TextAnchor::MiddleLeft},
                                                    {"MiddleCenter", TextAnchor::MiddleCenter},
                                                    {"MiddleRight", TextAnchor::MiddleRight},
                                                    {"LowerLeft", TextAnchor::LowerLeft},
                                                    {"LowerCenter", TextAnchor::LowerCenter},
                                                    {"LowerRight", TextAnchor::LowerRight}})
                         .value_or(TextAnchor::MiddleCenter);
    text.wrap = r.Bool("wrap").value_or(false);
    text.bestFit = r.Bool("bestFit").value_or(false);
    text.minSize = r.Int("minSize", 1, 1000).value_or(10);
    text.lineSpacing = r.Number("lineSpacing", 0.1f, 10).value_or(1);
    return text;
}

LayoutButton ReadButton(const Reader& node, const JsonValue& value) {
    Reader r(value, node.where() + " button");
    r.Keys({"kind", "action", "arg", "sound", "interactable"});
    LayoutButton button;
    using K = LayoutButton::Kind;
    button.kind = r.Choice<K>("kind", {{"normal", K::Normal},
                                       {"animated", K::Animated},
                                       {"gameNormal", K::GameNormal},
                                       {"gameAnimated", K::GameAnimated},
                                       {"plain", K::Plain}})
                      .value_or(K::Normal);
    button.action = r.String("action").value_or("");
    // Stays optional, so a button without an argument can be told from one that passes 0. The
    // check further down ties an argument to an action.
    button.argument = r.Int("arg", -1000000, 1000000);
    button.supportSound = r.Choice<bool>("sound", {{"normal", false}, {"support", true}}).value_or(false);
    button.interactable = r.Bool("interactable").value_or(true);
    if (button.argument && button.action.empty()) r.Fail("\"arg\" needs an \"action\" to pass it to");
    return button;
}

// The trigger is the key the animation stands under; it goes into the reader's name so that each
// error says which clip is meant.
LayoutAnimation ReadAnimation(const Reader& node, const std::string& trigger, const JsonValue& value) {
    if (!value.IsObject())
        node.Fail("animation \"" + trigger + "\" needs an object, got " + value.Describe());
    Reader r(value, node.where() + " animation \"" + trigger + "\"");
    r.Keys({"duration", "delay", "ease", "scale", "alpha", "fadeOutAfter", "fadeOutDuration"});
    LayoutAnimation a;
    a.duration = r.Number("duration", 0, 60).value_or(0.25f);
    a.delay = r.Number("delay", 0, 60).value_or(0);
    a.ease = r.Choice<Ease>("ease", {{"linear", Ease::Linear},
                                     {"outCubic", Ease::OutCubic},
                                     {"inCubic", Ease::InCubic},
                                     {"inOutCubic", Ease::InOutCubic},
                                     {"outQuad", Ease::OutQuad},
                                     {"outBack", Ease::OutBack}})
                 .value_or(Ease::OutCubic);
    // The two numbers of "scale" and "alpha" are kept as a pair in the order written. Either may
    // be missing, but not both, as the clip would then change nothing.
    if (auto s = r.Pair("scale")) a.scale = std::pair{s->x, s->y};
    if (auto s = r.Pair("alpha")) {
        if (s->x < 0 || s->x > 1 || s->y < 0 || s->y > 1) r.Fail("\"alpha\" values run from 0 to 1");
        a.alpha = std::pair{s->x, s->y};
    }
    if (!a.scale && !a.alpha) r.Fail("an animation needs \"scale\" or \"alpha\"");
    // Left unset when absent, so no fade-out is told apart from one that starts after 0. It is
    // accepted only together with "alpha".
    a.fadeOutAfter = r.Number("fadeOutAfter", 0, 60);
    a.fadeOutDuration = r.Number("fadeOutDuration", 0, 60).value_or(0.25f);
    if (a.fadeOutAfter && !a.alpha) r.Fail("\"fadeOutAfter\" needs an \"alpha\" to return to");
    return a;
}

// Reads one object and, through itself, everything below it. The path is built from the names on
// the way down, such as "Menu/Buttons/Play", and serves both as node.path and as the object's name
// in errors.
LayoutNode ReadNode(const JsonValue& value, const std::string& fileName, const std::string& parentPath,
                    int depth) {
    // Used until the name is known, when only the parent can tell the reader where to look.
    const std::string at =
        fileName + ": object " + (parentPath.empty() ? "" : "under \"" + parentPath + "\" ");
    if (!value.IsObject()) throw Failure{at + "needs to be an object, got " + value.Describe()};
    const JsonValue* nameValue = value.Find("name");
    if (!nameValue || nameValue->kind != JsonValue::Kind::String || nameValue->text.empty())
        throw Failure{at + "needs a \"name\" (a text)"};
    LayoutNode node;
    node.name = nameValue->text;
    node.path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
    Reader r(value, fileName + ": object \"" + node.path + "\"");
    // The slash separates the parts of a path, so a name holding one would make two different
    // objects look alike.
    if (node.name.find('/') != std::string::npos) r.Fail("a name cannot hold \"/\"");
    // Checked before the children are read, so the recursion stops here. Roots have depth 0, which
    // means depth 64 still passes and 65 fails.
    if (depth > MaxDepth) r.Fail("objects nest deeper than " + std::to_string(MaxDepth) + " levels");
    r.Keys({"name",        "rect",   "active",  "scale",   "image",  "text",    "button",    "toggle",
            "toggleGroup", "scroll", "mask",    "alpha",   "canvas", "camera",  "component", "settings",
            "animations",  "scaler", "safeTop", "include", "use",    "children"});
    if (const JsonValue* rect = r.Get("rect")) {
        node.rect = ReadRect(r, *rect);
        node.hasRect = true;
    }
    // Records that the key was written at all, since an absent "active" and an explicit true both
    // give active = true below.
    node.activeGiven = r.Get("active") != nullptr;
    node.active = r.Bool("active").value_or(true);
    node.scale = r.Number("scale", 0, 100).value_or(1);
    if (const JsonValue* v = r.ObjectAt("image")) node.image = ReadImage(r, *v);
    if (const JsonValue* v = r.ObjectAt("text")) node.text = ReadText(r, *v);
    // Both parts are read first, so a mistake inside either is reported ahead of this conflict.
    if (node.image && node.text)
        r.Fail("an object shows a picture or a text, not both: put the text in a child");
    if (const JsonValue* v = r.ObjectAt("button")) node.button = ReadButton(r, *v);
    if (const JsonValue* v = r.ObjectAt("toggle")) {
        Reader t(*v, r.where() + " toggle");
        t.Keys({"isOn", "graphic"});
        node.toggle = LayoutToggle{t.Bool("isOn").value_or(false), t.String("graphic").value_or("")};
    }
    if (node.button && node.toggle) r.Fail("an object is a button or a toggle, not both");
    node.toggleGroup = r.Bool("toggleGroup").value_or(false);
    if (const JsonValue* v = r.ObjectAt("scroll")) {
        Reader s(*v, r.where() + " scroll");
        s.Keys({"horizontal", "vertical", "inertia", "content"});
        LayoutScroll scroll;
        scroll.horizontal = s.Bool("horizontal").value_or(true);
        scroll.vertical = s.Bool("vertical").value_or(false);
        scroll.inertia = s.Bool("inertia").value_or(true);
        auto content = s.String("content");
        // Required, unlike the other scroll keys; whether a child has that name can be tested only
        // after the children are read, near the end.
        if (!content || content->empty()) s.Fail("\"content\" needs the name of the child that scrolls");
        scroll.content = *content;
        node.scroll = scroll;
    }
    node.mask = r.Bool("mask").value_or(false);
    node.groupAlpha = r.Number("alpha", 0, 1);
    if (const JsonValue* v = r.ObjectAt("canvas")) {
        Reader c(*v, r.where() + " canvas");
        c.Keys({"sortingLayer", "order", "match"});
        LayoutCanvas canvas;
        canvas.sortingLayer = c.String("sortingLayer").value_or("UI");
        canvas.order = c.Int("order", -32768, 32767).value_or(0);
        // Kept optional so that an absent match is not taken for a match of 0.
        canvas.match = c.Number("match", 0, 1);
        node.canvas = canvas;
    }
    if (const JsonValue* v = r.ObjectAt("camera")) {
        Reader c(*v, r.where() + " camera");
        c.Keys({"size", "background"});
        node.camera = LayoutCamera{c.Number("size", 0.01f, 10000).value_or(11),
                                   c.ColorOf("background").value_or(Color::black())};
    }
    node.component = r.String("component").value_or("");
    if (const JsonValue* v = r.ObjectAt("settings")) {
        if (node.component.empty()) r.Fail("\"settings\" belong to a \"component\"");
        // Copied as raw JSON members, because the valid keys depend on the component;
        // LayoutNode::Setting looks them up later.
        node.settings = v->members;
    }
    if (const JsonValue* v = r.ObjectAt("animations"))
        for (const auto& [trigger, clip] : v->members) {
            // Trigger names are free, so Keys cannot check this object and repeats are caught
            // here, before the second clip would replace the first.
            if (node.animations.count(trigger)) r.Fail("animation \"" + trigger + "\" appears twice");
            node.animations[trigger] = ReadAnimation(r, trigger, clip);
        }
    node.scaler = r.Bool("scaler").value_or(false);
    node.safeTop = r.Bool("safeTop").value_or(false);
    node.include = r.String("include").value_or("");
    node.use = r.String("use").value_or("");
    if (!node.include.empty() && !node.use.empty())
        r.Fail("an object is made by \"include\" or \"use\", not both");
    if (const JsonValue* v = r.Get("children")) {
        if (!v->IsArray()) r.Fail("\"children\" needs a list of objects, got " + v->Describe());
        // Sibling names have to be unique, as paths and the scroll and toggle references find a
        // child by its name. The same name under another parent is fine.
        std::set<std::string> names;
        for (const JsonValue& child : v->items) {
            node.children.push_back(ReadNode(child, fileName, node.path, depth + 1));
            if (!names.insert(node.children.back().name).second)
                r.Fail("two children are named \"" + node.children.back().name + "\"");
        }
    }
    if (node.scroll) {
        bool found = false;
        // Only direct children written in this object count; a deeper one with that name does not
        // satisfy the check.
        for (const LayoutNode& c : node.children) found = found || c.name == node.scroll->content;
        if (!found) r.Fail("the scroll content \"" + node.scroll->content + "\" is not a child");
    }
    if (node.toggle && !node.toggle->graphic.empty()) {
        bool found = false;
        for (const LayoutNode& c : node.children) found = found || c.name == node.toggle->graphic;
        if (!found) r.Fail("the toggle graphic \"" + node.toggle->graphic + "\" is not a child");
    }
    return node;
}

}  // namespace

// Returns the first member with this key, or null. The pointer leads into the node's own settings,
// so it must not be kept beyond the node.
const JsonValue* LayoutNode::Setting(std::string_view key) const {
    for (const auto& [k, v] : settings)
        if (k == key) return &v;
    return nullptr;
}

// Accepts "#RRGGBB" and "#RRGGBBAA" with digits in either case; any other length or character
// gives an empty optional, and ColorOf then words the error.
std::optional<Color> ParseColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 255, so the six-digit form is opaque.
    int bytes[4] = {0, 0, 0, 255};
    // Steps through the digit pairs behind the "#": i is 0, 2 and 4, and also 6 in the long form,
    // where i / 2 picks the channel. "#FF8000" gives 255, 128, 0 and the preset 255.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        int v = 0;
        for (char ch : text.substr(i + 1, 2)) {
            int d;
            if (ch >= '0' && ch <= '9')
                d = ch - '0';
            else if (ch >= 'a' && ch <= 'f')
                d = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F')
                d = ch - 'A' + 10;
            else
                return std::nullopt;
            // Each digit shifts the earlier one up a hex place: "80" is 8, then 8 * 16 + 0 = 128.
            v = v * 16 + d;
        }
        bytes[i / 2] = v;
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// Bad JSON and a root that is no object are returned as errors directly; later problems arrive as
// Failure. A partly read layout is never returned.
Expected<LayoutFile> ParseLayout(std::string_view text, std::string_view fileName) {
    const std::string file(fileName);
    std::string error;
    auto json = ParseJson(text, &error);
    if (!json) return MakeError(file + ": not JSON: " + error);
    if (!json->IsObject())
        return MakeError(file + ": needs an object with \"objects\", got " + json->Describe());
    try {
        Reader top(*json, file);
        top.Keys({"objects", "templates"});
        LayoutFile layout;
        layout.fileName = file;
        const JsonValue* objects = top.Get("objects");
        if (!objects || !objects->IsArray() || objects->items.empty())
            top.Fail("needs \"objects\": a list of at least one object");
        // Names are unique among the top objects, just as ReadNode demands among siblings, because
        // they begin every path.
        std::set<std::string> names;
        for (const JsonValue& o : objects->items) {
            layout.objects.push_back(ReadNode(o, file, "", 0));
            if (!names.insert(layout.objects.back().name).second)
                top.Fail("two objects are named \"" + layout.objects.back().name + "\"");
        }
        if (const JsonValue* templates = top.ObjectAt("templates"))
            for (const auto& [name, node] : templates->members) {
                if (layout.templates.count(name)) top.Fail("template \"" + name + "\" appears twice");
                // A template is read like a top object, with no parent path, so its paths and
                // depth start afresh.
                LayoutNode t = ReadNode(node, file, "", 0);
                // The key and the name inside must agree, so a template goes by one name in "use"
                // and in error messages.
                if (t.name != name)
                    top.Fail("template \"" + name + "\" holds an object named \"" + t.name +
                             "\"; give both one name");
                layout.templates.emplace(name, std::move(t));
            }
        // A template may only be used where it exists, and may not use itself.
        std::function<void(const LayoutNode&, std::set<std::string>&)> check =
            [&](const LayoutNode& n, std::set<std::string>& using_) {
                if (!n.use.empty()) {
                    auto it = layout.templates.find(n.use);
                    if (it == layout.templates.end())
                        throw Failure{file + ": object \"" + n.path + "\": no template named \"" + n.use +
                                      "\""};
                    // using_ holds the templates on the current chain. If A uses B and B uses A,
                    // the walk enters A, B and A, then fails on the second B.
                    if (!using_.insert(n.use).second)
                        throw Failure{file + ": object \"" + n.path + "\": template \"" + n.use +
                                      "\" uses itself"};
                    check(it->second, using_);
                    // Taken off again on the way back, so two siblings may use the same template;
                    // only a template inside itself is an error.
                    using_.erase(n.use);
                }
                // The object's own children are followed too, whether or not it uses a template.
                for (const LayoutNode& c : n.children) check(c, using_);
            };
        std::set<std::string> using_;
        for (const LayoutNode& n : layout.objects) check(n, using_);
        // Templates are walked as well, so a bad reference is found even in one that no object
        // uses.
        for (const auto& [name, t] : layout.templates) check(t, using_);
        return layout;
    } catch (const Failure& f) {
        return MakeError(f.message);
    }
}
