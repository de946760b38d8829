// make_intro: the splash clip and the loading screen's pictures, rendered
// with the engine's own renderer from the game's own content.
//
//   make_intro <assets folder> [--frames DIR]
//     The splash: 2.4 s at 30 frames a second, 540 × 960: a beach under a
//     morning sky (sand, sea, a palm, an umbrella, the sun), the waves
//     running up the sand, and the logo popping in letter by letter. It is
//     encoded with libavcodec (VP9, else VP8) into <assets>/video/intro.webm.
//     --frames writes a few frames, decoded back from the file with the
//     engine's VideoClip, as PNGs into DIR.
//
//   make_intro <assets folder> --loading-art [--frames DIR]
//     The loading screen's pictures: three views of the first store, fully
//     built and busy, and three figures cheering and dancing on a clear
//     background, packed into the atlas <assets>/textures/loading.png and
//     its table loading.json (sprites "loading_bg_1" … "loading_bg_3",
//     "loading_char_1" … "loading_char_3"). --frames writes each picture
//     as a PNG into DIR too.
//
// It needs a display with OpenGL:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tools/make_intro assets
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

extern "C" {
// The deflate of the system's stb_image_write (built as C), which its header
// declares only inside the implementation.
unsigned char* stbi_zlib_compress(unsigned char* data, int data_len, int* out_len, int quality);
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <nlohmann/json.hpp>

#include "app/demo_models.h"
#include "app/window.h"
#include "engine/anim/animator.h"
#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/data_folder.h"
#include "engine/render/camera.h"
#include "engine/render/color.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png.h"
#include "engine/render/primitives.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/prefabs.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_painter.h"
#include "engine/video/video_clip.h"
#include "game/boot/game_startup.h"
#include "game/boot/register_game.h"
#include "game/dev/unlock_all.h"
#include "game/hub/localization.h"

using namespace engine;
using app::demo::Part;

namespace {

namespace fs = std::filesystem;

// The clip lasts 72 / 30 = 2.4 s, and Splash::Pose takes its cycle length from these same two
// numbers, so changing either also stretches the waves, glints and halo. The width and height are
// both even, which suits the encoder's 4:2:0 pictures, whose chroma planes have half the size in
// each direction.
constexpr int kClipWidth = 540, kClipHeight = 960, kClipFps = 30, kClipFrames = 72;
constexpr float kPi = 3.14159265f;

// ---- the GL context and the pictures it makes

class Renderer {
 public:
  // Must succeed before Grab, which uses gl_ unchecked. The window comes first because the
  // renderer needs its OpenGL context. The splash passes true, since its logo is made of Canvas
  // and Text objects that UiPainter draws; the loading pictures pass false and show no interface.
  bool Open(bool withInterface) {
    app::WindowOptions wo;
    wo.width = kClipWidth;
    wo.height = kClipHeight;
    wo.hidden = true;
    wo.vsync = false;
    std::string error;
    if (!window_.Open(wo, error)) {
      std::fprintf(stderr, "make_intro: %s (run it under xvfb-run)\n", error.c_str());
      return false;
    }
    gl_ = std::make_unique<GlRenderer>(GlApi::Core33, 8);
    if (!gl_->Ok()) {
      std::fprintf(stderr, "make_intro: the renderer cannot start on %s\n", gl_->Description().c_str());
      return false;
    }
    if (withInterface) gl_->AddOverlay(std::make_unique<UiPainter>(gl_->Device()));
    return true;
  }
  // The current world drawn at w × h, rows from the top, RGBA.
  std::vector<uint8_t> Grab(int w, int h) {
    // The screen size follows the picture, not the window: the loading pictures are 432 × 768 and
    // 300 × 420, while the window stays 540 × 960. Anything that reads Screen during the render
    // then sees the shape actually being drawn.
    Screen::Get().SetSize(w, h);
    gl_->Render(w, h, false);
    std::vector<uint8_t> rgba;
    int rw = 0, rh = 0;
    // An empty vector is the failure signal. A picture of another size counts as a failure too,
    // because the callers index the pixels by the w and h they asked for.
    if (!gl_->ReadPixels(rgba, rw, rh) || rw != w || rh != h) rgba.clear();
    return rgba;
  }

 private:
  app::Window window_;
  // Declared after window_, so it is destroyed before it, while the window's GL context still
  // exists.
  std::unique_ptr<GlRenderer> gl_;
};

// Unlit, so the colour appears as given whatever the sun in the scene does.
std::shared_ptr<Material> Flat(const Vec4& colour) {
  auto m = Material::Create("Flat", colour);
  m->SetUnlit(true);
  return m;
}

// Flat with blending on: the alpha of `colour` decides how much of the background shows through,
// which the opaque Flat material is not set up for.
std::shared_ptr<Material> Glow(const Vec4& colour) {
  auto m = Flat(colour);
  m->SetRenderMode(RenderMode::Fade);
  return m;
}

// A vertical gradient, top colour to bottom colour, for the sky.
std::shared_ptr<Texture> Gradient(const Vec4& top, const Vec4& bottom) {
  const int h = 256;
  auto t = std::make_shared<Texture>(4, h, "sky");
  for (int y = 0; y < h; ++y) {
    float k = float(y) / (h - 1);
    // Smoothstep: the blend starts and ends with zero slope, so no band shows where the gradient
    // meets its end colours. A quarter of the way down, k = 0.25 becomes 0.0625 × 2.5 = 0.156,
    // still close to the top colour.
    k = k * k * (3 - 2 * k);
    for (int x = 0; x < 4; ++x) t->SetPixel(x, y, glm::mix(top, bottom, k));
  }
  return t;
}

// Turns one code point back into UTF-8, the reverse of DecodeUtf8, because Text takes a string
// while the logo is built letter by letter. The range picks one to four bytes: U+00E9 takes the
// second branch, where 0xE9 >> 6 = 3 gives C3 and the low six bits, 0x29, give A9.
std::string Utf8(uint32_t c) {
  std::string s;
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xF0 | (c >> 18));
    s += char(0x80 | ((c >> 12) & 0x3F));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
  return s;
}

// Pictures side by side at half size, to see a motion at a glance.
struct Sheet {
  // The cells are half the size of the pictures put into them; an odd width or height loses its
  // last column or row to the integer division.
  int cellW, cellH, columns, rows;
  std::vector<uint8_t> rgba;
  Sheet(int w, int h, int c, int r) : cellW(w / 2), cellH(h / 2), columns(c), rows(r) {
    // Filled with 255, so cells that get no picture stay opaque white.
    rgba.assign(size_t(cellW) * columns * cellH * rows * 4, 255);
  }
  // Cells count from the left, then down: with 4 columns, cell 5 lands in column 1 of row 1. `w`
  // is the width of the full picture and serves as its row stride. The caller keeps `cell` below
  // columns × rows, since nothing here checks it.
  void Put(int cell, int w, const std::vector<uint8_t>& px) {
    int ox = (cell % columns) * cellW, oy = (cell / columns) * cellH, stride = cellW * columns;
    for (int y = 0; y < cellH; ++y)
      for (int x = 0; x < cellW; ++x)
        for (int ch = 0; ch < 4; ++ch) {
          // Each output value is the mean of a 2 × 2 block, rounded down: 10, 20, 30 and 41 add up
          // to 101 and give 25.
          int sum = 0;
          for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) sum += px[(size_t(2 * y + dy) * w + 2 * x + dx) * 4 + ch];
          rgba[(size_t(oy + y) * stride + ox + x) * 4 + ch] = uint8_t(sum / 4);
        }
  }
  bool Write(const std::string& path) const { return WritePng(path, cellW * columns, cellH * rows, rgba); }
};

// ---- the splash

