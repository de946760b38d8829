/*
 * Binds the test enumeration, struct and components to the registry under the names that scene
 * files use for them. Kind and Price are bound before Probe, which has fields of both types.
 */
#include "probe_components.h"

#include "engine/scene/registry.h"

namespace scene_test {

using engine::Registry;

void RegisterTestComponents() {
  Registry::Enum<Kind>("Kind", {{"Counter", Kind::Counter}, {"Stand", Kind::Stand}, {"Machine", Kind::Machine}});
  Registry::Struct<Price>("Price")
      .Field("name", &Price::name)
      .Field("amount", &Price::amount)
      .Field("where", &Price::where);
  // Only what a file may set is bound. The members that Awake fills in (speedAtAwake, peerAtAwake,
  // awakes) stay out.
  Registry::Component<Probe>("Probe")
      .Field("speed", &Probe::speed)
      .Field("count", &Probe::count)
      .Field("flag", &Probe::flag)
      .Field("label", &Probe::label)
      .Field("v2", &Probe::v2)
      .Field("v3", &Probe::v3)
      .Field("colour", &Probe::colour)
      .Field("rot", &Probe::rot)
      .Field("kind", &Probe::kind)
      .Field("list", &Probe::list)
      .Field("points", &Probe::points)
      .Field("target", &Probe::target)
      .Field("anchor", &Probe::anchor)
      .Field("peer", &Probe::peer)
      .Field("group", &Probe::group)
      .Field("curve", &Probe::curve)
      .Field("prices", &Probe::prices);
  Registry::Component<Marker>("Marker").Field("id", &Marker::id);
}

}  // namespace scene_test
