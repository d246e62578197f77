/*
 * Feeds argument lists to app::ParseCommandLine and compares the options or the error text it
 * returns. The tests for accepted lines take an empty error as success before or alongside the
 * option values, and the tests for refused lines look for a fragment of the message, so changing
 * that wording can break them. Parse stands between the tests and the parser and supplies the
 * program name. No state is kept from one test to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Works on its own copy of the list, so putting the program name in front leaves the caller's
// table rows as they were. The pointers are borrowed: literals and named strings outlive the call,
// a temporary string's c_str() kept in a table would not.
app::ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "skyrail");
    // The array has no closing null pointer as a real argv has, so the count is the only thing
    // that bounds it.
    return app::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, UnderstandsEveryOption) {
    auto r = Parse({"--frames", "12", "--screenshot", "out.png", "--data-dir", "/tmp/x", "--seed", "42",
                    "--scene", "demo"});
    // Stops the test on a refused line, so that the values below are not compared with those of a
    // failed parse.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(Parse({"--headless"}).options.headless);
    EXPECT_EQ(r.options.frames, 12);
    EXPECT_EQ(r.options.screenshot, "out.png");
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.scene, "demo");
    EXPECT_TRUE(Parse({"--help"}).options.help);
    // Without --frames the count is -1, which keeps "not given" apart from 0, itself a number the
    // option accepts.
    EXPECT_EQ(Parse({}).options.frames, -1);
    EXPECT_EQ(Parse({"--level", "35"}).options.level, 35);
    // The lowest level of the range 0 to 79, which must not be mistaken for a missing one.
    EXPECT_EQ(Parse({"--level", "0"}).options.level, 0);
    EXPECT_TRUE(Parse({"--version"}).options.version);
    // The largest 64-bit unsigned value, 2^64 - 1. One more, ending in 616, is refused in the
    // table of errors further down.
    EXPECT_EQ(Parse({"--seed", "18446744073709551615"}).options.seed, 18446744073709551615u);
    EXPECT_EQ(Parse({"--frames", "2147483647"}).options.frames, 2147483647);
}

TEST(CommandLine, FpsSetsTheFixedFrameTimeOfHeadlessAndBotRuns) {
    // 0 means that no rate was named. FixedFrameTime then falls back to 1/30 s, the same step that
    // --fps 30 gives.
    EXPECT_EQ(Parse({}).options.fps, 0);
    EXPECT_FLOAT_EQ(app::FixedFrameTime(Parse({}).options), 1.f / 30.f);  // existing tables hold
    EXPECT_FLOAT_EQ(app::FixedFrameTime(Parse({"--fps", "60"}).options), 1.f / 60.f);
    EXPECT_FLOAT_EQ(app::FixedFrameTime(Parse({"--fps", "30"}).options), 1.f / 30.f);
    // 45 is a proper number but not one of the two rates, and it gets the same message as text, an
    // empty value or a negative one.
    for (const char* bad : {"45", "0", "sixty", "", "-60"}) {
        auto r = Parse({"--fps", bad});
        EXPECT_NE(r.error.find("--fps needs 30 or 60"), std::string::npos) << bad << ": " << r.error;
    }
    // An option at the end of the line has no value at all, which is told apart from the empty
    // value in the loop above.
    EXPECT_EQ(Parse({"--fps"}).error, "--fps needs a value");
}

TEST(CommandLine, BotSkillIsExpertUnlessNamed) {
    EXPECT_EQ(Parse({"--bot"}).options.botSkill, app::BotSkill::EXPERT);
    // A round trip: each name that BotSkillName gives out must be read back by the parser as the
    // same skill.
    for (app::BotSkill skill : {app::BotSkill::NOVICE, app::BotSkill::AVERAGE, app::BotSkill::EXPERT}) {
        auto r = Parse({"--bot", "--bot-skill", app::BotSkillName(skill)});
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.botSkill, skill);
    }
}

TEST(CommandLine, CampaignCountsLevelRunsAndMayStartAtALevel) {
    EXPECT_EQ(Parse({"--bot"}).options.campaign, -1);
    // --campaign comes before the --bot it depends on, so the parser cannot refuse it at the
    // moment it is read, only once the whole line is known.
    auto r = Parse({"--campaign", "12", "--headless", "--bot"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.campaign, 12);
    // A level and a campaign may go together, while a level and a scene are refused.
    auto fromLevel = Parse({"--bot", "--level", "29", "--campaign", "2"});
    ASSERT_EQ(fromLevel.error, "");
    EXPECT_EQ(fromLevel.options.level, 29);
    EXPECT_EQ(fromLevel.options.campaign, 2);
}

// Separates text that is no whole number from a number outside the range: "--seed -" needs a whole
// number, while "--seed -1" is out of range. Trailing characters count as no number too, so "12x"
// is not read as 12.
TEST(CommandLine, RefusesWhatItDoesNotUnderstand) {
    struct Case {
        std::vector<const char*> args;
        std::string mentions;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "\"ten\""},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "12x"}, "\"12x\""},
        {{"--seed", "-1"}, "--seed"},
        {{"--screenshot", ""}, "--screenshot needs a file path"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"headless"}, "unknown option"},
        {{"--level", "80"}, "from 0 to 79"},
        {{"--level", "-1"}, "from 0 to 79"},
        {{"--level", "3", "--scene", "demo"}, "cannot be used together"},
        // Numbers too large for their option are out of range, whatever the type holding them could take.
        {{"--frames", "99999999999999"}, "--frames 99999999999999 is out of range"},
        {{"--frames", "-3"}, "--frames -3 is out of range"},
        {{"--seed", "18446744073709551616"}, "--seed 18446744073709551616 is out of range"},
        {{"--seed", "-1"}, "--seed -1 is out of range"},
        {{"--seed", "-"}, "needs a whole number"},
        {{"--level", "80"}, "--level 80 is out of range"},
        {{"--level", "99999999999999999999"}, "is out of range"},
        {{"--frames", "1e3"}, "needs a whole number of frames from 0 to 2147483647, not \"1e3\""},
        {{"--bot-skill", "pro"}, "novice, average or expert, not \"pro\""},
        {{"--bot-skill"}, "--bot-skill needs a value"},
        {{"--bot", "--campaign"}, "--campaign needs a value"},
        {{"--bot", "--campaign", "0"}, "--campaign 0 is out of range: a whole number of level runs from 1"},
        {{"--bot", "--campaign", "-2"}, "--campaign -2 is out of range"},
        {{"--bot", "--campaign", "2.5"}, "needs a whole number of level runs from 1 to 2147483647, not \"2.5\""},
        {{"--bot", "--campaign", "99999999999"}, "is out of range"},
        // Nobody would play the runs it counts.
        {{"--campaign", "3"}, "--campaign needs --bot"},
        {{"--bot", "--campaign", "3", "--scene", "demo"}, "--campaign and --scene cannot be used together"},
        // A headless run draws nothing: a screenshot of it would be an empty promise.
        {{"--headless", "--screenshot", "out.png"}, "--screenshot needs a window"},
        {{"--screenshot", "out.png", "--headless"}, "--screenshot needs a window"},
        // An empty scene is as much a usage error as any other empty value.
        {{"--scene", ""}, "--scene needs a scene name"},
    };
    for (const auto& c : cases) {
        auto r = Parse(c.args);
        // A line that is wrongly accepted fails here as well: its error is empty, and no fragment
        // can be found in an empty string.
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << "got: " << r.error;
    }
}

// A huge or binary argument is quoted short and printable in the error, whatever option it is given to.
TEST(CommandLine, ErrorsQuoteLongOrBinaryArgumentsShort) {
    // These three strings are named because the table below holds only pointers into them; they
    // have to live until the loop is done.
    const std::string huge(100 * 1024, 'x');
    const std::string option = "--" + huge;
    // Holds an escape character (0x1b) and a newline (0x0a), which printed raw could steer a
    // terminal or fake a second line of output.
    const std::string escape = "\x1b[2J\nwarning: fine";
    const std::vector<std::vector<const char*>> cases = {
        {option.c_str()},
        {"--frames", huge.c_str()},
        {"--seed", huge.c_str()},
        {"--bot-skill", huge.c_str()},
        {"--bot-skill", escape.c_str()},
        {escape.c_str()},
    };
    for (const auto& args : cases) {
        const auto r = Parse(args);
        EXPECT_FALSE(r.error.empty());
        // The bound covers the whole message, not just the quoted part, so a 102400-character
        // argument has to be cut.
        EXPECT_LT(r.error.size(), 300u) << r.error.substr(0, 200);
        // Read as unsigned char so that bytes from 0x80 up do not turn negative where char is
        // signed and fail a check meant for control characters.
        for (unsigned char c : r.error) EXPECT_GE(c, 0x20) << r.error;
    }
}

}  // namespace
