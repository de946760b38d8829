// The sound manager and the music player on the recording audio backend:
// what plays when (the catalogue, its lookups, the pool, delays and stop
// offsets, fades, volume and mute, triggers, pause, the background of each
// scene, fetched sounds), the music's piece per scene and its restart, the
// sound setting switching both, and the shipped catalogue against the
// names the game plays.
#include "game/audio/sound_manager.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/application.h"
#include "game/audio/music_player.h"
#include "game/boot/register_game.h"
#include "game/core/port.h"
#include "game/data/global_setting.h"
#include "game/data/sound.h"
#include "support/game_state_fixture.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::NullAudioBackend;
using game::MusicPlayer;
using game::SoundManager;
using game::soundTrack;
using game::track;
using Entry = SoundManager::Sound;

// Makes interleaved stereo samples of a sine, with step in radians per frame. The frame count is
// cut to a whole number before doubling, so the size stays even. Dividing i by 2 gives left and
// right the same value: with step 0.05, samples 2 and 3 are both frame 1, 8000 * sin(0.05), stored
// as 399. The peak of 8000 is well inside the 16-bit range.
std::vector<int16_t> ToneSamples(float seconds, double step) {
  std::vector<int16_t> s(static_cast<size_t>(seconds * AudioClip::kRate) * 2);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(8000 * std::sin(static_cast<double>(i / 2) * step));
  return s;
}

// Gives a clip made in memory, so tests that play it need no sound file and know its length
// exactly.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds) {
  return AudioClip::FromSamples(name, ToneSamples(seconds, 0.05));
}

// A 16-bit stereo WAV file of a short tone.
void WriteWav(const std::filesystem::path& file, float seconds) {
  std::vector<int16_t> s = ToneSamples(seconds, 0.07);
  // These helpers write the bytes in the machine's own order, which is the order WAV expects on a
  // little-endian machine.
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream o(file, std::ios::binary);
  uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
  o.write("RIFF", 4);
  // The RIFF size counts what follows its own field: 4 bytes for WAVE, 24 for the format chunk and
  // 8 for the data header make 36, plus the samples.
  u32(o, 36 + bytes);
  o.write("WAVEfmt ", 8);
  // The format chunk is 16 bytes long: PCM, two channels, the sample rate, the bytes per second,
  // the bytes per frame and the bits per sample. A stereo frame of 16-bit samples takes 4 bytes,
  // hence the rate times 4.
  u32(o, 16);
  u16(o, 1);
  u16(o, 2);
  u32(o, AudioClip::kRate);
  u32(o, AudioClip::kRate * 4);
  u16(o, 4);
  u16(o, 16);
  o.write("data", 4);
  u32(o, bytes);
  o.write(reinterpret_cast<const char*>(s.data()), bytes);
}

// Leaves clipName unset, so the entry plays the clip that has its own name. Tests that need
// another clip set clipName afterwards.
Entry Named(std::string name, soundTrack t = soundTrack::EffectSound) {
  Entry e;
  e.name = std::move(name);
  e.track = t;
  return e;
}

// Runs the sound manager against a backend that records starts instead of sounding them, with
// short tones of known length. Each test builds its managers through Make, moves time with RunFor
// or RunFrames, then reads the records or the sources. Managers made here are kept in made_ so
// that TearDown can destroy them ahead of the world.
class SoundTest : public testing_support::GameStateTest {
 protected:
  void SetUp() override {
    SetUpGameState({.tag = "sound"});
    // A failed ASSERT inside SetUpGameState returns from that function alone, so the failure has
    // to be looked for here before going on.
    if (HasFatalFailure()) return;
    Audio::Get().UseBackend(std::make_unique<NullAudioBackend>(32));
    // The lengths are part of the tests: waits such as 0.6 s after "cash" or 1.1 s after "long"
    // are chosen to run just past the end of the clip.
    for (auto [name, seconds] : std::initializer_list<std::pair<const char*, float>>{{"cash", 0.5f},
                                                                                     {"cash_b", 0.5f},
                                                                                     {"trash", 0.3f},
                                                                                     {"long", 1.0f},
                                                                                     {"ambient", 2.0f},
                                                                                     {"piece_a", 4.0f},
                                                                                     {"piece_b", 4.0f}})
      Audio::Get().AddClip(Tone(name, seconds));
  }
  // A reference whose object has already gone gives null and is skipped, which covers a second
  // manager that destroyed itself during the test.
  void TearDown() override {
    // The managers go with the world; their port registrations first.
    for (auto& r : made_)
      if (engine::GameObject* go = r.Get()) engine::GameObject::DestroyImmediate(go);
    GameStateTest::TearDown();
  }

