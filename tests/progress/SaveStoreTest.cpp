/*
 * Checks that SaveStore loads the record from PlayerPrefs, writes it back on changes and never
 * loses a value it cannot read. A test typically prepares a folder, opens PlayerPrefs and a
 * SaveStore on it, changes the record through its setters, then opens the folder again to see what
 * was stored. The store works on the PlayerPrefs it is given, so that object is declared first and
 * destroyed last. Later tests block writing, kill a saving process and compare each save with a
 * full encryption.
 */
#include "progress/SaveStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "RecordTestSupport.h"
#include "platform/io/Crypto.h"
#include "progress/WorldMapProgress.h"
#include "progress/XMLHelper.h"

namespace {

// Opens its own PlayerPrefs, so it returns what is on disk and not what a live store holds in
// memory. On failure it returns an empty string, in which a caller's search finds nothing.
std::string StoredDocument(const std::filesystem::path& folder) {
    PlayerPrefs prefs(folder);
    EXPECT_TRUE(prefs.HasKey(SaveStore::key));
    auto document = XMLHelper::Decrypt(prefs.GetString(SaveStore::key));
    EXPECT_TRUE(document) << document.ErrorMessage();
    return document ? *document : std::string();
}

// Goes through PlayerPrefs, so it suits only values that SetString accepts; StoreRawValue covers
// the rest.
void StoreValue(const std::filesystem::path& folder, const std::string& value) {
    PlayerPrefs prefs(folder);
    ASSERT_TRUE(prefs.SetString(SaveStore::key, value));
}

// ASSERT macros need a function returning void, hence EXPECT with an empty string as the result on
// failure.
std::string Encrypted(const std::string& document) {
    auto value = XMLHelper::Encrypt(document);
    EXPECT_TRUE(value);
    return value ? *value : std::string();
}

}  // namespace

TEST(SaveStoreTest, FirstRunStoresTheDefaultRecordAtOnce) {
    TempFolder temp;
    PlayerPrefs prefs(temp.Path());
    SaveStore store(prefs);
    EXPECT_TRUE(store.LoadedAsFirstRun());
    EXPECT_TRUE(store.UnreadableRecordNotice().empty());
    ExpectFirstRunValues(store.SavedData());
    const std::string stored = StoredDocument(temp.Path());
    // A record without a world map leaves the element out altogether.
    EXPECT_EQ(stored.find("<WorldMap"), std::string::npos);
    // The exact fixtures were made with one particular key, so they are compared only when the
    // build uses that key.
    if (XMLHelper::KeyText() == "wqf") {
        EXPECT_EQ(stored, SaveFixture("first-run.xml"));
        EXPECT_EQ(PlayerPrefs(temp.Path()).GetString(SaveStore::key), SaveFixture("first-run.value"));
    }
}

TEST(SaveStoreTest, StoredRecordLoadsWithoutWritingAndChangesAreStored) {
    TempFolder temp;
    const std::string midGame = SaveFixture("mid-game.xml");
    StoreValue(temp.Path(), Encrypted(midGame));
    const std::string fileBefore = ReadFile(temp / PlayerPrefs::FileName);
    {
        PlayerPrefs prefs(temp.Path());
        SaveStore store(prefs);
        EXPECT_FALSE(store.LoadedAsFirstRun());
        EXPECT_EQ(store.SavedData().Gold(), 1234567);
        EXPECT_EQ(ReadFile(temp / PlayerPrefs::FileName), fileBefore) << "loading must not write";
        store.SavedData().SetGold(1234000);
        // Unlock changes the map in place, without a setter of SavedData. Setting the theme to the
        // value it already has then saves the whole record, the unlocked map included.
        store.SavedData().WorldMap()->maps[2].Unlock();
        store.SavedData().SetThemeIndex(store.SavedData().ThemeIndex());
    }
    PlayerPrefs prefs(temp.Path());
    SaveStore reloaded(prefs);
    EXPECT_EQ(reloaded.SavedData().Gold(), 1234000);
    EXPECT_TRUE(reloaded.SavedData().WorldMap()->maps[2].isUnlocked);
    EXPECT_TRUE(reloaded.SavedData().HasSkippedAds());
}

