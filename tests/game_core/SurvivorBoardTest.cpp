#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameCoreWorld.h"
#include "engine/core/Log.h"
#include "game/core/SettingsManager.h"
#include "game/core/SurvivorBoard.h"

using skyrail::SettingsManager;
using skyrail::SurvivorBoard;

namespace {

SurvivorBoard::Entry Entry(std::string name, int seconds, int score, int64_t date, std::string replay = "") {
    return {std::move(name), score, seconds, date, std::move(replay)};
}

std::vector<std::string> Names(const SurvivorBoard& board) {
    std::vector<std::string> out;
    for (const auto& e : board.entries)
        out.push_back(e.name);
    return out;
}

class SurvivorBoardStore : public game_core_test::GameCoreWorld {};

TEST(SurvivorBoard, RanksByTimeThenScoreThenTheEarlierRunAndKeepsTen) {
    SurvivorBoard board;
    EXPECT_EQ(board.Insert(Entry("b", 300, 9000, 20)), 1);
    EXPECT_EQ(board.Insert(Entry("a", 600, 100, 30)), 1);          // longer survival outranks a higher score
    EXPECT_EQ(board.Insert(Entry("c", 300, 9500, 40)), 2);         // same time, higher score
    EXPECT_EQ(board.Insert(Entry("tie-late", 300, 9000, 50)), 4);  // a full tie goes after the earlier run
    EXPECT_EQ(board.Insert(Entry("tie-early", 300, 9000, 10)), 3);
    EXPECT_EQ(Names(board), (std::vector<std::string>{"a", "c", "tie-early", "b", "tie-late"}));
    for (int i = 0; i < 5; ++i)
        board.Insert(Entry("x" + std::to_string(i), 500 - i, 0, 60 + i));
    ASSERT_EQ(board.entries.size(), 10u);
    // Full: one that ranks last does not get on, one that ties with the last comes after it and is left out,
    // and a better one pushes the last off.
    EXPECT_EQ(board.Insert(Entry("slow", 10, 0, 70)), 0);
    EXPECT_EQ(board.Insert(Entry("same-as-last", 300, 9000, 99)), 0);
    EXPECT_EQ(board.Insert(Entry("good", 700, 0, 80)), 1);
    EXPECT_EQ(board.entries.size(), 10u);
    EXPECT_EQ(board.entries.back().name, "b");
}

TEST_F(SurvivorBoardStore, SurvivorBoardsAreKeptPerCityInTheStore) {
    EXPECT_TRUE(SurvivorBoard::Load(0).entries.empty());
    EXPECT_EQ(SurvivorBoard::Record(0, Entry("Ana Lúcia", 125, 4200, 1798848000, "survivor-0-7.replay")), 1);
    EXPECT_EQ(SurvivorBoard::Record(0, Entry("Bo", 600, 100, 1798848100)), 1);
    EXPECT_EQ(SurvivorBoard::Record(1, Entry("Cy", 60, 10, 1798848200)), 1);
    const SurvivorBoard first = SurvivorBoard::Load(0);
    ASSERT_EQ(first.entries.size(), 2u);
    EXPECT_EQ(first.entries[1].name, "Ana Lúcia");
    EXPECT_EQ(first.entries[1].seconds, 125);
    EXPECT_EQ(first.entries[1].score, 4200);
    EXPECT_EQ(first.entries[1].date, 1798848000);
    EXPECT_EQ(first.entries[1].replay, "survivor-0-7.replay");  // a place keeps its replay's name
    EXPECT_EQ(SurvivorBoard::Load(1).entries.size(), 1u);
    EXPECT_EQ(SurvivorBoard::DateText(1798848000), "2027-01-02");
}

TEST_F(SurvivorBoardStore, ADamagedEntryReadsAsEmptyAndTheRestIsKept) {
    engine::LogCapture log;
    SettingsManager::SetSurvivorBoardText(
        0,
        "1\t600\t100\t30\tAna\t\n"
        "1\tlots\t5\t40\tBroken\t\n"         // not a number
        "1\t300\t5\t40\tShort\n"             // a field missing
        "2\t300\t5\t40\tLater form\t\n"      // a form this build does not know
        "1\t200\t5\t40\tClimber\t../../x\n"  // a replay name that leaves its folder
        "1\t100\t7\t50\tBo\t\n");
    const SurvivorBoard board = SurvivorBoard::Load(0);
    EXPECT_EQ(Names(board), (std::vector<std::string>{"Ana", "Bo"}));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Line 2 of the survivor board of city 1 cannot be read"));
    EXPECT_TRUE(log.Contains("Line 5 of the survivor board of city 1"));
    // The next run writes the board back without the damaged lines.
    SurvivorBoard::Record(0, Entry("Cy", 50, 0, 60));
    EXPECT_EQ(SettingsManager::SurvivorBoardText(0),
              "1\t600\t100\t30\tAna\t\n1\t100\t7\t50\tBo\t\n1\t50\t0\t60\tCy\t\n");
    // A value of another kind reads as an empty board, with a message.
    world.Store().SetInt("survivorBoard_1", 5);
    EXPECT_TRUE(SurvivorBoard::Load(1).entries.empty());
    EXPECT_TRUE(log.Contains("survivorBoard_1"));
}

TEST(SurvivorBoard, NamesAreKeptPrintableAndShort) {
    struct Case {
        const char* given;
        const char* kept;
    } cases[] = {
        {"  Ana  ", "Ana"},
        {"Tab\there\nnew", "Tabherenew"},
        {"", "Player"},
        {" \t ", "Player"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwx"},
        {"abcdefghijklmnopqrstuvwé", "abcdefghijklmnopqrstuvw"},  // é would be cut in two
    };
    for (const Case& c : cases)
        EXPECT_EQ(SurvivorBoard::CleanName(c.given), c.kept) << c.given;
}

}  // namespace
