#pragma once
// Makes sure exactly one ad manager and one save notice exist for the whole run of the program: the first
// scene that holds an LUtils creates them and keeps them across scene changes; a later LUtils finds them and
// creates none.
#include "engine/core/Component.h"

namespace skyrail {

class LUtils : public engine::Component {
public:
    // When it is created: creates the "Ad Manager" object unless an ad manager exists already, and the
    // "Save Notice" object unless a save notice does.
    void Awake() override;
};

}  // namespace skyrail