struct Letter {
  RectTransform* rect;
  float start;  // seconds at which it pops
};

// Build runs once, then Pose before each frame. Pose works from the absolute time and the stored
// home positions and adds nothing to the last pose, so frames may be posed in any order without
// drift. The pointers kept here belong to the scene, which has to outlive the calls to Pose.
class Splash {
 public:
  void Build(Scene& scene) {
    // Set before the world is built, because BuildWorld places the sun and clouds with
    // ViewportToWorldPoint, and that depends on the picture's aspect.
    Screen::Get().SetSize(kClipWidth, kClipHeight);
    BuildWorld(scene);
    BuildLogo(scene);
  }

  // Everything that moves, at `t` seconds.
  void Pose(float t) {
    // Goes from 0 to 2π over the whole clip. What depends on it through whole multiples, such as
    // cycle × 2, would be back at its start at frame 72, one past the last frame. Halfway, at 1.2
    // s, cycle is π and the wave below is at its highest on the sand.
    const float cycle = 2 * kPi * t / (kClipFrames / float(kClipFps));
    // The wave runs up the sand and back; the wet sand follows it.
    float run = 0.5f - 0.5f * std::cos(cycle);
    // At full run the wave sits at z = 10 − 1.8 = 8.2. The small heights of the strips (0.004 wet
    // sand, 0.008 shallows, 0.012 foam) stack them over the sand at 0 and keep the surfaces from
    // flickering through one another, so they must stay the same as in BuildWorld.
    wave_->SetLocalPosition({0, 0.012f, kShore - 1.8f * run});
    wet_->SetLocalPosition({0, 0.004f, kShore - 1.5f * run - 0.5f});
    // Moves by the same 1.8 as the wave. The strip is 5.2 deep and centred 2.6 behind the shore,
    // so its near edge stays under the foam and no gap opens between them.
    shallow_->SetLocalPosition({0, 0.008f, kShore + 2.6f - 1.8f * run});
    farWave_->SetLocalPosition({0.6f * std::sin(cycle), 0.01f, kShore + 7.5f - 1.2f * run});
    for (size_t i = 0; i < glints_.size(); ++i) {
      // The offset of 1.7 radians per glint keeps neighbours from twinkling in step.
      float phase = cycle + float(i) * 1.7f;
      Transform* g = glints_[i];
      Vec3 p = glintHome_[i];
      p.x += 0.25f * std::sin(phase);
      g->SetLocalPosition(p);
      // Ranges from 0.1 to 1, so a glint shrinks to a tenth of its length but does not vanish or
      // turn negative.
      float s = 0.55f + 0.45f * std::sin(phase * 2);
      g->SetLocalScale({glintSize_[i] * s, 0.01f, 0.05f});
    }
    // The palm sways; the sun breathes.
    if (palm_) palm_->SetLocalEulerAngles({0, 200, 1.2f * std::sin(cycle + 0.6f)});
    float breathe = 1.0f + 0.05f * std::sin(cycle * 2);
    halo_->SetLocalScale(Vec3(haloSize_ * breathe));
    for (size_t i = 0; i < clouds_.size(); ++i) {
      Vec3 p = cloudHome_[i];
      // Even clouds drift right and odd ones left at 3 units a second, about 7 units over the
      // clip. Unlike the waves, this does not return to its start.
      p.x += (i % 2 ? -1.0f : 1.0f) * 3.0f * t;
      clouds_[i]->SetLocalPosition(p);
    }
    // The logo: each letter pops from nothing with an overshoot, then the
    // word bobs gently.
    for (const Letter& l : letters_) {
      // k is the letter's progress, 0 before its start and 1 after 0.38 s. OutBack carries the
      // scale past 1 and back, while the tilt falls steadily from 18° to 0. Before the start the
      // scale is set to 0 outright, so the letter is hidden.
      float k = std::clamp((t - l.start) / 0.38f, 0.0f, 1.0f);
      float s = k <= 0 ? 0.0f : EvaluateEase(Ease::OutBack, k, 2.2f);
      l.rect->transform().SetLocalScale({s, s, 1});
      l.rect->transform().SetLocalEulerAngles({0, 0, (1 - k) * 18.0f});
    }
    // The sine starts at 0 at t = 1.2, so the word does not jump when the bob begins. That is also
    // when a ninth letter settles: 0.22 + 8 × 0.075 + 0.38 = 1.2.
    float bob = t > 1.2f ? 6.0f * std::sin((t - 1.2f) * 3.2f) : 0.0f;
    logo_->anchoredPosition = {0, logoY_ + bob};
  }

 private:
  static constexpr float kShore = 10.0f;  // z of the water's edge

