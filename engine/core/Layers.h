#pragma once
// Named physics layers (0 to 31) and masks of them.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    // The layer of a name, registering the name on first use; −1 when all 32 layers are taken.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or an empty string.
    static std::string LayerToName(int layer);
    // A mask of the named layers.
    template <class... Names>
    static uint32_t Mask(Names... names) {
        uint32_t mask = 0;
        ((mask |= Bit(NameToLayer(names))), ...);
        return mask;
    }
    static constexpr uint32_t kAll = 0xffffffffu;
    static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
};

}  // namespace engine
