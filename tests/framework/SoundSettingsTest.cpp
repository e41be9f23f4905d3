// The sound manager on its own layer: it takes its two switches from whatever store it is handed
// and keeps changes there, and without one it plays with both on.
#include <gtest/gtest.h>

#include <memory>

#include "framework/SoundManager.h"
#include "platform/engine/World.h"

namespace {

struct Switches {
    bool music = true;
    bool effects = true;
};

// A store outside the record, as a tool or another front end could hand one.
class KeptSwitches final : public SoundSettings {
  public:
    explicit KeptSwitches(Switches* kept) : _kept(kept) {}
    bool SoundBGMOn() const override { return _kept->music; }
    bool SoundSFXOn() const override { return _kept->effects; }
    void SetSoundBGMOn(bool on) override { _kept->music = on; }
    void SetSoundSFXOn(bool on) override { _kept->effects = on; }

  private:
    Switches* _kept;
};

class SoundSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }
    static void Frame() { World::Current().Step(1 / 60.0f); }
};

}  // namespace

TEST_F(SoundSettingsTest, TheSwitchesAreReadFromTheStoreWhenTheManagerStarts) {
    const Switches cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const Switches& stored : cases) {
        SCOPED_TRACE(testing::Message() << "music " << stored.music << ", effects " << stored.effects);
        World::Reset();
        Switches kept = stored;
        SoundManager* sound = SoundManager::Instance();
        sound->UseSettings(std::make_unique<KeptSwitches>(&kept));
        Frame();
        EXPECT_EQ(sound->SoundBGMOn(), stored.music);
        EXPECT_EQ(sound->SoundSFXOn(), stored.effects);
        ASSERT_NE(sound->BackgroundMusicSource(), nullptr);
        EXPECT_EQ(sound->BackgroundMusicSource()->mute, !stored.music);
    }
}

TEST_F(SoundSettingsTest, AChangedSwitchIsKeptInTheStoreAndTheOtherLeftAlone) {
    Switches kept;
    SoundManager* sound = SoundManager::Instance();
    sound->UseSettings(std::make_unique<KeptSwitches>(&kept));
    Frame();

    sound->SetBgm(false);
    EXPECT_FALSE(kept.music);
    EXPECT_TRUE(kept.effects);
    EXPECT_TRUE(sound->BackgroundMusicSource()->mute);

    sound->SetSfx(false);
    sound->SetBgm(true);
    EXPECT_TRUE(kept.music);
    EXPECT_FALSE(kept.effects);
    EXPECT_FALSE(sound->BackgroundMusicSource()->mute);
    // With effects off nothing is played; switched back on, the same effect plays.
    sound->LoadDefaultClips();
    ASSERT_NE(sound->pickTileSFXClip, nullptr);
    EXPECT_EQ(sound->PlaySound(sound->pickTileSFXClip), nullptr);
    sound->SetSfx(true);
    EXPECT_TRUE(kept.effects);
    EXPECT_NE(sound->PlaySound(sound->pickTileSFXClip), nullptr);
}

TEST_F(SoundSettingsTest, WithoutAStoreBothSwitchesStartOnAndStillChange) {
    SoundManager* sound = SoundManager::Instance();
    Frame();
    EXPECT_TRUE(sound->SoundBGMOn());
    EXPECT_TRUE(sound->SoundSFXOn());
    sound->SetBgm(false);
    sound->SetSfx(false);
    EXPECT_FALSE(sound->SoundBGMOn());
    EXPECT_FALSE(sound->SoundSFXOn());
    EXPECT_TRUE(sound->BackgroundMusicSource()->mute);
}
