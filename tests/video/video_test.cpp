// The splash video: the committed clip decodes to pictures of its size and
// colours, frame after frame for its length; the player moves on by real
// time (whatever the time scale), reports its end once, loops, restarts and
// stops; a clip that cannot be played is reported prepared and finished at
// once with one log line; a scene file names the player and its surface;
// and the loading screen's atlas holds its six pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_files.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_world.h"
#include "engine/video/register_video.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"
#include "support/runtime_fixture.h"
#include "support/temp_folder.h"

using namespace engine;

namespace {

// The splash as make_intro renders it: 2.4 s at 30 frames a second.
constexpr int kWidth = 540, kHeight = 960, kFrames = 72;
// A double, so that kFrames / kFps is a real division: 72 / 30 gives 2.4 s, where an integer rate
// would cut it to 2.
constexpr double kFps = 30;
const char* const kClip = "video/intro.webm";

// VideoClip::Open gets a full file path, while the player is given kClip itself. The root is read
// on each call, so SetRoot has to come before it.
std::string ClipPath() { return (Resources::Root() / kClip).string(); }

Vec4 PixelAt(const Texture& t, int x, int y) { return t.GetPixel(x, y); }

// Opening the clip already decodes frame 0. The test then reads every later frame once, rewinds,
// and finally jumps by time, all on the one clip object, so each part starts from where the part
// before it left off.
TEST(VideoClipTest, TheSplashDecodesFrameAfterFrameInItsColours) {
  if (const char* a = std::getenv("COASTIQUE_ASSETS")) Resources::SetRoot(a);
  std::string why;
  auto clip = VideoClip::Open(ClipPath(), &why);
  ASSERT_TRUE(clip) << why;
  EXPECT_EQ(clip->Width(), kWidth);
  EXPECT_EQ(clip->Height(), kHeight);
  EXPECT_DOUBLE_EQ(clip->FrameRate(), kFps);
  EXPECT_NEAR(clip->Length(), kFrames / kFps, 0.1);
  // One reference serves the whole test: the clip refills the same texture in place, so later
  // checks read the current frame through it.
  const Texture& picture = *clip->GetTexture();
  ASSERT_EQ(picture.Width(), kWidth);
  ASSERT_EQ(picture.Height(), kHeight);

  // The first frame: sky above, sand below, and no logo yet.
  Vec4 sky = PixelAt(picture, kWidth / 2, 20), sand = PixelAt(picture, kWidth / 2, kHeight - 20);
  // The samples are (270, 20) and (270, 940), with rows counted downwards from the top. Comparing
  // red with blue by a margin, not with exact values, leaves room for the losses of video
  // compression.
  EXPECT_GT(sky.z, sky.x + 0.15f) << "the sky is blue";
  EXPECT_GT(sand.x, 0.8f);
  EXPECT_GT(sand.x, sand.z + 0.15f) << "the sand is warm";
  EXPECT_FLOAT_EQ(sky.w, 1.0f);
  // A copy, because decoding the next frame overwrites the texture's bytes. It is compared with
  // the last frame and again with the rewound one.
  std::vector<uint8_t> first = picture.Pixels();

  // Starts at 1 because Open has decoded frame 0. After the first NextFrame the count is 2 and
  // FrameIndex is 1, hence the frames - 1 below.
  int frames = 1;
  uint32_t version = picture.Version();
  double last = clip->FrameTime();
  while (clip->NextFrame()) {
    ++frames;
    EXPECT_EQ(clip->FrameIndex(), frames - 1);
    // WebM usually keeps times in whole milliseconds, so a step is 33 or 34 ms and not 33.33; the
    // tolerance of 1 ms covers that.
    EXPECT_NEAR(clip->FrameTime() - last, 1 / kFps, 1e-3) << "frame " << frames - 1;
    EXPECT_GT(picture.Version(), version) << "each frame reaches the GPU copy";
    version = picture.Version();
    last = clip->FrameTime();
  }
  EXPECT_EQ(frames, kFrames);
  EXPECT_FALSE(clip->HasNextFrame());
  // FrameEnd is when the last frame stops showing, 72 / 30 = 2.4 s; the same frame starts at 71 /
  // 30, about 2.367 s.
  EXPECT_NEAR(clip->FrameEnd(), kFrames / kFps, 1e-3);
  // By the end the logo has popped in: a good part of the picture changed.
  size_t changed = 0;
  // Four bytes make a pixel. Red and blue differences are added, and the comparison with 60
  // applies to that sum, so each pixel adds either 0 or 1.
  for (size_t i = 0; i < first.size(); i += 4)
    changed += std::abs(int(first[i]) - int(picture.Pixels()[i])) +
                   std::abs(int(first[i + 2]) - int(picture.Pixels()[i + 2])) >
               60;
  // first.size() / 4 is 540 × 960 = 518400 pixels; a fiftieth of them, 10368, must have changed.
  EXPECT_GT(changed, first.size() / 4 / 50);

  // Going back: to the first frame, the same picture again.
  ASSERT_TRUE(clip->Rewind());
  EXPECT_EQ(clip->FrameIndex(), 0);
  EXPECT_EQ(picture.Pixels(), first);
  // Moving on by time skips what lies between; time that lies behind does
  // nothing.
  EXPECT_TRUE(clip->AdvanceTo(1.0));
  // Frame 30 starts at 30 / 30 = 1.0 s, so a frame whose start equals the time asked for counts as
  // reached.
  EXPECT_EQ(clip->FrameIndex(), 30);
  // Half a second would be frame 15. AdvanceTo returns false and keeps frame 30; going back takes
  // Rewind.
  EXPECT_FALSE(clip->AdvanceTo(0.5));
  EXPECT_EQ(clip->FrameIndex(), 30);
}

// A canvas with the player on it and a child RawImage as its surface. The clip is named but not
// prepared, so each test chooses when loading happens and sees every event from the first one on.
class VideoPlayerTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Screen::Get().SetSize(720, 1280);
    GameObject* canvas = GameObject::Create("Splash");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* surface = GameObject::Create("Video", &canvas->transform());
    surface->AddComponent<RectTransform>()->Stretch();
    image = surface->AddComponent<RawImage>();
    player = canvas->AddComponent<VideoPlayer>();
    player->clip = kClip;
    player->targetImage = image;
    // Subscribed before any test can call Prepare or Play; prepareCompleted fires inside those
    // calls and would otherwise be missed.
    player->prepareCompleted.Subscribe([this](VideoPlayer&) { ++prepared; });
    player->loopPointReached.Subscribe([this](VideoPlayer&) { ++ends; });
  }

  // The quads the canvas draws this frame.
  size_t Quads() {
    UiMesh mesh;
    UiWorld::Get().Build(mesh);
    // A quad is two triangles of three indices each. The mesh is new on each call, so nothing is
    // carried over from an earlier build.
    return mesh.indices.size() / 6;
  }

  RawImage* image = nullptr;
  VideoPlayer* player = nullptr;
  // GoogleTest makes a new fixture object for each test, so both counts start at zero every time.
  int prepared = 0, ends = 0;
};

