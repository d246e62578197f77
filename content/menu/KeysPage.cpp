/*
 * Builds the key-binding page: a veil, a window, one row for each entry of KeyBindings::kActions,
 * a message line and two buttons. The KeyBindingPage component on the root receives the text
 * objects, and each button's click is routed to one of its methods.
 */
#include "content/menu/KeysPage.h"

#include <string>

#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/core/KeyBindings.h"
#include "game/menu/KeyBindingPage.h"

namespace content {

using engine::Anchor;
using engine::GameObject;
using engine::Text;
using skyrail::KeyBindingPage;
using namespace ui;

skyrail::KeyBindingPage& AddKeysPage(GameObject& canvasRoot) {
    engine::RectTransform& screen = engine::Ui::CreateRect(canvasRoot, kKeysPageName);
    screen.Stretch();
    GameObject& s = screen.gameObject();
    Veil(s, "Veil", 0.6f);
    engine::Image& window = WindowPanel(s, "Window", {640.f, 570.f});
    GameObject& w = window.gameObject();
    auto& page = s.AddComponent<KeyBindingPage>();

    Text& title = Label(w, "Title", "KEYS", 40.f, Anchor::Center, kText, true);
    title.rectTransform().Band(Anchor::Top, 52.f, 12.f);

    constexpr float kTop = -70.f;
    constexpr float kPitch = 46.f;
    for (skyrail::KeyAction action : skyrail::KeyBindings::kActions) {
        // The action's numeric value serves as row number, object name and index into textKeys, so
        // a new action needs a value that fits that array and a free row in the window. Action 2
        // lands at -70 - 2 * 46 = -162; rows are 40 high, which leaves 6 units between them.
        const int i = static_cast<int>(action);
        const float y = kTop - kPitch * static_cast<float>(i);
        const std::string name = "Key_" + std::to_string(i);
        Text& label = Label(w, name + "Label", skyrail::KeyBindings::ActionName(action), 24.f, Anchor::Left);
        label.rectTransform().Place(Anchor::TopLeft, {70.f, y}, {260.f, 40.f});
        engine::Button& button = TextButton(w, name, "", kControl, {220.f, 40.f}, Anchor::TopLeft, {350.f, y}, 22.f);
        // The button is made with an empty caption; its "Label" child is what the page gets as the
        // text for this action's key.
        if (auto* t = button.gameObject().transform().Find("Label"))
            page.textKeys[static_cast<size_t>(i)] = t->gameObject().GetComponent<Text>();
        // The action is captured by value because the loop variable is gone by the time of a
        // click.
        OnClick<KeyBindingPage>(button, page, [action](KeyBindingPage& p) { p.Choose(action); });
    }

    Text& message = Label(w, "Message", "", 21.f, Anchor::Center, kGold);
    message.SetWrap(true);
    message.rectTransform().Place(Anchor::Bottom, {0.f, 84.f}, {580.f, 50.f});
    page.textMessage = &message;

    // Centres 240 units apart and widths of 200 leave 40 units between DEFAULTS and BACK.
    engine::Button& defaults =
        TextButton(w, "DefaultsButton", "DEFAULTS", kControl, {200.f, 56.f}, Anchor::Bottom, {-120.f, 20.f}, 24.f);
    OnClick<KeyBindingPage>(defaults, page, [](KeyBindingPage& p) { p.ResetDefaults(); });
    engine::Button& back =
        TextButton(w, "BackButton", "BACK", kAccent, {200.f, 56.f}, Anchor::Bottom, {120.f, 20.f}, 24.f);
    OnClick<KeyBindingPage>(back, page, [](KeyBindingPage& p) { p.Close(); });
    s.SetActive(false);
    return page;
}

}  // namespace content
