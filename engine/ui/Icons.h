#pragma once
// The game's icons, drawn procedurally at start-up (first use) into one atlas texture: white shapes on
// transparent, antialiased, so an image's colour tints them. All icons share the texture, so a HUD of icons
// and plain panels draws in one batch.
//
// Names: pause, play, gear, lock, star, arrow_left, arrow_right, arrow_up, arrow_down, close, trophy,
// check, circle, ring, rounded (a rounded rectangle with nine-slice borders, for panels and buttons), and the
// power-up symbols energy (a bolt), sphere, pulsar (rings), laser (a beam), double_laser and shield.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Icons {
public:
    // The icon of this name. An unknown name logs one warning and gives the white patch.
    static const Sprite& Get(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    // An opaque white patch of the atlas; plain-colour images draw with it.
    static const Sprite& White();
    static const TexturePtr& Atlas();
    // The size of one icon in atlas pixels.
    static constexpr int kCellSize = 128;
};

}  // namespace engine
