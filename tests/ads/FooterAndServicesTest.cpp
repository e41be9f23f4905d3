/*
 * Checks two start-up components on a headless backend: one shifts a footer to suit the screen's
 * shape, the other starts the app services. Both do their work only when frames run, so each test
 * sets its objects up first, runs a few frames and then reads the result.
 */
#include <gtest/gtest.h>

#include "ads/FooterAlignBannerAds.h"
#include "ads/ServicesStartUp.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

TEST(FooterAlignBannerAdsTest, TheFooterMovesWithTheScreenShapeOnce) {
    struct Case {
        int width, height;
        float factor;
    };
    // 9:16 is 0.5625, 1.25 times the 0.45 the footer was laid out for.
    const Case cases[] = {
        {1080, 1920, 1.25f}, {1080, 2400, 1.0f}, {900, 2000, 1.0f}, {1536, 2048, 0.75f / 0.45f}};
    for (const Case& c : cases) {
        World::Reset();
        HeadlessBackend backend(c.width, c.height);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* footer = GameObject::Create("Footer", canvas);
        auto* rt = footer->AddComponent<RectTransform>();
        rt->anchoredPosition = {12, 200};
        auto* align = footer->AddComponent<FooterAlignBannerAds>();
        // Three frames give a repeated shift the chance to show: on 1080 x 1920 one shift gives
        // 200 * 1.25 = 250, and a second would give 312.5.
        backend.RunFrames(3);
        EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 200 * c.factor) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 12);
        EXPECT_FLOAT_EQ(align->_standardAnchorPositionY, 200 * c.factor);
        World::Reset();
    }
}

TEST(ServicesStartUpTest, StartsTheServiceOnceAndListensToMessagesAndTokens) {
    World::Reset();
    HeadlessBackend backend;
    auto* startUp = GameObject::Create("ServicesStartUp")->AddComponent<ServicesStartUp>();
    auto services = std::make_unique<DesktopAppServices>();
    // Taken before the move below, which hands ownership to the component; the pointer is valid
    // only while the component keeps the services.
    DesktopAppServices* desktop = services.get();
    startUp->services = std::move(services);
    EXPECT_EQ(desktop->dependencyChecks(), 0);
    backend.RunFrames(5);
    EXPECT_EQ(desktop->dependencyChecks(), 1);
    EXPECT_TRUE(desktop->subscribed());
    EXPECT_EQ(startUp->dependencyStatus, AppServices::DependencyStatus::Available);
    World::Reset();
}
