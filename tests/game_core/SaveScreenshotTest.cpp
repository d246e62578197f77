/*
 * These tests drive SaveScreenshot from the key press to the file on disk, with TinyScreen in
 * place of a real screen and a scratch folder in place of the user's home. A press of P leads
 * through the ScreenCaptureService to TinyScreen, and its picture ends up as a PNG in a Skyrail
 * folder or the attempt ends in an error line in the log. The environment variables choose that
 * folder when the screenshot is saved, so a test keeps its EnvVar objects alive while it presses
 * keys.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "GameCoreWorld.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Bitmap.h"
#include "game/platform/SaveScreenshot.h"
#include "game/platform/ScreenCapture.h"
#include "game/platform/ScreenCaptureService.h"

namespace fs = std::filesystem;
using skyrail::SaveScreenshot;

namespace {

// A screen of 4 × 2 pixels, or one that cannot be read, or one that gives an empty picture.
class TinyScreen : public skyrail::ScreenCapture {
public:
    bool Capture(engine::Bitmap& out, std::string& error) override {
        // Counted before the outcome is known, so failed attempts show up in the number too.
        ++captures;
        if (!canRead) {
            error = "no frame drawn yet";
            return false;
        }
        // An empty picture still returns true, so the caller has to look at the bitmap as well as
        // the result.
        out = empty ? engine::Bitmap() : engine::Bitmap(4, 2);
        if (!empty) out.SetPixel(1, 1, engine::Color::Red());
        return true;
    }
    int captures = 0;
    bool canRead = true;
    bool empty = false;
};

bool IsPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[8] = {};
    in.read(head, 8);
    // A file that is missing or shorter than 8 bytes fails the read and gives false. Only the PNG
    // signature is compared; the picture itself is not decoded.
    return in && std::string(head, 8) == std::string("\x89PNG\r\n\x1a\n", 8);
}

// Sets an environment variable for the life of the object, then puts back what was there.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied because the pointer from getenv may no longer hold after setenv
        // or unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would put the old value back a second time, at the wrong moment.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Only the pointer is kept, so the name has to outlive the object; string literals do.
    const char* name_;
    // Empty means the variable was not set at all, which differs from being set to an empty text.
    // The destructor then unsets it again.
    std::optional<std::string> old_;
};

class Screenshot : public game_core_test::GameCoreWorld {
protected:
    Screenshot() {
        fs::path root = "/tmp";
        if (const char* env = std::getenv("SKYRAIL_TEST_TMP"); env && *env) {
            root = env;
            fs::create_directories(root);
        }
        std::string pattern = (root / "shots-XXXXXX").string();
        // mkdtemp writes the real name over the six X characters, so the pattern has to be a
        // writable string. It aborts on failure because gtest's ASSERT macros cannot be used in a
        // constructor.
        if (!mkdtemp(pattern.data())) std::abort();
        scratch = pattern;
        key = &world.CreateObject("screenshot").AddComponent<SaveScreenshot>();
        world.Get<skyrail::ScreenCaptureService>().SetCapture(&screen);
    }
    ~Screenshot() override {
        // With an error code, remove_all reports failure instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }

    // The release gets a frame of its own, so the next call counts as a new press.
    void PressP() {
        world.input().SetKey(engine::Key::P, true);
        Step();
        world.input().SetKey(engine::Key::P, false);
        Step();
    }

    size_t FilesIn(const fs::path& dir) {
        std::error_code ec;
        // A missing folder, or a plain file of that name, counts as 0.
        if (!fs::is_directory(dir, ec)) return 0;
        size_t n = 0;
        for (auto it = fs::directory_iterator(dir, ec); it != fs::directory_iterator(); ++it)
            ++n;
        return n;
    }

    fs::path scratch;
    TinyScreen screen;
    SaveScreenshot* key = nullptr;
};

TEST(ScreenshotNames, FilesAreNamedAfterTheLocalTime) {
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 0 become 202501 in the name. The 5
    // and the 9 show that single digits are padded.
    t.tm_year = 125;
    t.tm_mon = 0;
    t.tm_mday = 31;
    t.tm_hour = 14;
    t.tm_min = 5;
    t.tm_sec = 9;
    EXPECT_EQ(SaveScreenshot::FileName(t), "Skyrail-20250131-140509.png");
}

TEST_F(Screenshot, ThePKeySavesAPngInThePicturesFolderAndSaysWhere) {
    EnvVar pictures("XDG_PICTURES_DIR", scratch.c_str());
    engine::LogCapture log;
    world.input().SetKey(engine::Key::P, true);
    Step(5);  // held down: one screenshot
    world.input().SetKey(engine::Key::P, false);
    Step();
    EXPECT_EQ(screen.captures, 1);
    fs::path dir = scratch / "Skyrail";
    // This has to be an ASSERT: the next line reads the first entry, and an empty folder has none.
    ASSERT_EQ(FilesIn(dir), 1u);
    fs::path file = fs::directory_iterator(dir)->path();
    EXPECT_EQ(file.extension(), ".png");
    EXPECT_EQ(file.filename().string().rfind("Skyrail-", 0), 0u);
    EXPECT_TRUE(IsPng(file));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Screenshot saved to " + file.string()));

    PressP();  // within the same second: a second name, not a replacement
    EXPECT_EQ(FilesIn(dir), 2u);
}

TEST_F(Screenshot, WithoutXdgPicturesTheHomePicturesFolderIsUsed) {
    EnvVar pictures("XDG_PICTURES_DIR", nullptr);
    EnvVar home("HOME", scratch.c_str());
    EXPECT_EQ(SaveScreenshot::Directory(), (scratch / "Pictures" / "Skyrail").string());
    PressP();
    EXPECT_EQ(FilesIn(scratch / "Pictures" / "Skyrail"), 1u);
}

TEST_F(Screenshot, AFailureSaysWhyAndWritesNothing) {
    EnvVar pictures("XDG_PICTURES_DIR", scratch.c_str());
    struct Case {
        const char* name;
        const char* says;
    };
    for (Case k : {Case{"no screen", "no screen to capture"}, Case{"unreadable", "no frame drawn yet"},
                   Case{"empty", "came back empty"}, Case{"file in the way", "cannot be made"}}) {
        SCOPED_TRACE(k.name);
        std::string which = k.name;
        // All three switches are set afresh in each pass, so no case inherits the failure of the
        // one before.
        world.Get<skyrail::ScreenCaptureService>().SetCapture(which == "no screen" ? nullptr : &screen);
        screen.canRead = which != "unreadable";
        screen.empty = which == "empty";
        if (which == "file in the way") {
            // An ordinary file takes the folder's name, so the folder cannot be created. It stays
            // there for the rest of the test, so this case comes last.
            fs::remove_all(scratch / "Skyrail");
            std::ofstream(scratch / "Skyrail") << "not a folder";
        }
        engine::LogCapture log;
        PressP();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The screenshot was not saved"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, k.says));
        EXPECT_EQ(FilesIn(scratch / "Skyrail"), 0u);
        // A failed save must leave the game running at normal speed.
        EXPECT_EQ(world.time().timeScale, 1.f);
    }
    EnvVar noPictures("XDG_PICTURES_DIR", nullptr);
    EnvVar noHome("HOME", nullptr);
    world.Get<skyrail::ScreenCaptureService>().SetCapture(&screen);
    engine::LogCapture log;
    // Save is called directly because its return value matters here: an empty path means nothing
    // was written.
    EXPECT_EQ(key->Save(), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no pictures folder"));
}

}  // namespace
