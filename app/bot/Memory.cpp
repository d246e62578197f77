/*
 * Keeps one entry per game object in a list for its kind, so that reaction delay and aim error
 * stay steady from frame to frame. Observe flags entries that a new look lacks, Recall copies the
 * stored times back into a look, and Forget drops the flagged ones. Between Observe and Forget the
 * flagged entries can still be read for what was lost.
 */
#include "app/bot/Memory.h"

#include <algorithm>

#include "engine/math/Random.h"

namespace app::bot {

// Returns the entry for the object, adding one on first sight. The reference points into the
// vector, so it holds only until the list next grows or shrinks.
Memory::Seen& Memory::Remember(std::vector<Seen>& list, engine::GameObject& object, double now) {
    for (Seen& s : list) {
        if (s.object == &object) return s;
    }
    Seen s;
    s.object = &object;
    s.since = now;
    // Drawn from the game's one random source, so that the seed decides the bot's run too.
    const float reaction = skill_.reaction + engine::Random::Range(-1.f, 1.f) * skill_.reactionSpread;
    // The clamp keeps the notice time from falling before the first sight: a reaction of 0.1 with
    // a spread of 0.3 can draw -0.2, which counts as 0.
    s.noticeAt = now + static_cast<double>(std::max(0.f, reaction));
    list.push_back(s);
    return list.back();
}

void Memory::Observe(const Snapshot& look, double now) {
    for (std::vector<Seen>* list : {&asteroids_, &wheels_, &shots_, &pickups_, &missiles_}) {
        for (Seen& s : *list)
            s.gone = true;
    }
    for (const Snapshot::Asteroid& a : look.asteroids) {
        Seen& s = Remember(asteroids_, *a.object, now);
        s.gone = false;
        s.damage = a.damage;
    }
    for (const Snapshot::Wheel& w : look.wheels) {
        Seen& s = Remember(wheels_, *w.object, now);
        s.gone = false;
        s.damage = w.life;  // what is left of it
    }
    for (const Snapshot::Shot& shot : look.shots)
        Remember(shots_, *shot.object, now).gone = false;
    // Falling and following missiles share one list, so an object that moves from one group to the
    // other keeps its times.
    for (const Snapshot::Falling& m : look.falling)
        Remember(missiles_, *m.object, now).gone = false;
    for (const Snapshot::Following& m : look.following)
        Remember(missiles_, *m.object, now).gone = false;
    for (const Snapshot::Pickup& p : look.pickups) {
        Seen& s = Remember(pickups_, *p.object, now);
        s.gone = false;
        s.damage = p.shield ? 1.f : 0.f;
    }
}

void Memory::Recall(Snapshot& look, double now) {
    const auto recall = [&](std::vector<Seen>& list, Snapshot::Noticed& thing) {
        const Seen& s = Remember(list, *thing.object, now);
        thing.since = s.since;
        thing.noticeAt = s.noticeAt;
    };
    for (Snapshot::Asteroid& a : look.asteroids) recall(asteroids_, a);
    for (Snapshot::Wheel& w : look.wheels) recall(wheels_, w);
    for (Snapshot::Shot& shot : look.shots) recall(shots_, shot);
    for (Snapshot::Falling& m : look.falling) recall(missiles_, m);
    for (Snapshot::Following& m : look.following) recall(missiles_, m);
}

float Memory::WithAimError(float angle, engine::GameObject* target, double now) {
    for (std::vector<Seen>* list : {&asteroids_, &wheels_, &missiles_}) {
        for (Seen& s : *list) {
            if (s.object != target) continue;
            // A new entry has errorUntil at 0, so its first aim draws an error; later calls reuse
            // it until aimSteadiness seconds have passed.
            if (now >= s.errorUntil) {
                s.aimError = engine::Random::Range(-skill_.aimError, skill_.aimError);
                s.errorUntil = now + static_cast<double>(skill_.aimSteadiness);
            }
            angle += s.aimError;
        }
    }
    return angle;
}

void Memory::Forget() {
    for (std::vector<Seen>* list : {&asteroids_, &wheels_, &shots_, &pickups_, &missiles_}) {
        list->erase(std::remove_if(list->begin(), list->end(), [](const Seen& s) { return s.gone; }),
                    list->end());
    }
}

}  // namespace app::bot
