#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/audio/AudioDevice.h"
#include "platform/io/FileRead.h"
#include "platform/io/MediaProblems.h"
#include "platform/io/Resources.h"

namespace {
uint32_t Le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<uint32_t>(u[3]) << 24);
}
uint64_t Le64(const char* p) {
    return Le32(p) | (static_cast<uint64_t>(Le32(p + 4)) << 32);
}

std::map<std::string, std::weak_ptr<AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> cache;
    return cache;
}
}  // namespace

double OggVorbisLength(std::string_view data, int* frequency, int* channels) {
    // Identification header: "OggS" page whose first packet is 0x01 "vorbis", then version (4),
    // channels (1), sample rate (4).
    if (data.size() < 58 || data.substr(0, 4) != "OggS") return -1;
    const std::size_t segments = static_cast<unsigned char>(data[26]);
    const std::size_t packet = 27 + segments;
    if (data.size() < packet + 16 || data.substr(packet, 7) != std::string_view("\x01vorbis", 7)) return -1;
    const int ch = static_cast<unsigned char>(data[packet + 11]);
    const uint32_t rate = Le32(data.data() + packet + 12);
    if (rate == 0 || ch == 0) return -1;
    // The last page carries the total number of samples in its granule position.
    const std::size_t last = data.rfind("OggS");
    if (last == std::string_view::npos || data.size() < last + 14) return -1;
    const uint64_t granule = Le64(data.data() + last + 6);
    if (granule == ~0ull) return -1;
    if (frequency) *frequency = static_cast<int>(rate);
    if (channels) *channels = ch;
    return static_cast<double>(granule) / rate;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        if (error) *error = "cannot load sound " + file.string() + ": " + why;
        return nullptr;
    };
    // Opened only once it is known to be a file of a sound's size: a pipe would wait for ever.
    if (const FileRead::Result check = FileRead::Check(file, Resources::MaxMediaSize); !check)
        return fail(check.failure == FileRead::Failure::Missing ? "no such file" : check.error);
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return fail("no such file");
    const std::streamoff size = in.tellg();
    if (size < 0) return fail("cannot be read");
    in.seekg(0);
    // An Ogg stream's length is in its first and last pages (a page is under 64 KiB): a long piece
    // of music is not read whole just to learn it.
    constexpr std::streamoff part = 128 * 1024;
    std::string data;
    char magic[4] = {};
    in.read(magic, 4);
    in.seekg(0);
    if (size > 3 * part && std::string_view(magic, 4) == "OggS") {
        data.resize(static_cast<std::size_t>(2 * part));
        in.read(data.data(), part);
        in.seekg(size - part);
        in.read(data.data() + part, part);
    } else {
        data.resize(static_cast<std::size_t>(size));
        in.read(data.data(), size);
    }
    if (!in) return fail("cannot be read");
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->_file = file;
    clip->name = file.stem().string();
    if (data.size() >= 4 && data.compare(0, 4, "OggS") == 0) {
        const double length = OggVorbisLength(data, &clip->_frequency, &clip->_channels);
        if (length < 0) return fail("not an Ogg Vorbis stream");
        clip->_length = static_cast<float>(length);
    } else if (data.size() >= 12 && data.compare(0, 4, "RIFF") == 0 && data.compare(8, 4, "WAVE") == 0) {
        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 bytes = 0;
        SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &bytes)) return fail(SDL_GetError());
        SDL_FreeWAV(buffer);
        const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
        if (spec.freq <= 0 || frameBytes <= 0) return fail("no samples");
        clip->_frequency = spec.freq;
        clip->_channels = spec.channels;
        clip->_length = static_cast<float>(static_cast<double>(bytes) / frameBytes / spec.freq);
    } else {
        return fail("neither WAV nor Ogg Vorbis");
    }
    // The samples are decoded when the clip is first played.
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath, std::string* error) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end())
        if (auto clip = it->second.lock()) return clip;
    std::string why;
    auto clip = LoadFile(Resources::PathOf(resourcePath), &why);
    if (clip) {
        cache[std::string(resourcePath)] = clip;
    } else {
        MediaProblems::Report(why);
        if (error) *error = why;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadIfPresent(std::string_view resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end())
        if (auto clip = it->second.lock()) return clip;
    // Still on its way (missing, or only partly written), it is asked for again later.
    auto clip = LoadFile(Resources::PathOf(resourcePath));
    if (clip) cache[std::string(resourcePath)] = clip;
    return clip;
}

AudioClip::~AudioClip() {
    if (_chunk) {
        AudioDevice::Forget(_chunk);
        Mix_FreeChunk(_chunk);
    }
    if (_music) {
        AudioDevice::Forget(_music);
        Mix_FreeMusic(_music);
    }
}

Mix_Chunk* AudioClip::chunk() {
    if (_chunk || _chunkFailed || streams() || !AudioDevice::IsMixerOpen()) return _chunk;
    _chunk = Mix_LoadWAV(_file.c_str());
    _chunkFailed = _chunk == nullptr;
    // Silent from now on; said once, so silence is not taken for a bug.
    if (_chunkFailed) MediaProblems::Report("cannot play sound " + _file.string() + ": " + Mix_GetError());
    return _chunk;
}

Mix_Music* AudioClip::music() {
    if (_music || _musicFailed || !streams() || !AudioDevice::IsMixerOpen()) return _music;
    _music = Mix_LoadMUS(_file.c_str());
    _musicFailed = _music == nullptr;
    if (_musicFailed) MediaProblems::Report("cannot play music " + _file.string() + ": " + Mix_GetError());
    return _music;
}