  // The camera is set up first because the sun and clouds are positioned through it further down.
  // It looks along +z from z = −8 over the sand to the water at kShore. Moving it or changing its
  // field of view moves the sun and clouds along with the view, but not the props on the beach.
  void BuildWorld(Scene& scene) {
    GameObject* cam = GameObject::Create("Main Camera", scene);
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 2.6f, -8});
    cam->transform().SetEulerAngles({7, 0, 0});
    auto* c = cam->AddComponent<Camera>();
    c->SetOrthographic(false);
    c->SetFieldOfView(50);
    c->SetNearClipPlane(0.3f);
    // Has to reach past the sky backdrop at z = 600, which is 608 units ahead of the camera.
    c->SetFarClipPlane(700);
    const Vec4 skyTop = Hex("#7CCFF0"), skyLow = Hex("#E4F6FA");
    c->backgroundColor = skyTop;

    GameObject* sun = GameObject::Create("Sun", scene);
    sun->transform().SetRotation(LookRotation(glm::normalize(Vec3(0.55f, -0.75f, 0.36f))));
    auto* light = sun->AddComponent<Light>();
    light->color = Hex("#FFF1DC");
    light->intensity = 0.55f;
    light->shadowStrength = 0.45f;

    Transform* world = &GameObject::Create("Beach", scene)->transform();
    // The sky: a far backdrop, light at the horizon.
    GameObject* sky = Part("Sky", world, PrimitiveType::Quad, Vec4(1), {0, 150, 600}, {900, 600, 1});
    // Unlit, so the sun leaves the gradient's colours alone, and without a shadow, since the
    // backdrop stands behind everything else.
    auto skyMat = Flat(Vec4(1));
    skyMat->SetMainTexture(Gradient(skyTop, skyLow));
    sky->GetComponent<MeshRenderer>()->SetMaterial(skyMat);
    sky->GetComponent<MeshRenderer>()->castShadows = false;

    // Makes one horizontal strip and returns its transform for Pose to move. With `lit` false the
    // material from Part is replaced by an unlit one, which holds the water colours steady; the
    // dry and wet sand keep Part's material.
    auto flat = [&](const std::string& name, const Vec4& colour, Vec3 pos, Vec3 size, bool lit = true) {
      GameObject* g = Part(name, world, PrimitiveType::Plane, colour, pos, size);
      auto* r = g->GetComponent<MeshRenderer>();
      r->castShadows = false;
      if (!lit) r->SetMaterial(Flat(colour));
      return &g->transform();
    };
    const Vec4 sea = Hex("#3BB4D8"), foam = Hex("#E8F7FA"), sand = Hex("#F2D6A2");
    // Centred half its depth beyond the shore, so its near edge lies at kShore, where the sand,
    // centred 30 before the shore and 60 deep, ends. It sits slightly below the sand.
    flat("Sea", sea, {0, -0.02f, kShore + 300}, {900, 1, 600}, false);
    shallow_ = flat("Shallow", glm::mix(sea, foam, 0.38f), {0, 0.008f, kShore + 2.6f}, {80, 1, 5.2f}, false);
    flat("Sand", sand, {0, 0, kShore - 30}, {120, 1, 60});
    wet_ = flat("WetSand", Hex("#E6C38D"), {0, 0.004f, kShore - 0.5f}, {80, 1, 1.1f});
    wave_ =
        &Part("Wave", world, Primitives::RoundedBox({80, 0.03f, 0.8f}, 0.01f, 1), foam, {0, 0.012f, kShore}, Vec3(1))
             ->transform();
    wave_->gameObject().GetComponent<MeshRenderer>()->SetMaterial(Flat(foam));
    farWave_ =
        &Part("FarWave", world, PrimitiveType::Box, foam, {0, 0.01f, kShore + 7.5f}, {80, 0.02f, 0.28f})->transform();
    farWave_->gameObject().GetComponent<MeshRenderer>()->SetMaterial(Flat(glm::mix(sea, foam, 0.75f)));
    // Glints on the water.
    const Vec3 glints[] = {{-2.4f, 0, 15}, {1.8f, 0, 18},  {-0.6f, 0, 24}, {3.5f, 0, 28}, {-4.5f, 0, 31},
                           {0.9f, 0, 38},  {-2.0f, 0, 46}, {4.6f, 0, 52},  {-6.5f, 0, 60}};
    for (const Vec3& g : glints) {
      GameObject* gl = Part("Glint", world, PrimitiveType::Box, foam, g + Vec3(0, 0.01f, 0), {1, 0.01f, 0.06f});
      gl->GetComponent<MeshRenderer>()->SetMaterial(Flat(glm::mix(sea, foam, 0.8f)));
      glints_.push_back(&gl->transform());
      glintHome_.push_back(g + Vec3(0, 0.01f, 0));
      // Farther glints are made longer to offset part of the perspective: 1.1 at z = 15, 2.9 at z
      // = 60. The box itself is built with length 1, and Pose multiplies this size into its scale.
      glintSize_.push_back(0.5f + 0.04f * g.z);
    }

    // On the sand: a palm on the right leaning in, an umbrella and a
    // lounger on the left, a beach ball.
    auto place = [&](const std::string& prefab, Vec3 pos, float yaw, float scale = 1) -> GameObject* {
      // A prefab that does not load gives null and simply leaves its prop out, so the clip can
      // still be made without it.
      GameObject* t = Prefabs::Load("prefabs/models/" + prefab);
      if (!t) return nullptr;
      GameObject* g = GameObject::Instantiate(*t, pos, EulerToQuat({0, yaw, 0}), world);
      g->transform().SetLocalScale(Vec3(scale));
      return g;
    };
    // Only this near palm is remembered and sways; the far one below stands still.
    if (GameObject* palm = place("Palm", {2.8f, 0, 5.5f}, 200, 1.15f)) palm_ = &palm->transform();
    place("Palm", {-4.6f, 0, 17.0f}, -30, 1.1f);
    place("Umbrella", {-1.9f, 0, 1.6f}, 30);
    place("Sunbed", {-1.0f, 0, 1.0f}, 200);
    GameObject* ball =
        Part("Ball", world, PrimitiveType::Sphere, Hex("#FF6F91"), {0.55f, 0.28f, 0.2f}, Vec3(0.56f), {0, 0, -24});
    // A child of the ball, so its sizes are fractions of the ball's 0.56 and it shares the ball's
    // tilt. At 1.03 it is slightly wider than the ball and pokes through the surface, while the
    // height of 0.36 flattens it into a stripe around the middle.
    Part("Band", &ball->transform(), PrimitiveType::Sphere, Hex("#FAF7F0"), {0, 0, 0}, {1.03f, 0.36f, 1.03f});
    Part("Cap", &ball->transform(), PrimitiveType::Sphere, Hex("#FFD54F"), {0, 0.36f, 0}, {0.42f, 0.32f, 0.42f});

    // In front: a sandcastle with a pink flag, a starfish and a bag from
    // the store.
    const Vec4 castle = Hex("#E8C690"), castleDark = Hex("#DDB57A");
    Transform* sc = &GameObject::Create("Sandcastle", world)->transform();
    sc->SetLocalPosition({1.05f, 0, -2.2f});
    sc->SetLocalEulerAngles({0, -20, 0});
    sc->SetLocalScale(Vec3(0.72f));
    Part("Keep", sc, Primitives::RoundedBox({0.9f, 0.42f, 0.7f}, 0.06f), castle, {0, 0.21f, 0}, Vec3(1));
    for (int i = 0; i < 4; ++i) {
      // The parity of i picks the side and i / 2 picks front or back, giving the four corners: i =
      // 2 is (−0.42, 0, 0.3).
      Vec3 at((i % 2 ? 0.42f : -0.42f), 0, (i / 2 ? 0.3f : -0.3f));
      Part("Tower", sc, PrimitiveType::Cylinder, castleDark, at + Vec3(0, 0.3f, 0), {0.26f, 0.3f, 0.26f});
      Part("Roof", sc, PrimitiveType::Cone, Hex("#FF8FA8"), at + Vec3(0, 0.72f, 0), {0.3f, 0.24f, 0.3f});
    }
    Part("Top", sc, PrimitiveType::Cylinder, castleDark, {0, 0.6f, 0}, {0.34f, 0.2f, 0.34f});
    Part("Pole", sc, PrimitiveType::Cylinder, Hex("#C8925A"), {0, 1.0f, 0}, {0.025f, 0.25f, 0.025f});
    Part("Flag", sc, PrimitiveType::Box, Hex("#FF6F91"), {0.12f, 1.15f, 0}, {0.22f, 0.13f, 0.015f});
    Transform* star = &GameObject::Create("Starfish", world)->transform();
    star->SetLocalPosition({-1.0f, 0.02f, -2.7f});
    star->SetLocalEulerAngles({0, 20, 0});
    for (int i = 0; i < 5; ++i) {
      // Each arm is an empty pivot at the centre, turned by a further 72°, with its capsule laid
      // flat and pushed out along the pivot's own z. Five arms of 72° close the circle.
      Transform* arm = &GameObject::Create("Arm", star)->transform();
      arm->SetLocalEulerAngles({0, 72.0f * i, 0});
      Part("Ray", arm, PrimitiveType::Capsule, Hex("#FF8A65"), {0, 0, 0.13f}, {0.09f, 0.14f, 0.035f}, {90, 0, 0});
    }
    place("ShoppingBag", {1.75f, 0, 1.3f}, -30, 1.2f);

    // The sun, high on the left where the light comes from, with a soft
    // halo, and clouds drifting.
    Vec3 sunAt = c->ViewportToWorldPoint({0.2f, 0.9f, 400});
    const float r = 20;
    Part("SunDisc", world, PrimitiveType::Sphere, Hex("#FFD54F"), sunAt, Vec3(2 * r))
        ->GetComponent<MeshRenderer>()
        ->SetMaterial(Flat(Hex("#FFE27A")));
    // Placed 30 units behind the disc, which then covers its middle. The scale of 1 does not last:
    // Pose sets it from haloSize_, 3.2 × 20 = 64 against the disc's 40, before the first frame.
    GameObject* halo = Part("SunHalo", world, PrimitiveType::Sphere, Vec4(1), sunAt + Vec3(0, 0, 30), Vec3(1));
    halo->GetComponent<MeshRenderer>()->SetMaterial(Glow(Vec4(1.0f, 0.93f, 0.6f, 0.35f)));
    halo_ = &halo->transform();
    haloSize_ = 3.2f * r;
    const Vec3 clouds[] = {c->ViewportToWorldPoint({0.75f, 0.93f, 380}), c->ViewportToWorldPoint({0.1f, 0.7f, 420}),
                           c->ViewportToWorldPoint({0.9f, 0.72f, 430})};
    for (int i = 0; i < 3; ++i) {
      GameObject* cloud = GameObject::Create("Cloud", world);
      cloud->transform().SetLocalPosition(clouds[i]);
      // The first cloud has full size and the other two three quarters. The factor applies to both
      // the offsets and the sizes of the puffs, so the shape stays the same.
      float k = i == 0 ? 1.0f : 0.75f;
      const Vec3 puffs[] = {{-14, 0, 0}, {0, 5, 0}, {13, 1, 0}, {-4, -3, -2}, {6, -3, -2}};
      const float sizes[] = {16, 22, 15, 16, 16};
      for (int p = 0; p < 5; ++p)
        Part("Puff", &cloud->transform(), PrimitiveType::Sphere, Vec4(1), puffs[p] * k, Vec3(sizes[p] * k))
            ->GetComponent<MeshRenderer>()
            ->SetMaterial(Flat(Hex("#FFFFFF")));
      clouds_.push_back(&cloud->transform());
      cloudHome_.push_back(clouds[i]);
    }
  }

  void BuildLogo(Scene& scene) {
    GameObject* root = GameObject::Create("Logo", scene);
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    // The same 9:16 shape as the clip. All sizes in the logo are in these units, and 720 units
    // across become 540 pixels, a factor of 0.75.
    canvas->referenceResolution = {720, 1280};

    // The logo's words come from the string tables like every other text.
    const std::string title = game::EnglishText("ui", "title");
    std::vector<uint32_t> codes = DecodeUtf8(title);
    // The game's face, baked large so the big letters stay sharp; the fat
    // copy makes the outline.
    const std::string face = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::shared_ptr<Font> font = FontBaker::Bake({{face, 0, 0}}, codes, 150);
    std::shared_ptr<Font> fat = FontBaker::Bake({{face, 0, 1500}}, codes, 150);
    if (!font || !fat) std::fprintf(stderr, "make_intro: no %s; the logo uses the game's font\n", face.c_str());

    logoY_ = -250;
    GameObject* word = GameObject::Create("Word", &root->transform());
    logo_ = word->AddComponent<RectTransform>();
    // Anchored to the middle of the top edge, so logoY_ = −250 means 250 units below the top. Pose
    // rewrites the position each frame from logoY_ plus the bob.
    logo_->anchorMin = logo_->anchorMax = {0.5f, 1};
    logo_->sizeDelta = {680, 200};
    logo_->anchoredPosition = {0, logoY_};

    const float size = 104;
    // Scales the baked font's metrics to the shown size. Without a font it is 1, and each letter
    // takes a width of 104 × 0.62 = 64.48 instead of its real advance.
    const float k = font ? size / font->pixelSize : 1.0f;
    float total = 0;
    std::vector<float> advances;
    // All widths are measured before any letter is placed, because centring needs the total. With
    // advances 60, 80 and 40 the line starts at −90 and the letters are centred at −60, 10 and 70.
    for (uint32_t ch : codes) {
      const Glyph* g = font ? font->Find(ch) : nullptr;
      float a = g ? g->advance * k : size * 0.62f;
      advances.push_back(a);
      total += a;
    }
    // Where a glyph's picture sits from the middle of its one-letter line.
    auto middle = [&](const Font* f, uint32_t ch) {
      // A glyph missing from the font, or no font at all, gives a zero offset. Otherwise the line
      // is taken as centred on its advance: with an advance of 100, a bearing of 10 and a width of
      // 84, the picture's middle lies at −50 + 10 + 42 = 2 to the right, before scaling by k.
      const Glyph* g = f ? f->Find(ch) : nullptr;
      if (!g) return Vec2(0);
      return Vec2(-g->advance * 0.5f + g->bearingX + g->w * 0.5f, g->bearingY - g->h * 0.5f) * k;
    };
    const Vec4 colours[] = {Hex("#FF6F91"), Hex("#FFB547"), Hex("#FFD54F"), Hex("#7ED6B5"), Hex("#3BB4D8"),
                            Hex("#9C6BFF"), Hex("#FF6F91"), Hex("#FFB547"), Hex("#7ED6B5")};
    float x = -total * 0.5f;
    for (size_t i = 0; i < codes.size(); ++i) {
      std::string ch = Utf8(codes[i]);
      GameObject* box = GameObject::Create("Letter " + ch, &word->transform());
      auto* rt = box->AddComponent<RectTransform>();
      // The pivot is below the middle of the box, so the letter grows and tilts from a low point
      // when Pose scales it.
      rt->pivot = {0.5f, 0.3f};
      // The 40 units beyond the advance leave room at the sides for the fat copy; neighbouring
      // boxes may overlap, since each letter is placed by its centre.
      rt->sizeDelta = {advances[i] + 40, 200};
      // The sine lifts and lowers neighbouring letters by up to 6 units, so the word does not sit
      // on a straight line.
      rt->anchoredPosition = {x + advances[i] * 0.5f, 6 * std::sin(float(i) * 1.3f)};
      x += advances[i];
      // Adds one copy of the letter as a child of its box. Scaling the box in Pose therefore
      // scales all copies together, and the order of the calls below is the order of the siblings,
      // from back to front: shadow, rim, face.
      auto layer = [&](const std::string& name, std::shared_ptr<Font> f, Vec4 colour, Vec2 offset) {
        GameObject* go = GameObject::Create(name, &box->transform());
        auto* r = go->AddComponent<RectTransform>();
        r->Stretch();
        r->anchoredPosition = offset;
        auto* t = go->AddComponent<Text>();
        t->text = ch;
        t->font = std::move(f);
        t->fontSize = size;
        t->wrap = false;
        t->color = colour;
        return t;
      };
      // The fat copy centred on the letter, whatever the extra stroke did
      // to its metrics.
      Vec2 rim = middle(font.get(), codes[i]) - middle(fat.get(), codes[i]);
      layer("Shadow", fat, Vec4(0.10f, 0.33f, 0.47f, 0.3f), rim + Vec2(3, -9));
      layer("Rim", fat, Hex("#2D6E8E"), rim);
      Text* body = layer("Face", font, colours[i % 9], {0, 0});
      body->outlineWidth = 3.0f;
      body->outlineColor = Hex("#FFFFFF");
      // Each letter starts 0.075 s after the one before. A longer title finishes popping later,
      // and the colours repeat after nine letters.
      letters_.push_back({rt, 0.22f + 0.075f * float(i)});
    }
  }

  // Owned by the scene. Apart from palm_, which may stay null, they are all set by BuildWorld, and
  // Pose uses them without a check.
  Transform *wave_ = nullptr, *wet_ = nullptr, *shallow_ = nullptr, *farWave_ = nullptr, *palm_ = nullptr,
            *halo_ = nullptr;
  float haloSize_ = 1;
  std::vector<Transform*> glints_, clouds_;
  std::vector<Vec3> glintHome_, cloudHome_;
  std::vector<float> glintSize_;
  RectTransform* logo_ = nullptr;
  float logoY_ = 0;
  std::vector<Letter> letters_;
};

