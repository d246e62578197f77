#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

app::ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "skyrail");
    return app::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, UnderstandsEveryOption) {
    auto r = Parse({"--headless", "--frames", "12", "--screenshot", "out.png", "--data-dir", "/tmp/x", "--seed",
                    "42", "--scene", "demo"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 12);
    EXPECT_EQ(r.options.screenshot, "out.png");
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.scene, "demo");
    EXPECT_TRUE(Parse({"--help"}).options.help);
    EXPECT_EQ(Parse({}).options.frames, -1);
    EXPECT_EQ(Parse({"--level", "35"}).options.level, 35);
    EXPECT_EQ(Parse({"--level", "0"}).options.level, 0);
}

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
    };
    for (const auto& c : cases) {
        auto r = Parse(c.args);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << "got: " << r.error;
    }
}

}  // namespace