TEST(SaveStoreTest, SetToTheSameValueStillSavesAfterReset) {
    TempFolder temp;
    PlayerPrefs prefs(temp.Path());
    SaveStore store(prefs);
    store.SavedData().SetGold(40);
    ASSERT_TRUE(store.ResetData());
    // The key must be gone both from the open preferences and, as the next line checks with a new
    // instance, from the file.
    EXPECT_FALSE(prefs.HasKey(SaveStore::key));
    EXPECT_FALSE(PlayerPrefs(temp.Path()).HasKey(SaveStore::key));
    EXPECT_EQ(store.SavedData().Gold(), 40) << "the live record stays";
    // The record already holds 40, so a setter that skipped equal values would leave the storage
    // empty after the reset.
    store.SavedData().SetGold(40);
    EXPECT_NE(StoredDocument(temp.Path()).find("<Gold>40</Gold>"), std::string::npos);
    EXPECT_TRUE(store.ResetData());
    EXPECT_TRUE(store.ResetData()) << "nothing to delete is no error";
}

TEST(SaveStoreTest, AfterResetARestartIsAFirstRun) {
    TempFolder temp;
    {
        // The scope ends before the restart, so this also covers the store's destruction, which
        // must not write the old record back after a reset.
        PlayerPrefs prefs(temp.Path());
        SaveStore store(prefs);
        store.SavedData().SetGold(99);
        store.SavedData().SetSoundBGMOn(false);
        ASSERT_TRUE(store.ResetData());
    }
    PlayerPrefs prefs(temp.Path());
    SaveStore store(prefs);
    EXPECT_TRUE(store.LoadedAsFirstRun());
    ExpectFirstRunValues(store.SavedData());
}

TEST(SaveStoreTest, MissingElementsLoadAsZeroNotAsDefaults) {
    std::string document = SaveFixture("first-run.xml");
    // The defaults of these two are true and 6, so reading false and 0 below can only come from
    // the missing elements. The leading newline and indent are part of the match, so the whole
    // line disappears.
    for (const char* line : {"\n  <SoundBGMOn>true</SoundBGMOn>", "\n  <RewindTurns>6</RewindTurns>"}) {
        const std::size_t at = document.find(line);
        ASSERT_NE(at, std::string::npos);
        document.erase(at, std::strlen(line));
    }
    TempFolder temp;
    StoreValue(temp.Path(), Encrypted(document));
    PlayerPrefs prefs(temp.Path());
    SaveStore store(prefs);
    EXPECT_FALSE(store.LoadedAsFirstRun());
    EXPECT_FALSE(store.SavedData().SoundBGMOn()) << "music is off";
    EXPECT_EQ(store.SavedData().RewindTurns(), 0);
    EXPECT_TRUE(store.SavedData().SoundSFXOn());
    EXPECT_EQ(store.SavedData().HintTurns(), 6);
}

TEST(SaveStoreTest, UnreadableValueIsKeptAsideAndTheGameStartsAfresh) {
    const std::string midGame = SaveFixture("mid-game.xml");
    // The cases get further into loading one by one: decoding, decryption, parsing, the name of
    // the root element and finally the value of a field. The first 1000 characters of the cut-off
    // value decode to 750 bytes, which is not a whole number of 8-byte cipher blocks.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not Base64", "%%% not a saved game %%%"},
        {"cut off", Encrypted(midGame).substr(0, 1000)},
        {"ciphered with another key",
         [] {
             // Encoding and cipher are the usual ones, so the key alone makes this value
             // unreadable.
             auto cipher = Crypto::TripleDesEcbEncrypt(Crypto::Md5("other"), "<SavedData />");
             return Crypto::Base64Encode(*cipher);
         }()},
        {"not XML", Encrypted("just some text")},
        {"another record", Encrypted("<?xml version=\"1.0\"?>\n<WorldMap />")},
        {"bad number", Encrypted("<SavedData><Gold>lots</Gold></SavedData>")},
    };
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        TempFolder temp;
        StoreValue(temp.Path(), value);
        {
            PlayerPrefs prefs(temp.Path());
            SaveStore store(prefs);
            EXPECT_TRUE(store.LoadedAsFirstRun());
            EXPECT_NE(store.UnreadableRecordNotice().find(SaveStore::unreadableKey), std::string::npos)
                << store.UnreadableRecordNotice();
            ExpectFirstRunValues(store.SavedData());
            // Saving must work again straight away; the new record replaces the broken value under
            // the main key.
            store.SavedData().SetGold(5);
        }
        PlayerPrefs prefs(temp.Path());
        // The copy kept aside must equal the original and outlast the later save.
        EXPECT_EQ(prefs.GetString(SaveStore::unreadableKey), value);
        SaveStore reloaded(prefs);
        // The main key now holds a readable record, so the player is told about the broken one
        // only once.
        EXPECT_TRUE(reloaded.UnreadableRecordNotice().empty());
        EXPECT_EQ(reloaded.SavedData().Gold(), 5);
    }
}

