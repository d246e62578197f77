// The game finds its data wherever its binary runs from: beside it, in an installed prefix, or in the source
// tree it was built from.
#include "game/platform/ContentDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using skyrail::ContentSearch;
using skyrail::FindContentDirectory;

// Builds candidate content folders under a scratch directory and checks which one
// FindContentDirectory picks. Content() makes a folder that qualifies, while Sub() only spells a
// path, so a search can name places that do not exist. The table walks down the order of
// preference: as the better places drop out, the next one has to win. A separate test checks
// ExecutableDirectory against the running test binary.
class ContentDirectoryTest : public ::testing::Test {
protected:
    // A folder that holds content (a waves folder), under the scratch directory.
    std::string Content(const std::string& sub) {
        fs::create_directories(scratch.Path() / sub / "waves");
        return scratch.Sub(sub);
    }
    store_test::ScratchDir scratch;
};

TEST_F(ContentDirectoryTest, TheFirstPlaceHoldingContentWins) {
    const std::string source = Content("src/content");
    const std::string installed = Content("usr/share/skyrail/content");
    const std::string xdg = Content("xdg/skyrail/content");
    fs::create_directories(scratch.Path() / "empty");
    const std::string besideBin = Content("moved/content");
    // Never created as a folder: only its sibling share tree exists. The result is compared as a
    // string, so it must come back without a "bin/.." in it.
    const std::string prefixBin = scratch.Sub("prefix/bin");
    const std::string prefixData = Content("prefix/share/skyrail/content");
    const std::string buildBin = scratch.Sub("build/app");
    // Exists, but has no content beside it or in a share folder next to it, so the search must
    // move on.
    fs::create_directories(buildBin);
    // The relative entry and the existing folder without content both come before the good one,
    // and must be passed over.
    const std::string xdgDirs = "relative/dir:" + scratch.Sub("empty") + ":" + scratch.Sub("xdg");

    struct Case {
        const char* name;
        ContentSearch search;
        std::string expected;
    };
    // The first and last rows expect paths this test never creates: the variable is taken
    // unchecked, and the source path is the answer when nothing is found.
    const Case cases[] = {
        {"the variable, as it is",
         {"/any/where", scratch.Sub("moved"), installed, xdgDirs, source},
         "/any/where"},
        {"beside the binary", {"", scratch.Sub("moved"), installed, xdgDirs, source}, besideBin},
        {"in the binary's prefix", {"", prefixBin, installed, xdgDirs, source}, prefixData},
        {"a build tree: the source", {"", buildBin, installed, xdgDirs, source}, source},
        {"the source gone: installed", {"", buildBin, installed, xdgDirs, scratch.Sub("gone")}, installed},
        {"then the desktop's data folders",
         {"", buildBin, scratch.Sub("gone"), xdgDirs, scratch.Sub("gone")},
         xdg},
        {"nowhere: the source's path",
         {"", "", scratch.Sub("gone"), scratch.Sub("empty"), scratch.Sub("gone")},
         scratch.Sub("gone")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindContentDirectory(c.search), c.expected);
    }
}

TEST(ExecutableDirectory, IsTheFolderOfThisTest) {
    const std::string dir = skyrail::ExecutableDirectory();
    // Stops here on an empty result, since the check below would then look in the working
    // directory.
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(fs::exists(fs::path(dir) / "test_store"));
}

}  // namespace
