#include <gtest/gtest.h>

#include "PlatformFixture.h"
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
        EXPECT_EQ(error.empty(), c.ok) << c.url;
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy", "HTTP://example.com"}));
    Device::SetURLOpener(nullptr);
}

TEST(DeviceTest, ReachabilityCanBePinnedAndFrameRateSet) {
    Device::OverrideReachability(false);
    EXPECT_FALSE(Device::IsInternetReachable());
    Device::OverrideReachability(true);
    EXPECT_TRUE(Device::IsInternetReachable());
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
    Input::PointerUp({5, 5});
    backend->RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}
