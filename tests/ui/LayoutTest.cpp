// Layout files: what a wrong one says (the file and the object at fault), what a right one builds,
// pictures that are not there yet, and the fits to the screen's shape.
#include <gtest/gtest.h>

#include <memory>

#include "board_view/CameraManager.h"
#include "board_view/ResolutionBasedScaler.h"
#include "framework/SafeAreaTop.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/device/Screen.h"
#include "platform/engine/World.h"
#include "platform/io/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"
#include "ui/AlertPopUp.h"
#include "ui/LayoutBuilder.h"
#include "ui/NormalButton.h"
#include "ui/UIComponents.h"

namespace {

// Follows layout files from text to screen: ParseLayout turns JSON into nodes or one error
// message, LayoutBuilder makes objects from the nodes and collects its errors, and the canvas,
// scaler and safe-top bar then fit them to a screen size. Parser tests pass text straight in,
// while the building tests write files into a mounted temporary folder and run a headless backend.
// Error texts are compared by the parts that must be there, above all the file and the path of the
// object.
std::string Objects(const std::string& body) {
    return R"({"objects": [)" + body + "]}";
}

// One broken layout: what names the case when a check fails, and text is the whole file.
struct BadLayout {
    const char* what;
    std::string text;
    // The message must hold each of these.
    std::vector<std::string> says;
};

}  // namespace

// Nothing is read from disk here: the file name passed to ParseLayout serves only to appear in the
// message.
TEST(LayoutData, AWrongFileIsRefusedNamingTheFileAndTheObject) {
    const std::vector<BadLayout> cases = {
        {"not JSON", "{\"objects\": [", {"layouts/Home.json: not JSON"}},
        {"no objects", "{}", {"layouts/Home.json", "\"objects\""}},
        {"an unknown key",
         Objects(R"({"name": "Canvas", "children": [{"name": "Gold", "colour": "#fff"}]})"),
         {"layouts/Home.json: object \"Canvas/Gold\"", "unknown key \"colour\""}},
        {"a key twice",
         Objects(R"({"name": "Gold", "active": true, "active": false})"),
         {"object \"Gold\"", "\"active\" appears twice"}},
        {"no name",
         Objects(R"({"name": "Canvas", "children": [{"rect": "stretch"}]})"),
         {"object under \"Canvas\"", "needs a \"name\""}},
        {"a size of one number",
         Objects(R"({"name": "Play", "rect": {"size": [3]}})"),
         {"object \"Play\" rect", "\"size\" needs two numbers"}},
        {"a bad colour",
         Objects(R"({"name": "Play", "image": {"color": "red"}})"),
         {"object \"Play\" image", "colour like \"#RRGGBB\"", "\"red\""}},
        {"a bad alignment",
         Objects(R"({"name": "Label", "text": {"align": "Middle"}})"),
         {"object \"Label\" text", "\"align\" is one of", "MiddleCenter"}},
        {"two children of one name",
         Objects(R"({"name": "Tabs", "children": [{"name": "Tab0"}, {"name": "Tab0"}]})"),
         {"object \"Tabs\"", "two children are named \"Tab0\""}},
        {"a missing template",
         Objects(R"({"name": "Level", "use": "LevelButton"})"),
         {"object \"Level\"", "no template named \"LevelButton\""}},
        {"a template using itself",
         R"({"objects": [{"name": "A", "use": "T"}], "templates": {"T": {"name": "T", "children": [{"name": "X", "use": "T"}]}}})",
         {"uses itself"}},
        {"a scroll view without its content",
         Objects(R"({"name": "Pages", "scroll": {"content": "Content"}})"),
         {"object \"Pages\"", "\"Content\" is not a child"}},
        {"a fill above one",
         Objects(R"({"name": "Bar", "image": {"type": "filled", "fill": 2}})"),
         {"object \"Bar\" image", "\"fill\" needs a number from 0 to 1"}},
        {"a cover focus outside the picture",
         Objects(R"({"name": "Back", "image": {"cover": true, "coverFocus": [0.5, 2]}})"),
         {"object \"Back\" image", "\"coverFocus\" needs two numbers from 0 to 1"}},
        {"picture and text on one object",
         Objects(R"({"name": "Play", "image": {}, "text": {}})"),
         {"not both"}},
    };
    for (const BadLayout& c : cases) {
        auto parsed = ParseLayout(c.text, "layouts/Home.json");
        // Stops at the first case that parses, since there would be no error message to look into.
        ASSERT_FALSE(parsed) << c.what;
        // Each part is searched on its own, so the wording between file, object and complaint may
        // change without breaking the test.
        for (const std::string& part : c.says)
            EXPECT_NE(parsed.ErrorMessage().find(part), std::string::npos)
                << c.what << ": \"" << parsed.ErrorMessage() << "\" lacks \"" << part << "\"";
    }
}

TEST(LayoutData, ARightFileReadsEveryValue) {
    auto parsed = ParseLayout(Objects(R"({"name": "Canvas", "canvas": {"order": 2}, "children": [
        {"name": "Bar", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -24], "size": [640, 60]},
         "image": {"sprite": "sprites/ui/ProgressFill.png", "type": "filled", "fill": 0.25, "color": "#FF800080",
                   "coverFocus": [0.5, 0.75]},
         "safeTop": true},
        {"name": "Play", "button": {"kind": "animated", "action": "StartPlayGame", "sound": "support"},
         "active": false, "animations": {"Pressed": {"duration": 0.2, "scale": [0.9, 1]}}}]})"),
                              "layouts/Home.json");
    ASSERT_TRUE(parsed) << parsed.ErrorMessage();
    const LayoutNode& canvas = parsed->objects.at(0);
    ASSERT_TRUE(canvas.canvas);
    EXPECT_EQ(canvas.canvas->order, 2);
    // The file gives only the order, so match has to stay unset instead of taking a value.
    EXPECT_FALSE(canvas.canvas->match);
    const LayoutNode& bar = canvas.children.at(0);
    // Paths join the names from the root with slashes; error messages and the builder's lookups
    // use the same form.
    EXPECT_EQ(bar.path, "Canvas/Bar");
    // The file writes one anchor point, and it has to reach anchorMax as well.
    EXPECT_EQ(bar.rect.anchorMax, (Vector2{0.5f, 1}));
    EXPECT_EQ(bar.rect.position, (Vector2{0, -24}));
    EXPECT_EQ(bar.image->type, LayoutImage::Type::Filled);
    EXPECT_FLOAT_EQ(bar.image->fillAmount, 0.25f);
    // Eight digits are red, green, blue and alpha in that order: FF, 80, 00, 80 is 255, 128, 0,
    // 128.
    EXPECT_EQ(bar.image->color, Color::FromBytes(255, 128, 0, 128));
    EXPECT_EQ(bar.image->coverFocus, (Vector2{0.5f, 0.75f}));
    EXPECT_TRUE(bar.safeTop);
    const LayoutNode& play = canvas.children.at(1);
    EXPECT_EQ(play.button->kind, LayoutButton::Kind::Animated);
    EXPECT_EQ(play.button->action, "StartPlayGame");
    EXPECT_TRUE(play.button->supportSound);
    EXPECT_FALSE(play.active);
    // Tells a false written in the file from a value left out, which active alone cannot do.
    EXPECT_TRUE(play.activeGiven);
    EXPECT_FLOAT_EQ(play.animations.at("Pressed").scale->first, 0.9f);
}

