// Sources playing headless: what is recorded, how long voices last, mute, stop, pause and teardown.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "tests/engine/audio/AudioFixture.hpp"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;
using engine::Log;
using engine::SceneManager;
using engine::SceneObject;
using engine::Time;

// Runs on the fixture's stepped clock, so the checks on when a voice ends sit a frame or two
// either side of the clip's length and never on it.
class AudioSourceTest : public audiotest::AudioFixture {
 protected:
  // The one voice playing for a source, or a failure.
  static engine::VoiceInfo OnlyVoiceOf(const AudioSource& source) {
    std::vector<engine::VoiceInfo> mine;
    for (const auto& v : Audio::Voices())
      if (v.source == &source) mine.push_back(v);
    // ASSERT_EQ needs a void function, so this check lets the code run on; the empty case below
    // then returns a default VoiceInfo instead of calling front() on an empty vector.
    EXPECT_EQ(mine.size(), 1u);
    return mine.empty() ? engine::VoiceInfo{} : mine.front();
  }
};

TEST_F(AudioSourceTest, OneShotIsRecordedAndEndsAfterTheClipsLength) {
  // Moves the clock off zero, so that the record's time and frame can be told from defaults: 1.0 s
  // in steps of 0.02 s is frame 50.
  Step(1.0f);
  auto& sfx = MakeSource("Sfx");
  sfx.volume = 0.5f;
  sfx.PlayOneShot(Half(), 0.8f);

  ASSERT_EQ(Audio::Plays().size(), 1u);
  const engine::PlayRecord& play = Audio::Plays().front();
  EXPECT_EQ(play.clip, "sounds/test/half");
  EXPECT_EQ(play.source, "Sfx");
  EXPECT_FALSE(play.loop);
  EXPECT_TRUE(play.oneShot);
  EXPECT_FALSE(play.dropped);
  // The source's volume times the one-shot's own scale: 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(play.volume, 0.4f);
  EXPECT_NEAR(play.time, 1.0, 1e-6);
  EXPECT_EQ(play.frame, 50);

  EXPECT_TRUE(sfx.isPlaying());
  // 23 frames reach 0.46 s of the 0.5 s clip; the three after that reach 0.52 s and end it.
  Step(0.46f);
  EXPECT_TRUE(sfx.isPlaying());
  Step(0.06f);
  EXPECT_FALSE(sfx.isPlaying());
  EXPECT_EQ(Audio::ActiveVoices(), 0);
  // The voice is gone but its record stays, as Plays is a log of starts and not a list of what is
  // sounding.
  EXPECT_EQ(Audio::Plays().size(), 1u);
}

TEST_F(AudioSourceTest, OneShotsOverlapOnOneSource) {
  auto& sfx = MakeSource("Sfx");
  sfx.PlayOneShot(Half());
  Step(0.2f);
  sfx.PlayOneShot(Half());
  EXPECT_EQ(Audio::ActiveVoices(), 2);
  Step(0.4f);  // the first has ended, the second has 0.1 s to go
  EXPECT_EQ(Audio::ActiveVoices(), 1);
  EXPECT_TRUE(sfx.isPlaying());
  // Takes the second one-shot to 0.54 s, past its 0.5 s.
  Step(0.14f);
  EXPECT_FALSE(sfx.isPlaying());
}

// Sound runs on the unscaled clock: a paused game does not hold a sound that has started.
TEST_F(AudioSourceTest, VoicesEndOnTheUnscaledClock) {
  // With a scale of zero the scaled clock stands still, so a voice timed by it would never end.
  // The 0.1 s clip must still be playing at 0.08 s and be over at 0.12 s.
  Time::SetTimeScale(0.f);
  auto& sfx = MakeSource("Sfx", Tenth());
  sfx.Play();
  Step(0.08f);
  EXPECT_TRUE(sfx.isPlaying());
  Step(0.04f);
  EXPECT_FALSE(sfx.isPlaying());
}

TEST_F(AudioSourceTest, LoopedClipKeepsPlayingAndItsTimeWraps) {
  auto& music = MakeSource("Music", Music(), true);
  music.Play();
  ASSERT_EQ(Audio::Plays().size(), 1u);
  EXPECT_TRUE(Audio::Plays().front().loop);
  EXPECT_FALSE(Audio::Plays().front().oneShot);

  Step(3.1f);  // ten and a third times the clip
  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(music.time(), 0.1f, 1e-3);
  EXPECT_EQ(Audio::ActiveVoices(), 1);

  // The same clip without the loop flag: at 0.2 s it is still inside its 0.3 s, at 0.4 s it is
  // over, and time() then reads 0 rather than staying at the clip's end.
  auto& once = MakeSource("Once", Music(), false);
  once.Play();
  Step(0.2f);
  EXPECT_NEAR(once.time(), 0.2f, 1e-3);
  Step(0.2f);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_EQ(once.time(), 0.f);
}

