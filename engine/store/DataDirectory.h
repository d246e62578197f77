#pragma once
// Where the player's saved data lives when the app is not given --data-dir.
#include <string>

namespace engine {

// $XDG_DATA_HOME/skyrail when XDG_DATA_HOME is set to an absolute path, else $HOME/.local/share/skyrail (the
// home directory comes from the user database when HOME is unset); empty when no home directory is known.
std::string DefaultDataDirectory();

}  // namespace engine
