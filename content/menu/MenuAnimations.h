#pragma once
// The menu's windows as one state machine, on the menu canvas's root. Its triggers are the menu manager's and
// the info window's:
//   "MenuHomeIn"     home, alone (from any state);
//   "MenuOptionsIn"  the options window pops up over the blurred city;
//   "MenuStoreIn"    the store window;
//   "MenuPlayIn"     the play window (city and level selection);
//   "MenuRateIn"     the rate window over home;
//   "MenuInfoIn"     the info window over home.
// Home's trigger is looked at first, so that closing an info page and opening the next in the same frame
// ends on the next page. The paths are those of content/menu/MenuCanvas.cpp.
#include <memory>

namespace engine {
class AnimatorController;
}

namespace content {

namespace menu_path {
inline constexpr const char* kHome = "Home";
inline constexpr const char* kBackdrop = "Backdrop";
inline constexpr const char* kOptions = "Options";
inline constexpr const char* kStore = "Store";
inline constexpr const char* kPlay = "Play";
inline constexpr const char* kRate = "Rate";
inline constexpr const char* kInfo = "Info";
}  // namespace menu_path

std::shared_ptr<const engine::AnimatorController> MenuController();

}  // namespace content