  // A manager with the catalogue `entries` (clips named like the entries
  // unless they say otherwise) and whatever else `setup` sets.
  SoundManager& Make(std::vector<Entry> entries, const std::function<void(SoundManager&)>& setup = {}) {
    engine::GameObject* go = engine::GameObject::Create("SoundManager");
    // The object stays inactive while the component is added and filled in, so the manager starts
    // up on activation with its catalogue, pool size and other settings in place.
    go->SetActive(false);
    auto* sm = go->AddComponent<SoundManager>();
    sm->playAtStart = false;
    sm->poolSize = 4;
    sm->normalSounds = std::move(entries);
    // Runs after the defaults above, so a test can override them, for instance with a pool of 2 in
    // place of 4.
    if (setup) setup(*sm);
    go->SetActive(true);
    made_.emplace_back(go);
    return *sm;
  }
  NullAudioBackend& Recorded() { return *Audio::Get().Recorder(); }
  // The volume the last start of `clip` was given.
  float StartVolume(const std::string& clip) {
    // Stays at -1 when the clip was never started, which no expected volume equals. Later starts
    // overwrite earlier ones, so the last one is returned.
    float v = -1;
    for (const auto& r : Recorded().Records())
      if (r.kind == NullAudioBackend::Record::Start && r.clip == clip) v = r.volume;
    return v;
  }
  // Counts by clip name, not entry name: an entry "hello" with the clip "cash" counts as "cash".
  int Starts(const std::string& clip) {
    int n = 0;
    for (const auto& s : Recorded().Started()) n += s == clip;
    return n;
  }

  std::vector<engine::Ref<engine::GameObject>> made_;
};

TEST_F(SoundTest, PlaysByNameAndAWrongNameLogsAndPlaysNothing) {
  SoundManager& sm = Make({Named("cash"), Named("trash")});
  EXPECT_EQ(game::Port<game::Sound>::Find(), &sm) << "the live manager is the game's sound port";

  engine::log::Capture log;
  ASSERT_NE(sm.Play("cash"), nullptr);
  game::Port<game::Sound>::Get().PlaySound("trash");
  EXPECT_EQ(sm.Play("cassh"), nullptr);
  EXPECT_EQ(Recorded().Started(), (std::vector<std::string>{"cash", "trash"}));
  EXPECT_TRUE(log.Contains("You sent the wrong name, there's none : cassh Sound"));

  // Pairs each lookup with the message it must log when it finds nothing. The log is cleared
  // before each one, because three of the messages have the same form and two are identical.
  struct Lookup {
    std::function<bool()> finds;
    const char* logged;
  };
  const Lookup lookups[] = {
      {[&] { return sm.GetSound("nope") != nullptr; }, "There's no: nope AudioClip set. Check the typo"},
      {[&] { return !sm.GetSounds("nope").empty(); }, "There's no: nope AudioClip set. Check the typo"},
      {[&] { return !sm.GetSounds(track::VoiceSound).empty(); }, "There's no: VoiceSound Track set. Check the typo"},
      {[&] { return sm.GetSoundPlaying("long") != nullptr; }, "There's no: long AudioClip set. Check the typo"},
  };
  for (const Lookup& l : lookups) {
    log.Clear();
    EXPECT_FALSE(l.finds()) << l.logged;
    EXPECT_TRUE(log.Contains(l.logged)) << l.logged;
  }
  EXPECT_EQ(sm.GetSounds(track::EffectSound).size(), 2u);
  // No frame has run since "cash" was played, so it is still in the playing list.
  EXPECT_NE(sm.GetSoundPlaying("cash"), nullptr);
}

// With an even pick each clip is expected about 20 times in 40, and 5 or fewer of either comes up
// by chance less than once in a hundred thousand runs. The bounds therefore catch a pick that
// favours one entry without making the test flaky.
TEST_F(SoundTest, TwoEntriesOfOneNameAreEachPickedAtRandom) {
  Entry a = Named("cash"), b = Named("cash");
  b.clipName = "cash_b";
  SoundManager& sm = Make({a, b});
  for (int i = 0; i < 40; ++i) {
    sm.Play("cash");
    RunFor(0.6);  // each ends before the next
  }
  EXPECT_GT(Starts("cash"), 5);
  EXPECT_GT(Starts("cash_b"), 5);
  EXPECT_EQ(Starts("cash") + Starts("cash_b"), 40);
}

