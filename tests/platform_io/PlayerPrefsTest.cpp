/*
 * Checks PlayerPrefs, a store of string values under string keys that lives in one XML file in a
 * folder. Most tests change a store and then open a second one on the same folder, because the
 * first answers from memory and only the second shows what reached the disk. A write replaces the
 * file at once, and Flush then makes it durable and clears away the previous version. Files that
 * cannot be read as a store are moved aside, unless the store was opened read-only.
 */
#include "platform/io/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <vector>

#include "support/TempFolder.h"

namespace {

// Gives bare names, sorted because the order of a directory is not defined. A missing folder
// throws here and so fails the test.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// A first start is no error: OpenError stays empty, and the folder is made with its parents
// although nothing has been written yet.
TEST(PlayerPrefsTest, MissingFileIsAnEmptyStoreAndFolderIsMade) {
    TempFolder temp;
    PlayerPrefs prefs(temp / "a" / "b");
    EXPECT_FALSE(prefs.HasKey("Brindlemoor"));
    EXPECT_EQ(prefs.GetString("Brindlemoor", "none"), "none");
    EXPECT_TRUE(prefs.OpenError().empty());
    EXPECT_FALSE(prefs.DamagedFileKeptAs());
    EXPECT_TRUE(std::filesystem::is_directory(temp / "a" / "b"));
}

TEST(PlayerPrefsTest, ValuesSurviveReopeningExactly) {
    // The values are ones that plain XML would change or refuse: a reader turns raw tabs and line
    // breaks in an attribute into spaces, and XML 1.0 does not allow characters such as \x01.
    // Getting them back unchanged shows that the store escapes them itself.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Brindlemoor", "FXNPmbLXzRnnqGEea7RV/gSiM9hl53AR9mosozcf+/=="},
        {"empty", ""},
        {"spaces", "  leading and trailing  "},
        {"lines", "one\ntwo\r\nthree\rfour\tfive"},
        {"markup", "<a href=\"x\">&amp; 'q'</a> ]]> &#65;"},
        {"control", std::string("\x01\x02\x1f", 3)},
        {"unicode key \xc3\xa9", "\xe2\x82\xac \xf0\x9f\x98\x80"},
    };
    TempFolder temp;
    {
        // The block closes this store before the next one opens, so the values below can come only
        // from the file.
        PlayerPrefs prefs(temp.Path());
        for (const auto& [key, value] : cases) ASSERT_TRUE(prefs.SetString(key, value)) << key;
    }
    PlayerPrefs reopened(temp.Path());
    EXPECT_TRUE(reopened.OpenError().empty()) << reopened.OpenError();
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(reopened.HasKey(key)) << key;
        EXPECT_EQ(reopened.GetString(key), value) << key;
    }
}

TEST(PlayerPrefsTest, SetReplacesAndDeleteRemovesOnDisk) {
    TempFolder temp;
    PlayerPrefs prefs(temp.Path());
    ASSERT_TRUE(prefs.SetString("k", "first"));
    ASSERT_TRUE(prefs.SetString("k", "second"));
    ASSERT_TRUE(prefs.SetString("other", "kept"));
    // prefs is still open here, so the value must be in the file as soon as SetString returns,
    // without a Flush.
    EXPECT_EQ(PlayerPrefs(temp.Path()).GetString("k"), "second");
    ASSERT_TRUE(prefs.DeleteKey("k"));
    // Deleting a key that is not there succeeds and must not write. Another write would push the
    // version with "second" out of the file beside, which is checked below.
    ASSERT_TRUE(prefs.DeleteKey("never there"));
    EXPECT_FALSE(prefs.HasKey("k"));
    PlayerPrefs reopened(temp.Path());
    EXPECT_FALSE(reopened.HasKey("k"));
    EXPECT_EQ(reopened.GetString("other"), "kept");
#ifdef RENAME_EXCHANGE
    // The store and the previous version beside it, nothing else.
    std::filesystem::path beside = PlayerPrefs::FileName;
    // += adds to the file name itself, where /= would make a path below it. An exchange swaps the
    // two names, so the former contents end up under the name the new file was written to.
    beside += ".new";
    EXPECT_EQ(FilesIn(temp.Path()), (std::vector<std::filesystem::path>{PlayerPrefs::FileName, beside}));
    EXPECT_NE(ReadFile(temp / beside.string()).find("value=\"second\""), std::string::npos)
        << "the file beside holds the version before the delete";
#else
    // Without an exchange in one step the new file is renamed over the store: nothing else is left.
    EXPECT_EQ(FilesIn(temp.Path()), (std::vector<std::filesystem::path>{PlayerPrefs::FileName}));
#endif
}

