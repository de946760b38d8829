// Texture loading (stb_image) and the textures drawn in code. The drawn ones
// are signed-distance shapes, coverage-blended per pixel, so their edges are
// smooth at any size they are shown.
#include "engine/render/texture.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/color.h"

namespace engine {

namespace {

// Keeps textures as rows of bytes from the top down, and fills them from PNG files or from shapes
// drawn in code. Builtin asks Draw for a named picture; Draw layers distance functions on a Canvas
// of float colours, then writes the result through SetPixel. Load decodes a file into four
// channels and copies the bytes in. Both look in their own cache first, under a lock, and remember
// failures as null. Each texture takes a fresh uid, and SetPixel raises its version.
uint64_t NextTextureUid() {
  static std::atomic<uint64_t> next{0};
  return ++next;
}

// Clamps, then rounds to the nearest step: 0.5 gives 127.5 and so 128, and 1.2 gives 255.
uint8_t ToByte(float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }

// --- drawing in code ---

constexpr int kDrawnSize = 128;

// Distance functions in a square of −1 … 1, y up.
float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
// Finds the nearest point of the line by projection, clamped to the ends, which makes the ends
// round. With a = (0, 0), b = (1, 0) and p = (2, 0), h is clamped from 2 to 1 and the distance is
// 1 − r. The ends must differ, or the division is by zero.
float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
  Vec2 pa = p - a, ba = b - a;
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}
// `half` includes the rounded corners. With half (0.27, 0.17) and r 0.1, the point 0.27 right of
// the centre gives q = (0.1, −0.07), and 0.1 + 0 − 0.1 = 0 puts it on the edge. The min term is
// what makes the inside negative.
float RoundRect(Vec2 p, Vec2 c, Vec2 half, float r) {
  Vec2 q = glm::abs(p - c) - half + Vec2(r);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
// An arc of radius `radius` from angle a0 to a1 (degrees), as a stroke.
float Arc(Vec2 p, Vec2 c, float radius, float a0, float a1, float width) {
  float d = 1e9f;
  const int n = 12;
  // Twelve straight strokes stand in for the curve; from 210 to 330 degrees each spans 10. Their
  // round ends hide the joints.
  for (int i = 0; i < n; ++i) {
    float t0 = glm::radians(a0 + (a1 - a0) * i / n), t1 = glm::radians(a0 + (a1 - a0) * (i + 1) / n);
    d = std::min(d, Segment(p, c + radius * Vec2(std::cos(t0), std::sin(t0)),
                            c + radius * Vec2(std::cos(t1), std::sin(t1)), width));
  }
  return d;
}
float Heart(Vec2 p, Vec2 c, float size) {
  // Two circles and a rotated square.
  Vec2 q = (p - c) / size;
  // Moves the whole heart down by a tenth of its size. Working at unit size and multiplying the
  // distance by `size` on return keeps the edge equally soft at every size.
  q.y += 0.1f;
  float lobes = std::min(Circle(q, {-0.33f, 0.2f}, 0.42f), Circle(q, {0.33f, 0.2f}, 0.42f));
  Vec2 r(std::abs(q.x), q.y);
  float tip = (r.x + (0.28f - r.y)) * 0.7071f - 0.52f;  // the point below
  float body = std::max(tip, q.y - 0.4f);
  return std::min(lobes, body) * size;
}
float Star(Vec2 p, Vec2 c, float r, int points, float inner) {
  Vec2 q = p - c;
  // The swapped arguments measure the angle from straight up, so one point of the star faces
  // upwards.
  float a = std::atan2(q.x, q.y);
  float seg = 2.0f * 3.14159265f / points;
  // The added ten and a half turns of `seg` keep fmod's input from going negative for up to 21
  // points, and the half centres a point on f = 0. There t is 0 and the edge lies at r; midway
  // between points t is 1 and it lies at r × inner.
  float f = std::fmod(a + seg * 10.5f, seg) - seg * 0.5f;  // −seg/2 … seg/2
  float t = std::abs(f) / (seg * 0.5f);
  float edge = glm::mix(r, r * inner, t);
  // Distance along the radius overstates the distance to a slanted edge, so it is scaled down.
  return (glm::length(q) - edge) * 0.6f;
}

struct Canvas {
  int n = kDrawnSize;
  std::vector<Vec4> px = std::vector<Vec4>(size_t(kDrawnSize) * kDrawnSize, Vec4(0));

  // Lays `color` over the pixels where the shape is, edge softened by
  // `soft` (in units of the square).
  void Fill(const std::function<float(Vec2)>& shape, Vec4 color, float soft = 0.0f) {
    float pixel = 2.0f / n;
    // Never narrower than one pixel, 2 / 128 of the square, so that a hard shape still gets a
    // smooth edge.
    float edge = std::max(pixel, soft);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Samples at pixel centres and flips y, since row 0 is the top of the picture while shapes
        // have y up.
        Vec2 p((x + 0.5f) * pixel - 1.0f, 1.0f - (y + 0.5f) * pixel);
        // Coverage is a half on the outline, full half an edge width inside and nothing half an
        // edge width outside.
        float cov = std::clamp(0.5f - shape(p) / edge, 0.0f, 1.0f);
        if (cov <= 0) continue;
        Vec4& d = px[size_t(y) * n + x];
        float a = cov * color.w;
        // Ordinary "over" blending: a half-opaque colour over a half-opaque pixel gives 0.5 + 0.5
        // × 0.5 = 0.75.
        float outA = a + d.w * (1 - a);
        // Dividing by the new alpha keeps the stored colour unmultiplied; the test avoids dividing
        // by zero where nothing was laid.
        Vec3 rgb = outA > 0 ? (Vec3(color) * a + Vec3(d) * d.w * (1 - a)) / outA : Vec3(0);
        d = Vec4(rgb, outA);
      }
  }
  // A shape with a darker rim: the outline first, the fill inside it.
  void Outlined(const std::function<float(Vec2)>& shape, Vec4 fill, Vec4 rim, float width) {
    Fill([&](Vec2 p) { return shape(p) - width; }, rim);
    Fill(shape, fill);
  }
  // Replaces the pixels instead of blending, so it has to come before any Fill. The colour stays
  // even where alpha reaches 0, which keeps texture filtering from darkening the rim. Halfway out,
  // a power of 3 leaves 0.125 of the alpha.
  void Radial(Vec4 color, float power) {
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        Vec2 p((x + 0.5f) * 2.0f / n - 1.0f, 1.0f - (y + 0.5f) * 2.0f / n);
        float t = std::clamp(1.0f - glm::length(p), 0.0f, 1.0f);
        px[size_t(y) * n + x] = Vec4(Vec3(color), color.w * std::pow(t, power));
      }
  }
};

