#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

// A sound (WAV or Ogg Vorbis) and its length. The length is known without a sound card: WAV files
// are decoded, Ogg files read from their stream headers; the samples for playback are decoded when
// the clip is first played on an open mixer. A long clip (music) is never decoded whole: it streams
// from its file while it plays, one at a time.
class AudioClip {
  public:
    // A sound below the assets folder ("sounds/Pick.wav"), cached by path; none with error set when
    // the file is missing or not a sound this game can play.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath, std::string* error = nullptr);
    // The same for a sound that may not be there yet (the browser fetches some after the first
    // frame): none, and nothing reported, while its file is missing or still arriving.
    static std::shared_ptr<AudioClip> LoadIfPresent(std::string_view resourcePath);
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file,
                                               std::string* error = nullptr);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    std::string name;
    // Seconds.
    float length() const { return _length; }
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }

    // Clips longer than this many seconds stream.
    static inline float streamedAfterSeconds = 20;
    bool streams() const { return _length > streamedAfterSeconds; }

    // Engine side: the samples, loaded on first use while the mixer is open; none otherwise, and
    // none for a clip that streams.
    Mix_Chunk* chunk();
    bool decoded() const { return _chunk != nullptr; }
    // Engine side: the open stream of a clip that streams, while the mixer is open.
    Mix_Music* music();

  private:
    AudioClip() = default;
    std::filesystem::path _file;
    float _length = 0;
    int _frequency = 0;
    int _channels = 0;
    Mix_Chunk* _chunk = nullptr;
    bool _chunkFailed = false;
    Mix_Music* _music = nullptr;
    bool _musicFailed = false;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Length in seconds of an Ogg Vorbis stream from its headers (identification header and the last
// page's granule position); negative when the data is not Ogg Vorbis.
double OggVorbisLength(std::string_view data, int* frequency = nullptr, int* channels = nullptr);
