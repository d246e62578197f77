/*
 * Drives three audio sources from volume factors copied out of SettingsManager. Awake publishes
 * the instance, Start builds the sources, and VolumeUpdate refreshes the factors on each volume
 * event. A run of timed steps carries the boss change, keeping its progress in the shared fade
 * factor and in waitTime, until one step swaps the clip and ends the run. StopMusic and OnDestroy
 * put the fade factor back to one if they interrupt it.
 */
#include "game/core/SoundManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/SettingsManager.h"
#include "game/hud/RunState.h"

namespace skyrail {

namespace {
// Starting, cancelling and querying the fade share this key, so the pending timer itself tells
// whether a fade is running.
constexpr const char* kBossFade = "BossFadeStep";
}

void SoundManager::Awake() {
    instance = this;
}

void SoundManager::Start() {
    volumeUpdated_ = SettingsManager::OnVolumeUpdated.Subscribe([this] { VolumeUpdate(); });
    // No source exists yet, so this call only fills the three volume fields that the lines below
    // multiply.
    VolumeUpdate();

    engine::AudioSource& musicSource = gameObject().AddComponent<engine::AudioSource>();
    musicSource.SetLoop(true);
    musicSource.SetPlayOnEnable(false);
    musicSource.SetClip(MusicClip(kLevelMusic));
    musicSource.SetVolume(soundVolume * musicVolume);
    musicSource.Play();
    asMusic = &musicSource;

    engine::AudioSource& selectionSource = gameObject().AddComponent<engine::AudioSource>();
    selectionSource.SetPlayOnEnable(false);
    selectionSource.SetVolume(soundVolume * sfxVolume);
    asSelection = &selectionSource;

    engine::AudioSource& oneShotSource = gameObject().AddComponent<engine::AudioSource>();
    oneShotSource.SetPlayOnEnable(false);
    oneShotSource.SetVolume(soundVolume * sfxVolume);
    asPlayOneShot = &oneShotSource;
}

void SoundManager::OnDestroy() {
    // The handler captures this, so the subscription must not outlive the object.
    volumeUpdated_.Reset();
    // A boss fade cut short by leaving the scene gives the next scene its music at full volume.
    if (BossFadeRunning()) SettingsManager::SetVolumeFade(1.f);
    // Another manager's Awake may have taken the slot already; only the current holder empties it.
    if (instance == this) instance.Reset();
}

engine::AudioClipPtr SoundManager::MusicClip(int index) const {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t. An
    // empty slot counts as missing, like an index past the end, and yields null.
    if (index >= 0 && static_cast<size_t>(index) < music.size() && music[static_cast<size_t>(index)]) {
        return music[static_cast<size_t>(index)];
    }
    engine::Log::Error("The sound manager has no music clip " + std::to_string(index) + " (it holds " +
                       std::to_string(music.size()) + "); that music stays silent.");
    return nullptr;
}

void SoundManager::VolumeUpdate() {
    soundVolume = SettingsManager::SoundVolume();
    sfxVolume = SettingsManager::SfxVolume();
    musicVolume = SettingsManager::MusicVolume();
    // The fade factor scales the music alone; effects and selection sounds keep their volume
    // during a boss fade. The null checks let this run before Start has made the sources.
    if (asMusic) asMusic->SetVolume(soundVolume * musicVolume * SettingsManager::VolumeFade());
    if (asSelection) asSelection->SetVolume(soundVolume * sfxVolume);
    if (asPlayOneShot) asPlayOneShot->SetVolume(soundVolume * sfxVolume);
}

void SoundManager::PlayOneShootSound(int index) {
    if (!asPlayOneShot) return;
    if (index < 0 || static_cast<size_t>(index) >= explosion.size() ||
        !explosion[static_cast<size_t>(index)]) {
        engine::Log::Error("The sound manager has no effect sound " + std::to_string(index) + " (it holds " +
                           std::to_string(explosion.size()) + "); nothing is played.");
        return;
    }
    asPlayOneShot->PlayOneShot(explosion[static_cast<size_t>(index)], soundVolume * sfxVolume);
}

void SoundManager::PlayBossMusic() {
    if (asMusic) asMusic->SetLoop(true);
    increaseVolume = false;
    // The first step runs now, the next ones once per frame.
    CancelInvoke(kBossFade);
    // Cancelling first keeps a second call from leaving two timers that would both step the fade.
    InvokeRepeating(kBossFade, kFadeInterval, kFadeInterval, [this] { BossFadeStep(); });
    BossFadeStep();
}

bool SoundManager::BossFadeRunning() const {
    return IsInvoking(kBossFade);
}

// One step of the fade. From a factor of 1, steps of 0.005 take about 200 calls to reach zero;
// then 0.5 of silence in steps of 0.001 takes about 500 more. Both are counted in calls, not in
// measured time.
void SoundManager::BossFadeStep() {
    SettingsManager::SetVolumeFade(SettingsManager::VolumeFade() - kFadeStep);
    if (SettingsManager::VolumeFade() <= 0.f && !increaseVolume) {
        waitTime += kBossSilenceStep;
        if (waitTime >= kBossSilence) {
            // Sets an exact zero, whatever the repeated subtraction left behind.
            SettingsManager::SetVolumeFade(0.f);
            if (asMusic) {
                asMusic->SetClip(MusicClip(kBossMusic));
                asMusic->Play();
            }
            increaseVolume = true;
            SettingsManager::SetVolumeFade(SettingsManager::VolumeFade() + kFadeStep);
        }
    }
    // The swap above sets increaseVolume within the same call, so the factor jumps straight to 1
    // and the timer ends there, with no gradual rise.
    if (SettingsManager::VolumeFade() >= 1.f || increaseVolume) {
        increaseVolume = false;
        SettingsManager::SetVolumeFade(1.f);
        CancelInvoke(kBossFade);
    }
}

void SoundManager::StopMusic() {
    // The end of the level ends a boss fade still under way: the end music is heard at the music volume, and
    // the boss music does not come in over it.
    if (BossFadeRunning()) {
        CancelInvoke(kBossFade);
        increaseVolume = false;
        SettingsManager::SetVolumeFade(1.f);
    }
    // Checked only after the fade has ended, so the shared factor is restored even without a music
    // source.
    if (!asMusic) return;
    asMusic->SetLoop(false);
    asMusic->SetClip(MusicClip(kEndMusic));
    asMusic->Play();
}

void SoundManager::Update() {
    if (!asMusic) return;
    switch (CurrentRunState(world())) {
        case RunState::PAUSED:
            // Pauses only a playing source, so the later frames of a pause do nothing here.
            if (asMusic->IsPlaying()) asMusic->Pause();
            return;
        case RunState::DYING:
            // The death's slow motion leaves the music (the end window's) as it is.
            return;
        case RunState::PLAYING:
        case RunState::ENDED: {
            // The end music plays out, over a completed level as over the frozen end of a death.
            const float volume = soundVolume * musicVolume;
            // A source paused above reports that it is not playing, which brings it here to resume
            // once the run plays again. A changed volume product leads here too.
            if (!asMusic->IsPlaying() || asMusic->Volume() != volume) {
                asMusic->SetVolume(volume);
                asMusic->UnPause();
            }
            return;
        }
    }
}

}  // namespace skyrail
