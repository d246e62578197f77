#pragma once
// The game's one point of contact with a rewarded-video ad service. No advertisement is ever shown: a request
// for a rewarded video reports it finished at once, so the finished event only sequences the loading scene.
// The notifications a connected ad service would send are here too; they freeze the game while an
// advertisement plays. LUtils makes sure exactly one ad manager exists and that it outlives scene changes.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace skyrail {

class AdManager : public engine::Component {
public:
    // How an advertisement ended, as the ad service reports it.
    enum class ShowResult { FAILED = 0, SKIPPED = 1, FINISHED = 2 };

    // The live ad manager: set on its first frame.
    static inline engine::Ref<AdManager> instance;
    // The rewarded video is over (shown, skipped or failed alike).
    static inline engine::Event<> OnRewardedFinished;

    std::string gameId;  // the ad service's game identifier, a setting
    bool testMode = false;
    std::string rewardedId = "rewardedVideo";  // placement of the rewarded video
    std::string skippedVideoId = "video";      // placement of the skippable video
    float previousTimeScale = 1.f;             // the time scale to restore after an advertisement

    // Asks for a rewarded video: with no ad service, it is over at once.
    void ShowRewardedVideo();
    // Asks for a skippable video: nothing is shown.
    void ShowSkippedVideo();

    // --- Notifications of the ad service, each with the placement
    // ------------------------------------------- An advertisement started: the game stops until it has
    // finished.
    void OnAdStarted(std::string_view placementId);
    // An advertisement finished, whatever the result: the game's time scale comes back and the rewarded video
    // counts as over.
    void OnAdFinished(std::string_view placementId, ShowResult result);
    // A placement is ready to show: nothing to do.
    void OnAdReady(std::string_view placementId);
    // The ad service reported an error: it is logged and nothing else changes.
    void OnAdError(std::string_view message);

    // On the first frame: it becomes the live ad manager.
    void Start() override;
};

}  // namespace skyrail
