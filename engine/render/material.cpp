// Material fields and the blend state they give.
#include "engine/render/material.h"

#include "engine/core/log.h"

namespace engine {

// Keeps a material as named floats and a set of keywords, and derives its drawing state from them.
// Edits raise a version number, and State() rebuilds its cached result when that number has moved
// on. SetRenderMode writes a whole preset through the same setters, and Factor checks the blend
// numbers as they are read.
Material::Material(std::string name, const Vec4& color) : name_(std::move(name)), color_(color) {
  floats_ = {{"_Mode", 0.0f}, {"_SrcBlend", 1.0f}, {"_DstBlend", 0.0f}, {"_ZWrite", 1.0f}, {"_Cutoff", 0.5f}};
}

std::shared_ptr<Material> Material::Create(std::string name, const Vec4& color) {
  return std::make_shared<Material>(std::move(name), color);
}

// The copy may warn again about a bad blend factor, now under its own name.
std::shared_ptr<Material> Material::Clone() const {
  auto m = std::make_shared<Material>(*this);
  m->name_ = name_ + " (Instance)";
  m->warned_ = false;
  m->stateVersion_ = 0;
  return m;
}

void Material::SetFloat(std::string_view name, float v) {
  ++version_;
  auto it = floats_.find(name);
  if (it != floats_.end())
    it->second = v;
  else
    floats_.emplace(std::string(name), v);
}

// A missing field reads as 0, just like a stored 0; HasProperty tells them apart.
float Material::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasProperty(std::string_view name) const { return floats_.find(name) != floats_.end(); }

void Material::EnableKeyword(std::string_view k) {
  keywords_.emplace(k);
  ++version_;
}
void Material::DisableKeyword(std::string_view k) {
  ++version_;
  if (auto it = keywords_.find(k); it != keywords_.end()) keywords_.erase(it);
}
bool Material::IsKeywordEnabled(std::string_view k) const { return keywords_.find(k) != keywords_.end(); }

// The reference points at the cache, so its contents change at the first call after an edit.
const Material::BlendState& Material::State() const {
  if (stateVersion_ != version_) {
    state_ = {RenderQueue(), SrcBlend(),         DstBlend(), Blends(), ZWrite(),
              AlphaTest(),   PremultiplyAlpha(), unlit_,     Cutoff()};
    stateVersion_ = version_;
  }
  return state_;
}

// Old keywords are cleared first so that modes do not mix. renderQueue_ is assigned without
// raising the version, but the setters before it already have, so State() picks it up.
void Material::SetRenderMode(RenderMode mode) {
  SetFloat("_Mode", static_cast<float>(mode));
  DisableKeyword("_ALPHATEST_ON");
  DisableKeyword("_ALPHABLEND_ON");
  DisableKeyword("_ALPHAPREMULTIPLY_ON");
  switch (mode) {
    case RenderMode::Opaque:
      SetInt("_SrcBlend", 1), SetInt("_DstBlend", 0), SetInt("_ZWrite", 1);
      renderQueue_ = -1;
      break;
    case RenderMode::Cutout:
      SetInt("_SrcBlend", 1), SetInt("_DstBlend", 0), SetInt("_ZWrite", 1);
      EnableKeyword("_ALPHATEST_ON");
      renderQueue_ = render_queue::kAlphaTest;
      break;
    case RenderMode::Fade:
      SetInt("_SrcBlend", 5), SetInt("_DstBlend", 10), SetInt("_ZWrite", 0);
      EnableKeyword("_ALPHABLEND_ON");
      renderQueue_ = render_queue::kTransparent;
      break;
    case RenderMode::Transparent:
      SetInt("_SrcBlend", 1), SetInt("_DstBlend", 10), SetInt("_ZWrite", 0);
      EnableKeyword("_ALPHAPREMULTIPLY_ON");
      renderQueue_ = render_queue::kTransparent;
      break;
  }
}

BlendFactor Material::Factor(std::string_view field, BlendFactor fallback) const {
  float f = GetFloat(field);
  int i = static_cast<int>(f);
  // Only whole numbers within the enum pass: 2.5 truncates to 2, no longer matches and gives the
  // fallback, as does -1.
  if (f != static_cast<float>(i) || i < 0 || i > static_cast<int>(BlendFactor::OneMinusSrcAlpha)) {
    // One flag covers both fields, so a material warns once, not every frame.
    if (!warned_) {
      warned_ = true;
      log::Warn("Render", "material '{}': {} = {} is not a blend factor; drawn as {}", name_, field, f,
                fallback == BlendFactor::One ? "One" : "Zero");
    }
    return fallback;
  }
  return static_cast<BlendFactor>(i);
}

BlendFactor Material::SrcBlend() const { return Factor("_SrcBlend", BlendFactor::One); }
BlendFactor Material::DstBlend() const { return Factor("_DstBlend", BlendFactor::Zero); }

}  // namespace engine