void Face(Canvas& c, Vec4 skin, Vec4 rim) {
  c.Outlined([](Vec2 p) { return Circle(p, {0, 0}, 0.86f); }, skin, rim, 0.07f);
  // A soft highlight on the upper left, as the sun lights everything.
  c.Fill([](Vec2 p) { return Circle(p, {-0.35f, 0.42f}, 0.16f); }, Vec4(1, 1, 1, 0.35f), 0.2f);
}

std::shared_ptr<Texture> Draw(std::string_view name) {
  const Vec4 ink = Hex("#3A3452");
  const Vec4 yellow = Hex("#FFD54F"), yellowRim = Hex("#E39B2D");
  const Vec4 pink = Hex("#FF6F91"), pinkRim = Hex("#D84870");
  const Vec4 white(1.0f);
  Canvas c;
  if (name == "white") {
    // A constant distance of −1 counts as deep inside, so every pixel is covered.
    c.Fill([](Vec2) { return -1.0f; }, white);
  } else if (name == "dot") {
    c.Radial(white, 1.6f);
  } else if (name == "smoke") {
    c.Radial(white, 0.9f);
  } else if (name == "ring") {
    // The absolute value turns a disc into a band from 0.68 to 0.88, which the softness fades over
    // 0.06 to either side.
    c.Fill([](Vec2 p) { return std::abs(glm::length(p) - 0.78f) - 0.1f; }, white, 0.12f);
  } else if (name == "sparkle") {
    c.Radial(Vec4(1, 1, 1, 0.55f), 3.0f);
    c.Fill(
        [](Vec2 p) {
          Vec2 q = glm::abs(p);
          // The border is where s² is 0.95: at 0.95 along an axis but only about 0.24 on each axis
          // along the diagonal, which pulls the sides in to four thin points.
          float s = std::sqrt(q.x) + std::sqrt(q.y);
          return (s * s - 0.95f) * 0.25f;
        },
        white, 0.04f);
  } else if (name == "star") {
    c.Outlined([](Vec2 p) { return Star(p, {0, -0.05f}, 0.92f, 5, 0.45f); }, yellow, yellowRim, 0.06f);
  } else if (name == "heart") {
    c.Outlined([](Vec2 p) { return Heart(p, {0, 0}, 0.95f); }, pink, pinkRim, 0.06f);
  } else if (name == "emoji_cool") {
    Face(c, yellow, yellowRim);
    auto lens = [](Vec2 p) {
      // The smallest of several distances is their union, here two lenses and the bar across them.
      return std::min({RoundRect(p, {-0.33f, 0.12f}, {0.27f, 0.17f}, 0.1f),
                       RoundRect(p, {0.33f, 0.12f}, {0.27f, 0.17f}, 0.1f),
                       Segment(p, {-0.6f, 0.22f}, {0.6f, 0.22f}, 0.04f)});
    };
    c.Fill(lens, ink);
    c.Fill([](Vec2 p) { return Segment(p, {-0.48f, 0.2f}, {-0.36f, 0.2f}, 0.035f); }, Vec4(1, 1, 1, 0.6f));
    // Angles run anticlockwise from the right, so 210 to 330 is the bottom of the circle, a smile.
    // The angry face takes 45 to 135, the top, for a frown.
    c.Fill([](Vec2 p) { return Arc(p, {0, -0.05f}, 0.42f, 210, 330, 0.055f); }, ink);
  } else if (name == "emoji_angry") {
    const Vec4 red = Hex("#FF7A5C"), redRim = Hex("#D9483A");
    Face(c, red, redRim);
    c.Fill([](Vec2 p) { return Segment(p, {-0.55f, 0.42f}, {-0.15f, 0.25f}, 0.065f); }, ink);
    c.Fill([](Vec2 p) { return Segment(p, {0.55f, 0.42f}, {0.15f, 0.25f}, 0.065f); }, ink);
    c.Fill([](Vec2 p) { return Circle(p, {-0.3f, 0.08f}, 0.09f); }, ink);
    c.Fill([](Vec2 p) { return Circle(p, {0.3f, 0.08f}, 0.09f); }, ink);
    c.Fill([](Vec2 p) { return Arc(p, {0, -0.62f}, 0.34f, 45, 135, 0.06f); }, ink);
  } else if (name == "emoji_sleep") {
    const Vec4 blue = Hex("#6FA8FF");
    auto zed = [](Vec2 p, Vec2 c, float s) {
      // The corners are top left, top right, bottom left and bottom right, joined in that order by
      // three strokes.
      Vec2 a = c + Vec2(-s, s), b = c + Vec2(s, s), d = c + Vec2(-s, -s), e = c + Vec2(s, -s);
      float w = s * 0.22f;
      return std::min({Segment(p, a, b, w), Segment(p, b, d, w), Segment(p, d, e, w)});
    };
    // Subtracting from a distance grows the shape, so the blue shows as a rim once the white is
    // laid over it.
    c.Fill([&](Vec2 p) { return zed(p, {-0.25f, -0.3f}, 0.42f) - 0.07f; }, blue);
    c.Fill([&](Vec2 p) { return zed(p, {-0.25f, -0.3f}, 0.42f); }, white);
    c.Fill([&](Vec2 p) { return zed(p, {0.5f, 0.5f}, 0.24f) - 0.06f; }, blue);
    c.Fill([&](Vec2 p) { return zed(p, {0.5f, 0.5f}, 0.24f); }, white);
  } else if (name == "emoji_kiss") {
    c.Outlined([](Vec2 p) { return Heart(p, {0, 0}, 0.95f); }, pink, pinkRim, 0.06f);
    c.Fill([](Vec2 p) { return Circle(p, {-0.38f, 0.38f}, 0.13f); }, Vec4(1, 1, 1, 0.6f), 0.15f);
  } else if (name == "emoji_thumbs") {
    const Vec4 blue = Hex("#3BB4D8"), blueRim = Hex("#2A8CB0");
    c.Outlined([](Vec2 p) { return Circle(p, {0, 0}, 0.86f); }, blue, blueRim, 0.07f);
    auto hand = [](Vec2 p) {
      return std::min(RoundRect(p, {0.05f, -0.2f}, {0.34f, 0.3f}, 0.12f),
                      Segment(p, {-0.12f, 0.05f}, {-0.02f, 0.55f}, 0.12f));
    };
    c.Fill([&](Vec2 p) { return hand(p) - 0.05f; }, yellowRim);
    c.Fill(hand, yellow);
    c.Fill([](Vec2 p) { return RoundRect(p, {-0.43f, -0.22f}, {0.1f, 0.3f}, 0.05f); }, white);
  } else if (name == "emoji_like") {
    const Vec4 red = Hex("#FF4D5E"), redRim = Hex("#C8323F");
    c.Outlined([](Vec2 p) { return RoundRect(p, {0, 0}, {0.86f, 0.86f}, 0.3f); }, red, redRim, 0.06f);
    c.Fill([](Vec2 p) { return Heart(p, {0, 0.02f}, 0.55f); }, white);
  } else {
    return nullptr;
  }
  auto t = std::make_shared<Texture>(c.n, c.n, std::string(name));
  for (int y = 0; y < c.n; ++y)
    for (int x = 0; x < c.n; ++x) t->SetPixel(x, y, c.px[size_t(y) * c.n + x]);
  return t;
}

}  // namespace

