/*
 * Builds the page from code: a full-screen root holding a veil and a window, with controls and
 * warnings in the left column and power-ups and pickups in the right. The section bodies and the
 * keys line are created empty and handed to the HowToPlay component on the root, which the buttons
 * also call.
 */
#include "content/menu/HowToPlayPage.h"

#include <string>

#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/hud/HintsManager.h"
#include "game/menu/HowToPlay.h"

namespace content {

using engine::Anchor;
using engine::GameObject;
using engine::Text;
using namespace ui;

namespace {

constexpr float kWidth = 1040.f;
constexpr float kHeight = 570.f;
constexpr float kColumn = 465.f;
constexpr float kBodySize = 19.f;

// A heading and its text under it, at the top-left corner (x, y) of a column.
Text& Section(GameObject& window, const std::string& name, const char* heading, float x, float y, float height) {
    Text& title = Label(window, name + "Heading", heading, 24.f, Anchor::Left, kGold, true);
    title.rectTransform().Place(Anchor::TopLeft, {x, y}, {kColumn, 30.f});
    Text& body = Label(window, name, "", kBodySize, Anchor::TopLeft, kText);
    body.SetWrap(true);
    // Offsets run downwards as negative y. The body starts 32 units below the heading's top, 2
    // below its 30-unit box: a section at -72 with height 200 has its body from -104 to -304, just
    // clear of the next heading at -314.
    body.rectTransform().Place(Anchor::TopLeft, {x, y - 32.f}, {kColumn, height});
    return body;
}

}  // namespace

skyrail::HowToPlay& AddHowToPlayPage(GameObject& canvasRoot) {
    engine::RectTransform& screen = engine::Ui::CreateRect(canvasRoot, kHowToPlayPageName);
    screen.Stretch();
    GameObject& s = screen.gameObject();
    // Created before the window so that it is drawn behind it.
    Veil(s, "Veil", 0.6f);
    engine::Image& window = WindowPanel(s, "Window", {kWidth, kHeight});
    GameObject& w = window.gameObject();
    auto& page = s.AddComponent<skyrail::HowToPlay>();

    Text& title = Label(w, "Title", "HOW TO PLAY", 40.f, Anchor::Center, kText, true);
    title.rectTransform().Band(Anchor::Top, 52.f, 14.f);

    constexpr float kLeft = 40.f;
    // 1040 - 40 - 465 = 535. The left column ends at 40 + 465 = 505, leaving 30 units between the
    // two; widening kColumn narrows that gap twice as fast.
    constexpr float kRight = kWidth - 40.f - kColumn;
    page.textControls = &Section(w, "Controls", "Controls", kLeft, -72.f, 200.f);
    page.textWarnings = &Section(w, "Warnings", "Watch out", kLeft, -314.f, 140.f);
    page.textPowerUps = &Section(w, "PowerUps", "Power-ups", kRight, -72.f, 200.f);
    page.textPickups = &Section(w, "Pickups", "Pickups", kRight, -314.f, 140.f);

    Text& keys = Label(w, "Keys", "", kBodySize, Anchor::Left, kSubtle);
    keys.rectTransform().Place(Anchor::BottomLeft, {kLeft, 26.f}, {700.f, 40.f});
    page.textKeys = &keys;
    engine::Button& back = TextButton(w, "BackButton", "BACK", kAccent, {180.f, 58.f}, Anchor::BottomRight,
                                      {-36.f, 18.f}, 26.f);
    OnClick<skyrail::HowToPlay>(back, page, [](skyrail::HowToPlay& p) { p.Close(); });
    // The first level's three hints, once more: at the next start of level 0, or at once in a running level.
    engine::Button& hints = TextButton(w, "HintsButton", "SHOW HINTS", kAccent, {220.f, 44.f}, Anchor::TopRight,
                                       {-36.f, -18.f}, 20.f);
    // Replay() is static, so the page handed to the handler goes unused.
    OnClick<skyrail::HowToPlay>(hints, page, [](skyrail::HowToPlay&) { skyrail::HintsManager::Replay(); });
    // Hides the root, and with it the veil, the window and all their children.
    s.SetActive(false);
    return page;
}

}  // namespace content
