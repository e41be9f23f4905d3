/*
 * Checks which links the device layer opens or counts as secure, its reachability and frame rate
 * settings, and how mouse and finger events become one pointer. Device settings are static, so the
 * tests that change them put them back before they end. Pointer events go in through the backend,
 * Input or a PointerRouter and are read from Input after a frame has run, so every check on the
 * pointer follows a RunFrame.
 */
#include <gtest/gtest.h>

#include "PlatformFixture.h"
#include "platform/backend/PointerRouter.h"
#include "platform/device/Device.h"
#include "platform/engine/Time.h"

TEST(DeviceTest, OnlyWebLinksAreOpened) {
    std::vector<std::string> opened;
    Device::SetURLOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"HTTP://example.com", true},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\"; rm -rf ~", false},
        {"https://example.com/\nsecond", false},
        {"example.com", false},
        {"", false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Device::OpenURL(c.url, &error), c.ok) << c.url;
        // The error text is filled exactly when the link is refused.
        EXPECT_EQ(error.empty(), c.ok) << c.url;
    }
    // Links arrive in order and unchanged, the capitals of "HTTP" included.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy", "HTTP://example.com"}));
    // The opener holds a reference to the local list, so it must be gone before the test returns.
    Device::SetURLOpener(nullptr);
}

TEST(DeviceTest, SecureLinksAreHttpsWebLinksOnly) {
    struct Case {
        const char* url;
        bool secure;
    };
    // Plain http fails here although OpenURL takes it. "httpsx" shows that beginning with "https"
    // is not enough.
    const Case cases[] = {
        {"https://brindlemoor.example/privacy", true},
        {"HTTPS://brindlemoor.example", true},
        {"http://brindlemoor.example/privacy", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://example.com/a b", false},
        {"httpsx://example.com", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Device::IsSecureWebLink(c.url), c.secure) << c.url;
}

TEST(DeviceTest, ReachabilityCanBePinnedAndFrameRateSet) {
    Device::OverrideReachability(false);
    EXPECT_FALSE(Device::IsInternetReachable());
    Device::OverrideReachability(true);
    EXPECT_TRUE(Device::IsInternetReachable());
    // Lifts the pin, so that later tests are not held to the value set here.
    Device::OverrideReachability(std::nullopt);
    (void)Device::IsInternetReachable();  // the machine's own answer; must not fail
    const int saved = Device::targetFrameRate();
    Device::SetTargetFrameRate(30);
    EXPECT_EQ(Application::targetFrameRate, 30);
    Device::SetTargetFrameRate(saved);
}

using InputTest = PlatformTest;

TEST_F(InputTest, PressAndReleaseAreReportedForOneFrame) {
    backend->SetPointer({100, 200}, true);
    backend->RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    backend->RunFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::PointerMove({130, 180});
    backend->RunFrame();
    // The move from (100, 200) to (130, 180) gives 30 and -20.
    EXPECT_EQ(Input::pointerDelta(), (Vector2{30, -20}));
    backend->SetPointer({130, 180}, false);
    backend->RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{130, 180, 0}));
    backend->RunFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    // A quick tap between two frames still shows both edges.
    Input::PointerDown({5, 5});
    // Both events come before the next frame, which then reports a press and a release with the
    // button no longer held.
    Input::PointerUp({5, 5});
    backend->RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, MouseAndFirstFingerDriveOnePointer) {
    PointerRouter router;
    router.SetScale(2, 2, 1080, 1920);  // a high-DPI window of 540 x 960 points
    router.MouseDown(100, 200, false);
    backend->RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::pointerPosition(), (Vector2{200, 400})) << "window points become pixels";
    router.MouseUp(100, 200, false);
    backend->RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // A finger: the mouse events the system makes up from it are dropped, a second finger too.
    router.FingerDown(7, 0.5f, 0.25f);
    // Doubled, this is the finger's own spot (540, 480), so the position cannot tell whether it
    // was dropped. The MouseUp below can: let through, it would release the button.
    router.MouseDown(270, 240, true);
    router.FingerDown(8, 0.9f, 0.9f);
    backend->RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Finger positions are fractions of the pixel size: 0.5 of 1080 and 0.25 of 1920.
    EXPECT_EQ(Input::pointerPosition(), (Vector2{540, 480}));
    router.FingerMove(8, 0.1f, 0.1f);
    router.FingerUp(8, 0.1f, 0.1f);
    router.MouseUp(270, 240, true);
    backend->RunFrame();
    EXPECT_TRUE(Input::GetMouseButton(0)) << "only the first finger lifts the pointer";
    router.FingerMove(7, 0.5f, 0.5f);
    router.FingerUp(7, 0.5f, 0.5f);
    backend->RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::pointerPosition(), (Vector2{540, 960}));
    // A new finger can take over once the first has lifted.
    router.FingerDown(8, 0.25f, 0.5f);
    backend->RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Finger 8 was ignored while 7 was down, but a new touch with the same id counts.
    EXPECT_EQ(Input::pointerPosition(), (Vector2{270, 960}));
}