TEST(PlayerPrefsTest, DamagedFileIsKeptAsideAndStoreStartsEmpty) {
    // The cases run from bytes that are no XML to well-formed XML that is no store. One bad entry
    // spoils the whole file: with the same key twice neither value is taken, so the store never
    // has to guess.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"garbage", "\x89PNG not a store at all"},
        {"empty file", ""},
        {"cut off", "<?xml version=\"1.0\"?>\n<PlayerPrefs>\n  <pref key=\"Brindlemoor\" value=\"abc"},
        {"other root", "<Settings><pref key=\"a\" value=\"b\" /></Settings>"},
        {"entry without value", "<PlayerPrefs><pref key=\"a\" /></PlayerPrefs>"},
        {"unknown entry", "<PlayerPrefs><item key=\"a\" value=\"b\" /></PlayerPrefs>"},
        {"same key twice",
         "<PlayerPrefs><pref key=\"a\" value=\"b\" /><pref key=\"a\" value=\"c\" /></PlayerPrefs>"},
        {"two roots", "<PlayerPrefs /><PlayerPrefs />"},
    };
    for (const auto& [name, content] : cases) {
        TempFolder temp;
        WriteFile(temp / PlayerPrefs::FileName, content);
        PlayerPrefs prefs(temp.Path());
        EXPECT_FALSE(prefs.HasKey("a")) << name;
        EXPECT_FALSE(prefs.HasKey("Brindlemoor")) << name;
        // The player's data is not lost in silence: the reason is told, and the file is kept byte
        // for byte under another name.
        EXPECT_FALSE(prefs.OpenError().empty()) << name;
        ASSERT_TRUE(prefs.DamagedFileKeptAs()) << name;
        EXPECT_EQ(ReadFile(*prefs.DamagedFileKeptAs()), content) << name;

        // The next write must make a new store under the usual name and leave the kept file alone.
        ASSERT_TRUE(prefs.SetString("a", "fresh")) << name;
        EXPECT_EQ(PlayerPrefs(temp.Path()).GetString("a"), "fresh") << name;
        EXPECT_EQ(ReadFile(*prefs.DamagedFileKeptAs()), content) << name << ": the kept file changed";
    }
}

TEST(PlayerPrefsTest, SecondDamagedFileDoesNotReplaceTheFirst) {
    TempFolder temp;
    WriteFile(temp / PlayerPrefs::FileName, "first damage");
    PlayerPrefs first(temp.Path());
    // Opening the first store moved its file away, so this writes a new file under the free name.
    // The second one needs a name of its own, or it would overwrite the first.
    WriteFile(temp / PlayerPrefs::FileName, "second damage");
    PlayerPrefs second(temp.Path());
    ASSERT_TRUE(first.DamagedFileKeptAs() && second.DamagedFileKeptAs());
    EXPECT_NE(*first.DamagedFileKeptAs(), *second.DamagedFileKeptAs());
    EXPECT_EQ(ReadFile(*first.DamagedFileKeptAs()), "first damage");
    EXPECT_EQ(ReadFile(*second.DamagedFileKeptAs()), "second damage");
}

TEST(PlayerPrefsTest, TextThatXmlCannotHoldIsRefusedAndNothingChanges) {
    TempFolder temp;
    PlayerPrefs prefs(temp.Path());
    ASSERT_TRUE(prefs.SetString("k", "good"));
    const std::string before = ReadFile(prefs.FilePath());
    // Two texts are not valid UTF-8. The middle one is, but XML has no way to hold a zero byte;
    // its length is given because the literal would otherwise end at that byte.
    for (const std::string& bad :
         {std::string("\xff\xfe"), std::string("a\0b", 3), std::string("\xc0\xaf")}) {
        Status status = prefs.SetString("k", bad);
        EXPECT_FALSE(status);
        EXPECT_FALSE(status.ErrorMessage().empty());
        // A refused text changes neither memory nor file. This differs from a failed write, after
        // which memory holds the new value.
        EXPECT_EQ(prefs.GetString("k"), "good");
    }
    EXPECT_EQ(ReadFile(prefs.FilePath()), before);
}

