// A game killed in the middle of saving: the next start finds the old values or the new ones, never a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "ScratchDir.h"
#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

// Forks a child that saves generation after generation into a SqliteStore, kills it at a random
// moment, then reopens the same directory in the parent and checks that every value belongs to one
// generation. A pipe tells the parent when the child's first flush is done. The rounds share one
// directory, so each child carries on from what the last kill left.
constexpr int kKeys = 400;

std::string Key(int i) {
    return "key" + std::to_string(i);
}

// The child: every flush sets every key (and a text, and a float) to the next generation, until it is killed.
[[noreturn]] void SaveForever(const std::string& dir, int readyFd) {
    engine::LogCapture quiet;
    engine::SqliteStore store(dir);
    // Resumes from the saved generation, so the numbers keep rising across children and the parent
    // can spot a lost save.
    int generation = store.GetInt(Key(0), 0);
    bool told = false;
    for (int round = 0; round < 1000000; ++round) {
        ++generation;
        for (int i = 0; i < kKeys; ++i)
            store.SetInt(Key(i), generation);
        store.SetString("label", "generation " + std::to_string(generation));
        store.SetFloat("half", static_cast<float>(generation) / 2.0f);
        // _exit skips the exit handlers inherited from the test process. The code reaches the
        // parent's failure message in the raw wait status: 3 shows there as 768.
        if (!store.Flush()) _exit(3);
        if (!told) {
            const char byte = 1;
            if (write(readyFd, &byte, 1) != 1) _exit(4);
            told = true;
        }
    }
    _exit(0);
}

TEST(CrashSafetyTest, AKillDuringAFlushLeavesOneWholeGeneration) {
    store_test::ScratchDir scratch;
    const std::string dir = scratch.Sub("data");
    std::random_device seeder;
    const unsigned seed = seeder();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 40000);

    int lastGeneration = 0;
    int journalsLeft = 0;
    constexpr int kKills = 20;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(dir, fds[1]);
        }
        // The parent must drop its copy of the write end: otherwise a child that died early would
        // leave the read below waiting forever instead of returning 0.
        close(fds[1]);
        char byte = 0;
        const bool ready = read(fds[0], &byte, 1) == 1;  // the first flush is done
        close(fds[0]);
        if (ready) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(child, SIGKILL);
        // Reaped before the checks, so a failed one leaves no zombie; the dead child's file locks
        // are gone by the time the store is reopened.
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(ready) << "the child stopped before its first flush, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own, status " << status;

        // Looked at before the store is opened, because opening plays a leftover journal back and
        // removes it. The count is only reported, as no kill is sure to land inside a write.
        if (fs::exists(dir + "/store.db-journal") && fs::file_size(dir + "/store.db-journal") > 0)
            ++journalsLeft;

        engine::LogCapture log;
        // Closed at the end of each round, so the next fork does not hand an open SQLite
        // connection to the child.
        engine::SqliteStore store(dir);
        ASSERT_TRUE(store.Persistent());
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, ""));
        for (const auto& entry : fs::directory_iterator(dir)) {
            EXPECT_FALSE(entry.path().filename().string().starts_with("store.db.damaged")) << entry.path();
        }
        const int generation = store.GetInt(Key(0), -1);
        // After a round that ended at 57, finding 56 would mean a finished save was undone. The 1
        // covers the first round, where one flush is known to be done.
        EXPECT_GE(generation, std::max(lastGeneration, 1));
        // Counted so that a torn save gives one message, not hundreds. A missing key reads as -1
        // and counts as mixed too.
        int mixed = 0;
        for (int i = 0; i < kKeys; ++i)
            mixed += store.GetInt(Key(i), -1) != generation ? 1 : 0;
        EXPECT_EQ(mixed, 0) << "keys not at generation " << generation;
        EXPECT_EQ(store.GetString("label", ""), "generation " + std::to_string(generation));
        EXPECT_EQ(store.GetFloat("half", -1.0f), static_cast<float>(generation) / 2.0f);
        lastGeneration = generation;
        // A later child would start from the broken state and blur the first failure.
        if (HasFailure()) break;
    }
    RecordProperty("final_generation", lastGeneration);
    RecordProperty("kills_with_a_journal_left", journalsLeft);
}

}  // namespace
