// The registry entries of the renderer's components, kept here so that the
// render module does not depend on scene files. Colours go through HexColor
// so that files keep the palette's "#RRGGBB".
#include "engine/bootstrap/bootstrap.h"
#include "engine/bootstrap/render_codecs.h"
#include "engine/render/billboard_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/registry.h"

namespace engine {

namespace {

using MaterialList = std::vector<std::shared_ptr<Material>>;
using MeshPtr = std::shared_ptr<const Mesh>;
using TexturePtr = std::shared_ptr<const Texture>;

// A colour member read and written through HexColor.
template <class C>
auto ColorOf(Vec4 C::*member) {
  // Returns a getter and a setter for Property. Both lambdas capture the member pointer by value,
  // so they stay valid after this function returns. Wrapping the Vec4 in HexColor selects that
  // type's codec: (1, 0, 0, 1) is written as "#FF0000", while a colour with a component of 0.5,
  // which is no whole 255th, falls back to the Vec4 form.
  return std::make_pair([member](const C& c) { return HexColor{c.*member}; },
                        [member](C& c, HexColor v) { c.*member = v.value; });
}

// Enters the enums in one place, because some serve more than one user. RenderMode belongs to no
// component registered here: the material codec reads and writes it as a material's "mode".
void RegisterEnums() {
  Registry::Enum<RenderMode>("RenderMode", {{"Opaque", RenderMode::Opaque},
                                            {"Cutout", RenderMode::Cutout},
                                            {"Fade", RenderMode::Fade},
                                            {"Transparent", RenderMode::Transparent}});
  Registry::Enum<CameraClearFlags>("CameraClearFlags", {{"SolidColor", CameraClearFlags::SolidColor},
                                                        {"Depth", CameraClearFlags::Depth},
                                                        {"Nothing", CameraClearFlags::Nothing}});
  Registry::Enum<LightShadows>(
      "LightShadows", {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
  Registry::Enum<SpriteAlignment>(
      "SpriteAlignment",
      {{"View", SpriteAlignment::View}, {"Upright", SpriteAlignment::Upright}, {"Flat", SpriteAlignment::Flat}});
  Registry::Enum<SpriteBlend>("SpriteBlend", {{"Alpha", SpriteBlend::Alpha}, {"Additive", SpriteBlend::Additive}});
  Registry::Enum<ParticleShape>("ParticleShape", {{"Point", ParticleShape::Point},
                                                  {"Sphere", ParticleShape::Sphere},
                                                  {"Hemisphere", ParticleShape::Hemisphere},
                                                  {"Cone", ParticleShape::Cone},
                                                  {"Circle", ParticleShape::Circle},
                                                  {"Box", ParticleShape::Box}});
  Registry::Enum<SimulationSpace>("SimulationSpace",
                                  {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
}

// Mesh and materials pass through the renderer's own setters, unlike the two shadow flags, which
// are plain members. Each element of the list is handled by the material codec, so two renderers
// that name the same material in one file receive the same object, not a copy.
void RegisterMeshRenderer() {
  Registry::Component<MeshRenderer>("MeshRenderer")
      .Property<MeshPtr>(
          "mesh", [](const MeshRenderer& r) { return r.GetMesh(); },
          [](MeshRenderer& r, MeshPtr m) { r.SetMesh(std::move(m)); })
      .Property<MaterialList>(
          "materials", [](const MeshRenderer& r) { return r.SharedMaterials(); },
          [](MeshRenderer& r, MaterialList ms) { r.SetSharedMaterials(std::move(ms)); })
      .Field("castShadows", &MeshRenderer::castShadows)
      .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

// The projection values use accessor pairs, so loading runs the same setters as code that changes
// a camera later. Clear flags, depth and culling mask are public members and are bound directly.
void RegisterCamera() {
  auto [bgGet, bgSet] = ColorOf<Camera>(&Camera::backgroundColor);
  Registry::Component<Camera>("Camera")
      .Property<bool>("orthographic", &Camera::Orthographic, &Camera::SetOrthographic)
      .Property<float>("orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize)
      .Property<float>("fieldOfView", &Camera::FieldOfView, &Camera::SetFieldOfView)
      .Property<float>("nearClipPlane", &Camera::NearClipPlane, &Camera::SetNearClipPlane)
      .Property<float>("farClipPlane", &Camera::FarClipPlane, &Camera::SetFarClipPlane)
      // [x, y, width, height], 0 … 1 of the screen from the bottom left.
      .Property<Vec4>(
          "rect",
          [](const Camera& c) {
            // ViewportRect is carried as a Vec4, so the file holds one list of four numbers
            // instead of a nested object.
            const ViewportRect& r = c.Rect();
            return Vec4(r.x, r.y, r.width, r.height);
          },
          [](Camera& c, Vec4 v) {
            // z and w are the width and height, not the opposite corner: [0.5, 0, 0.5, 1] is the
            // right half of the screen, from x = 0.5 to 1.
            c.SetRect({v.x, v.y, v.z, v.w});
          })
      .Property<HexColor>("backgroundColor", bgGet, bgSet)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask);
}

// A light's colour is a Vec3, so ColorOf, which takes a Vec4 member, does not fit. The getter adds
// an alpha of 1, which the hex writer leaves out, giving six digits; the setter drops whatever
// alpha the file had.
void RegisterLight() {
  Registry::Component<Light>("Light")
      .Property<HexColor>(
          "color", [](const Light& l) { return HexColor{Vec4(l.color, 1.0f)}; },
          [](Light& l, HexColor c) { l.color = Vec3(c.value); })
      .Field("intensity", &Light::intensity)
      .Field("shadows", &Light::shadows)
      .Field("shadowStrength", &Light::shadowStrength)
      .Field("shadowBias", &Light::shadowBias);
}

// The colour is a Property because a plain Field would go through the Vec4 codec and lose the hex
// form in written files.
void RegisterBillboard() {
  auto [get, set] = ColorOf<BillboardRenderer>(&BillboardRenderer::color);
  Registry::Component<BillboardRenderer>("BillboardRenderer")
      .Field("texture", &BillboardRenderer::texture)
      .Property<HexColor>("color", get, set)
      .Field("size", &BillboardRenderer::size)
      .Field("pivot", &BillboardRenderer::pivot)
      .Field("alignment", &BillboardRenderer::alignment)
      .Field("blend", &BillboardRenderer::blend);
}

void RegisterParticles() {
  // The nested Burst type gets a file name of its own, "ParticleBurst", which need not match the
  // C++ one.
  Registry::Struct<ParticleSystem::Burst>("ParticleBurst")
      .Field("time", &ParticleSystem::Burst::time)
      .Field("count", &ParticleSystem::Burst::count)
      .Field("cycles", &ParticleSystem::Burst::cycles)
      .Field("interval", &ParticleSystem::Burst::interval);
  using P = ParticleSystem;
  // Each accessor pair holds one member pointer, so the two start colours need a pair each.
  auto [c1Get, c1Set] = ColorOf<P>(&P::startColor);
  auto [c2Get, c2Set] = ColorOf<P>(&P::startColor2);
  // Fields whose type has its own codec, such as MinMax, Curve or Gradient, need nothing special
  // here; the range and order checks are made in that codec.
  Registry::Component<P>("ParticleSystem")
      .Field("duration", &P::duration)
      .Field("looping", &P::looping)
      .Field("playOnAwake", &P::playOnAwake)
      .Field("startDelay", &P::startDelay)
      .Field("startLifetime", &P::startLifetime)
      .Field("startSpeed", &P::startSpeed)
      .Field("startSize", &P::startSize)
      .Field("startRotation", &P::startRotation)
      .Field("angularVelocity", &P::angularVelocity)
      .Property<HexColor>("startColor", c1Get, c1Set)
      .Property<HexColor>("startColor2", c2Get, c2Set)
      .Field("gravityModifier", &P::gravityModifier)
      .Field("drag", &P::drag)
      .Field("simulationSpace", &P::simulationSpace)
      .Field("useUnscaledTime", &P::useUnscaledTime)
      .Field("maxParticles", &P::maxParticles)
      .Field("rateOverTime", &P::rateOverTime)
      .Field("rateOverDistance", &P::rateOverDistance)
      .Field("bursts", &P::bursts)
      .Field("shape", &P::shape)
      .Field("radius", &P::radius)
      .Field("angle", &P::angle)
      .Field("boxSize", &P::boxSize)
      .Field("sizeOverLifetime", &P::sizeOverLifetime)
      .Field("colorOverLifetime", &P::colorOverLifetime)
      .Field("velocityOverLifetime", &P::velocityOverLifetime)
      .Field("texture", &P::texture)
      .Field("blend", &P::blend)
      .Field("alignment", &P::alignment);
}

}  // namespace

// Runs the enums before the components whose fields use them. Bootstrap may be called more than
// once, so nothing added here may count on running a single time.
void RegisterRenderComponents() {
  RegisterEnums();
  RegisterMeshRenderer();
  RegisterCamera();
  RegisterLight();
  RegisterBillboard();
  RegisterParticles();
}

}  // namespace engine
