/*
 * Gives each test an empty world and a headless screen of a chosen size. Setup and teardown both
 * clear the same static world, input and event state, so nothing carries over from one test to the
 * next. Colours compare with a tolerance and print readably when a check fails.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/ui/EventSystem.h"

// A fresh world and a headless screen for every test.
class PlatformTest : public ::testing::Test {
  protected:
    void SetUp() override { Restart(1080, 1920); }
    void TearDown() override {
        World::Reset();
        backend.reset();
        Input::Reset();
        EventSystem::Reset();
    }
    void Restart(int width, int height) {
        World::Reset();
        Input::Reset();
        EventSystem::Reset();
        // Dropping the old backend first means two never exist at once; a plain assignment would
        // build the new one before destroying the old.
        backend.reset();
        backend = std::make_unique<HeadlessBackend>(width, height);
        ASSERT_TRUE(backend->ok()) << backend->error();
    }
    // With the default tolerance a channel may be off by two steps of 255, but not by three.
    static bool Near(Color a, Color b, float tolerance = 2.5f / 255) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
    }
    std::unique_ptr<HeadlessBackend> backend;
};

inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
