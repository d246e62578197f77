/*
 * Saves the screen as a PNG when P is pressed and tells the player how it went. Save is a chain of
 * capture, folder, unused name and write; the first step that fails hands its reason to Fail, and
 * Save returns an empty string. Success and failure both end in Show, whose notice Update counts
 * down, fades and hides.
 */
#include "game/platform/SaveScreenshot.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/Text.h"
#include "game/platform/ScreenCapture.h"
#include "game/platform/ScreenCaptureService.h"

namespace skyrail {

namespace fs = std::filesystem;

void SaveScreenshot::Fail(const std::string& why) {
    engine::Log::Error("The screenshot was not saved: " + why + ".");
    Show("Screenshot not saved: " + why);
}

void SaveScreenshot::Show(std::string text) {
    // Text and countdown are kept even without a notice label; only the drawing needs one.
    noticeText_ = std::move(text);
    noticeLeft_ = kNoticeSeconds;
    if (notice) {
        notice->SetString(noticeText_);
        notice->gameObject().SetActive(true);
        // The notice before this one may have been replaced while it was fading.
        notice->SetColor(notice->GetColor().WithAlpha(1.f));
    }
}

std::string SaveScreenshot::Directory() {
    fs::path pictures;
    // A variable set to an empty string counts as unset, here and for HOME.
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) {
        pictures = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        pictures = fs::path(home) / "Pictures";
    } else {
        return {};
    }
    return (pictures / "Skyrail").string();
}

std::string SaveScreenshot::FileName(std::tm t) {
    char name[64];
    // A tm counts years from 1900 and months from 0, so tm_year 100 with tm_mon 0 prints as
    // 200001.
    std::snprintf(name, sizeof name, "Skyrail-%04d%02d%02d-%02d%02d%02d.png", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return name;
}

void SaveScreenshot::Update() {
    if (world().input().GetKeyDown(engine::Key::P)) Save();
    if (noticeLeft_ <= 0.f) return;
    // Unscaled time lets the notice run out even while the time scale is 0.
    noticeLeft_ -= world().time().unscaledDeltaTime;
    if (noticeLeft_ <= 0.f) {
        noticeText_.clear();
        if (notice) notice->gameObject().SetActive(false);
    } else if (notice && noticeLeft_ < 0.5f) {
        // The last half second fades out: 0.25 seconds left give an alpha of 0.5.
        notice->SetColor(notice->GetColor().WithAlpha(noticeLeft_ / 0.5f));
    }
}

std::string SaveScreenshot::Save() {
    ScreenCaptureService* service = world().Find<ScreenCaptureService>();
    ScreenCapture* capture = service ? service->Capture() : nullptr;
    if (!capture) {
        Fail("there is no screen to capture in this run");
        return {};
    }
    engine::Bitmap image;
    std::string error;
    if (!capture->Capture(image, error)) {
        Fail("the screen could not be read (" + error + ")");
        return {};
    }
    if (image.Empty()) {
        Fail("the screen capture came back empty");
        return {};
    }

    std::string dir = Directory();
    if (dir.empty()) {
        Fail("neither XDG_PICTURES_DIR nor HOME is set, so there is no pictures folder");
        return {};
    }
    std::error_code ec;
    // A folder that already exists is no error, so later screenshots pass here too.
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        Fail("the folder " + dir + " cannot be made (" + (ec ? ec.message() : "a file is in the way") + ")");
        return {};
    }

    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // Fills the caller's own tm, where plain localtime would hand out a shared static one.
    localtime_r(&now, &local);
    std::string base = FileName(local);
    fs::path path = fs::path(dir) / base;
    // Two screenshots within a second get numbered names instead of replacing each other.
    for (int n = 2; fs::exists(path, ec); ++n) {
        // Cutting the 4 characters of ".png" puts the number before the extension: the second
        // picture of one second ends in "-2.png", the third in "-3.png".
        path = fs::path(dir) / (base.substr(0, base.size() - 4) + "-" + std::to_string(n) + ".png");
    }
    if (!engine::WritePng(path.string(), image, &error)) {
        Fail("writing " + path.string() + " failed (" + error + ")");
        return {};
    }
    engine::Log::Info("Screenshot saved to " + path.string());
    // The player reads only the folder; the log and the return value carry the full path.
    Show("Screenshot saved to " + dir);
    return path.string();
}

}  // namespace skyrail
