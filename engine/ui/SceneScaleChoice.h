#pragma once
// The scene resolution's choice on an options page: automatic, or the scene fixed at the window's full,
// three quarters or half resolution (SceneResolution). A choice is stored at once; the mark shows the
// stored one.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

class SceneScaleChoice : public Component {
public:
    // The scales of the choices in their order on the screen (0: automatic), with their captions.
    static constexpr std::array<float, 4> kScales = {0.f, 1.f, 0.75f, 0.5f};
    static constexpr std::array<const char*, 4> kCaptions = {"Auto", "100%", "75%", "50%"};

    std::array<Ref<GameObject>, 4> marks;  // shown on the stored choice

    // Stores choice `index` (of kScales) and moves the mark.
    void Choose(int index);
    void Refresh();
    void OnEnable() override;
};

}  // namespace engine
