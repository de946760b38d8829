// The focus move's timeline and its guaranteed hand-back of the Playing state.
#include "game/characters/camera_move_target.h"

#include <memory>

#include "engine/core/gameobject.h"
#include "engine/tween/tweens.h"
#include "game/characters/follow_camera.h"
#include "game/data/game_info.h"

namespace game {

namespace {
void ReleaseState() {
  if (GameInfo* info = GameInfo::Instance()) info->state = GameState::Playing;
}
}  // namespace

engine::Sequence CameraMoveTarget(Plinth::FollowCamera& cam, engine::Transform* targetObj, float focusTime,
                                  float delayTime) {
  engine::Ref<Plinth::FollowCamera> self(&cam);
  engine::Ref<engine::Transform> focus(targetObj);
  // The last step and the kill both release; only the first one counts.
  auto released = std::make_shared<bool>(false);
  engine::Sequence seq = engine::tween::NewSequence();
  seq.AppendInterval(delayTime)
      .AppendCallback([self, focus] {
        if (Plinth::FollowCamera* c = self.Get(); c && focus.Get()) c->ChangeTarget(focus.Get(), 1);
      })
      .AppendInterval(focusTime)
      .AppendCallback([self] {
        if (Plinth::FollowCamera* c = self.Get(); c && c->player.Get()) c->ChangeTarget(c->player.Get(), 1);
      })
      .AppendInterval(2)
      .AppendCallback([released] {
        *released = true;
        ReleaseState();
      })
      .OnKill([released] {
        if (!*released) ReleaseState();
        *released = true;
      })
      .SetLink(cam.gameObject(), engine::LinkBehaviour::KillOnDisable);
  return seq;
}

}  // namespace game
