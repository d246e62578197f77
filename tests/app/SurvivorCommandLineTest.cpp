/*
 * Covers the survivor mode at both ends of a run: the options that start it and the JSON line the
 * bot reports after it. The first two tests parse argument lists and look at the options or at a
 * fragment of the error. The last one fills in reports by hand and checks the text from
 * app::bot::ToJson, so no game is run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Run.h"
#include "app/bot/Report.h"

namespace {

// Puts the program name in front of its own copy of the list, because the parser expects it as the
// first argument.
app::ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "skyrail");
    return app::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(SurvivorCommandLine, ModeAndCityStartASurvivorRunThatTheBotPlaysStraightAway) {
    auto r = Parse({"--headless", "--bot", "--mode", "survivor", "--city", "1", "--seed", "5"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.mode, app::GameMode::SURVIVOR);
    EXPECT_EQ(r.options.city, 1);
    // Not through the menus: the bot plays the run it was started in.
    EXPECT_FALSE(app::PlaysThroughMenus(r.options));
    // -1 stands for no --city, which keeps it apart from an explicit --city 0.
    EXPECT_EQ(Parse({"--mode", "survivor"}).options.city, -1);  // the first city
    EXPECT_EQ(Parse({"--mode", "challenge"}).options.mode, app::GameMode::CHALLENGE);
    EXPECT_NE(app::Usage().find("--mode MODE"), std::string::npos);
    EXPECT_NE(app::Usage().find("--city C"), std::string::npos);
}

// A value can be valid and still be refused for its company: --city 0 is within 0 to 1, yet
// without --mode survivor it is an error.
TEST(SurvivorCommandLine, RefusesBadValuesAndOptionsThatDoNotGoWithARun) {
    struct Case {
        std::vector<const char*> args;
        std::string says;
    } cases[] = {
        {{"--mode"}, "--mode needs a value"},
        {{"--mode", "endless"}, "--mode needs challenge or survivor, not \"endless\""},
        {{"--mode", ""}, "--mode needs challenge or survivor"},
        {{"--mode", "survivor", "--city", "2"}, "--city 2 is out of range: a city number from 0 to 1"},
        {{"--mode", "survivor", "--city", "-1"}, "--city -1 is out of range"},
        {{"--mode", "survivor", "--city", "first"}, "--city needs a city number from 0 to 1, not \"first\""},
        {{"--mode", "survivor", "--city"}, "--city needs a value"},
        {{"--city", "0"}, "--city needs --mode survivor"},
        {{"--mode", "survivor", "--level", "3"}, "--mode survivor and --level cannot be used together"},
        {{"--mode", "survivor", "--scene", "Menu"}, "--mode survivor and --scene cannot be used together"},
        {{"--bot", "--mode", "survivor", "--campaign", "2"},
         "--mode survivor and --campaign cannot be used together"},
    };
    for (const Case& c : cases) {
        const auto r = Parse(c.args);
        // Prints the expected fragment beside the error received, which identifies the failing
        // row.
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.says << " <- " << r.error;
    }
}

// A survivor run's line says its time and bosses, and no level nor a level's best (a level's line keeps both).
TEST(SurvivorCommandLine, TheBotsLineReportsTheTimeSurvivedOfASurvivorRunOnly) {
    app::bot::Report level;
    level.level = 12;
    level.bestBefore = 3400;
    const std::string levelLine = app::bot::ToJson(level);
    EXPECT_EQ(levelLine.find("seconds_survived"), std::string::npos);
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // the level.
    EXPECT_EQ(levelLine.rfind("{\"level\":12,", 0), 0u) << levelLine;
    EXPECT_NE(levelLine.find("\"best_before\":3400,"), std::string::npos) << levelLine;
    app::bot::Report run;
    // No level is set here, and the line has to say null for it.
    run.city = 1;
    // Written with two decimals: 612.345 comes out as 612.35.
    run.secondsSurvived = 612.345;
    run.bossesBeaten = 2;
    // Set on purpose: the null expected below shows that a survivor run leaves out even a best
    // that is there.
    run.bestBefore = 3400;
    const std::string line = app::bot::ToJson(run);
    // The closing brace in the pattern pins these fields, in this order, to the end of the line.
    EXPECT_NE(line.find("\"mode\":\"survivor\",\"city\":1,\"seconds_survived\":612.35,\"bosses_beaten\":2}"),
              std::string::npos)
        << line;
    EXPECT_EQ(line.rfind("{\"level\":null,", 0), 0u) << line;
    EXPECT_NE(line.find("\"best_before\":null,"), std::string::npos) << line;
}

}  // namespace