// Starts opaque white. The buffer is sized from the clamped members and not the arguments, so
// those members must be declared before pixels_.
Texture::Texture(int width, int height, std::string name, Format format)
    : name_(std::move(name)),
      uid_(NextTextureUid()),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      format_(format),
      pixels_(size_t(width_) * height_ * BytesPerPixel(), 255) {}

// Positions outside are clamped to the nearest edge pixel, where SetPixel ignores them.
Vec4 Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const size_t at = size_t(y) * width_ + x;
  if (format_ == Format::Coverage) return Vec4(1, 1, 1, pixels_[at] / 255.0f);
  const uint8_t* p = &pixels_[at * 4];
  return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::SetPixel(int x, int y, const Vec4& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t at = size_t(y) * width_ + x;
  if (format_ == Format::Coverage) {
    // A coverage texture stores alpha alone; the colour given is dropped and reads back as white.
    pixels_[at] = ToByte(c[3]);
  } else {
    uint8_t* p = &pixels_[at * 4];
    for (int i = 0; i < 4; ++i) p[i] = ToByte(c[i]);
  }
  ++version_;
}

// Widens coverage to white with that alpha: a byte of 128 becomes 255, 255, 255, 128.
std::vector<uint8_t> Texture::Rgba() const {
  if (format_ == Format::Rgba) return pixels_;
  std::vector<uint8_t> rgba(pixels_.size() * 4, 255);
  for (size_t i = 0; i < pixels_.size(); ++i) rgba[i * 4 + 3] = pixels_[i];
  return rgba;
}

