/*
 * These tests drive one settings store through its public calls and check three outcomes: what the
 * getters return, what lies on disk, and what the recording sink received as logs and stores.
 * Values set go to memory, flush writes them to an XML file by way of a temporary file, and load
 * replaces memory with the file's content. Most of the disk tests stage trouble around that cycle,
 * such as a damaged file, a lack of space or a second process. The rule they guard is that data
 * which could not be read or saved is never silently lost. Calling reset and then setFilePath
 * stands for a new launch on the same file.
 */
#include "engine/storage/Settings.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/WholeFile.h"
#include "engine/storage/SettingsTestFixture.h"
#include "support/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;
using engine::Settings;
using settingstest::SettingsTest;

// A getter without a second argument falls back to the zero value of its type, and with one it
// returns that argument. Reading a missing key must not create it, so contains stays false after
// all these reads.
TEST_F(SettingsTest, KeysNeverWrittenReadTheDefaults) {
    EXPECT_EQ(settings().getInteger("level"), 0);
    EXPECT_EQ(settings().getFloat("volume"), 0.0f);
    EXPECT_FALSE(settings().getBool("sound"));
    EXPECT_EQ(settings().getString("name"), "");
    EXPECT_EQ(settings().getInteger("level", 7), 7);
    EXPECT_EQ(settings().getString("name", "Ann"), "Ann");
    EXPECT_FALSE(settings().contains("level"));
    EXPECT_EQ(settings().valueJson("level"), "null");
}

TEST_F(SettingsTest, ValuesSurviveAFlushAndLoadWithTheirTypes) {
    // Strings that a careless XML writer would damage: empty, blank and padded text, markup
    // characters, line breaks, UTF-8, and control characters that XML 1.0 cannot hold as they are.
    const std::string tricky[] = {
        "",        " ", "  padded  ", "a\"b'<c>&d", "line\nbreak\r\tx", "caf\xc3\xa9 \xe2\x9c\x93",
        "\x01\x1f"};
    settings().setInteger("min", INT_MIN);
    settings().setInteger("max", INT_MAX);
    settings().setFloat("volume", 0.92f);
    settings().setFloat("one", 1.0f);
    settings().setFloat("tiny", 1e-7f);
    settings().setBool("on", true);
    settings().setBool("off", false);
    for (size_t i = 0; i < std::size(tricky); ++i) {
        settings().setString("s" + std::to_string(i), tricky[i]);
    }
    settings().setString("key with \"quotes\"\nand a line", "v");
    ASSERT_TRUE(settings().flush());
    EXPECT_FALSE(fs::exists(engine::temporaryFileName(file().string())));

    settings().setInteger("min", 5);  // not flushed: load goes back to the file
    ASSERT_TRUE(settings().load());
    EXPECT_EQ(settings().getInteger("min"), INT_MIN);
    EXPECT_EQ(settings().getInteger("max"), INT_MAX);
    EXPECT_EQ(settings().getFloat("volume"), 0.92f);
    EXPECT_EQ(settings().getFloat("one"), 1.0f);
    EXPECT_EQ(settings().getFloat("tiny"), 1e-7f);
    EXPECT_TRUE(settings().getBool("on"));
    // A stored false has to differ from a missing key, so the next read passes true as its
    // fallback: a lost entry would come back as true.
    EXPECT_TRUE(settings().contains("off"));
    EXPECT_FALSE(settings().getBool("off", true));
    for (size_t i = 0; i < std::size(tricky); ++i) {
        EXPECT_EQ(settings().getString("s" + std::to_string(i)), tricky[i]) << i;
    }
    EXPECT_EQ(settings().getString("key with \"quotes\"\nand a line"), "v");
    // The types came back too, not only the texts.
    EXPECT_EQ(settings().valueJson("volume"), "0.92");
    // Bare digits show that the entry is still an integer, since a string's JSON would carry
    // quotes.
    EXPECT_EQ(settings().valueJson("max"), "2147483647");
    EXPECT_EQ(settings().valueJson("on"), "true");
    EXPECT_TRUE(sink_.logs.empty());
}