namespace {

// Gives each building test an empty world, its own layout folder and a 1080 by 1920 screen, the
// size at which one canvas unit is one pixel.
class LayoutBuildTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Reset();
        Resources::ClearMounts();
        // Tests may use the same layout names, so a layout cached by an earlier one must not be
        // served here.
        LayoutBuilder::ClearCache();
        // The component names used in layouts have to be known before the first Build, or that
        // would fail with an unknown component.
        UIComponents::Register();
        backend = std::make_unique<HeadlessBackend>(1080, 1920);
        // Makes the folder answer for layouts/test, so Write("Bad", ...) is built as "test/Bad"
        // and shows in errors as layouts/test/Bad.json.
        Resources::Mount("layouts/test", folder.Path());
    }
    void TearDown() override {
        World::Reset();
        Resources::ClearMounts();
        LayoutBuilder::ClearCache();
    }
    void Write(const std::string& name, const std::string& text) {
        WriteFile(folder / (name + ".json"), text);
    }
    TempFolder folder;
    std::unique_ptr<HeadlessBackend> backend;
};

}  // namespace

TEST_F(LayoutBuildTest, ProblemsFoundWhileBuildingNameTheFileAndTheObject) {
    struct Case {
        const char* what;
        std::string text;
        std::string says;
    };
    // These texts parse; what is wrong shows only while building. The last two include the very
    // file being built, and have to end with the message about depth instead of recursing for
    // ever.
    const std::vector<Case> cases = {
        {"an unknown operation", Objects(R"({"name": "Play", "button": {"action": "Fly"}})"),
         "layouts/test/Bad.json: object \"Play\": no operation named \"Fly\""},
        {"an unknown component", Objects(R"({"name": "Map", "component": "MapPopUpp"})"),
         "layouts/test/Bad.json: object \"Map\": no component named \"MapPopUpp\""},
        {"a part a component needs", Objects(R"({"name": "AlertPopUp", "component": "AlertPopUp",
             "children": [{"name": "Panel", "children": [{"name": "Title", "text": {}}]}]})"),
         "layouts/test/Bad.json: object \"AlertPopUp/Panel/Description\" is missing (the AlertPopUp "
         "component"},
        {"a part of the wrong kind", Objects(R"({"name": "AlertPopUp", "component": "AlertPopUp",
             "children": [{"name": "Panel", "children": [{"name": "Title", "image": {}},
             {"name": "Description", "text": {}}, {"name": "Close", "button": {}}]}]})"),
         "object \"AlertPopUp/Panel/Title\" has no Text"},
        {"an include that is not there", Objects(R"({"name": "Alert", "include": "popups/Nothing"})"),
         "object \"Alert\": layouts/popups/Nothing.json: cannot be read"},
        {"an include of itself", Objects(R"({"name": "Again", "include": "test/Bad"})"),
         "includes go deeper"},
        {"a child including its own file",
         Objects(R"({"name": "Root", "children": [{"name": "Again", "include": "test/Bad"}]})"),
         "includes go deeper"},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same Bad.json; without this the builder could get the text of
        // the case before.
        LayoutBuilder::ClearCache();
        Write("Bad", c.text);
        LayoutBuilder builder;
        builder.Build("test/Bad");
        ASSERT_FALSE(builder.ok()) << c.what;
        // Only the first error is compared, as one fault may lead to others.
        EXPECT_NE(builder.errors().front().find(c.says), std::string::npos)
            << c.what << ": " << builder.errors().front();
    }
    LayoutBuilder missing;
    // A file that cannot be read gives an empty result and an error, not a crash.
    EXPECT_TRUE(missing.Build("test/Absent").empty());
    EXPECT_NE(missing.errors().front().find("layouts/test/Absent.json: cannot be read"), std::string::npos);
    // What the game needs and the file lacks.
    Write("Small", Objects(R"({"name": "Canvas", "canvas": {}})"));
    LayoutBuilder small;
    small.Build("test/Small");
    // Each failed lookup returns null and adds one error in the order of the calls: first an
    // object that is not there, then one that is there but has no Text.
    EXPECT_EQ(small.Get<Text>("Canvas/Gold"), nullptr);
    EXPECT_EQ(small.Get<Text>("Canvas"), nullptr);
    // Checked before the indexing below, which needs both entries.
    ASSERT_EQ(small.errors().size(), 2u);
    EXPECT_EQ(small.errors()[0],
              "layouts/test/Small.json: object \"Canvas/Gold\" is missing, and the game needs it");
    EXPECT_EQ(small.errors()[1], "layouts/test/Small.json: object \"Canvas\" has no Text");
}