// ---- encoding

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Used in the order Open, Add for each picture, Finish. Without Finish the frames still held by
// the codec and the file's trailer are missing.
class Encoder {
 public:
  // Also runs after an Open that failed partway: the pointers start as null, and these FFmpeg
  // functions accept null. The output file is closed before its context is freed, because the
  // context holds the handle.
  ~Encoder() {
    sws_freeContext(sws_);
    av_frame_free(&frame_);
    av_frame_free(&rgba_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    if (out_) {
      if (out_->pb) avio_closep(&out_->pb);
      avformat_free_context(out_);
    }
  }

  // The order matters: the codec is set up and opened, its parameters are copied to the stream,
  // and only then is the header written. Copying earlier would miss what avcodec_open2 fills in,
  // such as the extra data the container stores.
  bool Open(const std::string& path, int w, int h, int fps) {
    if (avformat_alloc_output_context2(&out_, nullptr, "webm", path.c_str()) < 0 || !out_) return Fail("no webm muxer");
    const AVCodec* codec = avcodec_find_encoder_by_name("libvpx-vp9");
    if (!codec) codec = avcodec_find_encoder_by_name("libvpx");
    if (!codec) return Fail("this libavcodec has no VP9 or VP8 encoder");
    stream_ = avformat_new_stream(out_, nullptr);
    codec_ = avcodec_alloc_context3(codec);
    codec_->width = w;
    codec_->height = h;
    // One tick per frame, so the timestamps in Add are simply frame numbers.
    codec_->time_base = {1, fps};
    codec_->framerate = {fps, 1};
    codec_->pix_fmt = AV_PIX_FMT_YUV420P;
    // A key frame is needed at most every 300 frames, more than the clip's 72, so the encoder is
    // not forced to spend bytes on a second one.
    codec_->gop_size = 10 * fps;
    codec_->bit_rate = 0;  // constant quality
    // Limited range and the BT.601 matrix, which are also what libswscale uses by default when it
    // converts RGB to YUV. If the labels differed from the conversion, players would show shifted
    // colours.
    codec_->color_range = AVCOL_RANGE_MPEG;
    codec_->colorspace = AVCOL_SPC_BT470BG;
    // These are options of the libvpx wrapper itself, not of every codec, so they are set on its
    // private data, before avcodec_open2 reads them. The alternate reference frames need the
    // look-ahead of 16 frames, which is also why packets come out later than the pictures go in.
    av_opt_set(codec_->priv_data, "crf", "33", 0);
    av_opt_set(codec_->priv_data, "deadline", "good", 0);
    av_opt_set_int(codec_->priv_data, "cpu-used", 1, 0);
    av_opt_set_int(codec_->priv_data, "lag-in-frames", 16, 0);
    av_opt_set_int(codec_->priv_data, "auto-alt-ref", 1, 0);
    // Some containers keep the codec's headers in the file header rather than in the packets; the
    // encoder has to know this before it is opened.
    if (out_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int r = avcodec_open2(codec_, codec, nullptr); r < 0) return Fail("the encoder does not start: " + AvError(r));
    avcodec_parameters_from_context(stream_->codecpar, codec_);
    stream_->time_base = codec_->time_base;
    if (int r = avio_open(&out_->pb, path.c_str(), AVIO_FLAG_WRITE); r < 0)
      return Fail("cannot write " + path + ": " + AvError(r));
    if (int r = avformat_write_header(out_, nullptr); r < 0) return Fail("cannot write the header: " + AvError(r));
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    frame_->format = codec_->pix_fmt;
    frame_->width = w;
    frame_->height = h;
    // Allocates rows aligned to 64 bytes. A row of 540 RGBA pixels is 2160 bytes, not a multiple
    // of 64, so the row step is larger than the row and Add has to copy line by line.
    av_frame_get_buffer(frame_, 64);
    rgba_ = av_frame_alloc();
    rgba_->format = AV_PIX_FMT_RGBA;
    rgba_->width = w;
    rgba_->height = h;
    av_frame_get_buffer(rgba_, 64);
    sws_ = sws_getContext(w, h, AV_PIX_FMT_RGBA, w, h, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    std::printf("make_intro: encoding with %s\n", codec->name);
    return sws_ != nullptr;
  }

  // Expects the picture in the size given to Open, tightly packed, as Renderer::Grab returns it.
  bool Add(const std::vector<uint8_t>& rgba) {
    // libswscale reads whole blocks of pixels: it reads from a padded copy.
    const size_t row = size_t(codec_->width) * 4;
    for (int y = 0; y < codec_->height; ++y)
      std::memcpy(rgba_->data[0] + size_t(y) * rgba_->linesize[0], &rgba[row * size_t(y)], row);
    // The encoder may still hold the previous picture's buffer while it looks ahead. This call
    // gives frame_ a buffer of its own in that case; without it the conversion would overwrite a
    // picture still waiting to be encoded.
    av_frame_make_writable(frame_);
    sws_scale(sws_, rgba_->data, rgba_->linesize, 0, codec_->height, frame_->data, frame_->linesize);
    frame_->pts = next_++;
    return Send(frame_);
  }

  // The null frame tells the codec that no more pictures follow, so Send drains everything it
  // still holds. The trailer comes after the last packet, and nothing can be added afterwards.
  bool Finish() {
    if (!Send(nullptr)) return false;
    return av_write_trailer(out_) == 0;
  }

 private:
  bool Send(AVFrame* f) {
    if (int r = avcodec_send_frame(codec_, f); r < 0) return Fail("encoding failed: " + AvError(r));
    // One picture may yield no packet or several, so packets are fetched until the codec wants
    // more input (EAGAIN) or, after the null frame, has none left (EOF). Both are normal ends.
    for (;;) {
      int r = avcodec_receive_packet(codec_, packet_);
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) return Fail("encoding failed: " + AvError(r));
      // The muxer may replace the stream's time base when it writes the header; WebM normally
      // counts in milliseconds. Frame 1 at 1/30 s then becomes 33. Without the conversion the clip
      // would play at the wrong speed.
      av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
      packet_->stream_index = stream_->index;
      // The muxer takes over the packet's data and leaves packet_ blank, so it can be reused in
      // the next round without being released here.
      if (av_interleaved_write_frame(out_, packet_) < 0) return Fail("cannot write a packet");
    }
  }
  bool Fail(const std::string& why) {
    std::fprintf(stderr, "make_intro: %s\n", why.c_str());
    return false;
  }

  AVFormatContext* out_ = nullptr;
  AVStream* stream_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVFrame* rgba_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwsContext* sws_ = nullptr;
  int64_t next_ = 0;
};

// Returns the process exit code: 3 when the renderer cannot start, 1 when encoding or the decoding
// check fails, 0 on success.
int MakeSplash(const fs::path& assets, const std::string& framesDir) {
  Runtime rt;
  Renderer renderer;
  if (!renderer.Open(true)) return 3;
  Scene& scene = rt.Scenes().CreateScene("Splash");
  rt.Scenes().SetActiveScene(&scene);
  Splash splash;
  splash.Build(scene);

  fs::create_directories(assets / "video");
  const std::string out = (assets / "video" / "intro.webm").string();
  Encoder encoder;
  if (!encoder.Open(out, kClipWidth, kClipHeight, kClipFps)) return 1;
  for (int i = 0; i < kClipFrames; ++i) {
    // Pose comes before Step, so the engine's update sees the new transforms, and Grab comes last.
    // The time is computed from the frame number, not added up, so rounding errors do not build
    // up.
    splash.Pose(float(i) / kClipFps);
    rt.Step(1.0 / kClipFps);
    std::vector<uint8_t> rgba = renderer.Grab(kClipWidth, kClipHeight);
    if (rgba.empty() || !encoder.Add(rgba)) return 1;
  }
  if (!encoder.Finish()) return 1;
  std::printf("make_intro: %s, %d frames, %ju bytes\n", out.c_str(), kClipFrames, uintmax_t(fs::file_size(out)));

  if (!framesDir.empty()) {
    // The frames as the game will see them: decoded back from the file.
    fs::create_directories(framesDir);
    std::string why;
    auto clip = VideoClip::Open(out, &why);
    if (!clip) {
      std::fprintf(stderr, "make_intro: the clip does not decode: %s\n", why.c_str());
      return 1;
    }
    Sheet sheet(clip->Width(), clip->Height(), 4, 2);
    int cell = 0;
    // The body runs before the first NextFrame, so frame 0 is taken from the clip as it was
    // opened. Frames 0, 12, 24, 36, 48 and 60 are written as pictures, plus the last one, 71; the
    // sheet's eight cells take frames 0, 10 and so on up to 70.
    do {
      int64_t f = clip->FrameIndex();
      const Texture& t = *clip->GetTexture();
      if (f % 12 == 0 || !clip->HasNextFrame()) {
        std::string png = framesDir + "/intro_" + std::to_string(f) + ".png";
        WritePng(png, t.Width(), t.Height(), t.Pixels());
      }
      if (f % 10 == 0 && cell < 8) sheet.Put(cell++, t.Width(), t.Pixels());
    } while (clip->NextFrame());
    sheet.Write(framesDir + "/intro_sheet.png");
    std::printf("make_intro: %lld frames decoded back, frames in %s\n", (long long)clip->FrameIndex() + 1,
                framesDir.c_str());
  }
  return 0;
}

// ---- small pictures: 256 colours

// Median cut over the picture's colours (alpha counts as a fourth
// channel), then each colour to its nearest palette entry.
struct Quantized {
  // `palette` holds RGBA entries, possibly fewer than asked for; `index` holds one entry number
  // per pixel, in the picture's order.
  std::vector<std::array<uint8_t, 4>> palette;
  std::vector<uint8_t> index;
};

// Works on the distinct colours with their pixel counts rather than on the pixels, so large even
// areas cost little. `colours` must not exceed 256, since an index is one byte.
Quantized Quantize(const std::vector<uint8_t>& rgba, int colours) {
  std::unordered_map<uint32_t, uint32_t> counts;
  auto key = [&](size_t i) {
    // Fully clear pixels are all the same colour.
    if (rgba[i + 3] == 0) return 0u;
    // Red goes into the lowest byte. The unpacking into entries and the keys of `nearest` below
    // use the same layout and must change together with it, or the final lookup finds nothing.
    return uint32_t(rgba[i]) | uint32_t(rgba[i + 1]) << 8 | uint32_t(rgba[i + 2]) << 16 | uint32_t(rgba[i + 3]) << 24;
  };
  for (size_t i = 0; i < rgba.size(); i += 4) ++counts[key(i)];
  struct Entry {
    uint8_t c[4];
    uint32_t n;
  };
  std::vector<Entry> entries;
  for (auto [k, n] : counts) entries.push_back({{uint8_t(k), uint8_t(k >> 8), uint8_t(k >> 16), uint8_t(k >> 24)}, n});
  struct Box {
    // A half-open range of `entries`. The boxes together cover all entries without overlap, and
    // splitting one only sorts inside its own range, so the other boxes stay valid.
    size_t from, to;
  };
  auto spread = [&](const Box& b, int& channel) {
    // Starting from −1 makes even a spread of 0 set `channel`.
    int best = -1;
    for (int ch = 0; ch < 4; ++ch) {
      int lo = 255, hi = 0;
      for (size_t i = b.from; i < b.to; ++i)
        lo = std::min<int>(lo, entries[i].c[ch]), hi = std::max<int>(hi, entries[i].c[ch]);
      if (hi - lo > best) best = hi - lo, channel = ch;
    }
    return best;
  };
  std::vector<Box> boxes{{0, entries.size()}};
  while (int(boxes.size()) < colours) {
    // Split the box whose colours spread most, weighted by its pixels.
    size_t pick = boxes.size();
    double score = 0;
    int channel = 0;
    for (size_t b = 0; b < boxes.size(); ++b) {
      // A box with a single colour cannot be split. When no box with a spread is left, the loop
      // ends early and the palette stays smaller.
      if (boxes[b].to - boxes[b].from < 2) continue;
      int ch = 0;
      uint64_t pixels = 0;
      for (size_t i = boxes[b].from; i < boxes[b].to; ++i) pixels += entries[i].n;
      // The square root keeps large areas from taking the whole palette while still favouring
      // them: a spread of 100 over 400 pixels scores 2000, a spread of 50 over 10000 pixels scores
      // 5000 and is split first.
      double sc = double(spread(boxes[b], ch)) * std::sqrt(double(pixels));
      if (sc > score) score = sc, pick = b, channel = ch;
    }
    if (pick == boxes.size()) break;
    Box box = boxes[pick];
    std::sort(entries.begin() + long(box.from), entries.begin() + long(box.to),
              [&](const Entry& a, const Entry& b) { return a.c[channel] < b.c[channel]; });
    uint64_t total = 0, half = 0;
    for (size_t i = box.from; i < box.to; ++i) total += entries[i].n;
    // Cuts at the median pixel, not the median colour. With counts 2, 3, 4 and 1 the running sum
    // reaches half of 10 at the second colour, so the cut falls after it. The loop stops before
    // the last entry, so both parts keep at least one colour.
    size_t cut = box.from + 1;
    for (size_t i = box.from; i < box.to - 1; ++i) {
      half += entries[i].n;
      cut = i + 1;
      if (half * 2 >= total) break;
    }
    boxes[pick] = {box.from, cut};
    boxes.push_back({cut, box.to});
  }
  Quantized q;
  for (const Box& b : boxes) {
    // The palette colour is the box's mean, weighted by pixels. The maximum with 1 avoids dividing
    // by zero for an empty picture, whose single box has no entries.
    double sum[4] = {0, 0, 0, 0}, n = 0;
    for (size_t i = b.from; i < b.to; ++i) {
      for (int ch = 0; ch < 4; ++ch) sum[ch] += double(entries[i].c[ch]) * entries[i].n;
      n += entries[i].n;
    }
    std::array<uint8_t, 4> c{};
    for (int ch = 0; ch < 4; ++ch) c[ch] = uint8_t(std::lround(sum[ch] / std::max(1.0, n)));
    q.palette.push_back(c);
  }
  // Found once per distinct colour. The nearest entry may belong to another box than the colour
  // itself, since a mean can lie closer across a cut.
  std::unordered_map<uint32_t, uint8_t> nearest;
  for (const Entry& e : entries) {
    int best = 0;
    long bestD = -1;
    for (size_t p = 0; p < q.palette.size(); ++p) {
      long d = 0;
      for (int ch = 0; ch < 4; ++ch) {
        long v = long(e.c[ch]) - q.palette[p][ch];
        // Alpha differences count double: 10 steps of alpha weigh 200, 10 steps of red 100. This
        // favours the soft edges of the figures over exact hues.
        d += v * v * (ch == 3 ? 2 : 1);
      }
      if (bestD < 0 || d < bestD) bestD = d, best = int(p);
    }
    nearest[uint32_t(e.c[0]) | uint32_t(e.c[1]) << 8 | uint32_t(e.c[2]) << 16 | uint32_t(e.c[3]) << 24] = uint8_t(best);
  }
  q.index.resize(rgba.size() / 4);
  for (size_t i = 0; i < rgba.size(); i += 4) q.index[i / 4] = nearest[key(i)];
  return q;
}

// The CRC-32 that PNG uses, with a table built on the first call. The result is returned without
// the final inversion, so a further block could continue from it through `crc`; the caller inverts
// it at the end.
uint32_t Crc(const uint8_t* data, size_t n, uint32_t crc = 0xFFFFFFFFu) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

// A PNG with a palette (and the palette's alphas): a quarter of the bytes
// of the RGBA picture before compression.
bool WritePalettePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
  Quantized q = Quantize(rgba, 256);
  std::vector<uint8_t> rows;
  rows.reserve(size_t(w + 1) * h);
  for (int y = 0; y < h; ++y) {
    // PNG puts a filter number before each row; 0 means the bytes are stored as they are. A row is
    // therefore w + 1 bytes long.
    rows.push_back(0);
    rows.insert(rows.end(), q.index.begin() + long(y) * w, q.index.begin() + long(y + 1) * w);
  }
  int packed = 0;
  // The result is a complete zlib stream, which is what an IDAT chunk holds. It is allocated with
  // malloc and has to be released with free, as is done at the end.
  unsigned char* z = stbi_zlib_compress(rows.data(), int(rows.size()), &packed, 9);
  if (!z) return false;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [](std::vector<uint8_t>& v, uint32_t x) {
    // PNG numbers have their highest byte first: a width of 432 is written as 00 00 01 B0.
    for (int s = 24; s >= 0; s -= 8) v.push_back(uint8_t(x >> s));
  };
  auto chunk = [&](const char* type, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> c;
    // The length counts the body alone, while the checksum covers the type and the body; hence the
    // skip of the first 4 bytes below.
    u32(c, uint32_t(body.size()));
    c.insert(c.end(), type, type + 4);
    c.insert(c.end(), body.begin(), body.end());
    u32(c, Crc(c.data() + 4, c.size() - 4) ^ 0xFFFFFFFFu);
    out.write(reinterpret_cast<const char*>(c.data()), std::streamsize(c.size()));
  };
  const uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  out.write(reinterpret_cast<const char*>(signature), 8);
  std::vector<uint8_t> header;
  u32(header, uint32_t(w));
  u32(header, uint32_t(h));
  // Eight bits per index, colour type 3 (palette), then the standard compression and filter
  // methods and no interlacing.
  header.insert(header.end(), {8, 3, 0, 0, 0});
  chunk("IHDR", header);
  std::vector<uint8_t> plte, trns;
  for (const auto& c : q.palette) {
    plte.insert(plte.end(), {c[0], c[1], c[2]});
    trns.push_back(c[3]);
  }
  chunk("PLTE", plte);
  // The alphas are left out when every entry is opaque, which PNG readers assume by default. The
  // chunk has to stand after the palette and before the pixels.
  if (std::any_of(trns.begin(), trns.end(), [](uint8_t a) { return a != 255; })) chunk("tRNS", trns);
  chunk("IDAT", std::vector<uint8_t>(z, z + packed));
  chunk("IEND", {});
  std::free(z);
  return bool(out);
}

