#pragma once
// The screenshot key: on the frame in which P goes down the screen is captured and written as a PNG file to
// $XDG_PICTURES_DIR/Skyrail, or ~/Pictures/Skyrail, named after the date and time. The log says where it
// went, or why it could not be saved; nothing else in the game changes.
#include <ctime>
#include <string>

#include "engine/core/Component.h"

namespace skyrail {

class SaveScreenshot : public engine::Component {
public:
    // The folder screenshots go to; empty when neither XDG_PICTURES_DIR nor HOME is set.
    static std::string Directory();
    // "Skyrail-20250131-142501.png" for that local time.
    static std::string FileName(std::tm localTime);

    // Captures and saves one screenshot now. Returns the file written, or empty (with the reason logged).
    std::string Save();

    // Every frame: P pressed this frame takes a screenshot.
    void Update() override;
};

}  // namespace skyrail
