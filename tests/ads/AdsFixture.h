#pragma once
// The ad controller over the real house-ad network, headless: frames of 1/60 s, a fresh saved
// record, the device's reachability pinned by the test, and every raised event recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdmobController.h"
#include "ads/HouseAdNetwork.h"
#include "ads/HouseAdOverlay.h"
#include "framework/EventManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/device/Device.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/PlayerPrefsManager.h"
#include "support/TempFolder.h"

namespace ads_test {

class AdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Reset();
        _backend = std::make_unique<HeadlessBackend>(1080, 1920);
        PlayerPrefsManager::UseDataFolder(_data.Path());
        Device::OverrideReachability(true);
        EventManager::onRaised = [this](EnumKey key) { events.push_back(EventName(key)); };
        PlayerPrefsManager::Instance();
    }
    void TearDown() override {
        EventManager::onRaised = nullptr;
        World::Reset();
        Device::OverrideReachability(std::nullopt);
        PlayerPrefsManager::UseDataFolder(std::nullopt);
        _backend.reset();
    }

    // The controller over a house network in one of the simulator's modes.
    AdmobController* Start(const std::string& mode = "earn") {
        auto settings = HouseAdSettings::ForSimulatorMode(mode);
        EXPECT_TRUE(settings.has_value()) << mode;
        return Start(*settings);
    }
    AdmobController* Start(const HouseAdSettings& settings) {
        AdmobController* ads = AdmobController::Instance();
        auto network = std::make_unique<HouseAdNetwork>(settings);
        house = network.get();
        ads->SetAdNetwork(std::move(network));
        return ads;
    }

    void Frames(int n) { _backend->RunFrames(n); }
    void Seconds(float s) { _backend->RunFrames(static_cast<int>(s * 60 + 0.5f)); }
    HeadlessBackend& Backend() { return *_backend; }

    // A finger pressed and lifted on the middle of a named element, then time for the button to act.
    bool Press(const std::string& name) {
        GameObject* object = World::Current().Find(name);
        auto* rt = object && object->activeInHierarchy() ? object->GetComponent<RectTransform>() : nullptr;
        if (!rt) return false;
        const Rect r = rt->ScreenRect();
        _backend->Tap({r.x + r.width / 2, r.y + r.height / 2});
        Frames(10);
        return true;
    }

    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }

    static SavedData& Saved() { return PlayerPrefsManager::Instance()->SavedData(); }

    HouseAdNetwork* house = nullptr;
    std::vector<std::string> events;

  private:
    TempFolder _data;
    std::unique_ptr<HeadlessBackend> _backend;
};

}  // namespace ads_test
