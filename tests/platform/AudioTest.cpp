#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "PlatformFixture.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Time.h"

namespace {
const std::string kAudio = std::string(BRINDLEMOOR_TEST_FIXTURES) + "/audio/";

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

using AudioTest = PlatformTest;

TEST_F(AudioTest, ClipLengthsAreKnownWithoutASoundCard) {
    ASSERT_FALSE(AudioDevice::IsMixerOpen());
    struct Case {
        const char* file;
        float seconds;
        int frequency, channels;
    };
    for (const Case& c : {Case{"tone.wav", 0.5f, 8000, 1}, Case{"loop.ogg", 0.75f, 22050, 2}}) {
        std::string error;
        const auto clip = AudioClip::LoadFile(kAudio + c.file, &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_NEAR(clip->length(), c.seconds, 1e-3) << c.file;
        EXPECT_EQ(clip->frequency(), c.frequency);
        EXPECT_EQ(clip->channels(), c.channels);
    }
}

TEST_F(AudioTest, BadSoundsAreReportedNotPlayed) {
    std::string error;
    EXPECT_FALSE(AudioClip::LoadFile(kAudio + "broken.wav", &error));
    EXPECT_NE(error.find("broken.wav"), std::string::npos) << error;
    EXPECT_FALSE(AudioClip::LoadFile(kAudio + "missing.ogg", &error));
    EXPECT_NE(error.find("missing.ogg"), std::string::npos) << error;
    // A cut-off Ogg stream: the headers are not all there.
    const std::string ogg = Slurp(kAudio + "loop.ogg");
    EXPECT_GT(OggVorbisLength(ogg), 0.7);
    EXPECT_LT(OggVorbisLength(ogg.substr(0, 40)), 0);
    EXPECT_LT(OggVorbisLength("OggS but nothing else, at least fifty-eight bytes of it......"), 0);
}

TEST_F(AudioTest, SourceKeepsPlayStateAndTimeInTheNullDevice) {
    GameObject* o = GameObject::Create("sfx");
    auto* source = o->AddComponent<AudioSource>();
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "no clip, nothing plays";

    source->clip = AudioClip::LoadFile(kAudio + "tone.wav");
    ASSERT_TRUE(source->clip);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    backend->RunFrames(15);
    EXPECT_NEAR(source->time(), 0.25f, 1e-3);
    // Sound runs on real time: a paused game does not hold it.
    Time::timeScale = 0;
    backend->RunFrames(14);
    EXPECT_TRUE(source->isPlaying());
    backend->RunFrame();
    EXPECT_FALSE(source->isPlaying()) << "stops at the end of a clip that does not loop";
    EXPECT_EQ(source->time(), 0);
    Time::timeScale = 1;

    source->loop = true;
    source->Play();
    backend->RunFrames(45);  // 0.75 s of a 0.5 s clip
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 1e-3);
    // Paused with the app: time stands still.
    AudioDevice::PauseAll();
    backend->RunFrames(10);
    EXPECT_NEAR(source->time(), 0.25f, 1e-3);
    AudioDevice::ResumeAll();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    o->SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "deactivating the object stops its sound";
}

TEST_F(AudioTest, MutedAndFadedSourcesGoOnPlaying) {
    GameObject* o = GameObject::Create("music");
    auto* music = o->AddComponent<AudioSource>();
    music->clip = AudioClip::LoadFile(kAudio + "loop.ogg");
    music->loop = true;
    music->mute = true;
    music->Play();
    backend->RunFrames(30);
    EXPECT_TRUE(music->isPlaying());
    music->mute = false;
    // A fade is a volume tween like any other.
    Tweens::Value(music, 1, 0, 0.5f, [music](float v) { music->volume = v; });
    backend->RunFor(0.6f);
    EXPECT_NEAR(music->volume, 0, 1e-4);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), std::fmod(1.1f, 0.75f), 0.02f);
}

TEST_F(AudioTest, MixerChannelsFollowTheSources) {
    // SDL's dummy audio driver: a real mixer without a sound card.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (auto error = AudioDevice::OpenMixer()) GTEST_SKIP() << *error;
    const auto clip = AudioClip::LoadFile(kAudio + "loop.ogg");
    ASSERT_TRUE(clip);
    ASSERT_NE(clip->chunk(), nullptr) << "decoded for playback";
    GameObject* o = GameObject::Create("sfx");
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 60; ++i) {  // more than the channels made at first
        auto* s = o->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = true;
        s->Play();
        sources.push_back(s);
    }
    backend->RunFrames(3);
    for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
    sources[0]->Stop();
    EXPECT_FALSE(sources[0]->isPlaying());
    EXPECT_TRUE(sources[1]->isPlaying());
    AudioDevice::UseNull();
    EXPECT_FALSE(AudioDevice::IsMixerOpen());
}

TEST_F(AudioTest, LongClipsStreamOneAtATimeInsteadOfBeingDecoded) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (auto error = AudioDevice::OpenMixer()) GTEST_SKIP() << *error;
    // The fixtures are short: here the 0.75 s loop counts as long, the 0.5 s tone as short.
    const float streamedAfter = AudioClip::streamedAfterSeconds;
    AudioClip::streamedAfterSeconds = 0.6f;
    auto music = AudioClip::LoadFile(kAudio + "loop.ogg");
    const auto effect = AudioClip::LoadFile(kAudio + "tone.wav");
    ASSERT_TRUE(music && effect);
    ASSERT_TRUE(music->streams());
    ASSERT_FALSE(effect->streams()) << effect->length();

    GameObject* o = GameObject::Create("music");
    auto* first = o->AddComponent<AudioSource>();
    first->clip = music;
    first->loop = true;
    first->Play();
    EXPECT_TRUE(AudioDevice::IsStreaming());
    EXPECT_EQ(music->chunk(), nullptr);
    EXPECT_FALSE(music->decoded()) << "a streaming clip is not decoded whole";
    first->volume = 0.25f;  // a fade step reaches the stream
    backend->RunFrames(2);
    EXPECT_NEAR(AudioDevice::Stream().volume, 0.25f, 0.01f);

    // Pausing the app pauses the stream too.
    AudioDevice::PauseAll();
    EXPECT_TRUE(AudioDevice::Stream().paused);
    AudioDevice::ResumeAll();
    EXPECT_FALSE(AudioDevice::Stream().paused);

    // A second long clip takes the stream over; the first source's stop leaves it playing.
    auto* second = o->AddComponent<AudioSource>();
    second->clip = music;
    second->loop = true;
    second->Play();
    first->Stop();
    EXPECT_TRUE(AudioDevice::IsStreaming());
    // Effects play beside it on channels of their own.
    auto* sfx = o->AddComponent<AudioSource>();
    sfx->clip = effect;
    sfx->Play();
    EXPECT_TRUE(effect->decoded());
    EXPECT_TRUE(AudioDevice::IsStreaming());
    second->Stop();
    EXPECT_FALSE(AudioDevice::IsStreaming());

    // A clip that goes away while it streams stops the stream first.
    second->Play();
    EXPECT_TRUE(AudioDevice::IsStreaming());
    first->clip.reset();
    second->clip.reset();
    music.reset();
    EXPECT_FALSE(AudioDevice::IsStreaming());
    AudioClip::streamedAfterSeconds = streamedAfter;
    AudioDevice::UseNull();
}
