// The store as separate processes use it: two copies of the game on one data folder, and
// copies killed at random moments while they flush.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <pugixml.hpp>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Trace.h"
#include "engine/storage/Settings.h"
#include "engine/storage/SettingsTestFixture.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::Settings;

// Long enough that a write takes several steps, different for every state.
std::string paddingFor(int n) {
    return std::string(4000 + n % 97, char('a' + n % 26));
}

// The counter of a whole state the writers below leave, or -1 for anything else.
int wholeState(const std::string& text) {
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) return -1;
    const pugi::xml_node root = document.child("settings");
    const int n = root.find_child_by_attribute("int", "key", "n").text().as_int(-1);
    const int again = root.find_child_by_attribute("int", "key", "n_again").text().as_int(-2);
    const std::string pad = root.find_child_by_attribute("string", "key", "pad").text().get();
    return n >= 0 && n == again && pad == paddingFor(n) ? n : -1;
}

void storeState(Settings& settings, int n) {
    settings.setInteger("n", n);
    settings.setString("pad", paddingFor(n));
    settings.setInteger("n_again", n);
}

// A copy of the game that counts up from what it loaded and flushes every step until it is
// killed (or, should the test die first, a few seconds have passed).
pid_t startWriter(const fs::path& file) {
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child != 0) return child;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(1);
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDERR_FILENO);  // the second copy says once that it keeps to memory
    engine::setTraceSink(nullptr);
    Settings& settings = Settings::instance();
    settings.reset();
    settings.setFilePath(file.string());
    settings.load();
    const auto giveUp = Clock::now() + std::chrono::seconds(10);
    for (int n = settings.getInteger("n") + 1; Clock::now() < giveUp; ++n) {
        storeState(settings, n);
        settings.flush();
    }
    ::_exit(0);
}

void stop(pid_t writer) {
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
}

class SettingsProcessTest : public settingstest::SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        storeState(settings(), 0);
        ASSERT_TRUE(settings().flush());
        settings().reset();  // the writers own the folder, not this process
    }
    std::vector<fs::path> temporaryFiles() const {
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            if (entry.path().filename().string().find(".tmp") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }
};

TEST_F(SettingsProcessTest, TwoCopiesOnOneFolderNeverPublishATornOrOlderFile) {
    const pid_t first = startWriter(file());
    const pid_t second = startWriter(file());
    int reads = 0, torn = 0, backwards = 0, last = 0;
    for (const auto end = Clock::now() + std::chrono::milliseconds(600); Clock::now() < end;) {
        const int n = wholeState(readFile(file()));
        ++reads;
        if (n < 0) ++torn;
        if (n >= 0 && n < last) ++backwards;
        if (n > last) last = n;
    }
    stop(first);
    stop(second);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(backwards, 0) << "of " << reads << " reads: two writers took turns";
    EXPECT_GT(last, 0) << "the copy that owns the folder wrote";
}

TEST_F(SettingsProcessTest, AKillAtAnyMomentLeavesAWholeOldOrNewFile) {
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> microseconds(0, 6000);
    int last = 0, kills = 0, cutShort = 0;
    for (int round = 0; round < 80; ++round) {
        // Two copies at once, as when the game is started twice, both killed.
        const pid_t first = startWriter(file());
        const pid_t second = startWriter(file());
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        stop(first);
        stop(second);
        kills += 2;
        cutShort += temporaryFiles().empty() ? 0 : 1;
        const int n = wholeState(readFile(file()));
        ASSERT_GE(n, last) << "round " << round << ": neither the old nor a newer whole state";
        last = n;
    }
    EXPECT_GT(last, 0) << "the copies flushed between kills";
    EXPECT_GT(cutShort, 0) << "no kill landed inside a flush";
    EXPECT_TRUE(filesEndingIn(".bad").empty()) << "no copy ever found the file damaged";

    // The next launch clears what the cut-short flushes left behind.
    settings().setFilePath(file().string());
    EXPECT_TRUE(settings().load());
    EXPECT_EQ(settings().getInteger("n"), last);
    EXPECT_TRUE(temporaryFiles().empty());
    EXPECT_TRUE(sink_.logs.empty());
    RecordProperty("kills", kills);
    RecordProperty("rounds_with_a_flush_cut_short", cutShort);
    std::printf("%d kills, %d rounds with a flush cut short, last state %d\n", kills, cutShort,
                last);
}

}  // namespace