// Each value is stored under one type and read through all four getters. Floats lose their
// fraction towards zero, so -2.75 reads as -2, and numeric text is parsed first, so "2.5" reads as
// 2 or 2.5. Text that is no number gives the caller's fallback.
TEST_F(SettingsTest, ReadingAsAnotherTypeConverts) {
    settings().setInteger("int", 3);
    settings().setFloat("float", -2.75f);
    settings().setFloat("zero", 0.0f);
    settings().setBool("bool", true);
    settings().setString("digits", "12");
    settings().setString("real", "2.5");
    settings().setString("word", "abc");

    // One stored key and what each getter must make of it.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        bool asBool;
        const char* asString;
    };
    const Case cases[] = {
        {"int", 3, 3.0f, true, "3"},       {"float", -2, -2.75f, true, "-2.75"},
        {"zero", 0, 0.0f, false, "0.0"},   {"bool", 1, 1.0f, true, "true"},
        {"digits", 12, 12.0f, true, "12"}, {"real", 2, 2.5f, true, "2.5"},
        {"word", -1, -1.0f, true, "abc"},  // not a number: the fallbacks below
    };
    for (const Case& c : cases) {
        // The fallback is -1 and not 0, so that a failed conversion can be told from a real zero.
        // For booleans the fallback is true, which makes "zero" the row that differs from it.
        EXPECT_EQ(settings().getInteger(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(settings().getFloat(c.key, -1.0f), c.asFloat) << c.key;
        EXPECT_EQ(settings().getBool(c.key, true), c.asBool) << c.key;
        EXPECT_EQ(settings().getString(c.key), c.asString) << c.key;
    }
    settings().setString("int", "now text");  // a key holds one value, of the last type set
    EXPECT_EQ(settings().valueJson("int"), "\"now text\"");
}

// The sink gets one entry for each set, in call order, even when a key is set twice. A float keeps
// a fraction or an exponent, so 1.0f is traced as 1.0 and cannot be mistaken for an integer.
// Control characters in strings come out as JSON escapes.
TEST_F(SettingsTest, EverySetIsTracedWithItsValueAsJson) {
    settings().setInteger("level", 5);
    settings().setInteger("level", -12);
    settings().setFloat("volume", 1.0f);
    settings().setFloat("music", 0.92f);
    settings().setFloat("huge", 1e20f);
    settings().setBool("sound", false);
    settings().setString("name", "a\"b\\c\nd\x01");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"level", "5"},
        {"level", "-12"},
        {"volume", "1.0"},
        {"music", "0.92"},
        {"huge", "1.0e+20"},
        {"sound", "false"},
        {"name", R"("a\"b\\c\nd\u0001")"},
    };
    EXPECT_EQ(sink_.stores, expected);
}

// A process that has surely ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    // The child leaves through _exit so that it runs none of the exit handlers and flushes none of
    // the buffers it inherited from the test process. The parent then waits, because an ended
    // child keeps its process id until it has been reaped.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A temporary file is named after its target plus ".tmp." and the id of the process writing it.
