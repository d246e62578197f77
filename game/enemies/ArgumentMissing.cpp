/*
 * Puts the parameter name into the exception's message and also stores it separately.
 */
#include "game/enemies/ArgumentMissing.h"

namespace skyrail {

ArgumentMissing::ArgumentMissing(const std::string& parameter)
    : std::invalid_argument("the argument \"" + parameter + "\" is missing"), parameter_(parameter) {}

}  // namespace skyrail
