#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/World.h"

// Every test starts from an empty world at frame 0.
class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }
    static constexpr float kFrame = 1.0f / 60.0f;
    // Outlives the objects that write to it: the world is torn down after the test body.
    std::vector<std::string> log;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Current().Step(kFrame);
    }
};

// Writes every step it goes through to a shared journal.
class Journal : public Component {
  public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    void Note(const std::string& step) {
        if (log) log->push_back(label + "." + step);
    }

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};