TEST_F(SoundTest, TheLanguageOfAnEntryDecidesWhetherItPlays) {
  Entry any = Named("hello"), ko = Named("hello"), en = Named("bye");
  any.clipName = "cash";
  any.language = "ko";
  ko.clipName = "cash_b";
  ko.language = "ko";
  en.clipName = "trash";
  en.language = "en";
  // Starts in English with both "hello" entries in Korean, so "hello" has nothing to play while
  // "bye" does. An unknown language is logged and leaves the current one as it was; switching to
  // Korean then turns the two results round.
  SoundManager& sm = Make({any, ko, en}, [](SoundManager& m) {
    m.useMultiLanguage = true;
    m.languages = {"en", "ko"};
    m.startingLanguage = "en";
  });
  EXPECT_EQ(sm.Play("hello"), nullptr) << "no entry speaks English";
  EXPECT_NE(sm.Play("bye"), nullptr);
  engine::log::Capture log;
  sm.SetLanguage("fr");
  EXPECT_TRUE(log.Contains("Couldn't find fr language. Please check the typo."));
  EXPECT_EQ(sm.language(), "en");
  sm.SetLanguage("ko");
  EXPECT_EQ(sm.Play("bye"), nullptr);
  EXPECT_NE(sm.Play("hello"), nullptr);
}

TEST_F(SoundTest, ThePoolIsReusedAndAFullPoolDropsTheSound) {
  SoundManager& sm = Make({Named("long"), Named("cash")}, [](SoundManager& m) { m.poolSize = 2; });
  // Taken once the manager is active and its pool is built, as the number to compare with after
  // the later sounds.
  size_t objects = sm.transform().ChildCount();
  EXPECT_NE(sm.Play("long"), nullptr);
  EXPECT_NE(sm.Play("long"), nullptr);
  EXPECT_EQ(sm.Play("cash"), nullptr) << "both sources busy: dropped";
  // Longer than the 1 s clip, so both sources are free again before the six short sounds are
  // played.
  RunFor(1.1);
  EXPECT_TRUE(sm.AllPlaying().empty()) << "ended sounds leave the playing list";
  for (int i = 0; i < 6; ++i) {
    EXPECT_NE(sm.Play("cash"), nullptr) << i;
    RunFor(0.6);
  }
  EXPECT_EQ(sm.transform().ChildCount(), objects) << "no object is made per sound";
  EXPECT_EQ(Starts("cash"), 6);
}

TEST_F(SoundTest, WithoutThePoolEachSoundHasAnEmitterThatGoesAfterItsClip) {
  Entry loop = Named("ambient");
  loop.loop = true;
  SoundManager& sm = Make({Named("cash"), loop}, [](SoundManager& m) { m.usePool = false; });
  sm.Play("cash");
  sm.Play("ambient");
  // Counts the manager's children by name, since it may have children that are not emitters.
  auto emitters = [&] {
    int n = 0;
    for (int i = 0; i < sm.transform().ChildCount(); ++i)
      n += sm.transform().GetChild(i)->gameObject().Name() == "AudioEmitter";
    return n;
  };
  EXPECT_EQ(emitters(), 2);
  // The "cash" clip lasts 0.5 s, so its emitter is due to go at 5.5 s: still there at 5.0 s, gone
  // at 5.6 s.
  RunFor(5.0);
  EXPECT_EQ(emitters(), 2) << "kept until clip length + 5 s";
  RunFor(0.6);
  EXPECT_EQ(emitters(), 1) << "the looping one stays";
}

TEST_F(SoundTest, ASecondManagerGoesAndTheFirstStays) {
  SoundManager& first = Make({Named("cash")});
  // Held through a Ref and not a plain reference, because the object is expected to go and the Ref
  // then reads as null. The frame after it lets that destruction take place.
  engine::Ref<SoundManager> second(&Make({Named("trash")}));
  RunFrames(1);
  EXPECT_EQ(SoundManager::I(), &first);
  EXPECT_FALSE(second) << "the second one destroyed itself";
  EXPECT_EQ(game::Port<game::Sound>::Find(), &first);
}

TEST_F(SoundTest, SoundsInTheWorldSitAtTheirPlaceOrFollowTheirObject) {
  engine::GameObject* car = engine::GameObject::Create("Car");
  car->transform().SetPosition(engine::Vec3(3, 0, 4));
  Entry at = Named("cash"), follow = Named("long");
  at._3D = follow._3D = true;
  // The first entry is given a fixed point, the second a transform to follow. The third has no
  // place in the world, so it stays under the manager with a spatial blend of 0.
  at.v3Target = engine::Vec3(5, 1, 0);
  follow.tTarget = &car->transform();
  follow.followObject = true;
  SoundManager& sm = Make({at, follow, Named("trash")});
  engine::AudioSource* a = sm.Play("cash")->currentSource.Get();
  engine::AudioSource* f = sm.Play("long")->currentSource.Get();
  engine::AudioSource* flat = sm.Play("trash")->currentSource.Get();
  EXPECT_EQ(a->transform().Position(), engine::Vec3(5, 1, 0));
  EXPECT_EQ(a->spatialBlend, 1.0f);
  EXPECT_EQ(f->transform().Parent(), &car->transform());
  // Moves the car after the sound has started. The source is its child, so it moves along without
  // the manager updating it.
  car->transform().SetPosition(engine::Vec3(-2, 0, 1));
  EXPECT_EQ(f->transform().Position(), engine::Vec3(-2, 0, 1)) << "it goes with the car";
  EXPECT_EQ(flat->spatialBlend, 0.0f) << "a plain effect is heard alike everywhere";
  EXPECT_EQ(flat->transform().Parent(), &sm.transform());
  RunFor(1.1);
  EXPECT_NE(sm.Play("trash"), nullptr) << "the sources come back to the pool";
}

