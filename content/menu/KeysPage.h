#pragma once
// The keys page of the options: a veil and a window with one row per action (its name, and its key on a
// button that waits for a new key when clicked), a line for the page's message, DEFAULTS and BACK. Built
// hidden; Open() shows it over what is open.
namespace engine {
class GameObject;
}

namespace skyrail {
class KeyBindingPage;
}

namespace content {

inline constexpr const char* kKeysPageName = "KeysPage";

skyrail::KeyBindingPage& AddKeysPage(engine::GameObject& canvasRoot);

}  // namespace content
