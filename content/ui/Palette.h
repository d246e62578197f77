#pragma once
// The colours of the game's windows and HUD: dark rounded panels with a thin glowing edge, pale text, a blue
// accent for the button that goes on, and gold for what the player earned.
#include "engine/math/Color.h"

namespace content::ui {

// A window's face and its edge; the panels of the HUD's top band let the sky show through them.
inline const engine::Color kPanel = engine::Color::Hex(0x111a2e, 0.94f);
inline const engine::Color kPanelEdge = engine::Color::Hex(0x3fb6ff, 0.35f);
// The dark groove under a bar or a dial.
inline const engine::Color kTrack = engine::Color::Hex(0x060b18, 0.85f);
// A plain button, and the one that goes on (resume, stay, play, back).
inline const engine::Color kControl = engine::Color::Hex(0x34405e);
inline const engine::Color kAccent = engine::Color::Hex(0x1aa6e6);
// Text: the lines that matter, notes and captions, and the level's name in the accent's lighter tone.
inline const engine::Color kText = engine::Color::Hex(0xe9fbff);
inline const engine::Color kSubtle = engine::Color::Hex(0x9fb2d8);
inline const engine::Color kAccentText = engine::Color::Hex(0x7fd6ff);
// Scores, stars, the power-up stock and the focus frame.
inline const engine::Color kGold = engine::Color::Hex(0xffd34a);
// What went wrong (why a level failed), and the enemy's bar.
inline const engine::Color kWarning = engine::Color::Hex(0xff8a7a);
inline const engine::Color kEnemy = engine::Color::Hex(0xff4a6a);
// The pale face of a controller choice, whose icon the window turns white or black.
inline const engine::Color kChoiceFace = engine::Color::Hex(0xb9c6dd);

}  // namespace content::ui
