#include "engine/render/QualitySettings.h"

#include <array>
#include <cstddef>

namespace engine {

const QualitySettings& QualitySettings::ForLevel(int level) {
    static const std::array<QualitySettings, 5> kLevels{{
        {0.35f, 0.f, 0, 2, true},
        {0.6f, 0.f, 0, 4, true},
        {0.8f, 0.7f, 0, 6, false},
        {1.f, 0.85f, 2, 8, false},
        {1.f, 1.f, 4, 8, false},
    }};
    if (level < 0) level = 0;
    if (level > 4) level = 4;
    return kLevels[static_cast<std::size_t>(level)];
}

}  // namespace engine
