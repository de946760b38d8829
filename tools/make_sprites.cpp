// make_sprites: draws the interface sprites (panels, buttons, badges, icons,
// emoji faces, the joystick) into one atlas, assets/textures/ui.png, with its
// table assets/textures/ui.json. Shapes are signed distance fields so every
// edge is antialiased; colours are the beach palette. The output is
// committed, so building the game never needs this tool.
//   make_sprites <assets folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

struct V2 {
  float x, y;
};
// These operators and helpers cover what the shapes below need; y grows downwards throughout, so a
// larger y is lower in the sprite.
V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
V2 operator*(V2 a, float k) { return {a.x * k, a.y * k}; }
float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
float Len(V2 a) { return std::sqrt(Dot(a, a)); }

struct Rgba {
  float r, g, b, a;
};
// Takes 0xRRGGBB and gives channels from 0 to 1: 0xFF8A65 becomes r = 255/255 = 1, g = 138/255 =
// 0.54, b = 101/255 = 0.40. Alpha is a separate argument and is not read from the number.
Rgba Hex(unsigned h, float a = 1) {
  return {((h >> 16) & 255) / 255.f, ((h >> 8) & 255) / 255.f, (h & 255) / 255.f, a};
}
// Scales the colour and leaves alpha alone. A k above 1 can push a channel past 1; nothing clamps
// it here, so the value stays too large until main turns pixels into bytes.
Rgba Shade(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Signed distances (negative inside), in pixels, of a sprite-local point.
using Sdf = std::function<float(V2)>;
// `half` is half the full size, corners included, and r must not exceed the smaller half. The box
// is shrunk by r, measured, then grown back by r, which rounds the corners. With half {10, 10} and
// r 4, the point {10, 0} from the centre gives q = {4, -6}, a length of 4 and a distance of 0, on
// the edge; the corner {10, 10} gives 5.66 - 4 = 1.66, outside.
Sdf RoundBox(V2 c, V2 half, float r) {
  return [=](V2 p) {
    V2 q{std::abs(p.x - c.x) - half.x + r, std::abs(p.y - c.y) - half.y + r};
    V2 o{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    // The first term measures points beyond the shrunken box, the second is the negative depth of
    // points within it; one of the two is zero for a given point.
    return Len(o) + std::min(std::max(q.x, q.y), 0.f) - r;
  };
}
Sdf Circle(V2 c, float r) {
  return [=](V2 p) { return Len(p - c) - r; };
}
// r is the radius of the middle of the band and w its full width, so radius 13 and width 8 cover
// distances 9 to 17 from the centre.
Sdf Ring(V2 c, float r, float w) {
  return [=](V2 p) { return std::abs(Len(p - c) - r) - w * 0.5f; };
}
// A line of full width w with round ends. The two ends must differ, because the projection divides
// by the squared length between them.
Sdf Segment(V2 a, V2 b, float w) {
  return [=](V2 p) {
    V2 pa = p - a, ba = b - a;
    // h is how far along the line the nearest point lies, 0 at a and 1 at b. Clamping it is what
    // makes points past an end measure to that end, giving the round caps.
    float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.f, 1.f);
    return Len(pa - ba * h) - w * 0.5f;
  };
}
// Takes the corners in order, in either winding, and closes the last one to the first. It needs at
// least one point, and neighbouring points must differ since edge lengths are divided by. The list
// is copied into the returned function, so callers may pass a local vector.
Sdf Polygon(std::vector<V2> v) {
  return [=](V2 p) {
    float d = Dot(p - v[0], p - v[0]);
    // The sign starts as outside and flips at each edge that a horizontal ray from p crosses, so
    // an odd number of crossings ends up negative, inside.
    float s = 1;
    // j trails i by one and starts at the last corner, so the closing edge is handled first.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      V2 e = v[j] - v[i], w = p - v[i];
      V2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.f, 1.f);
      d = std::min(d, Dot(b, b));
      // One comparison includes the edge's end and the other excludes it, so a ray passing exactly
      // through a shared corner is not counted twice.
      bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    // Squared distances are compared in the loop, so a single square root here is enough.
    return s * std::sqrt(d);
  };
}
Sdf Star(V2 c, float ro, float ri, int n = 5) {
  std::vector<V2> v;
  // Corners alternate between the outer radius ro and the inner radius ri. For n = 5 that makes
  // ten corners 36 degrees apart.
  for (int i = 0; i < n * 2; ++i) {
    // Starting at a quarter turn, and subtracting the sine below because y points down, puts the
    // first tip straight up at c.y - ro.
    float a = 3.14159265f / 2 + 3.14159265f * i / n;
    float r = i % 2 ? ri : ro;
    v.push_back({c.x + std::cos(a) * r, c.y - std::sin(a) * r});
  }
  return Polygon(v);
}

// One sprite being drawn: straight-alpha pixels, y down.
struct Image {
  int w, h;
  std::vector<Rgba> px;
  // Starts fully transparent and black. The black matters later: BleedEdges takes a zero-alpha
  // black pixel to be one that has no colour yet.
  Image(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_, Rgba{0, 0, 0, 0}) {}
  // Lays colour c over the pixel, with cover from 0 to 1 scaling its alpha. The coordinates are
  // not checked and must be inside the image.
  void Over(int x, int y, Rgba c, float cover) {
    float a = c.a * std::clamp(cover, 0.f, 1.f);
    if (a <= 0) return;
    Rgba& d = px[size_t(y) * w + x];
    // The colours are weighted by alpha and divided by the combined alpha, as the pixels are not
    // premultiplied. Half-covered white on an empty pixel therefore stays pure white with alpha
    // 0.5, and on opaque black it becomes mid grey with alpha 1.
    float oa = a + d.a * (1 - a);
    if (oa <= 0) return;
    d.r = (c.r * a + d.r * d.a * (1 - a)) / oa;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / oa;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / oa;
    d.a = oa;
  }
  // Fills a shape, antialiased over one pixel, or softened over `soft`.
  void Fill(const Sdf& f, Rgba c, float soft = 1.0f, V2 offset = {0, 0}) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Samples the middle of the pixel. Subtracting the offset from the point moves the shape
        // by plus the offset, so {0, 5} draws it five pixels lower.
        float d = f(V2{x + 0.5f, y + 0.5f} - offset);
        // The edge itself gets half cover. With soft 1 the ramp runs from full at d = -0.5 to none
        // at d = 0.5; with soft 10 it runs from -5 to 5, so a soft shape also reaches soft / 2
        // pixels beyond its outline and needs that much room in the image.
        Over(x, y, c, 0.5f - d / soft);
      }
  }
  // Fills with a vertical gradient from `top` to `bottom`.
  void FillGradient(const Sdf& f, Rgba top, Rgba bottom) {
    for (int y = 0; y < h; ++y) {
      // The gradient spans the height of the image and not of the shape, so a shape that starts
      // below the top row begins part of the way to `bottom`. The max keeps a one-row image from
      // dividing by zero.
      float t = float(y) / std::max(1, h - 1);
      Rgba c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
             top.a + (bottom.a - top.a) * t};
      for (int x = 0; x < w; ++x) Over(x, y, c, 0.5f - f(V2{x + 0.5f, y + 0.5f}));
    }
  }
};

