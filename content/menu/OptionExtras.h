#pragma once
// What the options windows of the menu and the pause window share beyond their sliders: each volume's value
// as a number (0 to 100) beside its slider, the frame-rate choice (30, 60, the display's rate), the scene's
// resolution, full screen, buttons that
// open the keys page and the "How to play" page, and the mute key with its brief word.
#include <string>

#include "engine/math/Vec2.h"

namespace engine {
class GameObject;
class SceneScaleChoice;
class Slider;
}  // namespace engine

namespace skyrail {
class FrameRateChoice;
class FullscreenToggle;
class MuteKey;
class SubPage;
}  // namespace skyrail

namespace content {

// The label beside a volume slider: the slider's value × 100, rounded ("0" to "100"), at `at` (top-left
// anchored, in the window).
void AddVolumeNumber(engine::GameObject& window, engine::Slider& slider, engine::Vec2 at);

// The quality slider's level in words ("Very low" to "Very high") beside it, at `at` (top-left anchored, in
// the window), `width` wide.
void AddQualityName(engine::GameObject& window, engine::Slider& slider, engine::Vec2 at, float width);

// "Frame rate" at labelX and three choices from x, on the row at y (top-left anchored, in the window).
skyrail::FrameRateChoice& AddFrameRateRow(engine::GameObject& window, float labelX, float x, float y);

// "Scene" at labelX and the scene resolution's four choices (Auto, 100%, 75%, 50%) from x, on the row at y
// (top-left anchored, in the window); a choice is stored at once and marked.
engine::SceneScaleChoice& AddSceneScaleRow(engine::GameObject& window, float labelX, float x, float y);

// "Full screen" at (x, y) (top-left anchored, in the window): a tap switches, the mark shows it is on.
skyrail::FullscreenToggle& AddFullscreenButton(engine::GameObject& window, float x, float y);

// A small button at the top corner of a window (`right` for the top-right one) that opens a page.
void AddPageButton(engine::GameObject& window, const std::string& name, const std::string& caption, bool right,
                   skyrail::SubPage& page);

// M mutes and unmutes; the word shows in the upper middle of the canvas.
skyrail::MuteKey& AddMuteKey(engine::GameObject& canvasRoot);

}  // namespace content