TEST(SaveStoreTest, SecondUnreadableValueDoesNotReplaceTheFirst) {
    TempFolder temp;
    // The second round puts another broken value over the record that the first round's store
    // wrote. The plain key for kept values is taken by then, so this one goes under the same key
    // with ".2" added.
    for (const char* value : {"first broken", "second broken"}) {
        StoreValue(temp.Path(), value);
        PlayerPrefs prefs(temp.Path());
        SaveStore store(prefs);
        EXPECT_FALSE(store.UnreadableRecordNotice().empty());
    }
    PlayerPrefs prefs(temp.Path());
    EXPECT_EQ(prefs.GetString(SaveStore::unreadableKey), "first broken");
    EXPECT_EQ(prefs.GetString(std::string(SaveStore::unreadableKey) + ".2"), "second broken");
}

namespace {
// Stored bytes the preferences store cannot hold as text, written into its file as a damaged
// device or another program could leave them.
void StoreRawValue(const std::filesystem::path& folder, const std::string& bytes) {
    // Writes the file directly, because SetString would not take these bytes. They go into the
    // attribute unescaped, so they must not contain a quote, an ampersand or a less-than sign. The
    // key is spelled out here and has to match SaveStore::key.
    WriteFile(
        folder / PlayerPrefs::FileName,
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PlayerPrefs>\n  <pref key=\"Brindlemoor\" value=\"" +
            bytes + "\" />\n</PlayerPrefs>\n");
}

// The files kept beside the store, by name.
std::vector<std::filesystem::path> KeptFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> kept;
    // rfind with position 0 can match only at the start, which makes this a test for names
    // beginning with the key.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(SaveStore::unreadableKey, 0) == 0)
            kept.push_back(entry.path());
    return kept;
}
}  // namespace

TEST(SaveStoreTest, ValueTheStoreCannotHoldAsTextIsKeptInAFileOfItsOwn) {
    std::string flipped = Encrypted(SaveFixture("mid-game.xml"));
    // Base64 is plain ASCII, so setting the top bit gives a byte above 0x7F followed by an ASCII
    // one, which is not valid UTF-8.
    flipped[100] = static_cast<char>(flipped[100] | 0x80);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"one byte with its high bit flipped", flipped},
        {"longer than any record", std::string(XMLHelper::MaxStoredValueSize + 4, 'A')},
    };
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        TempFolder temp;
        StoreRawValue(temp.Path(), value);
        const auto started = std::chrono::steady_clock::now();
        {
            PlayerPrefs prefs(temp.Path());
            // Makes sure that the raw bytes survive reading, so the store is really tested with
            // the damaged value.
            ASSERT_EQ(prefs.GetString(SaveStore::key), value);
            SaveStore store(prefs);
            // The time covers opening the preferences as well as the store; even an oversized
            // value must not hold up the start.
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
            EXPECT_TRUE(store.LoadedAsFirstRun());
            EXPECT_TRUE(store.LastSaveError().empty()) << store.LastSaveError();
            const auto kept = KeptFiles(temp.Path());
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(ReadFile(kept[0]), value) << "the bytes are kept exactly";
            EXPECT_NE(store.UnreadableRecordNotice().find("kept as " + kept[0].string()), std::string::npos)
                << store.UnreadableRecordNotice();
            store.SavedData().SetGold(5);
        }
        PlayerPrefs prefs(temp.Path());
        // The value lives only in its own file, not under the key used for values that can be held
        // as text.
        EXPECT_FALSE(prefs.HasKey(SaveStore::unreadableKey));
        EXPECT_LT(std::filesystem::file_size(prefs.FilePath()), 8192u) << "the store stays small";
        SaveStore reloaded(prefs);
        EXPECT_TRUE(reloaded.UnreadableRecordNotice().empty());
        EXPECT_EQ(reloaded.SavedData().Gold(), 5);
    }
}

