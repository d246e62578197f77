/*
 * These tests run a SoundManager in a stepped world and check what its three audio sources play,
 * how loud and when. The volumes come from SettingsManager: the sound volume times the music or
 * effects volume, with the fade as a further factor on the music. PlayBossMusic starts a sequence
 * that lowers the fade once per frame, waits in silence and then changes the clip, so the tests
 * advance it with Step and read the fade back. The fade outlives the manager, so leaving a scene
 * in the middle of a sequence has to restore it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameCoreWorld.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/SettingsManager.h"
#include "game/core/SoundManager.h"

using skyrail::SettingsManager;
using skyrail::SoundManager;

namespace {

// Makes a one-channel clip that holds 0.1 throughout. With a constant level, the mixed output
// shows the volume directly.
engine::AudioClipPtr Clip(const std::string& name, float seconds) {
    auto frames = static_cast<size_t>(seconds * static_cast<float>(engine::AudioClip::kSampleRate));
    return engine::AudioClip::Make(name, 1, std::vector<float>(frames, 0.1f));
}

class Sound : public game_core_test::GameCoreWorld {
protected:
    Sound()
        : level(Clip("level", 2.f)),
          end(Clip("end", 0.2f)),
          boss(Clip("boss", 2.f)),
          boom(Clip("boom", 1.f)) {}

    // The position in the music list matters: 0 is the level clip, 1 the end clip and 2 the boss
    // clip. The lists are filled before the Step because the first frame already starts the music.
    SoundManager& MakeSound(bool allClips = true) {
        SoundManager& sound = world.CreateObject("sound").AddComponent<SoundManager>();
        sound.music = allClips ? std::vector<engine::AudioClipPtr>{level, end, boss}
                               : std::vector<engine::AudioClipPtr>{level};
        sound.explosion = {boom};
        Step();
        return sound;
    }

    engine::AudioClipPtr level, end, boss, boom;
};

TEST_F(Sound, TheFirstFrameStartsTheLevelMusicAtTheStoredVolumes) {
    // Set before the manager exists, so it has to pick these up when it starts: 0.8 × 0.5 = 0.4
    // for the music and 0.8 × 0.25 = 0.2 for the effects.
    SettingsManager::SetSoundVolume(0.8f);
    SettingsManager::SetMusicVolume(0.5f);
    SettingsManager::SetSfxVolume(0.25f);
    SoundManager& sound = MakeSound();
    EXPECT_EQ(SoundManager::instance.Get(), &sound);
    engine::AudioSource* music = sound.MusicSource();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Clip(), level);
    EXPECT_TRUE(music->Loop());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), 0.4f);
    for (engine::AudioSource* source : {sound.SelectionSource(), sound.OneShotSource()}) {
        ASSERT_NE(source, nullptr);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_FLOAT_EQ(source->Volume(), 0.2f);
    }
}

TEST_F(Sound, VolumeSlidersApplyAtOnceAndTheFrameKeepsThem) {
    SoundManager& sound = MakeSound();
    SettingsManager::SetMusicVolume(0.3f);
    // There is no Step in between, so the new volume cannot have come from the frame update.
    EXPECT_FLOAT_EQ(sound.MusicSource()->Volume(), 0.3f);
    SettingsManager::SetSfxVolume(0.5f);
    EXPECT_FLOAT_EQ(sound.OneShotSource()->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(sound.SelectionSource()->Volume(), 0.5f);
    Step(5);
    EXPECT_FLOAT_EQ(sound.MusicSource()->Volume(), 0.3f);
    sound.MusicSource()->SetVolume(0.9f);  // anything else playing the music is put back
    Step();
    EXPECT_FLOAT_EQ(sound.MusicSource()->Volume(), 0.3f);
}

TEST_F(Sound, PausingTheGamePausesTheMusicAndResumingPlaysItAtTheCurrentVolume) {
    SoundManager& sound = MakeSound();
    world.time().timeScale = 0.f;
    Step();
    EXPECT_TRUE(sound.MusicSource()->IsPaused());
    SettingsManager::SetSoundVolume(0.5f);  // changed in the pause window
    Step(3);
    EXPECT_FALSE(sound.MusicSource()->IsPlaying());
    world.time().timeScale = 0.05f;  // slow motion touches nothing
    Step();
    EXPECT_FALSE(sound.MusicSource()->IsPlaying());
    world.time().timeScale = 1.f;
    Step();
    EXPECT_TRUE(sound.MusicSource()->IsPlaying());
    // Resuming uses the volume set during the pause, not the one in force when the music stopped.
    EXPECT_FLOAT_EQ(sound.MusicSource()->Volume(), 0.5f);
}

TEST_F(Sound, TheBossFadeFallsToSilenceWaitsAndStartsTheBossMusicOnStep701) {
    SettingsManager::SetMusicVolume(0.5f);
    SoundManager& sound = MakeSound();
    engine::AudioSource* music = sound.MusicSource();
    sound.PlayBossMusic();  // step 1 runs at once, then one step per frame
    EXPECT_FLOAT_EQ(SettingsManager::VolumeFade(), 0.995f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.5f * 0.995f);
    int firstSilent = 0;
    int bossStart = 0;
    // The limit of 720 ends the loop if the boss music never starts; bossStart then stays 0 and
    // the check below fails.
    for (int step = 2; step <= 720 && !bossStart; ++step) {
        Step();
        float fade = SettingsManager::VolumeFade();
        if (!firstSilent && fade <= 0.f) {
            firstSilent = step;
            // Each step takes off 0.005. Rounding leaves a trace above 0 after 200 steps, so the
            // fade first reaches 0 or less on step 201, at about -0.005.
            EXPECT_NEAR(fade, -0.005f, 1e-4f);
        }
        if (music->Clip() == boss) {
            bossStart = step;
            // The fade returns to 1 in the same frame as the clip changes, so the boss music
            // starts at full volume.
            EXPECT_EQ(fade, 1.f);
        } else {
            // The volume left at the end of the frame is the faded one.
            EXPECT_FLOAT_EQ(music->Volume(), fade > 0.f ? 0.5f * fade : 0.f) << "step " << step;
        }
    }
    EXPECT_EQ(firstSilent, 201);
    // The silence lasts 500 steps after the one that reached it: 201 + 500 = 701.
    EXPECT_EQ(bossStart, 701);
    EXPECT_FALSE(sound.BossFadeRunning());
    EXPECT_TRUE(music->Loop());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), 0.5f);
    Step(10);
    EXPECT_EQ(SettingsManager::VolumeFade(), 1.f);
}

// Stands in for the sound device's thread: in the middle of each frame, after the sound manager's own
// update and before the fade step, it mixes a block and notes the level the music is heard at.
class MidFrameListener : public engine::Component {
public:
    std::vector<float> heard;
    void Update() override {
        engine::Mixer& mixer = world().Get<engine::AudioSystem>().mixer();
        // Two channels are mixed, hence the factor 2. Four times kRampFrames gives a ramped change
        // of volume time to settle before the last frame, which is the one kept.
        std::vector<float> out(static_cast<size_t>(4 * engine::Mixer::kRampFrames) * 2);
        mixer.Mix(out.data(), 4 * engine::Mixer::kRampFrames);
        // The samples are interleaved, so the second to last is the left one of the final frame.
        heard.push_back(out[out.size() - 2]);
    }
};

TEST_F(Sound, TheMixerNeverHearsFullVolumeLevelMusicDuringTheBossFade) {
    SettingsManager::SetMusicVolume(0.5f);
    SoundManager& sound = MakeSound();
    MidFrameListener& device = world.CreateObject("device").AddComponent<MidFrameListener>();
    sound.PlayBossMusic();
    float leftAtEnd = 0.5f * SettingsManager::VolumeFade();
    Step();  // the listener's first frame only starts it
    leftAtEnd = 0.5f * SettingsManager::VolumeFade();
    // 150 frames stay within the falling part, which lasts until step 201, so the level clip plays
    // throughout.
    for (int frame = 0; frame < 150; ++frame) {
        Step();
        ASSERT_EQ(sound.MusicSource()->Clip(), level);
        // The clip holds 0.1 throughout: what is heard is 0.1 times the volume the last frame left in force.
        ASSERT_NEAR(device.heard.back(), 0.1f * leftAtEnd, 1e-6f) << "frame " << frame;
        // Updated after the check, because the listener runs before this frame's fade step and
        // hears the previous volume.
        leftAtEnd = 0.5f * SettingsManager::VolumeFade();
    }
    // The last block was heard after 151 steps, at a fade of about 1 - 151 × 0.005 = 0.245, below
    // the 0.3 used here.
    EXPECT_LT(device.heard.back(), 0.1f * 0.5f * 0.3f);
}

TEST_F(Sound, TheBossFadeStopsWithTheGame) {
    SoundManager& sound = MakeSound();
    sound.PlayBossMusic();
    world.time().timeScale = 0.f;
    Step(50);
    // Fifty frames at time scale 0 do not move the fade beyond the first step, which ran inside
    // PlayBossMusic.
    EXPECT_FLOAT_EQ(SettingsManager::VolumeFade(), 0.995f);
    world.time().timeScale = 1.f;
    Step(9);
    // One step at the start and nine here make ten: 1 - 10 × 0.005 = 0.95.
    EXPECT_NEAR(SettingsManager::VolumeFade(), 0.95f, 1e-5f);
}

TEST_F(Sound, TheEndMusicReplacesTheBossMusicAndPlaysOnce) {
    SoundManager& sound = MakeSound();
    sound.PlayBossMusic();
    // With the step taken inside PlayBossMusic this makes 701, the one that starts the boss clip.
    Step(700);
    ASSERT_EQ(sound.MusicSource()->Clip(), boss);
    // StopMusic does not go silent at once; it changes to the end clip and plays it without
    // looping.
    sound.StopMusic();
    EXPECT_EQ(sound.MusicSource()->Clip(), end);
    EXPECT_FALSE(sound.MusicSource()->Loop());
    EXPECT_TRUE(sound.MusicSource()->IsPlaying());
    Step(12);  // 0.4 s: the 0.2 s clip is over and is not started again
    EXPECT_FALSE(sound.MusicSource()->IsPlaying());
    EXPECT_EQ(sound.MusicSource()->Clip(), end);
}

TEST_F(Sound, EffectSoundsMixAndABadIndexIsReported) {
    SettingsManager::SetSfxVolume(0.5f);
    SoundManager& sound = MakeSound();
    sound.PlayOneShootSound(0);
    sound.PlayOneShootSound(0);
    // Playing the same sound again adds a second voice and does not restart the first.
    EXPECT_EQ(sound.OneShotSource()->OneShotCount(), 2);
    Step();
    // The clip lasts a second, so both are still sounding one frame later.
    EXPECT_EQ(sound.OneShotSource()->OneShotCount(), 2);

    engine::LogCapture log;
    // The list has a single entry, so 0 is its only index. The count below stays at 2 because
    // neither of these calls adds a sound.
    sound.PlayOneShootSound(3);
    sound.PlayOneShootSound(-1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no effect sound 3"));
    EXPECT_EQ(sound.OneShotSource()->OneShotCount(), 2);
}

TEST_F(Sound, MissingMusicClipsAreReportedAndStaySilent) {
    SoundManager& sound = MakeSound(false);
    engine::LogCapture log;
    sound.PlayBossMusic();
    // Runs past step 701, where clip 2 is asked for. The sequence has to end there even though the
    // clip is missing.
    Step(705);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no music clip 2"));
    EXPECT_FALSE(sound.BossFadeRunning());
    sound.StopMusic();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no music clip 1"));
    EXPECT_FALSE(sound.MusicSource()->IsPlaying());
}

TEST_F(Sound, LeavingTheSceneDuringTheFadeGivesTheNextSceneFullVolume) {
    SoundManager& sound = MakeSound();
    sound.PlayBossMusic();
    // The fade is at about 0.495 by now, well before the change of clip.
    Step(100);
    ASSERT_LT(SettingsManager::VolumeFade(), 1.f);
    world.Destroy(&sound.gameObject());
    // The fade is checked after one more frame, which lets the world finish removing the object.
    Step();
    EXPECT_EQ(SettingsManager::VolumeFade(), 1.f);
    EXPECT_FALSE(SoundManager::instance);
    SettingsManager::SetSoundVolume(0.5f);  // nobody left to hear it
}

}  // namespace