// The arguments after the name are the delay, the start offset and the stop time, in seconds. A
// delay of 0.25 s is checked on both sides, at 0.2 s and 0.3 s.
TEST_F(SoundTest, DelayStartOffsetAndStopAt) {
  SoundManager& sm = Make({Named("long"), Named("cash")});
  sm.Play("long", 0.25f);
  RunFor(0.2);
  EXPECT_EQ(Starts("long"), 0) << "waits for its delay";
  RunFor(0.1);
  EXPECT_EQ(Starts("long"), 1);

  // Clears the records, so that the next start is the single entry and its offset can be read at
  // index 0.
  Recorded().Clear();
  Entry* s = sm.Play("long", 0, 0.5f);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(Recorded().Records().size(), 1u);
  EXPECT_FLOAT_EQ(Recorded().Records()[0].offset, 0.5f);

  engine::AudioSource* src = sm.Play("long", 0, 0, 0.3f)->currentSource.Get();
  // Checks on both sides of the stop at 0.3 s: still playing after 0.2 s, stopped after 0.35 s.
  RunFor(0.2);
  EXPECT_TRUE(src->IsPlaying());
  RunFor(0.15);
  EXPECT_FALSE(src->IsPlaying()) << "stopped at 0.3 s of a 1 s clip";
  // A stop time of 2 s lies beyond this 0.5 s clip, so it must not cut the sound short; it is
  // still playing at 0.4 s.
  engine::AudioSource* whole = sm.Play("cash", 0, 0, 2.0f)->currentSource.Get();
  RunFor(0.4);
  EXPECT_TRUE(whole->IsPlaying()) << "a stop past the clip's end plays it whole";
}

TEST_F(SoundTest, FadesCountFramesAtTheManagersFrameRate) {
  Entry in = Named("long"), out = Named("ambient"), tooLong = Named("cash");
  in.fadeIn = true;
  in.timeToFadeIn = 0.5f;
  out.fadeOut = true;
  out.timeToFadeOut = 0.5f;
  tooLong.fadeOut = true;
  tooLong.timeToFadeOut = 0.8f;  // longer than its 0.5 s clip
  SoundManager& sm = Make({in, out, tooLong});

  engine::AudioSource* a = sm.Play("long")->currentSource.Get();
  EXPECT_EQ(StartVolume("long"), 0.0f) << "a fade-in starts silent";
  // The 0.5 s fade spans 30 frames, so 15 frames bring it to about half, and 16 more take it past
  // the end to full volume.
  RunFrames(15);
  EXPECT_NEAR(a->volume, 0.5f, 0.04f);
  RunFrames(16);
  EXPECT_FLOAT_EQ(a->volume, 1.0f);

  engine::AudioSource* b = sm.Play("ambient")->currentSource.Get();
  engine::AudioSource* c = sm.Play("cash")->currentSource.Get();
  // The ambient clip lasts 2 s and fades over its last 0.5 s, so the fade starts at 1.5 s. At 1.4
  // s it is still at full volume, and at 1.75 s it is half way down.
  RunFor(1.4);
  EXPECT_FLOAT_EQ(c->volume, 1.0f) << "a fade-out longer than the clip does not fade";
  EXPECT_FLOAT_EQ(b->volume, 1.0f) << "before the last half second";
  RunFor(0.35);
  EXPECT_NEAR(b->volume, 0.5f, 0.12f);

  // At half the frame rate the same fade takes twice as many frames.
  sm.SetFps(30);
  engine::AudioSource* d = sm.Play("long")->currentSource.Get();
  // With 30 frames to the second the 0.5 s fade is 15 frames long, so the volume that was at half
  // after 15 frames above is now at full.
  RunFrames(15);
  EXPECT_NEAR(d->volume, 1.0f, 0.04f);
  sm.SetFps(0);
  EXPECT_EQ(sm.fps(), 1) << "at least one frame a second";
}

