#pragma once
// The parts of one level toggle of the play window, and the toggles of one city in level order.
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace skyrail {

class ToggleClass {
public:
    // Refuses a missing part with ArgumentMissing naming it ("toggle", "img", "text", "imgLock"). The best
    // score label may be left out.
    ToggleClass(engine::Toggle* toggle, engine::Image* img, engine::Text* text, engine::Image* imgLock,
                engine::Text* textScore = nullptr);

    engine::Ref<engine::Toggle> toggle;   // the toggle control
    engine::Ref<engine::Image> img;       // its background
    engine::Ref<engine::Text> text;       // its level label
    engine::Ref<engine::Image> imgLock;   // its padlock
    engine::Ref<engine::Text> textScore;  // the level's best score
};

struct ListToggleClass {
    std::vector<ToggleClass> listToggleClass;
};

}  // namespace skyrail
