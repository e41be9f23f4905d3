#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Tween.h"
#include "platform/io/Expected.h"
#include "platform/io/Json.h"
#include "platform/ui/Text.h"

// The screens' objects as data: a layout file (JSON, under assets/layouts/) describes a tree of
// user-interface objects with their rectangles, pictures, texts, controls and the names of the
// operations and components the game binds to them. Reading it is a plain function from text to
// this record; building objects from the record is the game's business (ui/LayoutBuilder).

struct LayoutRect {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100, 100};
    // Fills the parent (anchors 0..1, no offsets); the other values then do not apply.
    bool stretch = false;
};

struct LayoutImage {
    enum class Type { Simple, Sliced, Filled };
    // Below the assets folder; empty: a plain rectangle of the colour.
    std::string sprite;
    Color color = Color::white();
    Type type = Type::Simple;
    float fillAmount = 1;
    bool fillFromRight = false;
    bool preserveAspect = false;
    // Fills the rectangle keeping the sprite's shape, cutting off what overhangs.
    bool cover = false;
    // The point of the sprite (fractions from its left and top) that a cover keeps in the middle
    // as far as the crop allows: a picture whose subject sits low keeps it on a wide screen.
    Vector2 coverFocus{0.5f, 0.5f};
    // Catches touches, so nothing below gets them.
    bool raycast = false;
    // Without a sprite: rounded corners of this radius in canvas units.
    int cornerRadius = 0;
    // Sliced: the sprite's unstretched edges in pixels, left, bottom, right, top.
    std::optional<std::array<int, 4>> border;
};

struct LayoutText {
    std::string text;
    int size = 40;
    bool bold = true;
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = false;
    bool bestFit = false;
    int minSize = 10;
    float lineSpacing = 1;
};

struct LayoutButton {
    enum class Kind { Normal, Animated, GameNormal, GameAnimated, Plain };
    Kind kind = Kind::Normal;
    // The operation a click runs, by name; empty: bound by the component that owns the button.
    std::string action;
    std::optional<int> argument;
    // The support click sound instead of the normal one.
    bool supportSound = false;
    bool interactable = true;
};

struct LayoutToggle {
    bool isOn = false;
    // The child shown while the toggle is on.
    std::string graphic;
};

struct LayoutScroll {
    bool horizontal = true;
    bool vertical = false;
    bool inertia = true;
    // The child whose children scroll.
    std::string content;
};

struct LayoutCanvas {
    std::string sortingLayer = "UI";
    int order = 0;
    // Width (0) or height (1) of the 1080 x 1920 design kept; none: whichever keeps it all on screen.
    std::optional<float> match;
};

struct LayoutCamera {
    float size = 11;
    Color background = Color::black();
};

// One step of a named animation: scale and opacity (of the object's canvas group) from one value to
// another.
struct LayoutAnimation {
    float duration = 0.25f;
    float delay = 0;
    Ease ease = Ease::OutCubic;
    std::optional<std::pair<float, float>> scale;
    std::optional<std::pair<float, float>> alpha;
    // A banner that shows for a moment: after fadeOutAfter seconds (from the clip's start) the
    // opacity returns to its first value over fadeOutDuration.
    std::optional<float> fadeOutAfter;
    float fadeOutDuration = 0.25f;
};

struct LayoutNode {
    std::string name;
    // Where it was read: "Canvas/TopBar/Gold", for messages.
    std::string path;
    LayoutRect rect;
    bool hasRect = false;
    bool active = true;
    // Whether the file said so (an include or template use keeps the made object's own otherwise).
    bool activeGiven = false;
    float scale = 1;
    std::optional<LayoutImage> image;
    std::optional<LayoutText> text;
    std::optional<LayoutButton> button;
    std::optional<LayoutToggle> toggle;
    bool toggleGroup = false;
    std::optional<LayoutScroll> scroll;
    bool mask = false;
    std::optional<float> groupAlpha;
    std::optional<LayoutCanvas> canvas;
    std::optional<LayoutCamera> camera;
    // A component of the game, by name, with its settings.
    std::string component;
    std::vector<std::pair<std::string, JsonValue>> settings;
    std::map<std::string, LayoutAnimation> animations;
    // Shrinks on screens narrower than 9:16.
    bool scaler = false;
    // Moves down clear of a notch or status bar on tall screens.
    bool safeTop = false;
    // The root object of another layout file, built here.
    std::string include;
    // A template of this file, built here.
    std::string use;
    std::vector<LayoutNode> children;

    // The setting with that key, or none.
    const JsonValue* Setting(std::string_view key) const;
};

struct LayoutFile {
    std::string fileName;
    std::vector<LayoutNode> objects;
    // Built on demand (level buttons, for example), by name.
    std::map<std::string, LayoutNode> templates;
};

// Reads a layout file's text; the error names the file and the object at fault.
Expected<LayoutFile> ParseLayout(std::string_view text, std::string_view fileName);
// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseColor(std::string_view text);