// Gives the see-through pixels next to a shape the shape's colour, so that
// a sprite drawn larger than its size (filtered between pixels) gets no dark
// fringe from the black of empty pixels.
void BleedEdges(Image& im, int passes = 4) {
  for (int pass = 0; pass < passes; ++pass) {
    // Reads come from im.px and writes go to a copy, so colour spreads by exactly one pixel per
    // pass in all directions. Writing in place would smear it along the scan order.
    std::vector<Rgba> next = im.px;
    for (int y = 0; y < im.h; ++y)
      for (int x = 0; x < im.w; ++x) {
        Rgba& d = next[size_t(y) * im.w + x];
        // Pixels with any alpha keep their drawn colour. Zero-alpha pixels coloured in an earlier
        // pass are averaged again.
        if (im.px[size_t(y) * im.w + x].a > 0) continue;
        float r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int sx = x + dx, sy = y + dy;
            if (sx < 0 || sy < 0 || sx >= im.w || sy >= im.h) continue;
            const Rgba& q = im.px[size_t(sy) * im.w + sx];
            // Skips neighbours that have no colour yet. A zero-alpha neighbour with colour does
            // count, which is how later passes reach further out than the first.
            if (q.a <= 0 && (q.r + q.g + q.b) <= 0) continue;
            r += q.r;
            g += q.g;
            b += q.b;
            n += 1;
          }
        // Alpha stays 0, so the sprite looks the same when drawn at its own size; the new colour
        // shows up just where filtering mixes neighbouring pixels.
        if (n > 0) d = {r / n, g / n, b / n, 0};
      }
    im.px = std::move(next);
  }
}

// A finished sprite together with its row in the JSON table. The draw functions fill in the first
// three fields, and main sets x and y when it packs the atlas.
struct Entry {
  std::string name;
  Image img;
  // Widths in pixels of the edges that keep their size when the sprite is 9-sliced. Zeros mean no
  // such edges. The order is passed on unchanged to the JSON.
  int border[4];  // left, bottom, right, top
  int x = 0, y = 0;
};

// kShadow is kDark at 28 percent alpha, so shadows darken what is under them with a warm tone.
// These colours are shared by the sprites below, and changing one recolours them all.
const Rgba kWhite = Hex(0xFFFFFF), kCream = Hex(0xFFF8EC), kDark = Hex(0x3A2E2A), kShadow = Hex(0x3A2E2A, 0.28f);
const Rgba kGreen = Hex(0x4CAF50), kPurple = Hex(0x9C6BFF), kBlue = Hex(0x3BB4D8), kPink = Hex(0xFF6F91),
           kYellow = Hex(0xFFD54F), kMint = Hex(0x7ED6B5), kRed = Hex(0xF04A4A), kGrey = Hex(0xB8B2AA),
           kSand = Hex(0xF2D6A2), kWood = Hex(0xC8925A);

// A rounded panel with a soft drop shadow below it.
Entry Panel(const std::string& name, Rgba fill) {
  // The box spans 12 to 84 and its corners end at 12 + 28 = 40, inside the 44-pixel border, which
  // leaves an 8-pixel middle that can stretch without bending a curve. The padding leaves room for
  // the shadow: its lower edge is at 89 and fades out by 94, short of the 96-pixel side.
  const int s = 96, r = 28, pad = 12;
  Image im(s, s);
  im.Fill(RoundBox({s / 2.f, s / 2.f}, {s / 2.f - pad, s / 2.f - pad}, r), kShadow, 10.0f, {0, 5});
  im.Fill(RoundBox({s / 2.f, s / 2.f}, {s / 2.f - pad, s / 2.f - pad}, r), fill);
  return {name, im, {44, 44, 44, 44}};
}

// A chunky button: a darker lip under a face with a light top.
Entry Button(const std::string& name, Rgba face) {
  // Later fills cover earlier ones, so the order is shadow, lip, face, shine. The lip spans y 14
  // to 90 and the face 8 to 84, which leaves six pixels of lip showing below. The shadow's fade
  // ends at 93 + 3 = 96, exactly the image's bottom.
  const int w = 96, h = 96, r = 26;
  Image im(w, h);
  im.Fill(RoundBox({w / 2.f, h / 2.f + 4}, {w / 2.f - 6, h / 2.f - 10}, r), kShadow, 6.0f, {0, 3});
  im.Fill(RoundBox({w / 2.f, h / 2.f + 4}, {w / 2.f - 6, h / 2.f - 10}, r), Shade(face, 0.72f));
  im.FillGradient(RoundBox({w / 2.f, h / 2.f - 2}, {w / 2.f - 6, h / 2.f - 10}, r), Shade(face, 1.12f), face);
  // The shine spans y 23 to 33, within the 40-pixel top border, so slicing does not stretch it in
  // height.
  im.Fill(RoundBox({w / 2.f, h / 2.f - 20}, {w / 2.f - 20, 5}, 5), Rgba{1, 1, 1, 0.28f});
  // The bottom border is larger than the others because the lip sits there: the face's lower curve
  // starts 38 pixels above the bottom edge.
  return {name, im, {40, 44, 40, 40}};
}

