/*
 * Keeps the robot's colour sets in one table, built on first use, and hands them out as pages for
 * the store or as one flat list for a robot's PlayerColor. The names run on across the pages, so
 * the flat list holds 16 sets and the one at index 8, the first of NEON, is color_7.
 */
#include "content/menu/ColorSets.h"

#include "content/player/Robot.h"
#include "engine/core/GameObject.h"

namespace content {

using engine::Color;
using Set = skyrail::PlayerColor::ColorSet;

const std::vector<ColorPage>& ColorPages() {
    // Built once and kept, so callers may hold references into it.
    static const std::vector<ColorPage> pages = [] {
        // The default set takes its colours from the robot itself, so the two can't drift apart.
        const RobotColors& d = DefaultRobotColors();
        return std::vector<ColorPage>{
            {"CLASSIC",
             {{"color_default", d.shell, d.accent},
              {"color_0", Color::Hex(0xe6edf5), Color::Hex(0x3fb6ff)},
              {"color_1", Color::Hex(0xffd34a), Color::Hex(0x2b2b2b)},
              {"color_2", Color::Hex(0xd8463c), Color::Hex(0xffe08a)},
              {"color_3", Color::Hex(0x3a4a6b), Color::Hex(0xff9a3c)},
              {"color_4", Color::Hex(0x2f6e3a), Color::Hex(0xd9ff6a)},
              {"color_5", Color::Hex(0x7a5230), Color::Hex(0x6ae0ff)},
              {"color_6", Color::Hex(0xb8bcc6), Color::Hex(0xff4a6a)}}},
            {"NEON",
             {{"color_7", Color::Hex(0x1f2230), Color::Hex(0xf5f5f5)},
              {"color_8", Color::Hex(0x14142a), Color::Hex(0xff3df2)},
              {"color_9", Color::Hex(0x0e2230), Color::Hex(0x3dfff2)},
              {"color_10", Color::Hex(0x261436), Color::Hex(0xb36bff)},
              {"color_11", Color::Hex(0x2a1a0e), Color::Hex(0xffb03d)},
              {"color_12", Color::Hex(0xff6bd5), Color::Hex(0x6bfff0)},
              {"color_13", Color::Hex(0x4dfcb0), Color::Hex(0x1b1f6b)},
              {"color_14", Color::Hex(0xfff36b), Color::Hex(0xff3d3d)}}},
        };
    }();
    return pages;
}

std::vector<Set> AllColorSets() {
    std::vector<Set> all;
    for (const ColorPage& page : ColorPages())
        all.insert(all.end(), page.sets.begin(), page.sets.end());
    return all;
}

skyrail::PlayerColor& AddPlayerColor(engine::GameObject& robot) {
    // A second call returns the component as it stands, with its palette untouched even if a
    // caller has emptied it.
    if (auto* existing = robot.GetComponent<skyrail::PlayerColor>()) return *existing;
    auto& colors = robot.AddComponent<skyrail::PlayerColor>();
    colors.Collect(robot, DefaultRobotColors().shell, DefaultRobotColors().accent);
    colors.palette = AllColorSets();
    return colors;
}

}  // namespace content
