// The registry entries of the navigation components, kept here so that the
// navigation module does not depend on scene files.
#include "engine/bootstrap/bootstrap.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_surface.h"
#include "engine/scene/registry.h"

namespace engine {

// Enters each value type ahead of the component that uses it, and new entries should keep to that
// order. The quoted strings are the spelling scene files use: a C++ member can be renamed freely
// as long as its string stays, while a changed string cuts off files already written with the old
// one.
void RegisterNavComponents() {
  Registry::Struct<NavBox>("NavBox").Field("center", &NavBox::center).Field("size", &NavBox::size);
  Registry::Component<NavSurface>("NavSurface").Field("boxes", &NavSurface::boxes);

  // Pairs names with enumerators rather than numbers, so reordering the enum in its header does
  // not disturb this table.
  Registry::Enum<NavObstacleShape>("NavObstacleShape",
                                   {{"Box", NavObstacleShape::Box}, {"Cylinder", NavObstacleShape::Cylinder}});
  Registry::Component<NavObstacle>("NavObstacle")
      .Field("shape", &NavObstacle::shape)
      .Field("center", &NavObstacle::center)
      .Field("size", &NavObstacle::size)
      .Field("radius", &NavObstacle::radius)
      .Field("height", &NavObstacle::height)
      .Field("moveThreshold", &NavObstacle::moveThreshold);

  Registry::Enum<NavAvoidance>("NavAvoidance", {{"None", NavAvoidance::None},
                                                {"Low", NavAvoidance::Low},
                                                {"Medium", NavAvoidance::Medium},
                                                {"Good", NavAvoidance::Good},
                                                {"High", NavAvoidance::High}});
  // Most entries write straight into public members. isStopped goes through IsStopped and
  // SetIsStopped instead, so a value from a file takes the same path as a call made in play.
  Registry::Component<NavMeshAgent>("NavMeshAgent")
      .Field("speed", &NavMeshAgent::speed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("avoidance", &NavMeshAgent::avoidance)
      .Field("updatePosition", &NavMeshAgent::updatePosition)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Property<bool>("isStopped", &NavMeshAgent::IsStopped, &NavMeshAgent::SetIsStopped);
}

}  // namespace engine