// Makes a square, unsliced sprite. `draw` runs once before this returns, and gets the size as a
// float to place shapes by.
Entry Icon(const std::string& name, int size, const std::function<void(Image&, float)>& draw) {
  Image im(size, size);
  draw(im, float(size));
  return {name, im, {0, 0, 0, 0}};
}

// mood is the index into the faces list in DrawAll: 0 happy, 1 sad, 2 angry, 3 cool. Most measures
// scale with s, but the brows, line widths and the small upward shift are fixed pixels that fit
// the 96-pixel size used there.
void Face(Image& im, float s, Rgba skin, int mood) {
  V2 c{s / 2, s / 2};
  im.Fill(Circle(c, s * 0.44f), Shade(skin, 0.8f));
  // Moving the lighter disc up by two pixels makes the darker rim thick at the chin, about 3.9
  // pixels at size 96, and almost nothing at the top.
  im.Fill(Circle({c.x, c.y - 2}, s * 0.42f), skin);
  float ey = s * 0.42f, ex = s * 0.15f;
  if (mood == 3) {  // cool: sunglasses
    im.Fill(RoundBox({c.x - ex, ey}, {s * 0.12f, s * 0.07f}, 6), kDark);
    im.Fill(RoundBox({c.x + ex, ey}, {s * 0.12f, s * 0.07f}, 6), kDark);
    im.Fill(Segment({c.x - ex, ey}, {c.x + ex, ey}, 4), kDark);
  } else {
    im.Fill(Circle({c.x - ex, ey}, s * 0.05f), kDark);
    im.Fill(Circle({c.x + ex, ey}, s * 0.05f), kDark);
  }
  if (mood == 2) {  // angry brows
    // y points down, so the inner end at ey - 8 is lower than the outer end at ey - 14, and both
    // brows slant towards the nose.
    im.Fill(Segment({c.x - ex - 8, ey - 14}, {c.x - ex + 8, ey - 8}, 4), kDark);
    im.Fill(Segment({c.x + ex + 8, ey - 14}, {c.x + ex - 8, ey - 8}, 4), kDark);
  }
  float my = s * 0.66f;
  if (mood == 0 || mood == 3) {
    // The larger of two distances is the overlap of two shapes. Here a disc is cut by a half-plane
    // that keeps what is below y = my - 0.06 s, leaving an open smile; at size 96 it runs from
    // about 57.6 down to 73.
    im.Fill([=](V2 p) { return std::max(Circle({c.x, my - s * 0.08f}, s * 0.18f)(p), my - s * 0.06f - p.y); }, kDark);
  } else {
    // A frown: the upper half of a ring.
    V2 mc{c.x, my + s * 0.1f};
    im.Fill([=](V2 p) { return std::max(Ring(mc, s * 0.14f, 6)(p), p.y - mc.y); }, kDark);
  }
}

// The world map's pictures: a badge per store (a little beach shop under
// its own sign), the balloons' tail, the coast's palms, waves, boats and
// umbrellas, and the map's buttons.
Entry StoreIcon(const std::string& store, Rgba awning, int motif) {
  // The shapes below are placed in pixels of a 120-pixel badge, so changing s alone would not
  // scale the picture. They are painted back to front, each hiding part of the one before.
  const int s = 120;
  Image im(s, s);
  const V2 c{s / 2.f, s / 2.f};
  const Rgba kFoam = Hex(0xE8F7FA), kWall = Hex(0xFAF7F0), kSea = Hex(0x3BB4D8);
  im.Fill(Circle({c.x, c.y + 3}, 57), kShadow, 4.0f);
  im.Fill(Circle(c, 57), Shade(awning, 0.78f));
  im.Fill(Circle(c, 51), kFoam);
  // Sand fills the part of the inner disc below y = 84, so it follows the badge's curve and the
  // shop's walls, which end at 90, stand in it.
  im.Fill([=](V2 p) { return std::max(Circle(c, 51)(p), 84 - p.y); }, kSand);
  // The shop: walls, windows, door, then the striped awning over them.
  im.Fill(RoundBox({60, 74}, {31, 16}, 4), kShadow, 3.0f, {0, 2});
  im.Fill(RoundBox({60, 74}, {31, 16}, 4), kWall);
  im.Fill(RoundBox({41, 74}, {8, 6}, 2), Shade(kSea, 1.15f));
  im.Fill(RoundBox({79, 74}, {8, 6}, 2), Shade(kSea, 1.15f));
  im.Fill(RoundBox({60, 80}, {7, 10}, 2), kWood);
  std::vector<V2> roof = {{24, 48}, {96, 48}, {92, 60}, {28, 60}};
  im.Fill(Polygon(roof), awning);
  // Gives four white stripes, at x = 30, 46, 62 and 78, each 8 wide with 8 pixels of awning colour
  // between them.
  for (float x = 30; x < 92; x += 16)
    im.Fill(Polygon({{x, 48}, {x + 8, 48}, {x + 7.5f, 60}, {x - 0.5f, 60}}), Rgba{1, 1, 1, 0.85f});
  // The scalloped hem alternates colours: x = 36, 52, 68 and 84 come out white, while 28 gives -8
  // and 44 gives 8, neither zero, and take the awning colour.
  for (int x = 28; x <= 92; x += 8)
    im.Fill(Circle({float(x), 60}, 4.2f), (x - 36) % 16 == 0 ? Rgba{1, 1, 1, 1} : awning);
  // The sign on the roof, with the store's own mark.
  const V2 m{60, 30};
  im.Fill(Segment({60, 38}, {60, 48}, 4), kWood);
  im.Fill(Circle({m.x, m.y + 2}, 15), kShadow, 3.0f);
  im.Fill(Circle(m, 15), kWhite);
  im.Fill(Circle(m, 12.5f), awning);
  // Most marks are drawn at fixed coordinates round the sign's centre {60, 30}, so moving m would
  // shift the disc but leave them behind. The tiger's stripes are the exception.
  switch (motif) {
    case 0: {  // a shirt
      std::vector<V2> shirt = {{54, 22}, {58, 24}, {62, 24}, {66, 22}, {72, 28}, {68, 31},
                               {66, 30}, {66, 39}, {54, 39}, {54, 30}, {52, 31}, {48, 28}};
      im.Fill(Polygon(shirt), kWhite);
      break;
    }
    case 1: {  // a cat's face
      im.Fill(Polygon({{51, 26}, {53, 17}, {58, 23}}), kWhite);
      im.Fill(Polygon({{69, 26}, {67, 17}, {62, 23}}), kWhite);
      im.Fill(Circle({60, 31}, 8), kWhite);
      im.Fill(Circle({57, 30}, 1.4f), kDark);
      im.Fill(Circle({63, 30}, 1.4f), kDark);
      im.Fill(Circle({60, 33}, 1.2f), kPink);
      break;
    }
    case 2: {  // a duck
      im.Fill(Circle({58, 29}, 7.5f), kYellow);
      im.Fill(Polygon({{64, 28}, {72, 30}, {64, 33}}), Hex(0xFF8A65));
      im.Fill(Circle({59, 27}, 1.5f), kDark);
      break;
    }
    case 3: {  // a frog
      im.Fill(Circle({55, 25}, 3.8f), kWhite);
      im.Fill(Circle({65, 25}, 3.8f), kWhite);
      im.Fill(Circle({55, 25}, 1.8f), kDark);
      im.Fill(Circle({65, 25}, 1.8f), kDark);
      // Keeps the part of the ring below y = 31, which makes the curve a smile.
      im.Fill([](V2 p) { return std::max(Ring({60, 29}, 6, 2.4f)(p), 31 - p.y); }, kWhite);
      break;
    }
    case 4: {  // a tiger's stripes
      im.Fill(Circle(m, 9), Hex(0xFFB74D));
      for (float dx : {-5.f, 0.f, 5.f}) im.Fill(Segment({m.x + dx - 1, m.y - 7}, {m.x + dx + 1, m.y + 7}, 2.2f), kDark);
      break;
    }
    case 5: {  // the sails of an opera house
      im.Fill(Polygon({{49, 37}, {56, 21}, {60, 37}}), kWhite);
      im.Fill(Polygon({{57, 37}, {64, 19}, {68, 37}}), kWhite);
      im.Fill(Polygon({{65, 37}, {70, 25}, {73, 37}}), kWhite);
      break;
    }
    case 6: {  // a heart
      im.Fill(Circle({56.5f, 27}, 4.6f), kWhite);
      im.Fill(Circle({63.5f, 27}, 4.6f), kWhite);
      im.Fill(Polygon({{52.2f, 29}, {67.8f, 29}, {60, 38}}), kWhite);
      break;
    }
    default: {  // a crown
      im.Fill(Polygon({{50, 36}, {50, 23}, {55, 29}, {60, 20}, {65, 29}, {70, 23}, {70, 36}}), kYellow);
      im.Fill(Circle({60, 31}, 2), kPink);
      break;
    }
  }
  return {"worldmap/" + store, im, {0, 0, 0, 0}};
}