TEST_F(SoundTest, VolumeAndMuteReachSoundsPlayingOverASecond) {
  Entry voice = Named("ambient", soundTrack::VoiceSound);
  // The voice loops because it must outlast the 2 s clip: its volume is followed through several
  // changes, each taking a second.
  voice.loop = true;
  SoundManager& sm = Make({Named("long"), voice});
  engine::AudioSource* v = sm.Play("ambient")->currentSource.Get();

  // The stored volume changes at once, while a sound that is already playing glides to it: 0.5
  // after half a second and 0 after a full one.
  sm.Volume(0, track::All);  // the sound setting off
  EXPECT_EQ(sm.allVolume(), 0.0f);
  sm.Play("long");
  EXPECT_EQ(StartVolume("long"), 0.0f) << "a new sound starts silent";
  RunFor(0.5);
  EXPECT_NEAR(v->volume, 0.5f, 0.05f) << "half way through the second";
  RunFor(0.6);
  EXPECT_EQ(v->volume, 0.0f);
  sm.Volume(1, track::All);
  RunFor(1.1);
  EXPECT_EQ(v->volume, 1.0f);
  sm.Volume(3, track::EffectSound);
  EXPECT_EQ(sm.effectsVolume(), 1.0f) << "clamped";

  // The store starts with its ambient track muted; a fitting room opens it.
  sm.PlayEnvironment(false);
  EXPECT_TRUE(sm.voiceMuted());
  EXPECT_FALSE(sm.allMuted());
  RunFor(1.1);
  EXPECT_EQ(v->volume, 0.0f);
  game::Port<game::Sound>::Get().EnvironmentSound(1);
  RunFor(1.1);
  EXPECT_EQ(v->volume, 1.0f);

  sm.Mute(true, track::All);
  EXPECT_TRUE(sm.allMuted());
  sm.Play("long");
  EXPECT_EQ(StartVolume("long"), 0.0f) << "everything muted: a new sound is silent too";
  sm.Mute(false, track::All);
  EXPECT_FALSE(sm.allMuted());
}

TEST_F(SoundTest, TriggersSendTheirMessageOnceAtTheirTime) {
  // Records each message with the name of the sound that sent it, so the checks can tell the
  // triggers apart and notice repeats.
  struct Ear : engine::ComponentT<Ear>, game::SoundTriggerReceiver {
    std::vector<std::pair<std::string, std::string>> heard;
    void OnSoundMessage(const std::string& f, const std::string& n) override { heard.emplace_back(f, n); }
  };
  engine::GameObject* target = engine::GameObject::Create("Target");
  Ear* ear = target->AddComponent<Ear>();
  Entry atEnd = Named("cash");
  // The end trigger is given an empty message, and the receiver hears "OnSoundTrigger" in its
  // place. The custom trigger keeps its own text.
  atEnd.SetEventTrigger(game::soundEventType::OnEnd, "", target);
  Entry custom = Named("long");
  custom.SetEventTriggerCustom("Halfway", target, 0.5f);
  SoundManager& sm = Make({atEnd, custom});
  sm.Play("cash");
  sm.Play("long");
  // Both triggers fall at 0.5 s: the end of the 0.5 s "cash" and half a second into "long".
  // Nothing has arrived at 0.4 s, and both have at 0.7 s.
  RunFor(0.4);
  EXPECT_TRUE(ear->heard.empty());
  RunFor(0.3);
  // The two messages are due at the same moment, so they are sorted to keep the check from
  // depending on which came first.
  std::sort(ear->heard.begin(), ear->heard.end());
  EXPECT_EQ(ear->heard,
            (std::vector<std::pair<std::string, std::string>>{{"Halfway", "long"}, {"OnSoundTrigger", "cash"}}));
  // Carries on past the end of "long" at 1 s, so a trigger that fired again there would be
  // counted.
  RunFor(1.0);
  EXPECT_EQ(ear->heard.size(), 2u) << "once each";
}

TEST_F(SoundTest, PauseStopsWhatPlaysAndResumePlaysItAgain) {
  Entry loop = Named("ambient");
  loop.loop = true;
  SoundManager& sm = Make({loop});
  engine::AudioSource* src = sm.Play("ambient")->currentSource.Get();
  // The pause takes effect at once, without a frame in between. Resuming is recorded as a new
  // start, which is why the count below is 2 for one Play.
  engine::Application::Get().SetPaused(true);
  EXPECT_FALSE(src->IsPlaying());
  RunFor(0.5);
  engine::Application::Get().SetPaused(false);
  EXPECT_TRUE(src->IsPlaying());
  EXPECT_EQ(Starts("ambient"), 2);
  sm.Stop("ambient");
  RunFrames(2);
  EXPECT_TRUE(sm.AllPlaying().empty());
}

