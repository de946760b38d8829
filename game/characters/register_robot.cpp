// The registry entry of the cleaning robot.
#include "engine/scene/registry.h"
#include "game/characters/cleaning_robot.h"
#include "game/stations/stack.h"

namespace game {

// Binds ten CleaningRobot members to string names in one chained registry call. Each string is
// paired with a pointer to member, so renaming a member in the class stops this from compiling,
// while a misspelt string still compiles.
void RegisterRobotComponents() {
  engine::Registry::Component<CleaningRobot>("CleaningRobot")
      .Field("eyeSmile", &CleaningRobot::eyeSmile)
      .Field("eyeSleep", &CleaningRobot::eyeSleep)
      .Field("ready", &CleaningRobot::ready)
      .Field("noEnergy", &CleaningRobot::noEnergy)
      .Field("myStack", &CleaningRobot::myStack)
      .Field("ani_ready", &CleaningRobot::ani_ready)
      .Field("ani_noEnergy", &CleaningRobot::ani_noEnergy)
      .Field("nav", &CleaningRobot::nav)
      .Field("arrivalDistance", &CleaningRobot::arrivalDistance)
      .Field("navIsMoving", &CleaningRobot::navIsMoving);
}

}  // namespace game