TEST_F(AudioSourceTest, PlayRestartsTheOwnVoiceAndLeavesOneShotsAlone) {
  auto& source = MakeSource("Source", Half());
  source.PlayOneShot(Tenth());
  source.Play();
  Step(0.3f);
  // time() follows the voice started by Play. The 0.1 s one-shot started beside it is over by now,
  // so it does not count among the two voices below.
  EXPECT_NEAR(source.time(), 0.3f, 1e-3);
  source.PlayOneShot(Half());
  source.Play();
  EXPECT_NEAR(source.time(), 0.f, 1e-6);
  EXPECT_EQ(Audio::ActiveVoices(), 2);  // the restarted own voice and the later one-shot
  // Two one-shots and two calls to Play; a restart adds a record of its own and does not replace
  // the earlier one.
  EXPECT_EQ(Audio::Plays().size(), 4u);
}

TEST_F(AudioSourceTest, MuteSilencesAPlayingSourceAtOnceAndKeepsItRunning) {
  auto& music = MakeSource("Music", Music(), true);
  music.volume = 0.6f;
  music.Play();
  EXPECT_FLOAT_EQ(OnlyVoiceOf(music).volume, 0.6f);

  // No Step comes between this and the check, so SetMute has to reach the running voice itself,
  // unlike the plain field writes further down.
  music.SetMute(true);
  EXPECT_EQ(OnlyVoiceOf(music).volume, 0.f);
  // Longer than three rounds of the 0.3 s clip, so the muted loop has to keep wrapping to be still
  // playing.
  Step(1.f);
  EXPECT_TRUE(music.isPlaying());
  music.SetMute(false);
  EXPECT_FLOAT_EQ(OnlyVoiceOf(music).volume, 0.6f);

  // Plain field writes reach the voice at the next frame's update.
  music.mute = true;
  // One frame is enough, as Audio::Update copies the source's fields to its voices.
  Step(kFrame);
  EXPECT_EQ(OnlyVoiceOf(music).volume, 0.f);
  music.mute = false;
  music.volume = 0.25f;
  Step(kFrame);
  EXPECT_FLOAT_EQ(OnlyVoiceOf(music).volume, 0.25f);

  // A muted source still plays, and records, its one-shots.
  music.SetMute(true);
  music.PlayOneShot(Tenth());
  EXPECT_EQ(Audio::Plays().back().volume, 0.f);
  EXPECT_EQ(Audio::ActiveVoices(), 2);
}

TEST_F(AudioSourceTest, MasterMuteSilencesEveryVoiceAndPlaysAreStillRecorded) {
  auto& music = MakeSource("Music", Music(), true);
  music.Play();
  // Set while the music is already playing and before the one-shot starts, so both a running voice
  // and a new one are covered.
  Audio::SetMasterMute(true);
  EXPECT_EQ(OnlyVoiceOf(music).volume, 0.f);
  auto& sfx = MakeSource("Sfx");
  sfx.PlayOneShot(Tenth());
  EXPECT_EQ(Audio::Plays().size(), 2u);
  EXPECT_EQ(Audio::Plays().back().volume, 0.f);
  EXPECT_TRUE(sfx.isPlaying());
  Audio::SetMasterMute(false);
  // Back to the source's own volume, which the master mute must leave untouched; the test never
  // sets it, so this is the default of 1.
  EXPECT_FLOAT_EQ(OnlyVoiceOf(music).volume, 1.f);
}

TEST_F(AudioSourceTest, StopEndsTheOwnVoiceAndTheOneShots) {
  auto& source = MakeSource("Source", Music(), true);
  auto& other = MakeSource("Other", Music(), true);
  source.Play();
  other.Play();
  source.PlayOneShot(Half());
  source.PlayOneShot(Half());
  // Four voices are playing here: the two loops and two one-shots of source. Stop must end three
  // of them and leave the other source's loop, though it plays the same clip.
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.f);
  EXPECT_EQ(Audio::ActiveVoices(), 1);
  EXPECT_TRUE(other.isPlaying());
  source.Stop();  // stopping a silent source changes nothing
  EXPECT_EQ(Audio::ActiveVoices(), 1);
}

