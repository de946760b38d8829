// Audio without a device: the null backend records what would have played;
// voices keep real time, end, loop, wait for their delay and share a pool.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_source.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "support/runtime_fixture.h"
#include "support/temp_folder.h"

using namespace engine;

namespace {

// The tests drive the audio voices through three backends: a null one that records starts and
// stops, SDL's mixer on a dummy device, and a capture that writes a WAV file. They share the Audio
// singleton, so SetUp installs a new four-channel null backend and adds two generated tones,
// "cash" of 0.5 s and "environment" of 1 s, whose lengths the timing checks rest on. A typical
// test starts sounds, lets time pass with RunFor, then questions the source, the voice id or the
// recorder. The tones peak near 8000, the level from which the capture test works out its expected
// volume.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds) {
  // Samples are interleaved left and right, hence the factor 2: at 44.1 kHz, 0.5 s is 22050 frames
  // and 44100 samples.
  std::vector<int16_t> s(static_cast<size_t>(seconds * AudioClip::kRate) * 2);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(8000 * std::sin(i * 0.05));
  return AudioClip::FromSamples(name, std::move(s));
}

class AudioTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    audio().UseBackend(std::make_unique<NullAudioBackend>(4));
    audio().AddClip(Tone("cash", 0.5f));
    audio().AddClip(Tone("environment", 1.0f));
  }
  Audio& audio() { return Audio::Get(); }
  // Usable only while the null backend is installed; with the SDL mixer in place Recorder()
  // returns null.
  NullAudioBackend& rec() { return *audio().Recorder(); }
};

TEST_F(AudioTest, SourcesPlayEndAndLoopOnRealTime) {
  auto* go = GameObject::Create("speaker");
  auto* once = go->AddComponent<AudioSource>();
  once->clipName = "cash";
  auto* looped = go->AddComponent<AudioSource>();
  looped->clipName = "environment";
  looped->loop = true;
  once->Play();
  looped->Play();
  EXPECT_EQ(rec().Started(), (std::vector<std::string>{"cash", "environment"}));
  Time::SetTimeScale(0);  // an advertisement stops game time, not sound
  RunFor(0.3);
  EXPECT_TRUE(once->IsPlaying());
  EXPECT_NEAR(once->Time(), 0.3f, 0.02f);
  // This brings the total to 0.6 s, past the end of the half-second clip.
  RunFor(0.3);
  EXPECT_FALSE(once->IsPlaying()) << "a half-second clip ends after half a second";
  RunFor(1.0);
  // After 1.6 s the one-second loop has gone round once and should stand near 0.6 s.
  EXPECT_TRUE(looped->IsPlaying());
  EXPECT_LT(looped->Time(), 1.0f) << "a looping clip wraps";
  go->SetActive(false);
  EXPECT_FALSE(looped->IsPlaying()) << "a disabled source stops";
  // Both ways of finishing, running out and being disabled, must give the channel back.
  EXPECT_EQ(audio().BusyChannels(), 0);
}

TEST_F(AudioTest, DelayedStartAndAFullPoolDropsTheSound) {
  auto clip = audio().Clip("cash");
  VoiceId delayed = audio().Play(clip, {.delay = 0.2f});
  // A voice waiting for its delay already counts as playing, although the backend has not been
  // told of it.
  EXPECT_TRUE(audio().IsPlaying(delayed));
  EXPECT_TRUE(rec().Started().empty()) << "nothing reaches the mixer before the delay";
  RunFor(0.25);
  EXPECT_EQ(rec().Started().size(), 1u);
  // The delayed voice is only about 0.05 s into its clip and holds one channel, so these three
  // fill the pool of four.
  for (int i = 0; i < 3; ++i) EXPECT_NE(audio().Play(clip, {}), 0u);
  // Id 0 means no voice was started; the size check below shows that the refused sound was not
  // recorded either.
  EXPECT_EQ(audio().Play(clip, {}), 0u) << "four channels, five sounds";
  EXPECT_EQ(rec().Started().size(), 4u);
}

TEST_F(AudioTest, TheSilentMixerKeepsOnlyItsLatestRequestsOverALongRun) {
  // A headless store plays for simulated days: every sound it starts and
  // stops must not stay recorded for the rest of the run.
  NullAudioBackend recorder(4);
  // Each request adds a start and a stop, 20 times kKeep records in all, so old ones have to be
  // discarded along the way.
  const size_t requests = 10 * NullAudioBackend::kKeep;
  for (size_t i = 0; i < requests; ++i) {
    recorder.Start(static_cast<int>(i % 4), {.clip = Tone(std::to_string(i), 0.01f)});
    recorder.Stop(static_cast<int>(i % 4));
  }
  // The range from kKeep to twice kKeep leaves the recorder free to trim in batches rather than on
  // every call.
  EXPECT_LE(recorder.Records().size(), 2 * NullAudioBackend::kKeep);
  ASSERT_GE(recorder.Records().size(), NullAudioBackend::kKeep);
  // The latest are kept, in order.
  const std::vector<std::string> started = recorder.Started();
  ASSERT_FALSE(started.empty());
  EXPECT_EQ(started.back(), std::to_string(requests - 1));
  // Clips are named by request number, so steps of exactly one prove that nothing was lost or
  // reordered among those kept.
  for (size_t i = 1; i < started.size(); ++i) EXPECT_EQ(std::stoul(started[i]), std::stoul(started[i - 1]) + 1);
  EXPECT_EQ(recorder.Records().back().kind, NullAudioBackend::Record::Stop);
}