void WorldMapSprites(std::vector<Entry>& e) {
  // The two lists run in parallel and the index also picks the motif, so a store's name, awning
  // colour and mark all depend on its place here. Index 7 falls to the default case, the crown.
  // The loop's count must match both lists.
  const char* stores[] = {"Stage1",        "Stage2.Cat",   "Stage3.CanadaDucks", "Stage4.Zaba", "Stage5.SammyTigers",
                          "Stage6.Sidney", "Stage7.Cussi", "Stage8.TopEpic"};
  const unsigned awnings[] = {0xFF6F91, 0x3BB4D8, 0xFFD54F, 0x7ED6B5, 0x9C6BFF, 0xFF8A65, 0x4CAF50, 0xC8925A};
  for (int i = 0; i < 8; ++i) e.push_back(StoreIcon(stores[i], Hex(awnings[i]), i));
  // White, so each balloon's colour can tint it.
  e.push_back(Icon("balloon_tail", 40, [](Image& im, float) {
    im.Fill(Polygon({{4, 2}, {36, 2}, {20, 30}}), kShadow, 4.0f, {0, 3});
    // The top edge lies on y = 0, so the first row is fully opaque away from the corners instead
    // of half faded.
    im.Fill(Polygon({{4, 0}, {36, 0}, {20, 28}}), kWhite);
  }));
  e.push_back(Icon("map_palm", 96, [](Image& im, float) {
    const Rgba leaf = Hex(0x43A047), leafLight = Hex(0x66BB6A);
    im.Fill(Circle({54, 90}, 14), Rgba{0.23f, 0.18f, 0.16f, 0.18f}, 6.0f);
    // The trunk is six short segments along a curve from {48, 88} to {58, 32}. Squaring t keeps
    // the foot nearly upright and bends the top, and the width shrinks from 9 towards 7. The two
    // wood tones alternate to make rings.
    for (int i = 0; i < 6; ++i) {
      float t0 = i / 6.f, t1 = (i + 1) / 6.f;
      V2 a{48 + 10 * t0 * t0, 88 - 56 * t0}, b{48 + 10 * t1 * t1, 88 - 56 * t1};
      im.Fill(Segment(a, b, 9 - 2 * t0), i % 2 ? kWood : Shade(kWood, 0.85f));
    }
    const V2 top{58, 30};
    const V2 tips[] = {{18, 28}, {30, 12}, {62, 6}, {90, 16}, {94, 40}, {26, 48}, {80, 52}};
    for (const V2& tip : tips) {
      // Lifting the midpoint by eight pixels arches the frond. For the tip {18, 28} the midpoint
      // {38, 29} becomes {38, 21}. The outer half is drawn thinner than the inner one.
      V2 mid{(top.x + tip.x) / 2, (top.y + tip.y) / 2 - 8};
      im.Fill(Segment(top, mid, 11), leaf);
      im.Fill(Segment(mid, tip, 7), leaf);
      im.Fill(Segment(top, mid, 4), leafLight);
    }
    im.Fill(Circle({56, 34}, 4), Hex(0x8D6E63));
    im.Fill(Circle({62, 35}, 4), Hex(0x795548));
  }));
  // Icon makes squares with no border, so sprites of other proportions are built by a lambda that
  // is called on the spot.
  e.push_back({"map_wave",
               [] {
                 Image im(64, 28);
                 for (float x : {16.f, 40.f})
                   im.Fill([x](V2 p) { return std::max(Ring({x, 22}, 10, 4)(p), p.y - 20); }, Rgba{1, 1, 1, 0.9f});
                 return im;
               }(),
               {0, 0, 0, 0}});
  e.push_back(Icon("map_boat", 96, [](Image& im, float) {
    im.Fill(RoundBox({50, 82}, {34, 4}, 4), Rgba{1, 1, 1, 0.5f}, 4.0f);
    im.Fill(Polygon({{12, 64}, {88, 64}, {76, 80}, {22, 80}}), Shade(kWood, 0.85f));
    im.Fill(Polygon({{12, 64}, {88, 64}, {84, 70}, {16, 70}}), kWood);
    im.Fill(Segment({50, 12}, {50, 64}, 4), kDark);
    im.Fill(Polygon({{53, 14}, {84, 58}, {53, 58}}), kWhite);
    im.Fill(Polygon({{47, 22}, {47, 58}, {22, 58}}), Hex(0xE8F7FA));
    im.Fill(Polygon({{50, 8}, {64, 12}, {50, 16}}), kPink);
  }));
  e.push_back(Icon("map_umbrella", 64, [](Image& im, float) {
    im.Fill(Segment({32, 24}, {36, 60}, 3), kDark);
    // A disc cut off below y = 26, which leaves the canopy. The stripes reuse it so that they end
    // exactly at its outline.
    auto dome = [](V2 p) { return std::max(Circle({32, 28}, 26)(p), p.y - 26); };
    im.Fill(dome, kPink);
    // The outer stripes lean towards the pole as they rise. The one at x = 14 is centred on 14 at
    // the rim (y = 26) and on 23 at y = 6; the middle one stays straight because x - 32 is zero.
    for (float x : {14.f, 32.f, 50.f})
      im.Fill([=](V2 p) { return std::max(dome(p), std::abs(p.x - x + (26 - p.y) * (x - 32) / 40) - 4.5f); }, kWhite);
    im.Fill(Circle({32, 3}, 3), kWhite);
  }));
  e.push_back({"map_cloud",
               [] {
                 Image im(128, 64);
                 auto cloud = [](V2 p) {
                   // The smallest distance joins the shapes into one. Filling them one by one
                   // would lay the 92 percent white twice where they overlap and show the seams.
                   return std::min({Circle({40, 38}, 20)(p), Circle({66, 28}, 24)(p), Circle({92, 40}, 18)(p),
                                    RoundBox({64, 46}, {46, 12}, 12)(p)});
                 };
                 im.Fill(cloud, Rgba{1, 1, 1, 0.92f});
                 return im;
               }(),
               {0, 0, 0, 0}});
  e.push_back(Icon("map_starfish", 48, [](Image& im, float s) {
    im.Fill(Star({s / 2, s / 2 + 2}, 21, 9), Shade(Hex(0xFF8A65), 0.8f));
    im.Fill(Star({s / 2, s / 2}, 21, 9), Hex(0xFF8A65));
    im.Fill(Circle({s / 2, s / 2}, 3), Hex(0xFFCCBC));
  }));
  e.push_back(Icon("icon_lock", 64, [](Image& im, float) {
    // The shackle is a whole ring drawn first, so the lock's body hides its lower part.
    im.Fill(Ring({32, 26}, 12, 7), Hex(0x8A817C));
    im.Fill(RoundBox({32, 42}, {20, 16}, 5), kShadow, 3.0f, {0, 2});
    im.Fill(RoundBox({32, 42}, {20, 16}, 5), kYellow);
    im.Fill(Circle({32, 40}, 4), kDark);
    im.Fill(Segment({32, 40}, {32, 50}, 3.5f), kDark);
  }));
  e.push_back(Icon("icon_office", 96, [](Image& im, float) {
    im.Fill(RoundBox({48, 54}, {30, 36}, 6), kShadow, 4.0f, {0, 4});
    im.Fill(RoundBox({48, 54}, {30, 36}, 6), Hex(0xFAF7F0));
    im.Fill(RoundBox({48, 20}, {32, 6}, 4), kBlue);
    for (float y : {36.f, 52.f})
      for (float x : {34.f, 48.f, 62.f}) im.Fill(RoundBox({x, y}, {5, 5}, 2), Hex(0x7FD3EA));
    im.Fill(RoundBox({48, 78}, {8, 12}, 2), kWood);
    im.Fill(Circle({60, 78}, 2), kYellow);
  }));
  e.push_back(Icon("icon_collection", 96, [](Image& im, float) {
    im.Fill(RoundBox({48, 52}, {38, 30}, 8), kShadow, 4.0f, {0, 4});
    im.Fill(RoundBox({48, 52}, {38, 30}, 8), kPink);
    im.Fill(RoundBox({30, 50}, {16, 23}, 4), kWhite);
    im.Fill(RoundBox({66, 50}, {16, 23}, 4), kWhite);
    std::vector<V2> shirt = {{24, 40}, {28, 42}, {32, 42}, {36, 40}, {42, 46}, {38, 49},
                             {36, 48}, {36, 60}, {24, 60}, {24, 48}, {22, 49}, {18, 46}};
    im.Fill(Polygon(shirt), kBlue);
    im.Fill(Star({66, 50}, 12, 5.5f), kYellow);
  }));
  e.push_back(Icon("icon_back", 64, [](Image& im, float) {
    im.Fill(Segment({20, 32}, {46, 32}, 10), kWhite);
    im.Fill(Polygon({{10, 32}, {30, 14}, {30, 50}}), kWhite);
  }));
}

