#pragma once
// What a level run did, for the log: how far the robot rode (world units, signed, + to the right on the
// screen) and how many shots it fired since the HUD's entry. "Level 0 is running." is written at the entry,
// and "Level 0: the robot rode ..." when the end layout opens, or when the scene ends for a run that never
// got there.
#include <string>

namespace skyrail {

class HudManager;

class RunLog {
public:
    explicit RunLog(HudManager& hud) : hud_(hud) {}

    // The HUD's entry: the run starts being followed.
    void Begin();
    // Every frame, and once more before the summary: adds the robot's ride since the last call.
    void Track();
    // Writes the summary of a followed run: when the end layout opens (`atEnd`), or when the scene ends
    // for a run that never got there.
    void Finish(bool atEnd);

    bool Tracking() const { return tracking_; }
    float Travel() const { return travel_; }
    int ShotsFired() const;

private:
    std::string Summary() const;

    HudManager& hud_;
    bool tracking_ = false;
    float travel_ = 0.f;
    float lastRobotX_ = 0.f;
    int shotsAtStart_ = 0;
    int level_ = 0;
};

}  // namespace skyrail
