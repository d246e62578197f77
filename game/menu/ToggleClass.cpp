/*
 * Gathers the UI parts of one level toggle and throws at the first missing one, checked in the
 * order toggle, img, text, imgLock; textScore may be null, so its users must test it.
 */
#include "game/menu/ToggleClass.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/enemies/ArgumentMissing.h"

namespace skyrail {

ToggleClass::ToggleClass(engine::Toggle* toggle_, engine::Image* img_, engine::Text* text_,
                         engine::Image* imgLock_, engine::Text* textScore_)
    : toggle(toggle_), img(img_), text(text_), imgLock(imgLock_), textScore(textScore_) {
    if (!toggle_) throw ArgumentMissing("toggle");
    if (!img_) throw ArgumentMissing("img");
    if (!text_) throw ArgumentMissing("text");
    if (!imgLock_) throw ArgumentMissing("imgLock");
}

}  // namespace skyrail
