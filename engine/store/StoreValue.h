#pragma once
// One stored value: an int, a float or a text.
#include <string>
#include <variant>

namespace engine {

using StoreValue = std::variant<int, float, std::string>;

}  // namespace engine
