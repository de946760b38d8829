// Materials: a colour, an optional texture, and the blend state the
// renderer draws them with. The state lives in the same named fields that
// the game's transparency switches set: the floats "_Mode", "_SrcBlend",
// "_DstBlend", "_ZWrite", "_Cutoff", the keywords "_ALPHATEST_ON",
// "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON" and the render queue. The renderer
// reads those fields, not a mode enum, so switching them by hand works.
//
// Blend factors use the usual numbering: 0 Zero, 1 One, 2 DstColor,
// 3 SrcColor, 4 OneMinusDstColor, 5 SrcAlpha, 6 OneMinusSrcColor,
// 7 DstAlpha, 8 OneMinusDstAlpha, 9 SrcAlphaSaturate, 10 OneMinusSrcAlpha.
// Render queues: 2000 geometry, 2450 alpha test, 3000 transparent; queues
// from 2500 up are drawn after the opaque ones, back to front.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

enum class BlendFactor {
  Zero = 0,
  One,
  DstColor,
  SrcColor,
  OneMinusDstColor,
  SrcAlpha,
  OneMinusSrcColor,
  DstAlpha,
  OneMinusDstAlpha,
  SrcAlphaSaturate,
  OneMinusSrcAlpha
};

// The "_Mode" values of the standard lit material.
enum class RenderMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

namespace render_queue {
constexpr int kGeometry = 2000;
constexpr int kAlphaTest = 2450;
constexpr int kFirstSorted = 2500;  // queues from here on draw back to front
constexpr int kTransparent = 3000;
}  // namespace render_queue

class Material {
 public:
  explicit Material(std::string name = "Material", const Vec4& color = Vec4(1.0f));
  // A copy shares the texture and copies every field.
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  static std::shared_ptr<Material> Create(std::string name, const Vec4& color = Vec4(1.0f));
  // A copy of this material (a renderer's own instance).
  std::shared_ptr<Material> Clone() const;

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  const Vec4& Color() const { return color_; }
  void SetColor(const Vec4& c) { color_ = c; }
  float Alpha() const { return color_.w; }
  void SetAlpha(float a) { color_.w = a; }
  const std::shared_ptr<const Texture>& MainTexture() const { return texture_; }
  void SetMainTexture(std::shared_ptr<const Texture> t) { texture_ = std::move(t); }

  // Named float fields; GetFloat of a missing one is 0.
  void SetFloat(std::string_view name, float v);
  float GetFloat(std::string_view name) const;
  void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  bool HasProperty(std::string_view name) const;

  void EnableKeyword(std::string_view k);
  void DisableKeyword(std::string_view k);
  bool IsKeywordEnabled(std::string_view k) const;

  // −1 means the default queue of the material (2000).
  int RenderQueue() const { return renderQueue_ < 0 ? render_queue::kGeometry : renderQueue_; }
  void SetRenderQueue(int q) {
    renderQueue_ = q;
    ++version_;
  }

  // Sets "_Mode" and every field it implies at once.
  void SetRenderMode(RenderMode mode);

  // How the renderer reads the fields. Factors out of range read as One /
  // Zero, with one log line per material.
  BlendFactor SrcBlend() const;
  BlendFactor DstBlend() const;
  bool ZWrite() const { return GetFloat("_ZWrite") != 0.0f; }
  bool Blends() const { return !(SrcBlend() == BlendFactor::One && DstBlend() == BlendFactor::Zero); }
  bool AlphaTest() const { return IsKeywordEnabled("_ALPHATEST_ON"); }
  bool PremultiplyAlpha() const { return IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"); }
  float Cutoff() const { return GetFloat("_Cutoff"); }
  bool IsSorted() const { return RenderQueue() >= render_queue::kFirstSorted; }

  // Draws without light (effects, signs that glow).
  bool Unlit() const { return unlit_; }
  void SetUnlit(bool b) {
    unlit_ = b;
    ++version_;
  }

  // The fields above as the renderer reads them, worked out again only
  // after a field changed (the renderer asks for every item, every frame).
  struct BlendState {
    int queue;
    BlendFactor src, dst;
    bool blend, zWrite, alphaTest, premultiply, unlit;
    float cutoff;
  };
  const BlendState& State() const;

 private:
  BlendFactor Factor(std::string_view field, BlendFactor fallback) const;

  std::string name_;
  Vec4 color_;
  std::shared_ptr<const Texture> texture_;
  std::map<std::string, float, std::less<>> floats_;
  std::set<std::string, std::less<>> keywords_;
  int renderQueue_ = -1;
  bool unlit_ = false;
  mutable bool warned_ = false;
  uint32_t version_ = 1;
  mutable uint32_t stateVersion_ = 0;
  mutable BlendState state_{};
};

}  // namespace engine
