/*
 * Keeps one constant row of playing numbers for each skill and hands out a reference to it, which
 * stays valid until the program ends.
 */
#include "app/bot/Skill.h"

namespace app::bot {

const Skill& SkillOf(BotSkill skill) {
    //                                 react  spread switch aimErr steady lead  dodge urgent walk  bonus  spend
    static const Skill kNovice{1.4f, 0.5f, 1.0f, 16.f, 0.5f, 0.0f, -1.f, false, false, false, false};
    static const Skill kAverage{0.4f, 0.15f, 0.2f, 2.5f, 0.5f, 0.8f, 0.4f, false, true, true, true};
    static const Skill kExpert{0.15f, 0.08f, 0.04f, 0.6f, 0.6f, 1.0f, 0.1f, true, true, true, true};
    switch (skill) {
        case BotSkill::NOVICE:
            return kNovice;
        case BotSkill::AVERAGE:
            return kAverage;
        case BotSkill::EXPERT:
            break;
    }
    // EXPERT arrives here through its break, as would a value outside the enum's three.
    return kExpert;
}

}  // namespace app::bot
