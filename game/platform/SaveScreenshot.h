#pragma once
// The screenshot key: on the frame in which P goes down the screen is captured and written as a PNG file to
// $XDG_PICTURES_DIR/Skyrail, or ~/Pictures/Skyrail, named after the date and time. The log says where it
// went, or why it could not be saved, and so does a short notice on the screen when one is given; nothing
// else in the game changes.
#include <ctime>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace skyrail {

class SaveScreenshot : public engine::Component {
public:
    // The folder screenshots go to; empty when neither XDG_PICTURES_DIR nor HOME is set.
    static std::string Directory();
    // "Skyrail-20250131-142501.png" for that local time.
    static std::string FileName(std::tm localTime);

    // Seconds the notice stays on the screen (real time: it also shows in the pause window).
    static constexpr float kNoticeSeconds = 3.f;

    // The label that says "Screenshot saved to <folder>" (or why not) for a few seconds; optional.
    engine::Ref<engine::Text> notice;

    // Captures and saves one screenshot now. Returns the file written, or empty (with the reason logged and
    // shown).
    std::string Save();
    // What the notice says now, empty when it is not showing.
    const std::string& NoticeText() const { return noticeText_; }

    // Every frame: P pressed this frame takes a screenshot; the notice fades out when its time is up.
    void Update() override;

private:
    void Fail(const std::string& why);
    void Show(std::string text);

    std::string noticeText_;
    float noticeLeft_ = 0.f;
};

}  // namespace skyrail
