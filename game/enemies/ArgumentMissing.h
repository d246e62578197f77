#pragma once
// The error a wave data record gives when it is built without something it cannot do without: a template or
// a list. It names the parameter, as the record's constructor calls it.
#include <stdexcept>
#include <string>

namespace skyrail {

class ArgumentMissing : public std::invalid_argument {
public:
    explicit ArgumentMissing(const std::string& parameter);

    // The name of the missing parameter ("obj", "enemySpawn", "enemySpawnList").
    const std::string& Parameter() const { return parameter_; }

private:
    std::string parameter_;
};

}  // namespace skyrail
