#include "progress/SavedSoundSettings.h"

#include "progress/PlayerPrefsManager.h"

namespace {

// Reads the record each time: it may be reloaded or replaced while the run goes on.
class RecordSoundSettings final : public SoundSettings {
  public:
    bool SoundBGMOn() const override { return Record().SoundBGMOn(); }
    bool SoundSFXOn() const override { return Record().SoundSFXOn(); }
    void SetSoundBGMOn(bool on) override { Record().SetSoundBGMOn(on); }
    void SetSoundSFXOn(bool on) override { Record().SetSoundSFXOn(on); }

  private:
    static SavedData& Record() { return PlayerPrefsManager::Instance()->SavedData(); }
};

}  // namespace

std::unique_ptr<SoundSettings> SavedSoundSettings() {
    return std::make_unique<RecordSoundSettings>();
}