TEST_F(LayoutBuildTest, AMissingPictureShowsAsAPlainRectangleAndTheErrorScreenShowsTheMessage) {
    Write("Pictures", Objects(R"({"name": "Canvas", "canvas": {}, "children": [
        {"name": "Logo", "rect": {"size": [200, 100]}, "image": {"sprite": "sprites/none/Nothing.png"}}]})"));
    LayoutBuilder builder;
    builder.Build("test/Pictures");
    // A missing picture does not count as an error, so a layout can be built before its art
    // exists.
    ASSERT_TRUE(builder.ok());
    auto* logo = builder.Get<Image>("Canvas/Logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->sprite, nullptr);
    EXPECT_NE(logo->color, Color::white()) << "a tint tells a stand-in from finished art";
    backend->RunFrame();
    ASSERT_TRUE(backend->Render());
    // The middle of the 1080 by 1920 screen, which the logo covers; black would mean that nothing
    // was drawn there.
    EXPECT_NE(backend->ReadPixel(540, 960), Color::black());

    LayoutBuilder::ShowError("layouts/HomeScene.json: object \"Canvas/Play\": no operation named \"Fly\"");
    backend->RunFrame();
    // Searches every Text in the world, so the test does not depend on how the error screen is
    // arranged.
    bool shown = false;
    for (Text* t : World::Current().FindObjectsOfType<Text>())
        shown = shown || t->text.find("object \"Canvas/Play\"") != std::string::npos;
    EXPECT_TRUE(shown);
}