TEST(PlayerPrefsTest, FailedWriteReportsAnErrorAndTheNextWriteCatchesUp) {
    TempFolder temp;
    PlayerPrefs prefs(temp.Path());
    ASSERT_TRUE(prefs.SetString("k", "one"));
    // A folder where the new file must go makes the write fail.
    std::filesystem::path blocker = prefs.FilePath();
    blocker += ".new";
    // A previous version may lie under this name and would keep the folder from being made. If
    // there is none, remove does nothing.
    std::filesystem::remove(blocker);
    ASSERT_TRUE(std::filesystem::create_directory(blocker));
    Status failed = prefs.SetString("k", "two");
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.ErrorMessage().find("cannot write"), std::string::npos) << failed.ErrorMessage();
    // Memory goes ahead of the disk here: the game continues with "two" while the file still says
    // "one".
    EXPECT_EQ(prefs.GetString("k"), "two");
    EXPECT_EQ(PlayerPrefs(temp.Path()).GetString("k"), "one") << "the old file must stay whole";

    std::filesystem::remove(blocker);
    // Each write puts the whole store on disk, so writing "j" also brings the "k" that failed
    // before.
    ASSERT_TRUE(prefs.SetString("j", "three"));
    PlayerPrefs reopened(temp.Path());
    EXPECT_EQ(reopened.GetString("k"), "two");
    EXPECT_EQ(reopened.GetString("j"), "three");
}

TEST(PlayerPrefsTest, FlushSucceedsBeforeAndAfterWrites) {
    TempFolder temp;
    PlayerPrefs prefs(temp.Path());
    // Nothing has been written yet, so there is no file to flush, and that counts as success.
    EXPECT_TRUE(prefs.Flush());
    ASSERT_TRUE(prefs.SetString("k", "v"));
    Status flushed = prefs.Flush();
    EXPECT_TRUE(flushed) << flushed.ErrorMessage();
    EXPECT_TRUE(prefs.Flush());
}

TEST(PlayerPrefsTest, FailedFlushIsReportedUntilAFlushSucceeds) {
    TempFolder temp;
    PlayerPrefs prefs(temp.Path());
    ASSERT_TRUE(prefs.SetString("k", "v"));
    // The file taken away before it is made durable: nothing to flush.
    std::filesystem::remove(prefs.FilePath());
    Status failed = prefs.Flush();
    EXPECT_FALSE(failed);
    // FlushError keeps the message of the failed flush for a later caller. It is emptied by a
    // flush that succeeds, as the end of the test shows.
    EXPECT_EQ(prefs.FlushError(), failed.ErrorMessage());
    EXPECT_NE(prefs.FlushError().find("PlayerPrefs.xml"), std::string::npos) << prefs.FlushError();
    // The failure must not use up the pending work: without a new write the second flush tries
    // again and fails again.
    EXPECT_FALSE(prefs.Flush()) << "what failed to flush is flushed again";

    // This write puts a file in place again, so the flush after it has something to make durable.
    ASSERT_TRUE(prefs.SetString("k", "w"));
    EXPECT_TRUE(prefs.Flush());
    EXPECT_TRUE(prefs.FlushError().empty());
    EXPECT_EQ(PlayerPrefs(temp.Path()).GetString("k"), "w");
}

