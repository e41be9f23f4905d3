// The paged list: drags that snap back, turn one page or snap to the nearest, and the page buttons
// on the first, last and only page, with two pages and after a jump.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameApp.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/World.h"
#include "platform/io/Resources.h"
#include "platform/ui/RectTransform.h"
#include "progress/PlayerPrefsManager.h"
#include "support/TempFolder.h"
#include "ui/LayoutBuilder.h"
#include "ui/NormalButton.h"
#include "ui/ScrollSnaper.h"

namespace {

// A 600-unit window on pages of its own size, the page buttons beside it.
std::string Screen(int pages, bool withButtons) {
    std::string content;
    for (int i = 0; i < pages; ++i)
        content += std::string(i ? "," : "") + R"({"name": "Page)" + std::to_string(i) + R"("})";
    const std::string buttons = withButtons ? R"(,
      {"name": "OpenPreviousPage", "rect": {"pos": [-400, -600], "size": [150, 100]}, "image": {"raycast": true}, "button": {}},
      {"name": "OpenNextPage", "rect": {"pos": [400, -600], "size": [150, 100]}, "image": {"raycast": true}, "button": {}})"
                                            : "";
    return R"({"objects": [{"name": "Canvas", "canvas": {"match": 0}, "children": [
      {"name": "Pages", "rect": {"size": [600, 800]}, "mask": true, "image": {"raycast": true},
       "scroll": {"horizontal": true, "content": "Content"}, "component": "ScrollSnaper",
       "settings": {"transitionSpeed": 4},
       "children": [{"name": "Content", "children": [)" +
           content + "]}]}" + buttons + "]}]}";
}

class ScrollSnaperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Reset();
        Resources::ClearMounts();
        LayoutBuilder::ClearCache();
        backend = std::make_unique<HeadlessBackend>(1080, 1920);
        GameApp::Boot({data.Path(), std::nullopt, 1});
        Resources::Mount("layouts/test", layouts.Path());
    }
    void TearDown() override {
        World::Reset();
        Resources::ClearMounts();
        LayoutBuilder::ClearCache();
        PlayerPrefsManager::UseDataFolder(std::nullopt);
    }
    ScrollSnaper* Make(int pages, bool withButtons = true) {
        LayoutBuilder::ClearCache();
        WriteFile(layouts / "Pages.json", Screen(pages, withButtons));
        builder = std::make_unique<LayoutBuilder>();
        builder->Build("test/Pages");
        EXPECT_TRUE(builder->ok()) << builder->errors().front();
        backend->RunFrame();
        return builder->Get<ScrollSnaper>("Canvas/Pages");
    }
    NormalButton* Button(const char* name) {
        return builder->Get<NormalButton>(std::string("Canvas/") + name);
    }
    bool Next() { return Button("OpenNextPage")->IsInteractable(); }
    bool Previous() { return Button("OpenPreviousPage")->IsInteractable(); }
    float ContentX() { return builder->Get<RectTransform>("Canvas/Pages/Content")->anchoredPosition.x; }
    // A finger on the window's middle, moved by dx over a quarter second, and lifted; then time to snap.
    void Drag(float dx) {
        const Vector2 from{540, 960};
        backend->SetPointer(from, true);
        backend->RunFrame();
        for (int i = 1; i <= 15; ++i) {
            backend->SetPointer({from.x + dx * i / 15, from.y}, true);
            backend->RunFrame();
        }
        backend->SetPointer({from.x + dx, from.y}, false);
        backend->RunFrame();
        backend->RunFrames(30);
    }

    TempFolder data, layouts;
    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<LayoutBuilder> builder;
};

}  // namespace

TEST_F(ScrollSnaperTest, DragsSnapBackTurnOnePageOrSnapToTheNearest) {
    ScrollSnaper* pages = Make(4);
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->NumberOfPages(), 4);
    const float page0 = ContentX();
    EXPECT_FLOAT_EQ(page0, 900) << "(4 x 600) / 2 - 600 / 2";

    // A drag shorter than the threshold (beyond the pointer's own dead zone) snaps back.
    pages->_swipeThresholdDistance = 40;
    Drag(-25);
    EXPECT_EQ(pages->CurrentPage(), 0);
    EXPECT_FLOAT_EQ(ContentX(), page0);

    // Half a page towards the next turns exactly one page.
    Drag(-300);
    EXPECT_EQ(pages->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(ContentX(), page0 - 600);

    // More than a page snaps to whichever page is nearest where the finger left it.
    Drag(-1300);
    EXPECT_EQ(pages->CurrentPage(), 3);
    EXPECT_FLOAT_EQ(ContentX(), page0 - 1800);
    EXPECT_FALSE(Next());
    EXPECT_TRUE(Previous());

    // Back by less than half a page but past the threshold: one page back.
    Drag(200);
    EXPECT_EQ(pages->CurrentPage(), 2);
}

TEST_F(ScrollSnaperTest, AButtonIsUsableWheneverItsPageExists) {
    struct Case {
        int pages;
        std::vector<int> moves;  // +1 next, -1 previous, 9 jump to the last page
        int page;
        bool previous, next;
    };
    const std::vector<Case> cases = {
        {1, {}, 0, false, false}, {1, {1}, 0, false, false},      {2, {}, 0, false, true},
        {2, {1}, 1, true, false}, {2, {1, -1}, 0, false, true},   {3, {1}, 1, true, true},
        {3, {9}, 2, true, false}, {3, {1, 1, 1}, 2, true, false}, {3, {-1}, 0, false, true},
    };
    for (const Case& c : cases) {
        ScrollSnaper* pages = Make(c.pages);
        ASSERT_NE(pages, nullptr);
        for (int m : c.moves) {
            if (m == 1) pages->OpenNextPage();
            if (m == -1) pages->OpenPreviousPage();
            if (m == 9) pages->MoveToPage(c.pages - 1);
        }
        backend->RunFrames(20);
        const std::string what =
            std::to_string(c.pages) + " pages after " + std::to_string(c.moves.size()) + " moves";
        EXPECT_EQ(pages->CurrentPage(), c.page) << what;
        EXPECT_EQ(Previous(), c.previous) << what;
        EXPECT_EQ(Next(), c.next) << what;
    }
}

TEST_F(ScrollSnaperTest, ThePageButtonsTurnPagesAtOnceAndAListWithoutThemStillPages) {
    ScrollSnaper* pages = Make(3);
    const Rect next = Button("OpenNextPage")->GetComponent<RectTransform>()->ScreenRect();
    backend->Tap({next.x + next.width / 2, next.y + next.height / 2});
    backend->RunFrames(6);
    EXPECT_EQ(pages->CurrentPage(), 1);
    EXPECT_FALSE(pages->IsTransitioning()) << "a button jumps without a snap";
    EXPECT_FLOAT_EQ(ContentX(), 0);

    ScrollSnaper* bare = Make(3, false);
    ASSERT_NE(bare, nullptr);
    bare->OpenNextPage();
    bare->MoveToPage(5);
    backend->RunFrames(30);
    EXPECT_EQ(bare->CurrentPage(), 2) << "clamped to the pages there are";
}