TEST(SaveStoreTest, UnreadableValueThatCannotBeKeptIsLeftInPlaceAndNothingIsStored) {
    TempFolder temp;
    const std::filesystem::path folder = temp / "data";
    std::filesystem::create_directory(folder);
    std::string value = Encrypted(SaveFixture("mid-game.xml"));
    // The byte 0xFF does not occur in valid UTF-8, so the value cannot be kept as text and needs a
    // file of its own.
    value[10] = static_cast<char>(0xFF);
    StoreRawValue(folder, value);
    const std::string fileBefore = ReadFile(folder / PlayerPrefs::FileName);

    // Opened while the folder is still there, so the value is already loaded when the folder is
    // taken away.
    PlayerPrefs prefs(folder);
    // Nothing can be written where the store lives any more.
    std::filesystem::rename(folder, temp / "moved");
    // A plain file now has the folder's name, so creating anything below that path fails.
    WriteFile(folder, "not a folder");
    {
        SaveStore store(prefs);
        EXPECT_NE(store.UnreadableRecordNotice().find("nor kept aside"), std::string::npos)
            << store.UnreadableRecordNotice();
        EXPECT_EQ(store.UnreadableRecordNotice().find("was kept"), std::string::npos);
        ExpectFirstRunValues(store.SavedData());
        // The real folder comes back while the store is still alive, to show that it does not
        // start saving over the record it could not keep.
        std::filesystem::remove(folder);
        std::filesystem::rename(temp / "moved", folder);
        // Writing works again, and still nothing replaces the record.
        store.SavedData().SetGold(9);
        EXPECT_FALSE(store.LastSaveError().empty());
        EXPECT_EQ(ReadFile(folder / PlayerPrefs::FileName), fileBefore);
    }
    // Checked again after the scope, because destroying the store must not write either.
    EXPECT_EQ(ReadFile(folder / PlayerPrefs::FileName), fileBefore);
}

TEST(SaveStoreTest, DamagedPreferencesFileIsReportedToThePlayer) {
    TempFolder temp;
    // The text stops inside an attribute value, so the whole preferences file is broken, not just
    // the record in it.
    WriteFile(temp / PlayerPrefs::FileName, "<PlayerPrefs><pref key=\"Brindlemoor\" value=\"abc");
    PlayerPrefs prefs(temp.Path());
    SaveStore store(prefs);
    ASSERT_TRUE(prefs.DamagedFileKeptAs());
    // The notice has to name the copy that the preferences kept, since the store itself found no
    // value to set aside.
    EXPECT_NE(store.UnreadableRecordNotice().find(prefs.DamagedFileKeptAs()->string()), std::string::npos);
    ExpectFirstRunValues(store.SavedData());
    // The damaged file does not stop the first-run record from being stored.
    EXPECT_TRUE(PlayerPrefs(temp.Path()).HasKey(SaveStore::key));
}

TEST(SaveStoreTest, FailedSaveIsReportedAndTheLiveRecordKeepsTheChange) {
    TempFolder temp;
    PlayerPrefs prefs(temp.Path());
    SaveStore store(prefs);
    std::filesystem::path blocker = prefs.FilePath();
    // A save writes to this neighbouring ".new" name, so a directory in its place makes the write
    // fail. Any file left there is removed first, or the directory could not be created.
    blocker += ".new";
    std::filesystem::remove(blocker);
    ASSERT_TRUE(std::filesystem::create_directory(blocker));
    store.SavedData().SetGold(7);
    EXPECT_FALSE(store.LastSaveError().empty());
    EXPECT_EQ(store.SavedData().Gold(), 7);
    std::filesystem::remove(blocker);
    // Each save writes the whole record, so this one also stores the gold whose own save failed,
    // as the last line of the test confirms.
    store.SavedData().SetHintTurns(2);
    EXPECT_TRUE(store.LastSaveError().empty());
    // A record stored but not made durable is reported too, until a flush succeeds.
    std::filesystem::remove(prefs.FilePath());
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.LastSaveError().empty());
    // The flush failed because the file was gone; this save creates it again, so the next flush
    // can succeed.
    store.SavedData().SetHintTurns(3);
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.LastSaveError().empty());
    const std::string stored = StoredDocument(temp.Path());
    EXPECT_NE(stored.find("<Gold>7</Gold>"), std::string::npos);
}