TEST_F(LayoutBuildTest, TemplatesAndIncludesBuildCopiesWithTheirOwnNames) {
    Write(
        "Part",
        Objects(
            R"({"name": "Part", "active": false, "children": [{"name": "Label", "text": {"text": "x"}}]})"));
    // Two ways to reuse a layout: Here includes a whole file and Row uses a template of this one.
    // Both give a name of their own and override one value, active for Here and the size for Row.
    Write("Whole", R"({"objects": [{"name": "Canvas", "canvas": {}, "children": [
        {"name": "Here", "include": "test/Part", "active": true},
        {"name": "Row", "use": "Cell", "rect": {"size": [10, 10]}}]}],
        "templates": {"Cell": {"name": "Cell", "rect": {"size": [50, 50]}, "children": [{"name": "Star", "image": {}}]}}})");
    LayoutBuilder builder;
    builder.Build("test/Whole");
    ASSERT_TRUE(builder.ok()) << builder.errors().front();
    // Found under the name given by the including object; the file's own name, Part, is not in the
    // path.
    GameObject* here = builder.Find("Canvas/Here");
    ASSERT_NE(here, nullptr);
    // Part.json says false and the include says true: the including side wins.
    EXPECT_TRUE(here->activeSelf()) << "the include says so";
    EXPECT_EQ(builder.Get<Text>("Canvas/Here/Label")->text, "x");
    // The template's size is 50 by 50, but the object that uses it asks for 10 by 10. Star below
    // still comes from the template.
    EXPECT_EQ(builder.Find("Canvas/Row")->GetComponent<RectTransform>()->sizeDelta, (Vector2{10, 10}));
    EXPECT_NE(builder.Get<Image>("Canvas/Row/Star"), nullptr);
}

TEST(ScreenFit, TheScalerShrinksContentJustEnoughToKeepItInsideTheRoom) {
    // One fit without a canvas: the content shrinks around the pivot, and scale is the factor
    // expected.
    struct Case {
        const char* what;
        Rect content;
        Vector2 pivot;
        float scale;
    };
    const Rect room = Rect::MinMax(0, 0, 1000, 2000);
    // The side that sticks out furthest for its room decides. At the top, 1200 above the pivot
    // have 1000 of room, so 1000/1200; on the left 1000 have 500, so 0.5; on the right 400 have
    // 300, so 0.75. Content that fits stays at 1 even with room to spare.
    const std::vector<Case> cases = {
        {"fits", Rect::MinMax(100, 100, 900, 1900), {500, 1000}, 1},
        {"never grows", Rect::MinMax(400, 900, 600, 1100), {500, 1000}, 1},
        // A ribbon above the panel: the top decides, about a pivot below the middle.
        {"too tall at the top", Rect::MinMax(100, 200, 900, 2200), {500, 1000}, 1000.0f / 1200},
        {"too wide on the left", Rect::MinMax(-500, 500, 900, 1500), {500, 1000}, 0.5f},
        {"too wide on the right", Rect::MinMax(200, 500, 1100, 1500), {700, 1000}, 0.75f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ResolutionBasedScaler::FitScale(c.content, c.pivot, room), c.scale, 1e-5f) << c.what;
    // The top bar moves clear of a notch from 19.5:9 on.
    EXPECT_GT(SafeAreaTop::InsetFor(1080.0f / 2340), 0);
    // The same shape as 1080 by 2340 but reached by another division, so the limit has to include
    // 19.5:9 itself and bear rounding.
    EXPECT_GT(SafeAreaTop::InsetFor(9.0f / 19.5f), 0);
    EXPECT_EQ(SafeAreaTop::InsetFor(1080.0f / 1920), 0);
}

TEST_F(LayoutBuildTest, AResizedScreenReFitsTheCanvasAndTheScaler) {
    Write("Fit", Objects(R"({"name": "Canvas", "canvas": {}, "children": [
        {"name": "Bar", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "size": [1040, 200]}, "safeTop": true},
        {"name": "Panel", "rect": {"size": [900, 1800]}, "scaler": true, "children": [
            {"name": "Ribbon", "rect": {"anchor": [0.5, 1], "pos": [0, 20], "size": [800, 170]}, "image": {}}]}]})"));
    LayoutBuilder builder;
    builder.Build("test/Fit");
    ASSERT_TRUE(builder.ok());
    auto* canvas = builder.Get<Canvas>("Canvas");
    backend->RunFrame();
    // Called by hand for the first fit; after each Resize below, a single frame has to bring the
    // new one.
    builder.Find("Canvas/Panel")->GetComponent<ResolutionBasedScaler>()->Scale();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    // A wide window: the height of the design fits, and the bar stays inside the screen.
    backend->Resize(900, 700);
    backend->RunFrame();
    // The smaller of the two ratios wins: 700/1920 is about 0.36, while 900/1080 is about 0.83.
    EXPECT_NEAR(canvas->scaleFactor(), 700.0f / 1920, 1e-4f);
    const Rect bar = builder.Get<RectTransform>("Canvas/Bar")->ScreenRect();
    EXPECT_GE(bar.x, 0);
    // Half a pixel of tolerance for rounding; at this scale the bar is about 379 pixels wide, well
    // inside 900.
    EXPECT_LE(bar.xMax(), 900.5f);
    EXPECT_NEAR(bar.y, 0, 0.5f);
    // Its ribbon reaches 1005 canvas units above the middle, so the panel shrinks to keep it on the 1920
    // of the design.
    const float designFit = (960 - ResolutionBasedScaler::margin) / 1005;
    // The 1005 are half the panel, 900, plus the ribbon's offset of 20 and half its height, 85.
    // The canvas reaches 960 above its middle, less the scaler's margin.
    EXPECT_NEAR(builder.Find("Canvas/Panel")->transform().localScale.x, designFit, 1e-4f);
    const Rect ribbon = builder.Get<RectTransform>("Canvas/Panel/Ribbon")->ScreenRect();
    EXPECT_GT(ribbon.y, 0);
    // A tall phone: the bar moves clear of the notch, at once, and the panel has room to be whole.
    backend->Resize(1080, 2340);
    backend->RunFrame();
    // The width decides now: 1080/1920 by design gives 1 across, while 2340/1920 would give about
    // 1.22.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    EXPECT_NEAR(builder.Get<RectTransform>("Canvas/Bar")->ScreenRect().y, SafeAreaTop::topInset, 0.5f);
    // The canvas is 2340 units tall here, 1170 above the middle, so the 1005 of panel and ribbon
    // fit. The scale has to come back to 1 after the smaller one of the wide window.
    EXPECT_FLOAT_EQ(builder.Find("Canvas/Panel")->transform().localScale.x, 1);
    // A desktop window a hair taller than 9:16: still whole, not grown.
    backend->Resize(518, 921);
    backend->RunFrame();
    // 518/1080 is just under 921/1920, so the canvas is a fraction of a unit taller than the
    // design; that little extra must not push the panel above 1 or its ribbon off the top.
    EXPECT_LE(builder.Find("Canvas/Panel")->transform().localScale.x, 1);
    EXPECT_GE(builder.Get<RectTransform>("Canvas/Panel/Ribbon")->ScreenRect().y, 0);
}

