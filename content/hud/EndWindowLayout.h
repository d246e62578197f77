#pragma once
// Keeps the end window's lines in a column under its title, whatever they hold: the level's name, what
// failed the level or what a first clear earned, the caption, the score and the new-best mark, each under the
// one before. A line that is hidden or empty takes no room, so a second clear (nothing earned) closes the gap.
// A reward line too long for the window ("+1 Energy  +1 Sphere  +1 Pulsar  +1 Laser  +1 Laser Fan" after a
// boss) breaks between its items onto as many lines as it needs, each within the window's width.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace content {

class EndWindowLayout : public engine::Component {
public:
    struct Line {
        engine::Ref<engine::RectTransform> rect;
        float height = 0.f;  // of one line of text
        float gapAfter = 0.f;
        bool keepRoom = false;  // takes its room also while hidden (the new-best mark, which shows later)
    };
    // The lines from the top down, and where the first starts (canvas units below the window's top).
    std::vector<Line> lines;
    float top = 0.f;
    // The line that may break, and the most it may be wide.
    engine::Ref<engine::Text> reward;
    float maxWidth = 0.f;

    // Breaks `text` (items parted by two spaces) into lines no wider than `maxWidth` as `label` measures
    // them, joined by line breaks. A single item wider than that stays on a line of its own.
    static std::string BreakItems(engine::Text& label, const std::string& text, float maxWidth);

    // After the window has filled its lines this frame: breaks the reward and stacks the lines.
    void LateUpdate() override;

private:
    std::string brokenFrom_;
    std::string brokenTo_;
};

}  // namespace content