TEST_F(SoundTest, EachSceneGetsItsBackgroundSound) {
  Entry a = Named("piece_a", soundTrack::BackgroundSound), b = Named("piece_b", soundTrack::BackgroundSound);
  a.loop = b.loop = true;
  // Each rule is a scene pattern, a semicolon and a sound name. A star at the end matches the rest
  // of the name, and case and spaces do not matter: "1.World Map" meets "1.worldmap". "None" asks
  // for silence.
  SoundManager& sm = Make({a, b}, [](SoundManager& m) {
    m.StartingBkgsSounds = {"stage*;piece_a", "1.worldmap;piece_b", "3.office;None"};
  });
  struct Step {
    const char* scene;
    std::vector<std::string> playing;
  };
  const Step steps[] = {
      {"Stage1", {"piece_a"}},
      {"Stage2.Cat", {"piece_a"}},  // the same sound goes on
      {"1.World Map", {"piece_b"}},
      {"3.Office", {}},
  };
  // The steps run in order on one manager, so each begins with the sound that the step before left
  // playing.
  for (const Step& s : steps) {
    sm.ChangeScene(s.scene);
    RunFrames(2);
    std::vector<std::string> playing;
    for (const Entry& e : sm.AllPlaying()) playing.push_back(e.name);
    EXPECT_EQ(playing, s.playing) << s.scene;
  }
  EXPECT_EQ(Starts("piece_a"), 1) << "store to store: not started again";
}

TEST_F(SoundTest, SoundsLoadedByPathComeFromTheAssets) {
  engine::Resources::SetRoot(state().root());  // the state puts the old root back
  std::filesystem::create_directories(state().root() / "extra");
  WriteWav(state().root() / "extra" / "bell.wav", 0.3f);
  SoundManager& sm = Make({});
  // Adding a sound by path does not load it. The clip is fetched at the first Play, so the missing
  // file is reported then and not here; the log is captured after both additions for that reason.
  sm.AddResourceSound("extra/bell.wav", "bell", soundTrack::EffectSound);
  sm.AddResourceSound("extra/none.wav", "nothing", soundTrack::EffectSound);
  engine::log::Capture log;
  EXPECT_NE(sm.Play("bell"), nullptr);
  EXPECT_EQ(Recorded().Started(), std::vector<std::string>{"bell"});
  EXPECT_NE(sm.GetSound("bell")->clip, nullptr) << "loaded once, kept";
  EXPECT_EQ(sm.Play("nothing"), nullptr);
  EXPECT_TRUE(log.Contains("nothing: there is no sound file 'extra/none.wav' in the assets"));
}

TEST_F(SoundTest, FetchedSoundsComeFromLocalFilesOnlyAndStartWhenLoaded) {
  std::filesystem::path file = state().root() / "chime.wav";
  WriteWav(file, 0.4f);
  SoundManager& sm = Make({});
  // One address is a local file, the other a host that is not the configured server. Both can be
  // added; the difference shows when they are played.
  sm.AddStreamSound("file://" + file.string(), "chime", soundTrack::EffectSound);
  sm.AddStreamSound("http://sounds.example.com/chime.ogg", "outside", soundTrack::EffectSound);
  engine::log::Capture log;
  // Play returns the entry while the clip is still to come, so a non-null result does not mean
  // that the sound has started. The start is recorded within the next two frames.
  ASSERT_NE(sm.Play("chime"), nullptr);
  EXPECT_EQ(Starts("chime"), 0) << "waits for its clip";
  RunFrames(2);
  EXPECT_EQ(Starts("chime"), 1);
  EXPECT_TRUE(log.Contains("chime downloaded from"));

  sm.Play("outside");
  RunFrames(2);
  EXPECT_TRUE(log.Contains("outside could not be downloaded"));
  EXPECT_EQ(Starts("outside"), 0);
  EXPECT_EQ(sm.GetSoundPlaying("outside"), nullptr) << "a failed fetch leaves the list";
}

TEST_F(SoundTest, FetchedSoundsComeFromOurBackEndOnly) {
  std::filesystem::path file = state().root() / "served.wav";
  WriteWav(file, 0.4f);
  std::ifstream in(file, std::ios::binary);
  std::stringstream wav;
  wav << in.rdbuf();
  httplib::Server server;
  // The handler below refers to this string from the server's thread, so it has to live until that
  // thread has been joined.
  std::string body = wav.str();
  server.Get("/sounds/chime.wav",
             [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, "audio/wav"); });
  // Lets the system choose a free port, so the test does not collide with another program or a
  // parallel run. The port is checked before the thread is started.
  int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  // From here to the join the test must not return early, because destroying a thread that is
  // still joinable ends the program. That is why no ASSERT stands in between.
  std::thread serving([&] { server.listen_after_bind(); });
  const std::string origin = "http://127.0.0.1:" + std::to_string(port);
  // Makes the local server the game's back end. Host and port both count: the address on the next
  // port is refused although its host is the same.
  game::GlobalSetting::I()->connectAddress = "127.0.0.1:" + std::to_string(port);

  SoundManager& sm = Make({});
  sm.AddStreamSound(origin + "/sounds/chime.wav", "chime", soundTrack::EffectSound);
  sm.AddStreamSound(origin + "/sounds/none.wav", "missing", soundTrack::EffectSound);
  sm.AddStreamSound("http://127.0.0.1:" + std::to_string(port + 1) + "/sounds/chime.wav", "elsewhere",
                    soundTrack::EffectSound);
  engine::log::Capture log;
  sm.DownloadAll();
  sm.Play("chime");
  // The transfer happens in real time on another thread, so each frame is followed by a short real
  // sleep. The loop ends as soon as "chime" has started and the missing file has been reported, or
  // after 500 rounds, about a second, so a failure cannot hang the test.
  for (int i = 0; i < 500 && (Starts("chime") == 0 || !log.Contains("missing could not")); ++i) {
    RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  server.stop();
  serving.join();
  EXPECT_EQ(Starts("chime"), 1) << "it starts once its clip is there";
  EXPECT_NE(sm.GetSound("chime")->clip, nullptr) << "and stays in the catalogue";
  EXPECT_TRUE(std::filesystem::exists(state().data() / "SoundCache" / "chime.wav"));
  EXPECT_TRUE(log.Contains("missing could not be downloaded: protocol error: HTTP 404"));
  EXPECT_TRUE(log.Contains("elsewhere could not be downloaded: protocol error")) << "another port is another server";
}