TEST_F(LayoutBuildTest, TheTopBarKeepsClearOfTheInsetThePlatformReports) {
    Write("Notch", Objects(R"({"name": "Canvas", "canvas": {}, "children": [
        {"name": "Bar", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "size": [1040, 200]}, "safeTop": true}]})"));
    LayoutBuilder builder;
    builder.Build("test/Notch");
    ASSERT_TRUE(builder.ok());
    // What the platform reports against where the top of the bar has to lie, both in screen
    // pixels. A report of -1 stands for none, and the bar then falls back on SafeAreaTop's own
    // inset.
    struct Case {
        int width, height;
        float reported, barTop;
    };
    // A reported inset is kept exactly, in pixels, whatever the canvas scale and the screen's shape;
    // a reported 0 (a browser window on a desktop) moves nothing even on a tall window.
    for (const Case& c :
         {Case{1080, 2340, 150, 150}, Case{390, 844, 47, 47}, Case{390, 844, 0, 0}, Case{1080, 1920, 40, 40},
          Case{844, 390, 0, 0}, Case{1080, 2340, -1, SafeAreaTop::topInset}}) {
        // Set before the resize, so the fit made in the next frame already sees it.
        Screen::safeInsetTop = c.reported;
        backend->Resize(c.width, c.height);
        backend->RunFrame();
        // Measured on the screen, after scaling: at 390 by 844 a canvas unit is about 0.36 pixels,
        // and the 47 reported must still come out as 47. In the last case the scale is 1, so the
        // inset in units equals the pixels.
        EXPECT_NEAR(builder.Get<RectTransform>("Canvas/Bar")->ScreenRect().y, c.barTop, 0.5f)
            << c.width << "x" << c.height << " reporting " << c.reported;
    }
    // The value is static and outlives the test, so it goes back to "nothing reported" whichever
    // case stands last in the list.
    Screen::safeInsetTop = -1;
}