// A game killed at any moment of a save leaves a complete record behind.
TEST(SaveStoreTest, KilledWhileSavingLeavesACompleteRecord) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "needs a second process, which node's WebAssembly programs cannot start";
#endif
    TempFolder temp;
    {
        PlayerPrefs prefs(temp.Path());
        SaveStore store(prefs);
        // 6 maps of 40 levels give 240 in all, so a save has a sizeable record to write and a kill
        // has time to land within it.
        store.SavedData().SetWorldMap(WorldMapProgress::BuildWorldMap(
            WorldMapProgress::ProbeShippedLevels([](int m, int l) { return m <= 6 && l <= 40; })));
    }
    std::mt19937 rng(4242);
    // Below the 0 of a fresh record, so the first round passes even if the child was killed before
    // it saved.
    int lastGold = -1;
    for (int round = 0; round < 50; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child opens its own store and carries on from the gold it finds. The loop has no
            // end, so the child never returns into the test runner and stops only when killed.
            PlayerPrefs prefs(temp.Path());
            SaveStore store(prefs);
            for (int gold = store.SavedData().Gold() + 1;; ++gold) store.SavedData().SetGold(gold);
        }
        // Waits between 2 and just under 22 milliseconds, so the kill can fall while the child
        // starts, during a save or between two saves.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Being ended by a signal proves that the child was still running; a normal exit would
        // mean that it had failed earlier.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself";

        PlayerPrefs prefs(temp.Path());
        // The preferences file must open cleanly first; the record inside it is checked after
        // that.
        ASSERT_TRUE(prefs.OpenError().empty()) << "round " << round << ": " << prefs.OpenError();
        SaveStore store(prefs);
        ASSERT_TRUE(store.UnreadableRecordNotice().empty()) << "round " << round;
        ASSERT_FALSE(store.LoadedAsFirstRun()) << "round " << round;
        ASSERT_TRUE(store.SavedData().WorldMap());
        ASSERT_EQ(store.SavedData().WorldMap()->maps.size(), 6u);
        // Equal is allowed, as a child may die before its first save. A lower value would mean
        // that a finished save was undone.
        ASSERT_GE(store.SavedData().Gold(), lastGold) << "round " << round << ": an older record came back";
        lastGold = store.SavedData().Gold();
    }
    // Gold starts at 0 and rises by 1 per save, so over 50 rounds this asks for more than one save
    // per round on average.
    EXPECT_GT(lastGold, 50) << "the children hardly saved";
}

TEST(SaveStoreTest, EverySaveStoresExactlyTheFullEncryptionOfTheRecord) {
    TempFolder temp;
    PlayerPrefs prefs(temp.Path());
    SaveStore store(prefs);
    SavedData& data = store.SavedData();
    data.SetWorldMap(WorldMapProgress::BuildWorldMap(
        WorldMapProgress::ProbeShippedLevels([](int m, int l) { return m <= 3 && l <= 12; })));
    std::mt19937 rng(99);
    for (int change = 0; change < 300; ++change) {
        // Fetched anew in each round, since the default case can add maps or levels and so make
        // older references invalid.
        WorldMap& world = *data.WorldMap();
        Map& map = world.maps[rng() % world.maps.size()];
        switch (rng() % 6) {
            case 0:
                // Gives -500 to 99499, so the sign and the number of digits vary and the text
                // after the value shifts.
                data.SetGold(static_cast<int>(rng() % 100000) - 500);
                break;
            case 1:
                data.SetHintTurns(static_cast<int>(rng() % 12));
                break;
            case 2:
                // The stars change in place; the chest setter on the next line is what triggers
                // the save.
                map.mapLevels[rng() % map.mapLevels.size()].SetAchievedStars(static_cast<int>(rng() % 4));
                data.SetAchievedStarsForChest(data.AchievedStarsForChest() + 1);
                break;
            case 3:
                map.Unlock();
                // Handing the same map back saves the unlock, which does not go through a setter
                // of the record.
                data.SetWorldMap(data.WorldMap());
                break;
            case 4:
                data.SetSoundSFXOn(rng() % 2 == 0);
                break;
            default:
                // The first argument runs from 1 to 4 although three maps were built, so an
                // addition may also name a map that does not exist yet. The level setter after it
                // triggers the save.
                world.AddMapLevel(static_cast<int>(rng() % 4) + 1,
                                  static_cast<int>(map.mapLevels.size()) + 1);
                data.SetCurrentLevelID(static_cast<int>(rng() % 40));
                break;
        }
        ASSERT_TRUE(store.LastSaveError().empty());
        // Each case ends with a setter, so a save has just taken place. Comparing it with a fresh
        // encryption of the serialized record would expose any stale part reused from an earlier
        // save.
        ASSERT_EQ(prefs.GetString(SaveStore::key), Encrypted(XMLHelper::Serialize(data)))
            << "change " << change;
    }
}
