#include "engine/render/QualitySettings.h"

#include <array>
#include <cstddef>

namespace engine {

const QualitySettings& QualitySettings::ForLevel(int level) {
    static const std::array<QualitySettings, 5> kLevels{{
        {0.5f, 0.25f, false, 0, 2},
        {0.7f, 0.5f, false, 0, 4},
        {0.85f, 0.75f, false, 2, 6},
        {1.f, 1.f, true, 4, 8},
        {1.f, 1.f, true, 8, 8},
    }};
    if (level < 0) level = 0;
    if (level > 4) level = 4;
    return kLevels[static_cast<std::size_t>(level)];
}

}  // namespace engine
