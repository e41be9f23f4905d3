#include "progress/SaveStore.h"

#include <cstdio>

#include "platform/io/Crypto.h"
#include "progress/XMLHelper.h"

namespace {
std::string KeptNotice(const std::string& where) {
    return "Your saved progress could not be read. It was kept aside " + where +
           ", so nothing is lost, and a new game has started.";
}
}  // namespace

SaveStore::SaveStore(PlayerPrefs& prefs) : _prefs(prefs) {
    Load();
    if (_unreadableRecordNotice.empty()) _playerNotice = _prefs.GetString(noticeKey);
}

bool SaveStore::StoreFileExists() const {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(_prefs.FilePath(), ec));
}

void SaveStore::NoticeShown() {
    _playerNotice.clear();
    if (_prefs.HasKey(noticeKey)) _prefs.DeleteKey(noticeKey);
}

void SaveStore::Load() {
    if (_prefs.DamagedFileKeptAs()) {
        _unreadableRecordNotice = "The saved game could not be read (" + _prefs.OpenError() +
                                  "); it was kept as " + _prefs.DamagedFileKeptAs()->string() +
                                  " and a new game was started.";
        _playerNotice = KeptNotice("as " + _prefs.DamagedFileKeptAs()->filename().string());
    } else if (!_prefs.OpenError().empty() && StoreFileExists()) {
        // Neither read nor moved: the store will not write over it. (Where there is no file at all,
        // as in a data folder that cannot be made, there was no progress to lose; saving says why
        // it fails.)
        _unreadableRecordNotice = "The saved game could not be read (" + _prefs.OpenError() + ").";
        _playerNotice =
            "Your saved progress could not be read, and it was left as it was. "
            "A new game has started, but its progress will not be kept.";
    }
    if (!_prefs.HasKey(key)) {
        StartFresh();
        return;
    }
    const std::string value = _prefs.GetString(key);
    auto document = XMLHelper::Decrypt(value);
    auto record = document ? XMLHelper::Deserialize<::SavedData>(*document)
                           : Expected<std::unique_ptr<::SavedData>>(document.GetError());
    if (!record) {
        const auto kept = KeepUnreadableValue(value);
        if (kept) {
            _unreadableRecordNotice = "The saved game could not be read (" + record.ErrorMessage() +
                                      "); it was kept " + *kept + " and a new game was started.";
            _playerNotice =
                KeptNotice(kept->rfind("as ", 0) == 0
                               ? "as " + std::filesystem::path(kept->substr(3)).filename().string()
                               : "in " + _prefs.FilePath().filename().string() + " " + *kept);
        } else {
            _mustNotOverwrite = "the saved game that could not be read could not be kept aside either (" +
                                kept.ErrorMessage() + "), so it is left in place and nothing is stored";
            _unreadableRecordNotice =
                "The saved game could not be read (" + record.ErrorMessage() + ") nor kept aside (" +
                kept.ErrorMessage() +
                "); it was left as it was, and the progress of this game will not be stored.";
            _playerNotice =
                "Your saved progress could not be read, and it was left as it was. "
                "A new game has started, but its progress will not be kept.";
        }
        StartFresh();
        return;
    }
    _savedData = std::move(*record);
    _savedData->SetSaveAction([this] { Save(); });
}

Expected<std::string> SaveStore::KeepUnreadableValue(const std::string& value) {
    // The store holds UTF-8 text, and every change rewrites all of it.
    if (!Crypto::IsValidUtf8(value) || value.find('\0') != std::string::npos ||
        value.size() > XMLHelper::MaxStoredValueSize) {
        auto file = _prefs.KeepAside(unreadableKey, value);
        if (!file) return file.GetError();
        return "as " + file->string();
    }
    std::string aside = unreadableKey;
    for (int n = 2; _prefs.HasKey(aside) && _prefs.GetString(aside) != value; ++n)
        aside = std::string(unreadableKey) + "." + std::to_string(n);
    // Written before the fresh record replaces the main key; both live in one file, replaced at once.
    // A value held in memory but not yet written goes out with the next change that is.
    if (Status kept = _prefs.SetString(aside, value); !kept && _prefs.GetString(aside) != value)
        return MakeError(kept.ErrorMessage());
    return "under \"" + aside + "\"";
}

void SaveStore::StartFresh() {
    if (!_unreadableRecordNotice.empty()) {
        // Not "brindlemoor: ", which the web page takes for a failure to start: the game goes on.
        std::fprintf(stderr, "brindlemoor [saved game]: %s\n", _unreadableRecordNotice.c_str());
        // Stored before the fresh record, so it is told even if the game closes before it is seen.
        if (_mustNotOverwrite.empty()) _prefs.SetString(noticeKey, _playerNotice);
    }
    _firstRun = true;
    _savedData = ::SavedData::Default();
    _savedData->SetSaveAction([this] { Save(); });
    Save();
}

Status SaveStore::Save() {
    if (!_mustNotOverwrite.empty()) {
        _lastSaveError = _mustNotOverwrite;
        return MakeError(_mustNotOverwrite);
    }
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
