#pragma once
// A bonus mark: the first asteroid of the marked wave carries a score or a shield bonus.

namespace skyrail {

struct Bonus {
    // Also the index into AsteroidSpawner::instanceBonus.
    enum class BonusType { SCORE = 0, SHIELD = 1 };

    int index;  // the wave (from 0) that carries the mark
    BonusType bonusType;

    Bonus(int index_, BonusType bonusType_) : index(index_), bonusType(bonusType_) {}
};

}  // namespace skyrail