TEST_F(AudioSourceTest, PauseHoldsTheVoiceWhereItIs) {
  auto& source = MakeSource("Source", Half());
  source.Play();
  Step(0.2f);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  // Four times the clip's length, so a voice whose time still ran would be long over.
  Step(2.f);
  EXPECT_NEAR(source.time(), 0.2f, 1e-3);
  // A paused voice keeps its place among the active ones although isPlaying() is false, so it
  // still counts towards kMaxVoices.
  EXPECT_EQ(Audio::ActiveVoices(), 1);
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  // Counts on from the held 0.2 s: 0.46 s is still inside the clip, and the next 0.06 s lead to
  // 0.52 s, past its end.
  Step(0.26f);
  EXPECT_TRUE(source.isPlaying());
  Step(0.06f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, BurstOfAHundredOneShotsTakesTheOldestAndNeverTheLoop) {
  auto& music = MakeSource("Music", Music(), true);
  music.Play();
  auto& sfx = MakeSource("Sfx");
  Log::StartCapture();
  // Odd turns play the half-second clip and even ones the short one. The clock does not move
  // inside the loop, so which one-shot is oldest has to come from the order of the calls and not
  // from their start times.
  for (int i = 0; i < 100; ++i) sfx.PlayOneShot(i % 2 ? Half() : Tenth());
  const auto logged = Log::StopCapture();

  EXPECT_TRUE(logged.empty());
  EXPECT_EQ(Audio::ActiveVoices(), Audio::kMaxVoices);
  // The loop holds one voice, which leaves kMaxVoices - 1 for one-shots; each one beyond those
  // takes the place of an earlier one. With 31 places that is 100 - 31 = 69.
  EXPECT_EQ(Audio::StolenVoices(), 100 - (Audio::kMaxVoices - 1));
  EXPECT_EQ(Audio::DroppedVoices(), 0);
  // The loop and all hundred one-shots: a voice that is stolen later keeps its record.
  EXPECT_EQ(Audio::Plays().size(), 101u);
  EXPECT_TRUE(music.isPlaying());
  // The newest one-shots are the ones left: the last 31 alternate clips, ending on the half-second one.
  int halves = 0;
  for (const auto& v : Audio::Voices()) halves += v.oneShot && v.clip == "sounds/test/half";
  // The turns left are 69 to 99, and 16 of those 31 are odd.
  EXPECT_EQ(halves, 16);

  Step(0.6f);
  EXPECT_FALSE(sfx.isPlaying());
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(Audio::ActiveVoices(), 1);
}

TEST_F(AudioSourceTest, WhenEveryVoiceIsAnOwnVoiceNewSoundsAreDropped) {
  std::vector<AudioSource*> loops;
  for (int i = 0; i < Audio::kMaxVoices; ++i) {
    // Even ones loop and odd ones play once, yet both fill their voices through Play. It is being
    // an own voice, and not looping, that must keep them from being taken.
    loops.push_back(&MakeSource("Loop" + std::to_string(i), Music(), i % 2 == 0));
    loops.back()->Play();
  }
  auto& extra = MakeSource("Extra", Half());
  extra.PlayOneShot(Tenth());
  extra.Play();

  // One for the one-shot and one for Play: neither kind of start may push out an own voice.
  EXPECT_EQ(Audio::DroppedVoices(), 2);
  EXPECT_EQ(Audio::StolenVoices(), 0);
  EXPECT_FALSE(extra.isPlaying());
  ASSERT_GE(Audio::Plays().size(), 2u);
  // A start that finds no voice is still logged, with the dropped flag set.
  EXPECT_TRUE(Audio::Plays().back().dropped);
  for (AudioSource* loop : loops) EXPECT_TRUE(loop->isPlaying());

  // 0.4 s is past the 0.3 s of the clip.
  Step(0.4f);  // the unlooped half have ended and left room
  extra.Play();
  EXPECT_TRUE(extra.isPlaying());
  EXPECT_EQ(Audio::DroppedVoices(), 2);
}

TEST_F(AudioSourceTest, MissingClipIsLoggedOnceAndItsPlaysAreStillRecorded) {
  // The capture has to start before the first Load, as loading is what logs the missing file.
  // Three loads of the same path must give one error between them.
  Log::StartCapture();
  auto& source = MakeSource("Source", AudioClip::Load("sounds/test/missing"), true);
  source.PlayOneShot(AudioClip::Load("sounds/test/missing"));
  source.Play();
  source.PlayOneShot(AudioClip::Load("sounds/test/missing"));
  const auto logged = Log::StopCapture();

  EXPECT_EQ(ErrorsMentioning(logged, "sounds/test/missing"), 1);
  ASSERT_EQ(Audio::Plays().size(), 3u);
  for (const auto& play : Audio::Plays()) EXPECT_EQ(play.clip, "sounds/test/missing");
  // A silent loop is still a loop that plays; a silent one-shot is over as it starts.
  Step(1.f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(Audio::ActiveVoices(), 1);
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrOnADisabledSource) {
  auto& empty = MakeSource("Empty");
  empty.Play();
  empty.PlayOneShot(nullptr);
  auto& disabled = MakeSource("Disabled", Half());
  disabled.SetEnabled(false);
  disabled.Play();
  disabled.PlayOneShot(Half());
  // Not even a dropped record: without a clip, or on a disabled source, the call ends before
  // anything is logged. Compare a full mixer, where the start is recorded as dropped.
  EXPECT_TRUE(Audio::Plays().empty());
  EXPECT_EQ(Audio::ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysTheClipEachTimeTheSourceIsEnabled) {
  for (bool playOnAwake : {true, false}) {
    SCOPED_TRACE(playOnAwake);
    // Both rounds share one log, so the counts below need it emptied each time.
    Audio::ClearPlays();
    SceneObject& object = SceneObject::Create("Speaker");
    // The object is inactive while the component is added and filled in, so that the source is
    // first enabled with its clip, loop and playOnAwake already set.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.clip = Music();
    source.loop = true;
    source.playOnAwake = playOnAwake;
    object.SetActive(true);
    EXPECT_EQ(source.isPlaying(), playOnAwake);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(Audio::Plays().size(), playOnAwake ? 2u : 0u);
    // Two starts but one voice, as turning the object off ended the first.
    EXPECT_EQ(Audio::ActiveVoices(), playOnAwake ? 1 : 0);
    // Ends the loop of this round, which would otherwise be counted in the next.
    engine::DestroyImmediate(object);
  }
}

// One way of silencing a source: the name becomes part of the test's name, and apply does it to
// the source it is given.
struct Silencer {
  const char* name;
  std::function<void(AudioSource&)> apply;
};

class AudioSourceSilenced : public AudioSourceTest, public ::testing::WithParamInterface<Silencer> {};

TEST_P(AudioSourceSilenced, StopsEveryVoiceOfTheSource) {
  // The source sits on a child object so that the cases which act on the parent have one to act
  // on.
  SceneObject& parent = SceneObject::Create("Parent");
  auto& source = SceneObject::Create("Child", parent).AddComponent<AudioSource>();
  source.clip = Music();
  source.loop = true;
  source.Play();
  source.PlayOneShot(Half());
  auto& bystander = MakeSource("Bystander", Music(), true);
  bystander.Play();
  ASSERT_EQ(Audio::ActiveVoices(), 3);

  GetParam().apply(source);
  // Lets a Destroy that waits for the end of the frame take effect. The source may be gone after
  // this, so the checks below ask the mixer and the bystander and never touch source again.
  SceneManager::ProcessEndOfFrame();
  EXPECT_EQ(Audio::ActiveVoices(), 1);
  EXPECT_TRUE(bystander.isPlaying());
  // Time for a loop to come back if it had merely been hidden; the bystander's must still be the
  // one voice.
  Step(1.f);
  EXPECT_EQ(Audio::ActiveVoices(), 1);
}

// The last argument names each case after its Silencer; gtest wants such names unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, AudioSourceSilenced,
    ::testing::Values(Silencer{"DestroyTheObject", [](AudioSource& s) { engine::Destroy(s.object()); }},
                      Silencer{"DestroyTheParent", [](AudioSource& s) { engine::Destroy(s.object().parentObject()); }},
                      Silencer{"DestroyImmediate", [](AudioSource& s) { engine::DestroyImmediate(s.object()); }},
                      Silencer{"DestroyTheComponent", [](AudioSource& s) { engine::Destroy(s); }},
                      Silencer{"Disable", [](AudioSource& s) { s.SetEnabled(false); }},
                      Silencer{"DeactivateTheObject", [](AudioSource& s) { s.object().SetActive(false); }},
                      Silencer{"DeactivateTheParent",
                               [](AudioSource& s) { s.object().parentObject()->SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, UnloadingTheScenesStopsTheirSources) {
  // One own voice and one one-shot, so both kinds have to end with their scene.
  MakeSource("Music", Music(), true).Play();
  MakeSource("Sfx").PlayOneShot(Half());
  SceneManager::UnloadAll();
  EXPECT_EQ(Audio::ActiveVoices(), 0);
}

}  // namespace
