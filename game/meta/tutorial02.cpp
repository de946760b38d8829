// Every later store's script: a 26-step build order. Arrows over signs are
// store 1's; here each sign comes with a camera move.
#include "game/characters/character_skin.h"
#include "game/characters/player.h"
#include "game/data/game_info.h"
#include "game/meta/script_helpers.h"
#include "game/meta/tutorial.h"
#include "game/stage/stage_prefab.h"
#include "game/world/hud.h"

namespace game {

namespace {

using T = ObjectType;
using D = StepDone;
using V = SignView;
using namespace script_helpers;

// Defines the guided build order of a later store as a table, along with the functions its first
// two rows run at set-up. A row pairs a set-up and a sign with what completes it and the delay
// before the next row; Built rows wait for their sign to be paid and built, MachineLevel rows are
// polled. Set-up functions receive the base Tutorial and reach isRestart through this unchecked
// cast, so the table may only be run by a Tutorial02. StartLaterStore clears that flag and
// LaterDoorStep reads it, which separates a run continuing from step 1 from one entered at step 2.
Tutorial02& AsLater(Tutorial& t) { return static_cast<Tutorial02&>(t); }

// A player in the store's first skin moves on to its second one.
void SkinRule(const StagePrefab& stage) {
  // Entries 0 and 1 are both read below, so a store listing fewer than two skins keeps the saved
  // one.
  if (stage.myPlayerSkins.size() < 2) return;
  const int a = CharacterSkin::SkinFlagFromIdx(stage.myPlayerSkins[0]);
  const int b = CharacterSkin::SkinFlagFromIdx(stage.myPlayerSkins[1]);
  const int saved = GameInfo::UseSkin();
  // Only a first skin whose flag is one or two above the saved value triggers the switch: with 4
  // saved, flags 5 and 6 pass and 7 changes nothing.
  if (a != saved + 1 && a != saved + 2) return;
  GameInfo::SetUseSkin(b);
  if (Player* p = Player::Instance()) p->InitSkin();
}

void StartLaterStore(Tutorial& t) {
  ClearArrowTarget(t);
  StagePrefab* stage = t.myStage.Get();
  if (stage) {
    stage->StageReset();
    SkinRule(*stage);
  }
  // The player starts at the store's start point (a number of 2 or less).
  LayOutStart(t, false);
  // Going on to step 2 from here must leave the player where they are; a flag still set would make
  // LaterDoorStep move them.
  AsLater(t).isRestart = false;
}

void LaterDoorStep(Tutorial& t) {
  t.HideFirstMoney();
  Tutorial02& self = AsLater(t);
  if (!self.isRestart) return;
  // Entered at this step: the player stands where the starting money lay.
  ResetPlayer();
  StagePrefab* stage = t.myStage.Get();
  // With no stage or no pile, the player stays where ResetPlayer put them.
  engine::GameObject* pile = stage ? stage->FirstMoney.Get() : nullptr;
  if (Player* p = Player::Instance(); p && pile) p->transform().SetPosition(pile->transform().Position());
  self.isRestart = false;
}

// In the MachineLevel rows, arg and the first template argument of MachineStep name the same
// machine and have to change together: row 20 polls machine 2 and sets up MachineStep<2, 1>.
constexpr ScriptStep kLaterSteps[] = {
    {.number = 1, .sign = T::Door, .view = V::Plain, .done = D::FirstMoney, .delay = 0.5f, .setUp = StartLaterStore},
    {.number = 2, .sign = T::Door, .view = V::Camera, .done = D::Built, .delay = 10, .setUp = LaterDoorStep},
    {.number = 3, .sign = T::ClothesStand, .view = V::Camera, .done = D::Built, .delay = 1, .setUp = FirstCustomer},
    {.number = 4, .sign = T::FittingRoom1, .view = V::Camera, .done = D::Built, .delay = 1},
    {.number = 5, .sign = T::Machine1, .view = V::Camera, .done = D::Built, .delay = 1},
    {.number = 6, .sign = T::Counter, .view = V::Camera, .done = D::Built, .delay = 1},
    {.number = 7, .sign = T::FittingRoom2, .view = V::Camera, .done = D::Built, .delay = 1},
    {.number = 8, .done = D::AtOnce, .delay = 5, .setUp = StartRotation},
    {.number = 9, .sign = T::HR, .view = V::Camera, .done = D::Built, .delay = 10},
    {.number = 10, .sign = T::Upgrade, .view = V::Camera, .done = D::Built, .delay = 10},
    {.number = 11, .sign = T::DrivingThr, .view = V::Camera, .done = D::Built, .delay = 1},
    {.number = 12, .sign = T::PackingTable, .view = V::Camera, .done = D::Built, .delay = 1},
    {.number = 13, .sign = T::FittingRoom3, .view = V::Camera, .done = D::Built, .delay = 1},
    {.number = 14, .sign = T::FittingRoom4, .view = V::Camera, .done = D::Built, .delay = 1},
    {.number = 15,
     .guide = 24,
     .sign = T::SaleEvent,
     .view = V::Camera,
     .done = D::Built,
     .delay = 25,
     .setUp = SaleEventFirst},
    {.number = 16, .done = D::MachineLevel, .delay = 5, .arg = 1, .setUp = MachineStep<1, 1>},
    {.number = 17, .sign = T::Machine2, .view = V::Camera, .done = D::Built, .delay = 1},
    {.number = 18,
     .guide = 25,
     .sign = T::FanSignEvent,
     .view = V::Camera,
     .done = D::Built,
     .delay = 20,
     .setUp = FanSignEventFirst},
    {.number = 19, .sign = T::FittingRoom5, .view = V::Camera, .done = D::Built, .delay = 1},
    {.number = 20, .done = D::MachineLevel, .delay = 5, .arg = 2, .setUp = MachineStep<2, 1>},
    {.number = 21,
     .done = D::MachineLevel,
     .delay = 5,
     .arg = 1,
     .setUp =
         [](Tutorial& t) {
           // The row holds a single plain function pointer, so this extra call is joined to
           // MachineStep in a lambda, which must stay without captures.
           Port<Hud>::Get().SetArrowDirect(0);
           MachineStep<1, 2>(t);
         }},
    {.number = 22, .sign = T::FittingRoom6, .view = V::Camera, .done = D::Built, .delay = 1},
    {.number = 23, .done = D::MachineLevel, .delay = 5, .arg = 2, .setUp = MachineStep<2, 2>},
    {.number = 24, .sign = T::FittingRoom7, .view = V::Camera, .done = D::Built, .delay = 1},
    {.number = 25, .sign = T::FittingRoom8, .view = V::Camera, .done = D::Built, .delay = 1},
    {.number = 26, .done = D::Last},
};

}  // namespace

// The span points into a constant with static lifetime, so callers may keep it.
std::span<const ScriptStep> Tutorial02::Script() const { return kLaterSteps; }

const TutorialSteps& Tutorial02::Steps() const { return TutorialSteps::For(TutorialScript::Tutorial02); }

}  // namespace game