TEST_F(VideoPlayerTest, PlaysOnRealTimeAndReportsItsEndOnce) {
  EXPECT_FALSE(player->IsPrepared());
  EXPECT_EQ(player->GetTexture(), nullptr);
  EXPECT_EQ(Quads(), 0u) << "no picture, nothing drawn";

  // Preparing is done when the call returns: the event, the first frame and the surface's texture
  // are all checked without running a frame.
  player->Prepare();
  ASSERT_TRUE(player->IsPrepared());
  EXPECT_FALSE(player->Failed());
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(player->Frame(), 0);
  EXPECT_EQ(player->Width(), kWidth);
  ASSERT_NE(player->GetTexture(), nullptr);
  EXPECT_EQ(image->texture, player->GetTexture()) << "the surface shows the player's picture";
  EXPECT_EQ(Quads(), 1u);
  player->Prepare();
  EXPECT_EQ(prepared, 1) << "prepared once";

  RunFor(0.5);
  EXPECT_EQ(player->Frame(), 0) << "nothing moves before Play";

  // The splash plays whatever the game's time scale.
  Time::SetTimeScale(0);
  player->Play();
  EXPECT_TRUE(player->IsPlaying());
  // At time scale 0 scaled time stands still, so a second of progress here can come only from real
  // time.
  RunFor(1.0);
  EXPECT_NEAR(player->Time(), 1.0, 0.02);
  EXPECT_NEAR(double(player->Frame()), 30, 1);

  player->Pause();
  RunFor(0.5);
  EXPECT_NEAR(double(player->Frame()), 30, 1) << "paused";
  player->Play();

  // The pause added nothing, so playback reaches 1.0 + 1.3 = 2.3 s, just short of the 2.4 s
  // length. The next 0.2 s carries it past the end.
  RunFor(1.3);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(ends, 0);
  RunFor(0.2);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_TRUE(player->IsFinished());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(player->Frame(), kFrames - 1) << "the last frame stays";
  RunFor(1.0);
  EXPECT_EQ(ends, 1) << "the end is reported once";

  // Played again, it starts from the beginning.
  player->Play();
  // Checked before any frame runs: Play itself goes back to the start of a finished clip.
  EXPECT_FALSE(player->IsFinished());
  EXPECT_EQ(player->Frame(), 0);
  RunFor(0.5);
  EXPECT_NEAR(double(player->Frame()), 15, 1);
  // Unlike Pause, which keeps the frame, Stop goes back to frame 0 and time 0.
  player->Stop();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(player->Frame(), 0);
  EXPECT_EQ(player->Time(), 0);
}

