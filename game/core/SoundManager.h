#pragma once
// The scene's music player and the shared player of one-shot effect sounds. It makes three sound sources on
// its own object (music, selection sounds, one-shot effects), starts the level music when the scene starts,
// fades over to the boss music when a boss arrives, plays the end-of-level music when the end window opens,
// pauses the music while the run is paused (game/hud/RunState.h), and follows the volume settings through
// SettingsManager::OnVolumeUpdated.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace skyrail {

class SoundManager : public engine::Component {
public:
    static constexpr int kLevelMusic = 0;
    static constexpr int kEndMusic = 1;
    static constexpr int kBossMusic = 2;
    // The boss fade: the fade factor falls by this much per step; after it reaches zero the music stays
    // silent for kBossSilence in steps of kBossSilenceStep, then the boss music starts at full volume.
    static constexpr float kFadeStep = 0.005f;
    static constexpr float kBossSilenceStep = 0.001f;
    static constexpr float kBossSilence = 0.5f;
    static constexpr float kFadeInterval = 0.001f;

    // The scene's sound manager: set on creation, empty once it is destroyed.
    static inline engine::Ref<SoundManager> instance;

    std::vector<engine::AudioClipPtr>
        music;  // 0 level music (looped), 1 end of level (once), 2 boss (looped)
    std::vector<engine::AudioClipPtr> selection;  // selection sounds
    std::vector<engine::AudioClipPtr> explosion;  // effect sounds played by index
    bool useAction = false;

    // Plays effect clip `index` once at sound × effects volume; overlapping calls mix.
    void PlayOneShootSound(int index);
    // Fades the level music out, waits in silence, then loops the boss music at full volume.
    void PlayBossMusic();
    // Replaces the music with the end-of-level clip, played once; a boss fade still under way ends there.
    void StopMusic();

    // The sources, made on the first frame (null before).
    engine::AudioSource* MusicSource() const { return asMusic.Get(); }
    engine::AudioSource* SelectionSource() const { return asSelection.Get(); }
    engine::AudioSource* OneShotSource() const { return asPlayOneShot.Get(); }
    // True while the boss fade is running.
    bool BossFadeRunning() const;

    // When it is created: it becomes the scene's sound manager.
    void Awake() override;
    // On the first frame: follows the volume settings, makes the sources and starts the level music.
    void Start() override;
    // Every frame, by the run state: pauses the music while the run is paused; keeps it at its volume (and
    // resumes it) while the run plays and once it has ended; leaves it alone during a death's slow motion.
    void Update() override;
    // When it is destroyed: stops following the volume settings.
    void OnDestroy() override;

private:
    void VolumeUpdate();
    void BossFadeStep();
    engine::AudioClipPtr MusicClip(int index) const;

    engine::Ref<engine::AudioSource> asMusic;
    engine::Ref<engine::AudioSource> asSelection;
    engine::Ref<engine::AudioSource> asPlayOneShot;
    float soundVolume = 1.f;
    float sfxVolume = 1.f;
    float musicVolume = 1.f;
    bool increaseVolume = false;
    float waitTime = 0.f;
    engine::Subscription volumeUpdated_;
};

}  // namespace skyrail