// ---- the music

class MusicTest : public SoundTest {
 protected:
  // Registers the player's object for TearDown unless it is already the last one listed, so
  // repeated calls do not add it twice in a row. The pieces are set afresh on each call, in the
  // same pattern form as the background sounds.
  MusicPlayer& Music() {
    MusicPlayer* m = MusicPlayer::I();
    if (made_.empty() || made_.back().Get() != &m->gameObject()) made_.emplace_back(&m->gameObject());
    m->pieces = {"stage*;piece_a", "1.worldmap;piece_b", "2.skin;None"};
    return *m;
  }
};

TEST_F(MusicTest, EachSceneHasItsPieceAndAChangeFadesThrough) {
  MusicPlayer& m = Music();
  m.ChangeScene("Stage1");
  m.Play();
  RunFor(0.6);
  EXPECT_EQ(m.CurrentAlias(), "piece_a");
  EXPECT_TRUE(m.IsPlaying());
  EXPECT_FLOAT_EQ(m.Volume(), 1.0f);

  m.ChangeScene("0.Loading");  // no entry: what plays goes on
  // The change takes the old piece down before the new one comes up. After 0.3 s the old one is
  // still current but quieter; after 1.1 s the new one is at full volume.
  m.ChangeScene("1.WorldMap");
  RunFor(0.3);
  EXPECT_EQ(m.CurrentAlias(), "piece_a") << "the old piece fades out first";
  EXPECT_LT(m.Volume(), 0.8f);
  RunFor(0.8);
  EXPECT_EQ(m.CurrentAlias(), "piece_b");
  EXPECT_FLOAT_EQ(m.Volume(), 1.0f);

  m.ChangeScene("2.Skin");  // "None"
  RunFor(0.6);
  EXPECT_FALSE(m.IsPlaying());
  EXPECT_TRUE(m.CurrentAlias().empty());
  EXPECT_FALSE(m.music->gameObject().ActiveSelf());
}

TEST_F(MusicTest, TheMapOverAStoreHasItsMusicAndTheStoresComesBackAfter) {
  // Registers builders that make empty scenes under these names, so the loads succeed without
  // scene files and the music is all that reacts.
  for (const char* name : {"Stage1", "1.WorldMap"})
    engine::SceneManager::RegisterBuilder(name, [](const std::string&, engine::Scene&) { return true; });
  MusicPlayer& m = Music();
  auto& scenes = rt().Scenes();
  ASSERT_NE(scenes.LoadScene("Stage1"), nullptr);
  RunFor(0.6);
  EXPECT_EQ(m.CurrentAlias(), "piece_a");
  // The map is loaded on top of the store, which stays loaded. The test never calls ChangeScene:
  // the player has to follow the loading and unloading by itself.
  engine::Scene* map = scenes.LoadScene("1.WorldMap", engine::LoadSceneMode::Additive);
  ASSERT_NE(map, nullptr);
  RunFor(1.2);
  EXPECT_EQ(m.CurrentAlias(), "piece_b");
  scenes.UnloadScene(*map);
  RunFor(1.2);
  EXPECT_EQ(m.CurrentAlias(), "piece_a") << "the map closed: the store's music again";
  EXPECT_FLOAT_EQ(m.Volume(), 1.0f);
}

TEST_F(MusicTest, FadesAndTheRestartOfMusicLeftSilent) {
  MusicPlayer& m = Music();
  m.ChangeScene("Stage3.CanadaDucks");
  m.Play();
  RunFor(0.6);
  // Fading out lowers the music to 0.3 and not to silence, and fading in brings it back to full.
  m.Fadeout();
  RunFor(0.6);
  EXPECT_NEAR(m.Volume(), 0.3f, 1e-4f);
  m.Fadein();
  RunFor(0.6);
  EXPECT_FLOAT_EQ(m.Volume(), 1.0f);

  m.music->volume = 0;  // something left it playing, unheard
  // Allows 3 s for the player to notice the silence and 1.2 s for the music to come back up.
  RunFor(3.0 + 1.2);
  EXPECT_TRUE(m.IsPlaying());
  EXPECT_FLOAT_EQ(m.Volume(), 1.0f) << "back within the check interval";
}

