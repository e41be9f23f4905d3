#pragma once

// Where the player's two sound switches are kept. The sound manager is handed one (the app hands
// it the saved record's) rather than knowing where the record lives.
class SoundSettings {
  public:
    virtual ~SoundSettings() = default;
    virtual bool SoundBGMOn() const = 0;
    virtual bool SoundSFXOn() const = 0;
    virtual void SetSoundBGMOn(bool on) = 0;
    virtual void SetSoundSFXOn(bool on) = 0;
};