// Load may delete one only when that process has ended, whichever file it was meant for.
TEST_F(SettingsTest, LoadRemovesTheTemporaryFilesOfEndedProcessesOnly) {
    settings().setInteger("coins", 40);
    ASSERT_TRUE(settings().flush());
    EXPECT_TRUE(filesEndingIn(".tmp").empty());
    settings().reset();
    settings().setFilePath(file().string());

    // A crash mid-write leaves a half-written temporary file beside the last good one: a
    // flush's, or a shared picture's.
    const std::string half = "<?xml version=\"1.0\"?><settings><int key=\"coins\">9";
    const fs::path folder = file().parent_path();
    const std::string ended = std::to_string(endedProcess());
    // Both carry the id of a reaped process: one belongs to the settings file, the other to a
    // different target in the same folder.
    const std::string stale[] = {file().string() + ".tmp." + ended,
                                 (folder / ("Image_Save.png.tmp." + ended)).string()};
    // Another copy of the game that still runs may be writing these; the others are no
    // temporary files of ours.
    const std::string running = ".tmp." + std::to_string(::getppid());
    // Names that must survive: two with the id of the parent process, which is still running, one
    // without an id, one whose id is followed by a letter, and one with nothing before ".tmp.".
    const std::string kept[] = {
        file().string() + running, (folder / ("Image_Save.png" + running)).string(),
        file().string() + ".tmp", (folder / ("notes.tmp." + ended + "x")).string(),
        (folder / (".tmp." + ended)).string()};
    for (const std::string& path : stale) writeFile(path, half);
    for (const std::string& path : kept) writeFile(path, half);
    // The name fits the pattern of a stale file in full, so only its being a directory protects
    // it.
    const fs::path folderNamedLikeOne = folder / ("pictures.tmp." + ended);
    fs::create_directory(folderNamedLikeOne);

    EXPECT_TRUE(settings().load());
    // The value is 40 from the flushed file, not the 9 in the half-written ones: leftovers are
    // removed, never read.
    EXPECT_EQ(settings().getInteger("coins"), 40);
    EXPECT_TRUE(sink_.logs.empty());
    for (const std::string& path : stale) EXPECT_FALSE(fs::exists(path)) << path;
    for (const std::string& path : kept) EXPECT_EQ(readFile(path), half) << path;
    EXPECT_TRUE(fs::is_directory(folderNamedLikeOne));
}