TEST_F(MusicTest, TheSoundSettingSwitchesEffectsAndMusic) {
  Entry loop = Named("ambient");
  loop.loop = true;
  SoundManager& sm = Make({Named("long"), loop});
  MusicPlayer& m = Music();
  m.ChangeScene("Stage1");
  game::GlobalSetting* setting = game::GlobalSetting::I();
  // No Play is called before the check below, so it is the setting that gets the music going.
  setting->SetSound(true);
  RunFor(0.6);
  EXPECT_TRUE(m.IsPlaying());
  engine::AudioSource* src = sm.Play("ambient")->currentSource.Get();

  setting->SetSound(false);
  EXPECT_EQ(sm.allVolume(), 0.0f);
  sm.Play("long");
  EXPECT_EQ(StartVolume("long"), 0.0f);
  // Just over the second that the ambient sound needs to fall silent. The stored volume was
  // already 0 right after the switch.
  RunFor(1.1);
  EXPECT_EQ(src->volume, 0.0f) << "a sound already playing goes quiet over a second";
  EXPECT_FALSE(m.IsPlaying()) << "the music stops";
  // An explicit Play must not get round the setting; the wait would be long enough for the music
  // to start if it did.
  m.Play();
  RunFor(0.6);
  EXPECT_FALSE(m.IsPlaying()) << "and does not start while the setting is off";

  setting->SetSound(true);
  EXPECT_EQ(sm.allVolume(), 1.0f);
  RunFor(0.5);
  EXPECT_NEAR(src->volume, 0.5f, 0.05f) << "and comes back over a second";
  RunFor(0.6);
  EXPECT_EQ(src->volume, 1.0f);
  EXPECT_TRUE(m.IsPlaying());
}

// ---- the shipped catalogue

TEST(SoundAssetsTest, EverySoundTheGamePlaysIsInTheCatalogueWithItsClip) {
  testing_support::GameState state({.tag = "sound-assets", .assets = COASTIQUE_SOURCE_ASSETS});
  ASSERT_TRUE(state.ok());
  engine::Bootstrap();
  game::RegisterGameComponents();
  state.MakeWorld();
  // Captures from before the manager is spawned, so messages about files that cannot be decoded
  // are caught while the catalogue loads as well.
  engine::log::Capture log;
  SoundManager* sm = SoundManager::Spawn();
  ASSERT_NE(sm, nullptr);
  std::vector<std::string> names = {"cash",     "machine",  "trash",     "unlock_gauge",
                                    "get_star", "car_horn", "door_auto", "environment"};
  // Adds acquire_0 to acquire_11, twelve names, which makes twenty with the eight above.
  for (int n = 0; n <= 11; ++n) names.push_back("acquire_" + std::to_string(n));
  for (const std::string& name : names) {
    const SoundManager::Sound* s = sm->GetSound(name);
    ASSERT_NE(s, nullptr) << name;
    ASSERT_NE(s->clip, nullptr) << name << ": no clip in assets/sounds";
    EXPECT_GT(s->clip->Length(), 0.05f) << name;
    // The ambient sound may last up to 10 s, the effects less than 1 s. The lower bound before it
    // catches clips that decode to next to nothing.
    EXPECT_LT(s->clip->Length(), name == "environment" ? 10.0f : 1.0f) << name << ": effects stay short";
  }
  EXPECT_EQ(sm->GetSound("environment")->track, soundTrack::VoiceSound);
  EXPECT_TRUE(sm->GetSound("environment")->loop);
  MusicPlayer* music = sm->gameObject().GetComponent<MusicPlayer>();
  ASSERT_NE(music, nullptr);
  // A set keeps one copy of each piece, so the four scenes give three entries exactly when the two
  // stores share a piece and the map and office have their own.
  std::set<std::string> pieces;
  for (const char* scene : {"Stage1", "Stage8.TopEpic", "1.WorldMap", "3.Office"}) {
    std::string piece = SoundManager::MatchScene(music->pieces, scene);
    EXPECT_NE(Audio::Get().Clip(piece), nullptr) << scene << ": " << piece;
    pieces.insert(piece);
  }
  EXPECT_EQ(pieces.size(), 3u) << "one loop for the stores, one for the map, one for the office";
  EXPECT_FALSE(log.Contains("cannot decode")) << "every file decodes";
  // This test has no fixture to clean up after it, so the manager and the music player on the same
  // object are destroyed here, while the game state still exists.
  engine::GameObject::DestroyImmediate(&sm->gameObject());
}

}  // namespace