TEST_F(AudioTest, MissingClipsLogOnceAndPlayNothing) {
  log::Capture logs;
  auto* s = GameObject::Create("s")->AddComponent<AudioSource>();
  s->clipName = "no_such_sound";
  s->Play();
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(logs.Count("no_such_sound"), 1);
  EXPECT_TRUE(rec().Started().empty());
}

TEST_F(AudioTest, WavFilesDecodeToTheMixerFormat) {
  // A one-second mono 22.05 kHz WAV becomes one second of 44.1 kHz stereo.
  const testing_support::TempFolder folder("audio");
  ASSERT_TRUE(folder);
  auto dir = folder / "sounds";
  std::filesystem::create_directories(dir);
  // At 22050 Hz this is one second. A constant level survives resampling unchanged, which allows
  // the exact sample checks at the end.
  std::vector<int16_t> mono(22050, 1000);
  auto path = (dir / "door_auto.wav").string();
  {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    auto put32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto put16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own first 8 bytes: 36 for the rest of the header plus 44100 of
    // data.
    put32(36 + 44100);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(16);
    put16(1);
    put16(1);
    put32(22050);
    // Bytes per second: 22050 frames of one 2-byte sample.
    put32(44100);
    put16(2);
    put16(16);
    std::fwrite("data", 1, 4, f);
    put32(44100);
    std::fwrite(mono.data(), 2, mono.size(), f);
    // Closing flushes the buffered bytes, so it has to come before the clip is loaded.
    std::fclose(f);
  }
  Resources::SetRoot(dir.parent_path());
  auto clip = audio().Clip("door_auto");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->Length(), 1.0f, 0.01f);
  EXPECT_EQ(clip->Samples()[0], 1000);
  // Index 1 is the right channel of the first frame, so the mono sample must have been copied to
  // both sides.
  EXPECT_EQ(clip->Samples()[1], 1000);
}

TEST_F(AudioTest, TheMixerBackendPlaysOnSdlsDummyDevice) {
  // No sound card here: SDL's dummy driver runs the real mixer code.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto mixer = OpenSdlMixerBackend(8);
  if (!mixer) GTEST_SKIP() << "SDL could not open even the dummy audio driver";
  audio().UseBackend(std::move(mixer));
  EXPECT_EQ(audio().Recorder(), nullptr);
  VoiceId v = audio().Play(audio().Clip("cash"), {.volume = 0.5f, .pitch = 1.5f, .offset = 0.1f});
  ASSERT_NE(v, 0u);
  audio().SetVoiceVolume(v, 0.2f, -0.5f);
  // Pausing and resuming with no time in between must leave the voice able to run to its end.
  audio().PauseVoice(v, true);
  audio().PauseVoice(v, false);
  RunFor(0.5);
  EXPECT_FALSE(audio().IsPlaying(v)) << "0.4 s left at 1.5× speed ends within half a second";
  audio().UseBackend(nullptr);
}

TEST_F(AudioTest, TheCaptureMixesWhatPlaysIntoAWavFile) {
  const testing_support::TempFolder folder("capture");
  ASSERT_TRUE(folder);
  const std::string file = (folder / "mix.wav").string();
  std::string error;
  auto capture = OpenCaptureBackend(file, nullptr, &error);
  ASSERT_NE(capture, nullptr) << error;
  audio().UseBackend(std::move(capture));
  // 0.25 s of nothing, then half a second of "cash" at half volume on the
  // left only, then a second of "environment" with the master volume at 0.
  audio().Play(audio().Clip("cash"), {.volume = 0.5f, .pan = -1, .delay = 0.25f});
  RunFor(1.0);
  // "cash" ended at 0.75 s, so the master volume affects only the sound started next.
  audio().SetMasterVolume(0);
  audio().Play(audio().Clip("environment"), {});
  RunFor(1.0);
  audio().UseBackend(nullptr);  // finishes the file

  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 44u);
  uint32_t dataBytes = 0;
  // In the 44-byte header the length of the data is stored at offset 40.
  std::memcpy(&dataBytes, bytes.data() + 40, 4);
  ASSERT_EQ(dataBytes, bytes.size() - 44) << "the header tells the length written";
  // A frame is two channels of 2 bytes.
  const size_t frames = dataBytes / 4;
  // Two runs of one second; the tolerance is 1/30 s, or 1470 frames.
  EXPECT_NEAR(static_cast<double>(frames), 2.0 * AudioClip::kRate, AudioClip::kRate / 30.0);
  const auto* pcm = reinterpret_cast<const int16_t*>(bytes.data() + 44);
  // Finds the loudest absolute sample of one channel between two times in seconds, stopping at the
  // end of the file if the recording came out slightly short.
  auto peak = [&](double from, double to, int channel) {
    int p = 0;
    for (size_t i = static_cast<size_t>(from * AudioClip::kRate);
         i < static_cast<size_t>(to * AudioClip::kRate) && i < frames; ++i)
      p = std::max(p, std::abs(static_cast<int>(pcm[i * 2 + channel])));
    return p;
  };
  EXPECT_EQ(peak(0, 0.2, 0), 0) << "the delay is silent";
  // "cash" sounds from 0.25 to 0.75 s. The windows keep clear of those edges, so a start or end
  // that is slightly off does not matter.
  EXPECT_NEAR(peak(0.3, 0.7, 0), 4000, 50) << "half of the tone's 8000, on the left";
  EXPECT_EQ(peak(0.3, 0.7, 1), 0) << "nothing on the right";
  EXPECT_EQ(peak(0.8, 0.95, 0), 0) << "the clip has ended";
  EXPECT_EQ(peak(1.05, 2.0, 0) + peak(1.05, 2.0, 1), 0) << "master volume 0 is silence";
}

}  // namespace