// ---- the loading screen's pictures

constexpr int kBgWidth = 432, kBgHeight = 768;  // shown stretched over the 720 × 1280 screen
constexpr int kCharWidth = 300, kCharHeight = 420;

struct Picture {
  // Serves as the sprite's key in the table and the name of the PNG, and its "_bg_" part decides
  // the atlas row.
  std::string name;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// A camera of our own looking at `target` from `yaw` round and `pitch` down.
Camera* ViewCamera(Scene& scene, Vec3 target, float yaw, float pitch, float distance, bool ortho, float size) {
  GameObject* go = GameObject::Create("ArtCamera", scene);
  Quat rot = EulerToQuat({pitch, yaw, 0});
  go->transform().SetRotation(rot);
  // Steps back from the target against the view direction, so the target stays in the middle of
  // the picture: with no rotation, a target of (0, 1, 0) and a distance of 20 put the camera at
  // (0, 1, −20).
  go->transform().SetPosition(target - (rot * Vec3(0, 0, 1)) * distance);
  auto* c = go->AddComponent<Camera>();
  c->SetOrthographic(ortho);
  // `size` has two meanings: the orthographic size in world units, or the field of view in
  // degrees. In an orthographic view the distance does not change how large things appear, only
  // what the clip planes cut off.
  if (ortho)
    c->SetOrthographicSize(size);
  else
    c->SetFieldOfView(size);
  c->SetNearClipPlane(0.5f);
  c->SetFarClipPlane(300);
  c->depth = 10;
  return c;
}

// Plays the game in fixed steps of 1/60 s without drawing, so 45 s of play take only as long as
// the computing does. Zero seconds runs no step.
void StepFor(Runtime& rt, double seconds) {
  for (double t = 0; t < seconds; t += 1.0 / 60) {
    Input::Get().BeginFrame();
    rt.Step(1.0 / 60);
  }
}

// The first store, fully built and busy, from three sides.
bool StoreViews(Renderer& renderer, const fs::path& dataDir, std::vector<Picture>& out) {
  Runtime rt;
  // Set before the game starts, so it begins from the empty scratch folder made by MakeLoadingArt
  // and not from a player's saved state.
  if (!platform::DataFolder::Set(dataDir)) return false;
  game::GameStartup::Start();
  Scene* store = rt.Scenes().LoadScene("Stage1");
  if (!store || !game::UnlockAll::ApplyToLoadedStore()) {
    std::fprintf(stderr, "make_intro: the first store does not load (see the log)\n");
    return false;
  }
  // Time for the store to fill with people before the first picture.
  StepFor(rt, 45);
  // The game's own cameras make way for ours.
  std::vector<Camera*> cameras;
  for (GameObject* root : store->RootObjects()) root->GetComponentsInChildren(cameras);
  for (Camera* c : cameras) c->SetEnabled(false);

  struct View {
    Vec3 target;
    float yaw, pitch, distance;
    bool ortho;
    float size;
    double wait;  // seconds of play before it, so the crowd moves on
  };
  const View views[] = {
      {{0.5f, 0, 1.5f}, 45, 42, 40, true, 14.5f, 0},   // the whole store and its beach, as the game sees it
      {{1.5f, 0, 3.5f}, 205, 30, 34, false, 40, 6},    // from over the sea, into the open side
      {{2.5f, 0, -3.5f}, -35, 38, 40, true, 8.5f, 6},  // the counter and the fitting rooms, close
  };
  int n = 0;
  for (const View& v : views) {
    StepFor(rt, v.wait);
    Camera* cam = ViewCamera(*store, v.target, v.yaw, v.pitch, v.distance, v.ortho, v.size);
    // One step after the camera is created, so the engine has taken it in before the picture is
    // drawn.
    rt.Step(1.0 / 60);
    Picture p{"loading_bg_" + std::to_string(++n), kBgWidth, kBgHeight, renderer.Grab(kBgWidth, kBgHeight)};
    if (p.rgba.empty()) return false;
    out.push_back(std::move(p));
    // Switched off so that the next view is drawn by its own camera alone.
    cam->gameObject().SetActive(false);
  }
  game::GameStartup::Shutdown();
  return true;
}

// Figures of the game, posed, on a clear background: each is drawn over
// black and over white, and the difference gives every pixel's coverage.
bool FigureViews(Renderer& renderer, std::vector<Picture>& out) {
  struct Figure {
    const char* model;
    const char* state;
    float time;  // normalised time into the state's clip
    float yaw;
    std::vector<std::string> hide;  // hair styles not worn
    const char* carries = nullptr;  // a pile of these clothes in the arms
  };
  const Figure figures[] = {
      {"Figure", "Cheer", 0.35f, 200, {}},
      {"VIPFemale", "Dance", 0.8f, 160, {"Hair2", "Hair3"}},
      {"Staff", "Carry", 0.25f, 200, {}, "Garment1"},
  };
  int n = 0;
  for (const Figure& f : figures) {
    // A fresh world for each figure, so nothing of the previous one, its light or its camera, gets
    // into the picture.
    Runtime rt;
    Scene& scene = rt.Scenes().CreateScene("Figure");
    rt.Scenes().SetActiveScene(&scene);
    GameObject* sun = GameObject::Create("Sun", scene);
    sun->transform().SetRotation(LookRotation(glm::normalize(Vec3(0.5f, -0.65f, 0.55f))));
    auto* light = sun->AddComponent<Light>();
    light->color = Hex("#FFF1DC");
    light->intensity = 0.55f;
    GameObject* t = Prefabs::Load("prefabs/models/" + std::string(f.model));
    if (!t) return false;
    GameObject* fig = GameObject::Instantiate(*t, Vec3(0), EulerToQuat({0, f.yaw, 0}), nullptr);
    for (const std::string& h : f.hide)
      if (Transform* hair = fig->transform().Find(h)) hair->gameObject().SetActive(false);
    // Three copies stacked 0.18 apart, at heights 0.72, 0.90 and 1.08, in front of the body. As
    // children of the figure they turn with its yaw.
    if (f.carries)
      if (GameObject* g = Prefabs::Load("prefabs/models/" + std::string(f.carries)))
        for (int i = 0; i < 3; ++i)
          GameObject::Instantiate(*g, &fig->transform())->transform().SetLocalPosition({0, 0.72f + 0.18f * i, 0.4f});
    Camera* cam = ViewCamera(scene, {0, 1.0f, 0}, 0, 8, 20, true, 1.08f);
    // The first step lets the new objects start up, then Play picks the moment of the clip, and
    // the second step puts that pose on the figure. A figure without an Animator keeps its
    // modelled pose.
    rt.Step(1.0 / 60);
    if (auto* a = fig->GetComponent<Animator>()) a->Play(f.state, f.time);
    rt.Step(1.0 / 60);
    std::vector<uint8_t> over[2];
    // No step runs between the two renders: if the figure moved, the difference of the pictures
    // would no longer measure coverage.
    for (int bg = 0; bg < 2; ++bg) {
      cam->backgroundColor = Vec4(Vec3(float(bg)), 1);
      over[bg] = renderer.Grab(kCharWidth, kCharHeight);
      if (over[bg].empty()) return false;
    }
    Picture p{"loading_char_" + std::to_string(++n), kCharWidth, kCharHeight, {}};
    p.rgba.resize(over[0].size());
    for (size_t i = 0; i < over[0].size(); i += 4) {
      float cover = 0;
      // Over black a pixel is colour × cover; over white the uncovered part adds 1 − cover, so the
      // difference gives the cover. A value of 200 at half cover reads 100 and 228: cover is 1 −
      // 128/255 = 0.498, and 100 / 0.498 gives back about 200. The three channels are averaged to
      // even out rounding.
      for (int ch = 0; ch < 3; ++ch) cover += 1.0f - float(over[1][i + ch] - over[0][i + ch]) / 255.0f;
      cover = std::clamp(cover / 3, 0.0f, 1.0f);
      for (int ch = 0; ch < 3; ++ch)
        p.rgba[i + ch] = cover > 0.004f ? uint8_t(std::clamp(over[0][i + ch] / cover, 0.0f, 255.0f)) : 0;
      p.rgba[i + 3] = uint8_t(std::lround(cover * 255));
    }
    out.push_back(std::move(p));
  }
  return true;
}

int MakeLoadingArt(const fs::path& assets, const std::string& framesDir) {
  Runtime rt;
  Renderer renderer;
  if (!renderer.Open(false)) return 3;
  // Emptied before use as well as after, so that saved state left by an interrupted run cannot
  // change how the store starts.
  const fs::path data = fs::temp_directory_path() / "make_intro-data";
  fs::remove_all(data);
  fs::create_directories(data);
  std::vector<Picture> pictures;
  // Both share the one renderer and append to `pictures` in order; the figures are skipped when
  // the store fails.
  bool ok = StoreViews(renderer, data, pictures) && FigureViews(renderer, pictures);
  fs::remove_all(data);
  if (!ok) return 1;
  if (!framesDir.empty()) {
    fs::create_directories(framesDir);
    for (const Picture& p : pictures) WritePng(framesDir + "/" + p.name + ".png", p.width, p.height, p.rgba);
  }

  // The atlas: the backgrounds in a row, the figures under them, 2 pixels
  // apart (a background's edge pixels repeat into its margin, so that a
  // stretched picture does not blend with its neighbour).
  const int pad = 2;
  // The first pass only measures. Three backgrounds of 432 + 4 pixels make a row 1308 wide and 772
  // high, three figures of 300 + 4 a row 912 wide and 424 high, so the atlas is 1308 × 1196.
  int width = 0, rowHeight[2] = {0, 0}, rowWidth[2] = {0, 0};
  for (const Picture& p : pictures) {
    int row = p.name.find("_bg_") != std::string::npos ? 0 : 1;
    rowWidth[row] += p.width + 2 * pad;
    rowHeight[row] = std::max(rowHeight[row], p.height + 2 * pad);
    width = std::max(width, rowWidth[row]);
  }
  const int height = rowHeight[0] + rowHeight[1];
  // Starts fully clear, which is what the figures' margins and the unused end of the shorter row
  // keep.
  std::vector<uint8_t> atlas(size_t(width) * height * 4, 0);
  nlohmann::ordered_json sprites;
  int x[2] = {0, 0};
  for (const Picture& p : pictures) {
    // Must be the same test as in the measuring pass, or pictures would be placed outside the
    // space counted for them.
    int row = p.name.find("_bg_") != std::string::npos ? 0 : 1;
    int ox = x[row] + pad, oy = (row == 0 ? 0 : rowHeight[0]) + pad;
    x[row] += p.width + 2 * pad;
    bool extend = row == 0;
    for (int y = -pad; y < p.height + pad; ++y)
      for (int xx = -pad; xx < p.width + pad; ++xx) {
        bool inside = y >= 0 && xx >= 0 && y < p.height && xx < p.width;
        if (!inside && !extend) continue;
        // Clamping repeats the nearest edge pixel when (xx, y) lies in the margin; inside the
        // picture it changes nothing.
        int sy = std::clamp(y, 0, p.height - 1), sx = std::clamp(xx, 0, p.width - 1);
        std::memcpy(&atlas[(size_t(oy + y) * width + ox + xx) * 4], &p.rgba[(size_t(sy) * p.width + sx) * 4], 4);
      }
    // The rectangle leaves the margin out: the second background is at x = 436 + 2 = 438, y = 2,
    // and the first figure at x = 2, y = 772 + 2 = 774.
    sprites[p.name] = {{"x", ox}, {"y", oy}, {"w", p.width}, {"h", p.height}};
  }
  const fs::path png = assets / "textures" / "loading.png", table = assets / "textures" / "loading.json";
  if (!WritePalettePng(png.string(), width, height, atlas)) {
    std::fprintf(stderr, "make_intro: cannot write %s\n", png.string().c_str());
    return 1;
  }
  nlohmann::ordered_json doc = {{"texture", "loading"}, {"sprites", sprites}};
  // Written only after the PNG succeeded, since its coordinates belong to exactly that atlas.
  std::ofstream(table) << doc.dump(1) << "\n";
  std::printf("make_intro: %s (%dx%d, %ju bytes) and %s\n", png.string().c_str(), width, height,
              uintmax_t(fs::file_size(png)), table.string().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_intro <assets folder> [--loading-art] [--frames DIR]\n");
    return 2;
  }
  fs::path assets = argv[1];
  bool loadingArt = false;
  std::string framesDir;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--loading-art") {
      loadingArt = true;
    } else if (a == "--frames" && i + 1 < argc) {
      // Takes the next argument as the folder. A --frames at the very end has none and is reported
      // as an unknown option.
      framesDir = argv[++i];
    } else {
      std::fprintf(stderr, "make_intro: unknown option '%s'\n", a.c_str());
      return 2;
    }
  }
  // The content root comes first, then the engine and the game's components and meshes are
  // registered, all before any scene or prefab is loaded, because loading has to find the types
  // those files refer to.
  Resources::SetRoot(assets);
  Bootstrap();
  game::RegisterGameComponents();
  app::demo::RegisterDemoMeshes();
  if (loadingArt) return MakeLoadingArt(assets, framesDir);
  return MakeSplash(assets, framesDir);
}
