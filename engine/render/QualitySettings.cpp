/*
 * Looks a level up in one constant table shared by its callers.
 */
#include "engine/render/QualitySettings.h"

#include <array>
#include <cstddef>

namespace engine {

const QualitySettings& QualitySettings::ForLevel(int level) {
    // Values are matched by position, so each row must follow the struct's member order.
    static const std::array<QualitySettings, 5> kLevels{{
        {0.35f, 0.f, false, 2, true},
        {0.6f, 0.f, false, 4, true},
        {0.8f, 0.7f, false, 6, false},
        {1.f, 0.85f, true, 8, false},
        {1.f, 1.f, true, 8, false},
    }};
    if (level < 0) level = 0;
    if (level > 4) level = 4;
    return kLevels[static_cast<std::size_t>(level)];
}

}  // namespace engine