TEST(PlayerPrefsTest, FlushLeavesTheStoreAloneInItsFolder) {
    TempFolder temp;
    PlayerPrefs prefs(temp.Path());
    const std::vector<std::filesystem::path> storeOnly{PlayerPrefs::FileName};
    for (const char* value : {"one", "two", "three"}) {
        ASSERT_TRUE(prefs.SetString("k", value));
        // The second write in each round makes sure that a previous version lies beside the store
        // before the flush has to remove it.
        ASSERT_TRUE(prefs.SetString("other", value));
#ifdef RENAME_EXCHANGE
        ASSERT_EQ(FilesIn(temp.Path()).size(), 2u) << "the previous contents stay beside it until the flush";
#endif
        ASSERT_TRUE(prefs.Flush());
        EXPECT_EQ(FilesIn(temp.Path()), storeOnly) << value;
        EXPECT_EQ(PlayerPrefs(temp.Path()).GetString("k"), value);
    }
    // A flush with nothing new, and the first write into an empty folder, leave it tidy too.
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(FilesIn(temp.Path()), storeOnly);
    TempFolder fresh;
    PlayerPrefs first(fresh.Path());
    ASSERT_TRUE(first.SetString("k", "v"));
    ASSERT_TRUE(first.Flush());
    EXPECT_EQ(FilesIn(fresh.Path()), storeOnly);
}

TEST(PlayerPrefsTest, ReadOnlyChangesNothingOnDisk) {
    TempFolder temp;
    // A read-only store does not even make its folder, unlike the one in the first test.
    PlayerPrefs missing(temp / "absent", PlayerPrefs::Access::ReadOnly);
    EXPECT_FALSE(std::filesystem::exists(temp / "absent"));
    EXPECT_FALSE(missing.SetString("k", "v"));

    {
        PlayerPrefs prefs(temp.Path());
        ASSERT_TRUE(prefs.SetString("k", "v"));
    }
    PlayerPrefs reader(temp.Path(), PlayerPrefs::Access::ReadOnly);
    EXPECT_EQ(reader.GetString("k"), "v");
    // Both changes are refused with an error, and a fresh store on the same folder still finds the
    // old value.
    EXPECT_FALSE(reader.SetString("k", "w"));
    EXPECT_FALSE(reader.DeleteKey("k"));
    EXPECT_EQ(PlayerPrefs(temp.Path()).GetString("k"), "v");

    WriteFile(temp / PlayerPrefs::FileName, "damaged");
    PlayerPrefs damaged(temp.Path(), PlayerPrefs::Access::ReadOnly);
    EXPECT_FALSE(damaged.OpenError().empty());
    // The damage is reported but the file stays where it is, so there is no kept name to give.
    EXPECT_FALSE(damaged.DamagedFileKeptAs());
    EXPECT_EQ(ReadFile(temp / PlayerPrefs::FileName), "damaged");
}

// A store file that is no file (a pipe would hold the start for ever, a device never end) is moved
// aside at once like a damaged one.
TEST(PlayerPrefsTest, AStoreThatIsNoFileIsMovedAsideAtOnce) {
    // make puts something at the path of the store file, and says must occur in the error reported
    // on opening.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* says;
    };
    std::vector<Case> cases = {
        {"a link to /dev/zero",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); }, "device"},
        {"a file larger than any store",
         [](const std::filesystem::path& f) {
             WriteFile(f, "x");
             // One byte above the limit is the smallest size to be refused. The file is stretched
             // and not written in full, which keeps the test quick; resize_file needs it to exist,
             // hence the write before.
             std::filesystem::resize_file(f, PlayerPrefs::MaxFileSize + 1);
         },
         "more than"},
    };
#ifndef __EMSCRIPTEN__
    // Node's file system makes no named pipes.
    cases.push_back(
        {"a named pipe", [](const std::filesystem::path& f) { ::mkfifo(f.c_str(), 0600); }, "named pipe"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        c.make(temp / PlayerPrefs::FileName);
        const auto begun = std::chrono::steady_clock::now();
        PlayerPrefs prefs(temp.Path());
        EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(1));
        EXPECT_NE(prefs.OpenError().find(c.says), std::string::npos) << prefs.OpenError();
        ASSERT_TRUE(prefs.DamagedFileKeptAs());
        // symlink_status looks at the name itself. Plain exists would follow a link and count one
        // without a target as gone.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp / PlayerPrefs::FileName)));
        // With the name free again the store works as on a first start, and the value is read back
        // by a second one.
        EXPECT_TRUE(prefs.SetString("Brindlemoor", "fresh"));
        PlayerPrefs reopened(temp.Path());
        EXPECT_EQ(reopened.GetString("Brindlemoor"), "fresh");
    }
}
