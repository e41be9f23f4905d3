// The sound manager as the game boots it: its pool of effect sources and the two switches.
#include <cmath>

#include "GameSceneFixture.h"
#include "framework/SoundManager.h"
#include "ui/BackgroundMusic.h"

using namespace game_test;

namespace {

// Checks the sound manager in the running game: how effect sources leave the pool and return to
// it, and what the effects and music switches do to sounds already playing. SetUp fetches the
// manager and steps a frame before each test, and a missing or empty pick clip stops the test
// there. The tests then start sounds or load levels, advance the game by counted frames and read
// the sources' state, so each expectation depends on the frames run before it.
class SoundTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        sound = SoundManager::Instance();
        Frames(1);
        ASSERT_NE(sound->pickTileSFXClip, nullptr);
        ASSERT_GT(sound->pickTileSFXClip->length(), 0.0f);
    }
    // Rounds the clip's length up to whole frames at 60 a second and adds two to spare: a clip of
    // 0.25 s gives 15 + 2 = 17.
    int FramesOf(const AudioClipPtr& clip) const {
        return static_cast<int>(std::ceil(clip->length() * 60)) + 2;
    }
    SoundManager* sound = nullptr;
};

}  // namespace

TEST_F(SoundTest, ThePoolGrowsByFiveWhenItRunsDryAndTakesEverySourceBack) {
    EXPECT_EQ(sound->AvailableCount(), SoundManager::initialAudioSources);
    std::vector<AudioSource*> started;
    // No frame runs between these calls, so no source can come back early: 31 playing and 4 idle
    // make a pool of 35.
    for (int i = 0; i < 31; ++i) started.push_back(sound->PlaySound(sound->pickTileSFXClip, 1.0f));
    for (AudioSource* s : started) ASSERT_NE(s, nullptr);
    EXPECT_EQ(sound->PlayingCount(), 31);
    EXPECT_EQ(sound->AvailableCount(), 4);
    for (AudioSource* s : started) EXPECT_TRUE(s->isPlaying() && s->gameObject()->activeSelf());

    Frames(FramesOf(sound->pickTileSFXClip));
    EXPECT_EQ(sound->PlayingCount(), 0);
    EXPECT_EQ(sound->AvailableCount(), 35);
    for (AudioSource* s : started) EXPECT_FALSE(s->gameObject()->activeSelf());
    // Taken again from the front, no new sources made.
    sound->PlaySound(sound->pickTileSFXClip, 1.0f);
    EXPECT_EQ(sound->AvailableCount(), 34);
}

TEST_F(SoundTest, EffectsSwitchedOffPlayNothingAndMuteWhatStillSounds) {
    AudioSource* click = sound->PlaySound(sound->normalButtonClickSFXClip, 1.0f);
    ASSERT_NE(click, nullptr);
    // Counted while the click still holds its source, so the refused calls below must leave this
    // number as it is.
    const int idle = sound->AvailableCount();
    sound->SetSfx(false);
    EXPECT_TRUE(click->mute);
    EXPECT_FALSE(Saved().SoundSFXOn());
    EXPECT_EQ(sound->PlaySound(sound->pickTileSFXClip, 1.0f), nullptr);
    EXPECT_EQ(sound->PlaySound({sound->pickTileSFXClip}, 0, 1.0f), nullptr);
    EXPECT_EQ(sound->AvailableCount(), idle);

    sound->SetSfx(true);
    EXPECT_TRUE(Saved().SoundSFXOn());
    // The muted click has to run out first, or its source would not be back in the pool for the
    // loop below.
    Frames(FramesOf(sound->normalButtonClickSFXClip));
    // Every later effect sounds, also one on the source that was muted.
    for (int i = 0; i < SoundManager::initialAudioSources; ++i) {
        AudioSource* s = sound->PlaySound(sound->pickTileSFXClip, 1.0f);
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->mute);
    }
}

TEST_F(SoundTest, MusicSwitchedOffPlaysOnMutedAndGoesOnWhereItIs) {
    Load(1, 5);
    AudioSource* music = sound->BackgroundMusicSource();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip, sound->backgroundMusicClip);
    Frames(30);
    sound->SetBgm(false);
    EXPECT_TRUE(music->mute);
    EXPECT_FALSE(Saved().SoundBGMOn());
    const float at = music->time();
    Frames(60);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GT(music->time(), at);
    // No frame runs between this reading and the switch, so the times must match; a restart would
    // show as a jump back.
    const float later = music->time();
    sound->SetBgm(true);
    EXPECT_FALSE(music->mute);
    EXPECT_TRUE(Saved().SoundBGMOn());
    EXPECT_FLOAT_EQ(music->time(), later);
    // The next scene asks for the same music: it plays on unbroken.
    Load(1, 6);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GE(music->time(), later);
}

TEST_F(SoundTest, TheHomeTrackPlaysFromTheFirstScreenAndTheLevelsTakeOverWithAQuickFade) {
    ASSERT_NE(sound->homeMusicClip, nullptr);
    ASSERT_NE(sound->calmMusicClip, nullptr);
    World::Current().LoadSceneImmediate("LoadingScene");
    Frames(2);
    AudioSource* music = sound->BackgroundMusicSource();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying()) << "music from the very first screen";
    EXPECT_EQ(music->clip, sound->homeMusicClip);
    World::Current().LoadSceneImmediate("HomeScene");
    Frames(2);
    EXPECT_EQ(music->clip, sound->homeMusicClip) << "the home track plays on into home";

    // Into a level: the home track fades out and the play track in, within about a second.
    Load(1, 5);
    // Frames for one fade, with three to spare. A change of track takes two, one out and one in,
    // and the clip is swapped between them.
    const int change = static_cast<int>(std::ceil(BackgroundMusic::changeFadeDuration * 60)) + 3;
    EXPECT_EQ(music->clip, sound->homeMusicClip) << "fading out first";
    Frames(change);
    EXPECT_EQ(music->clip, sound->backgroundMusicClip);
    EXPECT_TRUE(music->isPlaying());
    Frames(change + 20);
    EXPECT_NEAR(music->volume, 0.5f, 0.01f) << "faded in again";
    // The next map plays the other play track.
    Load(2, 1);
    // Covers both fades, out of the old track and into the new one.
    Frames(2 * change);
    EXPECT_EQ(music->clip, sound->calmMusicClip);
}
