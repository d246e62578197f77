// Where saves go by default, from the environment.
#include "engine/store/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include "tests/support/ScopedEnv.h"

namespace {

// Sets or clears an environment variable for one test, restoring the old value afterwards.
using test_support::ScopedEnv;

struct DirCase {
    const char* name;
    const char* xdg;   // nullptr: unset
    const char* home;  // nullptr: unset
    const char* expected;
};

class DefaultDataDirectoryTest : public ::testing::TestWithParam<DirCase> {};

TEST_P(DefaultDataDirectoryTest, FollowsTheEnvironment) {
    const DirCase& c = GetParam();
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(engine::DefaultDataDirectory(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultDataDirectoryTest,
    ::testing::Values(DirCase{"XdgSet", "/data/xdg", "/home/p", "/data/xdg/skyrail"},
                      DirCase{"XdgEmpty", "", "/home/p", "/home/p/.local/share/skyrail"},
                      DirCase{"XdgUnset", nullptr, "/home/p", "/home/p/.local/share/skyrail"},
                      DirCase{"XdgRelativeIsIgnored", "rel/dir", "/home/p", "/home/p/.local/share/skyrail"},
                      DirCase{"HomeWithTrailingSlash", nullptr, "/home/p/", "/home/p/.local/share/skyrail"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DefaultDataDirectoryNoHomeTest, FallsBackToTheUserDatabase) {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    const std::string dir = engine::DefaultDataDirectory();
    // Whoever runs the tests has an entry in the user database with a home directory.
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(dir.ends_with("/.local/share/skyrail")) << dir;
    EXPECT_EQ(dir.front(), '/');
}

}  // namespace
