#pragma once
// Makes sure exactly one ad manager exists for the whole run of the program: the first scene that holds an
// LUtils creates it and keeps it across scene changes; a later LUtils finds it and creates none.
#include "engine/core/Component.h"

namespace skyrail {

class LUtils : public engine::Component {
public:
    // When it is created: creates the "Ad Manager" object unless an ad manager exists already.
    void Awake() override;
};

}  // namespace skyrail
