// Transform helpers of the Plinth library: the world-scale setter that
// spawners, stacks and effects call on every object they attach, and small
// setters that change one component of a position, scale or rotation and
// keep the others.
#pragma once

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace Plinth {

// Gives `t` the world scale `scale` on every axis whatever its parent's
// scale. An axis whose parent scale is 0 gets `scale` as its local scale
// (dividing by 0 would leave the object broken once the parent grows).
void Scale(engine::Transform& t, float scale);

void MoveX(engine::Transform& t, float x);
void MoveY(engine::Transform& t, float y);
void MoveZ(engine::Transform& t, float z);

void LocalMoveX(engine::Transform& t, float x);
void LocalMoveY(engine::Transform& t, float y);
void LocalMoveZ(engine::Transform& t, float z);

void LocalMoveBy(engine::Transform& t, const engine::Vec3& offset);
void LocalMoveByX(engine::Transform& t, float offset);
// Skips the move when the result would not be finite.
void LocalMoveByY(engine::Transform& t, float offset);
void LocalMoveByZ(engine::Transform& t, float offset);
// Adds to local x and clamps it to limit = (minimum, maximum).
void LocalMoveByX(engine::Transform& t, float offset, const engine::Vec2& limit);

void LocalScale(engine::Transform& t, float scale);
void LocalScale(engine::Transform& t, float x, float y, float z);
void LocalScaleX(engine::Transform& t, float x);
void LocalScaleY(engine::Transform& t, float y);
void LocalScaleZ(engine::Transform& t, float z);

// World Euler angles in degrees.
void RotateX(engine::Transform& t, float degrees);
void RotateY(engine::Transform& t, float degrees);
void RotateZ(engine::Transform& t, float degrees);
void RotateByX(engine::Transform& t, float degrees);
void RotateByY(engine::Transform& t, float degrees);
void RotateByZ(engine::Transform& t, float degrees);

// Local Euler angles in degrees.
void LocalRotateX(engine::Transform& t, float degrees);
void LocalRotateY(engine::Transform& t, float degrees);
void LocalRotateZ(engine::Transform& t, float degrees);

}  // namespace Plinth
