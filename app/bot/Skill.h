#pragma once
// How each of the bot's three skills plays.
#include "app/CommandLine.h"

namespace app::bot {

struct Skill {
    float reaction;        // seconds from an enemy's appearance until it is acted on (mean)
    float reactionSpread;  // the reaction varies by up to this much either way
    float switchDelay;     // seconds between losing a target and aiming at the next
    float aimError;        // the aim is off by up to this many degrees, drawn afresh now and then
    float aimSteadiness;   // seconds an aim error lasts before the hand drifts again
    float lead;            // share of the lead that moving targets need (1: all of it)
    float dodgeReaction;   // seconds before a shooter's shot is noticed; below 0, never
    bool urgentFirst;      // takes the target that lands first, else sticks to the one it has
    bool walksToTargets;   // walks along its arc towards what its shots cannot reach yet
    bool collectsBonuses;  // walks to the pickups that lie within its arc
    bool spendsPowerUps;   // spends them where they pay (a wave, a wheel chain, a boss), else only on a boss

    // Whether it steps out of the way of what is shot at it at all.
    bool Dodges() const { return dodgeReaction >= 0.f; }
};

const Skill& SkillOf(BotSkill skill);

}  // namespace app::bot