std::vector<Entry> DrawAll() {
  // The order here is the order of the sprites in the JSON; main sorts separately for packing.
  std::vector<Entry> e;
  // A constant distance of -10 gives full cover to all the pixels, so the edges are not
  // antialiased and the square can be stretched into a solid block.
  e.push_back(Icon("white", 8, [](Image& im, float) { im.Fill([](V2) { return -10.f; }, kWhite); }));
  e.push_back(Panel("panel", kWhite));
  e.push_back(Panel("panel_cream", kCream));
  e.push_back(Button("button_green", kGreen));
  e.push_back(Button("button_purple", kPurple));
  e.push_back(Button("button_blue", kBlue));
  e.push_back(Button("button_pink", kPink));
  e.push_back(Button("button_grey", kGrey));
  e.push_back(Button("button_yellow", kYellow));
  // A soft rounded bar for progress and scroll bars (9-sliced).
  e.push_back({"bar",
               [] {
                 Image im(48, 32);
                 im.Fill(RoundBox({24, 16}, {22, 14}, 14), kWhite);
                 return im;
               }(),
               {16, 16, 16, 16}});
  // The round ends finish at 4 + 18 = 22, within the side borders of 24, so widening the badge
  // stretches the straight part alone.
  e.push_back({"badge",
               [] {
                 Image im(64, 48);
                 im.Fill(RoundBox({32, 26}, {28, 18}, 18), kShadow, 4.0f, {0, 2});
                 im.Fill(RoundBox({32, 24}, {28, 18}, 18), kPink);
                 return im;
               }(),
               {24, 22, 24, 22}});
  e.push_back(Icon("circle", 128, [](Image& im, float s) { im.Fill(Circle({s / 2, s / 2}, s / 2 - 1), kWhite); }));
  e.push_back(Icon("red_dot", 40, [](Image& im, float s) {
    im.Fill(Circle({s / 2, s / 2}, s / 2 - 1), kWhite);
    im.Fill(Circle({s / 2, s / 2}, s / 2 - 5), kRed);
  }));
  e.push_back(Icon("icon_money", 96, [](Image& im, float s) {
    im.Fill(RoundBox({s / 2, s / 2 + 6}, {40, 24}, 8), Shade(kGreen, 0.7f));
    im.Fill(RoundBox({s / 2, s / 2}, {40, 24}, 8), kGreen);
    im.Fill(RoundBox({s / 2, s / 2}, {34, 18}, 5), Hex(0x7CCB7F));
    im.Fill(Circle({s / 2, s / 2}, 12), kGreen);
    im.Fill(Ring({s / 2, s / 2}, 6, 3), Hex(0xDFF5DF));
  }));
  e.push_back(Icon("icon_jewel", 96, [](Image& im, float s) {
    std::vector<V2> gem = {{20, 34}, {34, 18}, {62, 18}, {76, 34}, {48, 80}};
    // Painting a darker copy three pixels lower gives the gem a lower edge; the lighter facets
    // then go over the main shape.
    im.Fill(Polygon(gem), Shade(kPurple, 0.75f), 1.0f, {0, 3});
    im.Fill(Polygon(gem), kPurple);
    im.Fill(Polygon({{20, 34}, {34, 18}, {62, 18}, {76, 34}}), Hex(0xC3A6FF));
    im.Fill(Polygon({{34, 34}, {48, 80}, {62, 34}}), Hex(0xB38CFF));
    (void)s;
  }));
  e.push_back(Icon("icon_star", 96, [](Image& im, float s) {
    im.Fill(Star({s / 2, s / 2 + 4}, 44, 20), Hex(0xE0A800));
    im.Fill(Star({s / 2, s / 2}, 44, 20), kYellow);
    im.Fill(Star({s / 2, s / 2}, 24, 11), Hex(0xFFE58A));
  }));
  e.push_back(Icon("icon_star_empty", 96, [](Image& im, float s) {
    im.Fill(Star({s / 2, s / 2}, 44, 20), Hex(0xD6CFC4));
  }));
  e.push_back(Icon("icon_arrow", 96, [](Image& im, float) {
    std::vector<V2> a = {{48, 8}, {86, 50}, {62, 50}, {62, 88}, {34, 88}, {34, 50}, {10, 50}};
    im.Fill(Polygon(a), kShadow, 4.0f, {0, 4});
    im.Fill(Polygon(a), kYellow);
  }));
  e.push_back(Icon("icon_compass", 96, [](Image& im, float s) {
    V2 c{s / 2, s / 2};
    im.Fill(Circle(c, 44), kWood);
    im.Fill(Circle(c, 38), kCream);
    im.Fill(Polygon({{48, 14}, {58, 48}, {38, 48}}), kRed);
    im.Fill(Polygon({{48, 82}, {58, 48}, {38, 48}}), kBlue);
    im.Fill(Circle(c, 5), kDark);
  }));
  e.push_back(Icon("icon_timer", 96, [](Image& im, float s) {
    V2 c{s / 2, s / 2 + 4};
    im.Fill(RoundBox({48, 10}, {10, 5}, 3), kDark);
    im.Fill(Circle(c, 40), kDark);
    im.Fill(Circle(c, 33), kWhite);
    im.Fill(Segment(c, {c.x, c.y - 24}, 6), kPink);
    im.Fill(Segment(c, {c.x + 16, c.y}, 6), kDark);
  }));
  e.push_back(Icon("icon_check", 64, [](Image& im, float) {
    // The two strokes share the point {27, 47}, and their round ends make a smooth elbow there.
    im.Fill(Segment({14, 34}, {27, 47}, 10), kWhite);
    im.Fill(Segment({27, 47}, {51, 18}, 10), kWhite);
  }));
  e.push_back(Icon("icon_settings", 64, [](Image& im, float) {
    // A cog: eight teeth round a ring.
    const V2 c{32, 32};
    for (int i = 0; i < 8; ++i) {
      const float a = 3.14159265f * i / 4;
      // The round inner ends of the teeth reach in to 14 - 4.5 = 9.5 pixels from the centre. The
      // ring drawn afterwards starts at 9, so it covers them and the hole stays round.
      im.Fill(Segment({c.x + 14 * std::cos(a), c.y + 14 * std::sin(a)},
                      {c.x + 23 * std::cos(a), c.y + 23 * std::sin(a)}, 9),
              kWhite);
    }
    im.Fill(Ring(c, 13, 8), kWhite);
  }));
  e.push_back(Icon("icon_dropdown", 48, [](Image& im, float) {
    im.Fill(Polygon({{10, 16}, {38, 16}, {24, 34}}), kDark);
  }));
  // The position in this list is the mood passed to Face, so the names and the mood numbers must
  // stay in step.
  const char* faces[] = {"emoji_happy", "emoji_sad", "emoji_angry", "emoji_cool"};
  for (int i = 0; i < 4; ++i)
    e.push_back(Icon(faces[i], 96, [i](Image& im, float s) { Face(im, s, i == 2 ? Hex(0xFF8A65) : kYellow, i); }));
  e.push_back(Icon("joystick_base", 256, [](Image& im, float s) {
    V2 c{s / 2, s / 2};
    im.Fill(Circle(c, s / 2 - 4), Rgba{1, 1, 1, 0.22f});
    // The ring's outer edge, 120 + 4 = 124, matches the disc's radius, so the rim and the fainter
    // fill end together.
    im.Fill(Ring(c, s / 2 - 8, 8), Rgba{1, 1, 1, 0.75f});
  }));
  e.push_back(Icon("joystick_knob", 128, [](Image& im, float s) {
    V2 c{s / 2, s / 2};
    // The shadow's fade ends at 64 + 5 + 54 + 4 = 127, just inside the 128-pixel image; a larger
    // offset or softness would be cut off flat.
    im.Fill(Circle(c, s / 2 - 10), kShadow, 8.0f, {0, 5});
    im.Fill(Circle(c, s / 2 - 12), kWhite);
    im.Fill(Circle(c, s / 2 - 24), Hex(0xEDE3D1));
  }));
  e.push_back(Icon("toggle_knob", 64, [](Image& im, float s) {
    im.Fill(Circle({s / 2, s / 2}, 26), kShadow, 5.0f, {0, 3});
    im.Fill(Circle({s / 2, s / 2}, 26), kWhite);
  }));
  e.push_back({"toggle_track",
               [] {
                 Image im(64, 48);
                 im.Fill(RoundBox({32, 24}, {30, 20}, 20), kWhite);
                 return im;
               }(),
               {24, 22, 24, 22}});
  // The HUD's buttons and bubbles.
  e.push_back(Icon("icon_map", 96, [](Image& im, float) {
    std::vector<V2> sheet = {{12, 24}, {36, 14}, {60, 24}, {84, 14}, {84, 74}, {60, 84}, {36, 74}, {12, 84}};
    im.Fill(Polygon(sheet), kShadow, 4.0f, {0, 4});
    im.Fill(Polygon(sheet), kCream);
    // Tinting the middle strip between the two fold lines makes the sheet look folded. The route
    // and the pin go on top of it.
    im.Fill(Polygon({{36, 14}, {60, 24}, {60, 84}, {36, 74}}), Hex(0xDDEFD0));
    im.Fill(Segment({18, 60}, {44, 40}, 5), kBlue);
    im.Fill(Segment({44, 40}, {70, 56}, 5), kBlue);
    im.Fill(Circle({68, 36}, 12), kRed);
    im.Fill(Circle({68, 36}, 5), kWhite);
  }));
  e.push_back(Icon("icon_shirt", 96, [](Image& im, float) {
    std::vector<V2> shirt = {{30, 14}, {40, 20}, {56, 20}, {66, 14}, {88, 32}, {76, 48},
                             {68, 42}, {68, 84}, {28, 84}, {28, 42}, {20, 48}, {8, 32}};
    im.Fill(Polygon(shirt), kShadow, 4.0f, {0, 4});
    // White, so each store's clothes colour can tint it.
    im.Fill(Polygon(shirt), kWhite);
    im.Fill(RoundBox({48, 56}, {20, 5}, 4), Hex(0xE6E0D8));
    im.Fill(Circle({48, 16}, 9), Hex(0xD6CFC4));
  }));
  e.push_back(Icon("icon_bag", 96, [](Image& im, float) {
    // The handle is a full ring, and the bag painted after it hides the lower part.
    im.Fill(Ring({48, 34}, 15, 7), kWood);
    im.Fill(RoundBox({48, 60}, {32, 28}, 8), kShadow, 4.0f, {0, 4});
    im.Fill(RoundBox({48, 60}, {32, 28}, 8), kYellow);
    im.Fill(RoundBox({48, 48}, {32, 4}, 3), Hex(0xFFE58A));
    im.Fill(Circle({48, 64}, 9), kPink);
  }));
  e.push_back(Icon("icon_mission", 96, [](Image& im, float) {
    im.Fill(RoundBox({48, 52}, {30, 38}, 8), kShadow, 4.0f, {0, 4});
    im.Fill(RoundBox({48, 52}, {30, 38}, 8), kWood);
    im.Fill(RoundBox({48, 54}, {24, 31}, 5), kWhite);
    im.Fill(RoundBox({48, 16}, {12, 7}, 4), kDark);
    im.Fill(Segment({32, 54}, {43, 65}, 7), kGreen);
    im.Fill(Segment({43, 65}, {64, 40}, 7), kGreen);
  }));
  e.push_back(Icon("icon_close", 64, [](Image& im, float) {
    im.Fill(Segment({18, 18}, {46, 46}, 10), kWhite);
    im.Fill(Segment({46, 18}, {18, 46}, 10), kWhite);
  }));
  e.push_back(Icon("icon_roller", 96, [](Image& im, float) {
    std::vector<V2> boot = {{22, 14}, {50, 14}, {52, 44}, {82, 54}, {82, 68}, {18, 68}};
    im.Fill(Polygon(boot), kShadow, 4.0f, {0, 3});
    im.Fill(Polygon(boot), kPink);
    im.Fill(RoundBox({50, 70}, {34, 4}, 3), kDark);
    for (float x : {28.f, 50.f, 72.f}) {
      im.Fill(Circle({x, 80}, 9), kDark);
      im.Fill(Circle({x, 80}, 4), kYellow);
    }
  }));
  e.push_back(Icon("icon_cart", 96, [](Image& im, float) {
    im.Fill(Segment({8, 18}, {22, 18}, 6), kDark);
    im.Fill(Polygon({{20, 26}, {86, 26}, {76, 62}, {30, 62}}), kShadow, 4.0f, {0, 3});
    im.Fill(Polygon({{20, 26}, {86, 26}, {76, 62}, {30, 62}}), kBlue);
    im.Fill(Segment({22, 18}, {32, 66}, 6), kDark);
    im.Fill(Segment({32, 66}, {78, 66}, 6), kDark);
    im.Fill(Circle({36, 80}, 8), kDark);
    im.Fill(Circle({72, 80}, 8), kDark);
  }));
  // A plain white pointer; the off-screen indicator tints it.
  e.push_back(Icon("icon_pointer", 96, [](Image& im, float) {
    std::vector<V2> p = {{48, 6}, {86, 82}, {48, 64}, {10, 82}};
    im.Fill(Polygon(p), kShadow, 4.0f, {0, 4});
    im.Fill(Polygon(p), kWhite);
  }));
  // A video to watch: the rewarded advertisement's buttons.
  e.push_back(Icon("icon_video", 96, [](Image& im, float) {
    im.Fill(RoundBox({48, 50}, {38, 30}, 12), kShadow, 4.0f, {0, 4});
    im.Fill(RoundBox({48, 48}, {38, 30}, 12), kWhite);
    im.Fill(Polygon({{38, 32}, {66, 48}, {38, 64}}), kBlue);
  }));
  // Fully opaque up to its edges, so copies laid side by side show no gaps.
  e.push_back(Icon("sand_tile", 32, [](Image& im, float) { im.Fill([](V2) { return -10.f; }, kSand); }));
  WorldMapSprites(e);
  return e;
}

}  // namespace

