#pragma once
#include <memory>
#include <string>

#include "platform/io/Expected.h"
#include "platform/io/PlayerPrefs.h"
#include "progress/IncrementalEncryptor.h"
#include "progress/SavedData.h"
#include "progress/SavedDataWriter.h"

// Owns the live record and its stored copy in the preferences store: loads it at creation, writes it
// back after every change, and keeps a stored value that cannot be read aside instead of losing it.
class SaveStore {
  public:
    static constexpr const char* key = "Brindlemoor";
    // Where a stored value that cannot be read is kept; a second one goes under the next free number.
    // A value the store cannot hold as text (not UTF-8, or longer than any record) goes to a file
    // of its own beside the store instead, named after this key.
    static constexpr const char* unreadableKey = "Brindlemoor.unreadable";
    // What the player is still to be told about a record that could not be read, kept until shown so
    // that a game closed before its first screen still tells it once, and only once.
    static constexpr const char* noticeKey = "Brindlemoor.notice";

    // Loads at once: the stored record, or the first-run record (stored at once).
    explicit SaveStore(PlayerPrefs& prefs);
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    ::SavedData& SavedData() { return *_savedData; }
    const ::SavedData& SavedData() const { return *_savedData; }

    // Writes the live record to the preferences store.
    Status Save();
    // Deletes the stored value; the live record stays and is stored again by its next change.
    Status ResetData();
    // Makes the stored record durable on the device.
    Status Flush() { return _prefs.Flush(); }

    // The error of the latest save, else why the stored record could not be made durable; empty
    // when all went well.
    std::string LastSaveError() const {
        return _lastSaveError.empty() ? _prefs.FlushError() : _lastSaveError;
    }
    // True when the game started from the first-run record, also after an unreadable record was kept.
    bool LoadedAsFirstRun() const { return _firstRun; }
    // Set when the record found at start could not be read and the game started afresh; says where
    // the unreadable record was kept and why it was unreadable, for the home screen to tell the player.
    const std::string& UnreadableRecordNotice() const { return _unreadableRecordNotice; }
    // The same in the player's words, until NoticeShown(): empty when there is nothing to tell.
    const std::string& PlayerNotice() const { return _playerNotice; }
    // The player has been told; later runs say nothing more of it.
    void NoticeShown();

  private:
    void Load();
    void StartFresh();
    bool StoreFileExists() const;
    // Where the value was kept, in words for the notice, or why it could not be.
    Expected<std::string> KeepUnreadableValue(const std::string& value);

    PlayerPrefs& _prefs;
    std::unique_ptr<::SavedData> _savedData;
    SavedDataWriter _writer;
    IncrementalEncryptor _encryptor;
    std::string _document;
    std::string _lastSaveError;
    std::string _unreadableRecordNotice;
    std::string _playerNotice;
    bool _firstRun = false;
    // Set when an unreadable record could not be kept aside: storing would destroy it.
    std::string _mustNotOverwrite;
};