std::shared_ptr<const Texture> Texture::Load(const std::string& name) {
  static std::mutex mu;
  static std::map<std::string, std::shared_ptr<const Texture>, std::less<>> cache;
  // Held through the file read, so two threads asking for one name cannot both load it.
  std::lock_guard lock(mu);
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<const Texture> result;
  std::filesystem::path path = Resources::Root() / "textures" / (name + ".png");
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log::Error("Render", "texture '{}': no file {}", name, path.string());
  } else {
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string data = bytes.str();
    int w = 0, h = 0, channels = 0;
    // Asks for four channels whatever the file holds, which the copy of w × h × 4 bytes below
    // relies on.
    stbi_uc* img = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(data.data()), static_cast<int>(data.size()),
                                         &w, &h, &channels, 4);
    if (!img) {
      log::Error("Render", "texture '{}': {} is not a readable image ({})", name, path.string(), stbi_failure_reason());
    } else {
      auto t = std::make_shared<Texture>(w, h, name);
      std::copy(img, img + size_t(w) * h * 4, t->MutablePixels().begin());
      stbi_image_free(img);
      result = t;
    }
  }
  // A null is stored too: a missing or unreadable file is reported once and not tried again.
  cache[name] = result;
  return result;
}

std::shared_ptr<const Texture> Texture::Builtin(std::string_view name) {
  static std::mutex mu;
  static std::map<std::string, std::shared_ptr<const Texture>, std::less<>> cache;
  std::lock_guard lock(mu);
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<const Texture> t = Draw(name);
  if (!t) log::Error("Render", "no built-in texture '{}'", name);
  // Unknown names are kept as null as well, so the error is logged only the first time.
  cache.emplace(std::string(name), t);
  return t;
}

}  // namespace engine