TEST_F(VideoPlayerTest, ALoopingClipStartsAgainAtItsEnd) {
  player->isLooping = true;
  player->Play();  // prepares first
  EXPECT_EQ(prepared, 1);
  RunFor(3.0);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_FALSE(player->IsFinished());
  // The wrap raises loopPointReached, yet the player never counts as finished. After 3.0 s one
  // wrap at 2.4 s has passed, leaving 0.6 s, which is frame 18.
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(double(player->Frame()), (3.0 - kFrames / kFps) * kFps, 2);
}

// Clips that cannot be played: each counts as prepared and finished at once
// (so the splash goes on), says so in one line, and draws nothing.
TEST_F(VideoPlayerTest, AClipThatCannotBePlayedIsFinishedAtOnce) {
  testing_support::TempFolder dir("video");
  ASSERT_TRUE(dir);
  auto write = [&](const std::string& name, const std::string& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before the path is returned.
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).string();
  };
  std::string whole;
  {
    std::ifstream in(ClipPath(), std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Makes sure the clip was really read, and that cutting it to 300 bytes does shorten it.
  ASSERT_GT(whole.size(), 1000u);
  struct Case {
    const char* what;
    std::string clip;
    std::string named;  // what the log line names
  };
  const Case cases[] = {
      {"missing", "video/none.webm", "video/none.webm"},
      {"empty", write("empty.webm", ""), "empty.webm"},
      {"truncated to its header", write("head.webm", whole.substr(0, 300)), "head.webm"},
      {"not a video", write("notes.webm", "this is a note, not a video\n"), "notes.webm"},
      {"no clip given", "", "no clip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = GameObject::Create("Intro");
    auto* p = go->AddComponent<VideoPlayer>();
    p->clip = c.clip;
    p->targetImage = image;
    // These hide the fixture's counters of the same names, so each case counts from zero.
    int prepared = 0, ends = 0;
    // Looks at the player from inside the handler: the finished state must be set before the event
    // goes out, as a listener may act on it right away.
    p->prepareCompleted.Subscribe([&](VideoPlayer& v) {
      ++prepared;
      EXPECT_TRUE(v.IsFinished()) << "finished by the time it reports prepared";
    });
    p->loopPointReached.Subscribe([&](VideoPlayer&) { ++ends; });
    log::Capture capture;
    p->Prepare();
    EXPECT_TRUE(p->IsPrepared());
    EXPECT_TRUE(p->IsFinished());
    EXPECT_TRUE(p->Failed());
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(ends, 1);
    // Play after a failure must neither start the player nor report a second end.
    p->Play();
    EXPECT_FALSE(p->IsPlaying());
    RunFrames(3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(p->GetTexture(), nullptr);
    EXPECT_EQ(image->texture, nullptr);
    EXPECT_EQ(Quads(), 0u);
    int lines = 0;
    for (const log::Line& l : capture.Lines())
      if (l.category == "Video" && l.level >= log::Level::Warn) {
        ++lines;
        EXPECT_NE(l.message.find(c.named), std::string::npos) << l.message;
        EXPECT_NE(l.message.find("counts as played to its end"), std::string::npos) << l.message;
      }
    EXPECT_EQ(lines, 1);
    // The handlers hold references to this pass's local counters, so the player has to be gone
    // before those go out of scope.
    GameObject::DestroyImmediate(go);
  }
}

TEST_F(VideoPlayerTest, AClipCutShortPlaysWhatItHasAndEnds) {
  testing_support::TempFolder dir("video");
  ASSERT_TRUE(dir);
  std::string whole;
  {
    std::ifstream in(ClipPath(), std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The first half of the bytes still holds the header and the early frames, so the clip opens
  // normally and simply runs out of frames.
  std::ofstream(dir / "half.webm", std::ios::binary) << whole.substr(0, whole.size() / 2);
  player->clip = (dir / "half.webm").string();
  player->Play();
  EXPECT_FALSE(player->Failed());
  RunFor(kFrames / kFps + 0.2);
  EXPECT_TRUE(player->IsFinished());
  EXPECT_EQ(ends, 1);
  EXPECT_GT(player->Frame(), 0);
  // The last frame shown lies strictly between 0 and 71: something played, but not the whole clip.
  EXPECT_LT(player->Frame(), kFrames - 1);
}

TEST_F(VideoPlayerTest, ASceneFileNamesThePlayerAndItsSurface) {
  // Both registrations come before the load, so that the component names in the scene text can be
  // resolved.
  RegisterUiComponents();
  RegisterVideoComponents();
  const std::string text = R"({"objects": [
    {"name": "Canvas", "components": [{"RectTransform": {}}, {"Canvas": {}},
       {"VideoPlayer": {"clip": "video/intro.webm", "playOnAwake": true, "targetImage": "Canvas/Video:RawImage"}}],
     "children": [{"name": "Video", "components": [
       {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
       {"RawImage": {"color": "#FFFFFF", "raycastTarget": false}}]}]}]})";
  // The builder keeps its own copy of the text, since it is stored and called later, from
  // LoadScene.
  SceneManager::RegisterBuilder("SplashFile", [text](const std::string&, Scene& s) {
    return SceneFiles::LoadSceneText(text, "scenes/SplashFile.json", s);
  });
  ASSERT_TRUE(rt().Scenes().LoadScene("SplashFile"));
  RunFor(0.5);
  GameObject* canvas = GameObject::Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  auto* p = canvas->GetComponent<VideoPlayer>();
  Transform* video = canvas->transform().Find("Video");
  ASSERT_NE(video, nullptr);
  auto* surface = video->gameObject().GetComponent<RawImage>();
  ASSERT_TRUE(p && surface);
  EXPECT_TRUE(p->IsPlaying());
  // No Play call is made here: playOnAwake started the clip, and 0.5 s × 30 is frame 15.
  EXPECT_NEAR(double(p->Frame()), 15, 1);
  EXPECT_EQ(surface->texture, p->GetTexture());
  // The whole picture over the whole screen.
  UiMesh mesh;
  UiWorld::Get().Build(mesh);
  ASSERT_EQ(mesh.batches.size(), 1u);
  EXPECT_EQ(mesh.batches[0].texture, p->GetTexture().get());
  // The low corners start far too high and the high ones far too low, so the first vertex replaces
  // them all.
  Vec2 lo(1e9f), hi(-1e9f), uvLo(1e9f), uvHi(-1e9f);
  for (const UiVertex& v : mesh.vertices) {
    lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    uvLo = glm::min(uvLo, v.uv), uvHi = glm::max(uvHi, v.uv);
  }
  EXPECT_EQ(lo, Vec2(0, 0));
  // 540 × 960 and 720 × 1280 have the same shape, 9 to 16, so filling the screen does not distort
  // the picture.
  EXPECT_EQ(hi, Vec2(720, 1280));
  EXPECT_EQ(uvLo, Vec2(0, 0));
  EXPECT_EQ(uvHi, Vec2(1, 1));
}

TEST_F(VideoPlayerTest, TheLoadingAtlasHoldsItsSixPictures) {
  SpriteAtlas& atlas = SpriteAtlas::Get();
  ASSERT_TRUE(atlas.LoadAtlas("loading"));
  for (const char* kind : {"bg", "char"})
    for (int i = 1; i <= 3; ++i) {
      std::string name = std::string("loading_") + kind + "_" + std::to_string(i);
      SCOPED_TRACE(name);
      auto s = atlas.Find(name);
      ASSERT_TRUE(s && s->texture);
      const Texture& t = *s->texture;
      // Texture pixels of the sprite's corners and middle.
      int x0 = int(s->uvMin.x * t.Width() + 0.5f), y0 = int(s->uvMax.y * t.Height() + 0.5f);
      // Rows are read from y0 to y0 + h - 1, and y0 comes from uvMax.y, so a sprite's uvMax.y is
      // its top row. Adding 0.5 rounds to the nearest pixel, where a plain cast would turn 99.999
      // into 99.
      int w = int(s->size.x), h = int(s->size.y);
      auto alpha = [&](int x, int y) { return t.GetPixel(x0 + x, y0 + y).w; };
      // kind is a char pointer; the std::string makes this compare the letters and not two
      // addresses.
      if (kind == std::string("bg")) {
        // Portrait backgrounds, opaque to the edges.
        EXPECT_NEAR(s->size.y / s->size.x, 16.0f / 9.0f, 0.01f);
        EXPECT_GE(s->size.x, 360);
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) EXPECT_EQ(alpha(x, y), 1.0f);
      } else {
        // A figure on a clear background.
        EXPECT_GT(s->size.y, s->size.x);
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) EXPECT_EQ(alpha(x, y), 0.0f);
        EXPECT_EQ(alpha(w / 2, h / 2), 1.0f) << "the figure's body is solid";
      }
    }
}

}  // namespace
