#include "game/player/Player.h"

namespace skyrail {

void Player::Start() {
    instance = this;
}

void Player::OnDestroy() {
    if (instance == this) instance.Reset();
}

}  // namespace skyrail
