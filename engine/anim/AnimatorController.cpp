/*
 * Finds a state's index by scanning in order, so the first of equal names wins.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
