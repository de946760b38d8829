// Models built from primitive parts in the house style, for the render test
// scene and the renderer's benchmark: a chunky figure, folded clothes, a
// money pile, a display table, a curtain booth with a blend-shaped curtain.
// The game's own models come from scene and prefab files; these show what
// the renderer does with the same parts.
#pragma once

#include <memory>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"

namespace app::demo {

// The beach palette.
struct Palette {
  static engine::Vec4 Sand();
  static engine::Vec4 Sea();
  static engine::Vec4 Foam();
  static engine::Vec4 Wood();
  static engine::Vec4 Wall();
  static engine::Vec4 TileA();
  static engine::Vec4 TileB();
  static engine::Vec4 Pink();
  static engine::Vec4 Mint();
  static engine::Vec4 SunYellow();
  static engine::Vec4 MoneyGreen();
  static engine::Vec4 JewelPurple();
  static engine::Vec4 Ink();  // eyes and outlines: dark, never black
  // The colour of clothes kind k (each kind its own clear colour).
  static engine::Vec4 Clothes(int kind);
};

// The curtain's cloth, known to scene files by this name once
// RegisterDemoMeshes() ran: a wavy grid with the blend shape "open".
inline constexpr const char* kCurtainMesh = "BoothCurtain";
void RegisterDemoMeshes();

// A rounded box of this size, shared per size and known to scene files.
std::shared_ptr<const engine::Mesh> RoundedBoxMesh(const engine::Vec3& size, float radius, int segments = 2);

// A solid, lit material of one colour, shared per colour.
std::shared_ptr<engine::Material> Solid(const engine::Vec4& color);

// A part under `parent`: a primitive at a local position and scale.
engine::GameObject* Part(const std::string& name, engine::Transform* parent, std::shared_ptr<const engine::Mesh> mesh,
                         const engine::Vec4& color, const engine::Vec3& position, const engine::Vec3& scale,
                         const engine::Vec3& euler = engine::Vec3(0));
engine::GameObject* Part(const std::string& name, engine::Transform* parent, engine::PrimitiveType type,
                         const engine::Vec4& color, const engine::Vec3& position, const engine::Vec3& scale,
                         const engine::Vec3& euler = engine::Vec3(0));

struct FigureLook {
  engine::Vec4 shirt, shorts, skin, hair;
};
FigureLook LookFor(int index);

// A figure about 1.7 units tall, facing +Z, feet at its origin. Its limbs
// hang from the pivots "Body/ArmL", "Body/ArmR", "LegL", "LegR".
engine::GameObject* MakeFigure(const std::string& name, engine::Transform* parent, const FigureLook& look);
// A folded garment (0.18 thick) of clothes kind `kind`.
engine::GameObject* MakeGarment(engine::Transform* parent, int kind, const engine::Vec3& position);
// A pile of `bills` money bills.
engine::GameObject* MakeMoneyPile(engine::Transform* parent, const engine::Vec3& position, int bills);
// A fitting booth whose curtain mesh has the blend shape "open".
engine::GameObject* MakeBooth(engine::Transform* parent, const engine::Vec3& position);

}  // namespace app::demo