// Draws, bleeds, packs and then writes. Returns 2 when the folder argument is missing and 1 when
// an output cannot be written. The `textures` folder must already exist, since opening a file does
// not create it.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_sprites <assets folder>\n");
    return 2;
  }
  std::string root = argv[1];
  std::vector<Entry> entries = DrawAll();
  // Done before packing, so that the colour under transparent edges is copied into the atlas and
  // its gutters too.
  for (Entry& e : entries) BleedEdges(e.img);
  // Shelf packing, tallest first, with a 2-pixel gutter (edges are repeated
  // into it so filtering never bleeds a neighbour in).
  std::vector<Entry*> order;
  // These point into `entries`, so nothing may be added to or removed from that vector from here
  // on.
  for (Entry& e : entries) order.push_back(&e);
  // A stable sort keeps drawing order among equal heights, so the same sprites land in the same
  // places on each run.
  std::stable_sort(order.begin(), order.end(), [](Entry* a, Entry* b) { return a->img.h > b->img.h; });
  const int W = 1024, gutter = 2;
  // x and y are the top left of the next sprite itself, not of its gutter, and start at 2 to leave
  // room for that gutter.
  int x = gutter, y = gutter, shelf = 0;
  for (Entry* e : order) {
    // Starts a new shelf when the sprite and its right gutter would pass the atlas edge. A sprite
    // may be at most 1024 - 4 = 1020 wide, as even an empty shelf holds no more.
    if (x + e->img.w + gutter > W) {
      x = gutter;
      y += shelf + gutter * 2;
      shelf = 0;
    }
    e->x = x;
    e->y = y;
    // Steps past this sprite's gutter and the next one's. A 256-pixel sprite at x = 2 puts its
    // neighbour at 262, with pixels 258 to 261 shared two and two.
    x += e->img.w + gutter * 2;
    shelf = std::max(shelf, e->img.h);
  }
  // Doubles the height until the last shelf and its gutter fit, so it is a power of two like the
  // width; 600 rows would give 1024.
  int H = 1;
  while (H < y + shelf + gutter) H *= 2;
  std::vector<unsigned char> out(size_t(W) * H * 4, 0);
  for (Entry* e : order)
    for (int j = -gutter; j < e->img.h + gutter; ++j)
      for (int i = -gutter; i < e->img.w + gutter; ++i) {
        // Coordinates in the gutter are clamped to the nearest sprite pixel, so columns -2 and -1
        // repeat column 0 and the corners repeat the corner pixel.
        int sx = std::clamp(i, 0, e->img.w - 1), sy = std::clamp(j, 0, e->img.h - 1);
        const Rgba& p = e->img.px[size_t(sy) * e->img.w + sx];
        unsigned char* d = &out[(size_t(e->y + j) * W + (e->x + i)) * 4];
        // Shade can leave a channel above 1, so the clamp is needed: 1.12 would round to 286 and
        // wrap round to 30 in a byte.
        d[0] = (unsigned char)std::lround(std::clamp(p.r, 0.f, 1.f) * 255);
        d[1] = (unsigned char)std::lround(std::clamp(p.g, 0.f, 1.f) * 255);
        d[2] = (unsigned char)std::lround(std::clamp(p.b, 0.f, 1.f) * 255);
        d[3] = (unsigned char)std::lround(std::clamp(p.a, 0.f, 1.f) * 255);
      }
  std::string png = root + "/textures/ui.png", json = root + "/textures/ui.json";
  // The last argument is the number of bytes in a row, four per pixel. A zero result means that
  // the write failed.
  if (!stbi_write_png(png.c_str(), W, H, 4, out.data(), W * 4)) {
    std::fprintf(stderr, "make_sprites: cannot write %s\n", png.c_str());
    return 1;
  }
  FILE* f = std::fopen(json.c_str(), "w");
  if (!f) return 1;
  std::fprintf(f, "{\n  \"texture\": \"ui\",\n  \"sprites\": {\n");
  // Walks `entries` rather than `order`; the positions are there because packing wrote them
  // through the pointers. The rectangle leaves out the gutter, with y counted from the top of the
  // image. Names go in unescaped, so they must not contain quotes or backslashes.
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    std::fprintf(f, "    \"%s\": {\"x\": %d, \"y\": %d, \"w\": %d, \"h\": %d, \"border\": [%d, %d, %d, %d]}%s\n",
                 e.name.c_str(), e.x, e.y, e.img.w, e.img.h, e.border[0], e.border[1], e.border[2], e.border[3],
                 i + 1 < entries.size() ? "," : "");
  }
  std::fprintf(f, "  }\n}\n");
  std::fclose(f);
  std::printf("make_sprites: %zu sprites in a %dx%d atlas\n", entries.size(), W, H);
  return 0;
}