// Both cases make the write fail at a different point, yet the previous file must stay byte for
// byte the same, with one log line and no temporary file left. The flush after that must succeed,
// so a failure does not shut the store off.
TEST_F(SettingsTest, AFailedFlushKeepsTheLastFlushedFile) {
    struct Case {
        const char* what;
        std::function<void()> during;  // makes the flush fail while it runs
    };
    const Case cases[] = {
        {"a full disk",
         [] {
             // The limit lives only as long as this lambda, which lets the later flush in the loop
             // succeed.
             testsupport::FileSizeLimit limit(64);
             settings().flush();
         }},
        {"a folder where the temporary file goes",
         [this] {
             // A directory cannot be opened for writing, so the flush fails before it has written
             // a byte. It is removed again afterwards because the loop then checks that nothing
             // with this process's temporary suffix remains.
             const fs::path blocker = engine::temporaryFileName(file().string());
             fs::create_directory(blocker);
             settings().flush();
             fs::remove(blocker);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings().setInteger("coins", 40);
        ASSERT_TRUE(settings().flush());
        const std::string before = readFile(file());
        sink_.logs.clear();

        settings().setInteger("coins", 41);
        // The 200 characters alone exceed the 64 bytes allowed in the first case, so the write
        // cannot complete.
        settings().setString("note", std::string(200, 'x'));
        c.during();
        EXPECT_EQ(sink_.logs.size(), 1u);
        EXPECT_EQ(readFile(file()), before);
        EXPECT_TRUE(filesEndingIn(".tmp." + std::to_string(::getpid())).empty());
        EXPECT_TRUE(settings().flush()) << "the next flush writes again";
    }
}

// When load rejects the whole file, it moves it to a ".bad" name, logs that name once and leaves
// the store empty but usable. The original path is then free, so a later flush writes a new file
// without touching the old bytes.
TEST_F(SettingsTest, AFileThatCannotBeReadIsKeptAsideAndNeverWrittenOver) {
    const std::string good =
        R"(<?xml version="1.0"?><settings><int key="Best_Teddy">40</int></settings>)";
    std::string renamedRoot = good;
    // The first match is in the opening tag, which becomes "xettings" and no longer matches its
    // closing tag.
    renamedRoot[renamedRoot.find("settings")] = 'x';
    // Drops the final ">", so the closing tag is incomplete, as in a file that was cut off.
    const std::string oneShort = good.substr(0, good.size() - 1);
    // Well-formed XML, so it is the root's name that has to cause the refusal.
    const std::string otherRoot = "<config><int key=\"a\">1</int></config>";
    struct Case {
        const char* what;
        const std::string* bytes;  // null: a folder stands where the file belongs
    };
    const std::string garbage = "\x89PNG not settings", empty;
    const Case cases[] = {
        {"garbage", &garbage},         {"empty", &empty},
        {"one byte short", &oneShort}, {"one byte changed", &renamedRoot},
        {"another root", &otherRoot},  {"a folder", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leftovers of the previous case must go first, because each case expects exactly one
        // ".bad" entry. remove_all is used since either path may hold a directory.
        for (const fs::path& aside : filesEndingIn(".bad")) fs::remove_all(aside);
        fs::remove_all(file());
        if (c.bytes) {
            writeFile(file(), *c.bytes);
        } else {
            fs::create_directory(file());
        }
        settings().setInteger("stale", 1);
        sink_.logs.clear();

        EXPECT_FALSE(settings().load());
        // A failed load still clears memory, and it keeps nothing from the damaged file, although
        // two of the cases contain a readable Best_Teddy entry.
        EXPECT_FALSE(settings().contains("stale"));
        EXPECT_FALSE(settings().contains("Best_Teddy"));
        const std::vector<fs::path> aside = filesEndingIn(".bad");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(aside[0].filename().string().starts_with("UserDefault.xml.20"));
        ASSERT_EQ(sink_.logs.size(), 1u);
        EXPECT_NE(sink_.logs[0].find(aside[0].string()), std::string::npos) << sink_.logs[0];

        // Play goes on with the defaults; what could not be read is still there.
        settings().setFloat("Scale_Ratio", 1.0f);
        EXPECT_TRUE(settings().flush());
        if (c.bytes) {
            EXPECT_EQ(readFile(aside[0]), *c.bytes);
        } else {
            EXPECT_TRUE(fs::is_directory(aside[0]));
        }
        EXPECT_TRUE(settings().load());
        EXPECT_EQ(settings().getFloat("Scale_Ratio"), 1.0f);
    }
}

// While another process holds the folder's lock, load still reads the file but flush refuses to
// write, so two running copies cannot overwrite each other's values.
TEST_F(SettingsTest, ASecondCopyOfTheGameKeepsItsSettingsInMemoryOnly) {
    settings().setInteger("Best_Teddy", 40);
    ASSERT_TRUE(settings().flush());
    const std::string before = readFile(file());
    settings().reset();
    settings().setFilePath(file().string());

    // The first copy holds the folder (a lock of its own, as another process would).
    const int firstCopy = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(firstCopy, 0);
    // flock ties a lock to the open file description, so this one conflicts with a descriptor the
    // store opens itself, even within one process. LOCK_NB makes the call fail at once instead of
    // hanging if the folder is still locked.
    ASSERT_EQ(::flock(firstCopy, LOCK_EX | LOCK_NB), 0);
    const std::string itsTemporary = file().string() + ".tmp";
    writeFile(itsTemporary, "<?xml");

    EXPECT_TRUE(settings().load());
    EXPECT_EQ(settings().getInteger("Best_Teddy"), 40);
    ASSERT_EQ(sink_.logs.size(), 1u);
    EXPECT_NE(sink_.logs[0].find("in memory only"), std::string::npos) << sink_.logs[0];
    settings().setInteger("Best_Teddy", 55);
    EXPECT_FALSE(settings().flush());
    EXPECT_FALSE(settings().flush());
    EXPECT_EQ(settings().getInteger("Best_Teddy"), 55);
    EXPECT_EQ(readFile(file()), before);
    EXPECT_EQ(readFile(itsTemporary), "<?xml");
    // Two refused flushes have added nothing to the log: the line from load covers the whole
    // session.
    EXPECT_EQ(sink_.logs.size(), 1u);

    // Once the first copy has gone, the next launch owns the store again.
    ::close(firstCopy);
    // Closing the descriptor released its lock. The store does not notice by itself here; it is
    // started afresh with reset and setFilePath.
    settings().reset();
    settings().setFilePath(file().string());
    EXPECT_TRUE(settings().load());
    settings().setInteger("Best_Teddy", 55);
    EXPECT_TRUE(settings().flush());
    settings().load();
    EXPECT_EQ(settings().getInteger("Best_Teddy"), 55);
    EXPECT_EQ(sink_.logs.size(), 1u);
}

// Four entries are unusable: a number in words, a missing key, an unknown tag and a boolean that
// is neither true nor false. Load still succeeds with the other two. Unlike a file rejected whole,
// this one is copied aside and stays in place.
TEST_F(SettingsTest, UnreadableEntriesAreSkippedAndACopyKeptAsideWithOneLogLine) {
    const std::string text = R"(<settings>
        <int key="coins">40</int>
        <int key="bad">forty</int>
        <float>1.5</float>
        <colour key="c">red</colour>
        <bool key="sound">maybe</bool>
        <string key="name">Ann</string>
    </settings>)";
    writeFile(file(), text);
    EXPECT_TRUE(settings().load());
    EXPECT_EQ(settings().getInteger("coins"), 40);
    EXPECT_EQ(settings().getString("name"), "Ann");
    EXPECT_FALSE(settings().contains("bad"));
    EXPECT_FALSE(settings().contains("c"));
    EXPECT_FALSE(settings().contains("sound"));
    ASSERT_EQ(sink_.logs.size(), 1u);

    const std::vector<fs::path> aside = filesEndingIn(".bad");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(sink_.logs[0].find(aside[0].string()), std::string::npos) << sink_.logs[0];
    EXPECT_EQ(readFile(file()), text) << "the file stays until the next flush";
    ASSERT_TRUE(settings().flush());
    // The flush rewrote the settings file without the skipped entries, so the copy is what still
    // holds them.
    EXPECT_EQ(readFile(aside[0]), text);
}

TEST_F(SettingsTest, AFileThatCannotBeKeptAsideIsNotWrittenOverEither) {
    // A readable entry, one that is not, and the disk too full for a copy.
    const std::string text = "<settings><int key=\"coins\">40</int><int key=\"bad\">x</int>" +
                             std::string(500, ' ') + "</settings>";
    writeFile(file(), text);
    {
        // The text has over 500 bytes, so a copy cannot fit in 100. The limit ends with this
        // block, which means the refused flush further down comes from the store's own decision
        // and not from a lack of space.
        testsupport::FileSizeLimit fullDisk(100);
        EXPECT_TRUE(settings().load());
    }
    EXPECT_EQ(settings().getInteger("coins"), 40);
    ASSERT_EQ(sink_.logs.size(), 1u);
    EXPECT_NE(sink_.logs[0].find("in memory only"), std::string::npos) << sink_.logs[0];
    EXPECT_TRUE(filesEndingIn(".bad").empty());

    settings().setInteger("coins", 41);
    EXPECT_FALSE(settings().flush());
    EXPECT_EQ(readFile(file()), text);
    EXPECT_EQ(settings().getInteger("coins"), 41);
}

// A missing file is no error: load returns true, yet it still empties memory, so "stale"
// disappears.
TEST_F(SettingsTest, NoFileMeansAFirstLaunchWithoutALogLine) {
    settings().setInteger("stale", 1);
    EXPECT_TRUE(settings().load());
    EXPECT_FALSE(settings().contains("stale"));
    EXPECT_TRUE(sink_.logs.empty());
}

TEST_F(SettingsTest, TheFileLivesInTheWritableFolderByDefault) {
    auto& files = engine::FileUtils::instance();
    const std::string previous = files.writablePath();
    files.setWritablePath((folder_ / "data").string());
    // After reset no explicit path is set, so the store derives one from the writable folder
    // chosen just above.
    settings().reset();
    EXPECT_EQ(settings().filePath(), (folder_ / "data" / "UserDefault.xml").string());
    settings().setBool("sound", true);
    EXPECT_TRUE(settings().flush());
    EXPECT_TRUE(fs::is_regular_file(folder_ / "data" / "UserDefault.xml"));
    // FileUtils is a shared instance, so the old folder has to be put back for whatever runs next
    // in this process.
    files.setWritablePath(previous);
}

}  // namespace
