#include "progress/SaveStore.h"

#include "progress/XMLHelper.h"

SaveStore::SaveStore(PlayerPrefs& prefs) : _prefs(prefs) {
    Load();
}

void SaveStore::Load() {
    if (_prefs.DamagedFileKeptAs())
        _unreadableRecordNotice = "The saved game could not be read (" + _prefs.OpenError() +
                                  "); it was kept as " + _prefs.DamagedFileKeptAs()->string() +
                                  " and a new game was started.";
    if (!_prefs.HasKey(key)) {
        StartFresh();
        return;
    }
    const std::string value = _prefs.GetString(key);
    auto document = XMLHelper::Decrypt(value);
    auto record = document ? XMLHelper::Deserialize<::SavedData>(*document)
                           : Expected<std::unique_ptr<::SavedData>>(document.GetError());
    if (!record) {
        const std::string keptAs = KeepUnreadableValue(value);
        _unreadableRecordNotice = "The saved game could not be read (" + record.ErrorMessage() +
                                  "); it was kept under \"" + keptAs + "\" and a new game was started.";
        StartFresh();
        return;
    }
    _savedData = std::move(*record);
    _savedData->SetSaveAction([this] { Save(); });
}

std::string SaveStore::KeepUnreadableValue(const std::string& value) {
    std::string aside = unreadableKey;
    for (int n = 2; _prefs.HasKey(aside) && _prefs.GetString(aside) != value; ++n)
        aside = std::string(unreadableKey) + "." + std::to_string(n);
    // Written before the fresh record replaces the main key; both live in one file, replaced at once.
    if (Status kept = _prefs.SetString(aside, value); !kept) _lastSaveError = kept.ErrorMessage();
    return aside;
}

void SaveStore::StartFresh() {
    _firstRun = true;
    _savedData = ::SavedData::Default();
    _savedData->SetSaveAction([this] { Save(); });
    Save();
}

Status SaveStore::Save() {
    _writer.SerializeTo(*_savedData, _document);
    Status status = _encryptor.Encrypt(_document);
    if (status) status = _prefs.SetString(key, _encryptor.Value());
    _lastSaveError = status ? std::string() : status.ErrorMessage();
    return status;
}

Status SaveStore::ResetData() {
    if (!_prefs.HasKey(key)) return Status::Ok();
    return _prefs.DeleteKey(key);
}
