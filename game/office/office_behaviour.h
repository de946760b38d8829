// The office (headquarters): a scene of its own where the player spends the
// points the stores have earned, not money. Point signs furnish the office's
// 23 places one after the other, in a fixed order; some places offer a
// choice of two variants. Furnished places hold money piles that refill once
// a UTC day with the daily reward, and the player collects them by walking
// over them like any money pile.
//
// Points are never taken from the stores: each visit the office subtracts
// what its built objects cost from the stores' total ("PointTotal", counted
// on the world map), so points earned later raise the office's budget.
// Whatever was paid into the sign under way ("OfficePayFor") is handed back
// whenever the office scene ends.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/core/singletons.h"
#include "game/data/data_records.h"
#include "game/ui/button_bindings.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Plinth {
class FollowCamera;
}  // namespace Plinth

namespace game {

class BuildSign_point;
class Player;
class Popup_ChoiceOfficeObject;
class SpeechUI;
class StackMoney;

// One place of the office: its point sign, its variants (variant n is entry
// n − 1) and the figure that appears once it is built, if any.
class OfficeObject : public engine::ComponentT<OfficeObject> {
 public:
  engine::Ref<BuildSign_point> myBuildSign;
  std::vector<engine::Ref<engine::GameObject>> myObject;
  engine::Ref<engine::GameObject> charObject;

  void SetCharObject();
  // Shows variant `n` (1-based) and hides the others; 0 hides them all.
  void ShowVariant(int n);
  // The variant shown (1-based), 0 when none is.
  int ShownVariant() const;
  bool IsBuilt() const { return ShownVariant() > 0; }
};

// The office's pool templates, for the parts that spawn from them.
class OfficeObjectPool : public engine::ComponentT<OfficeObjectPool, MonoSingleton<OfficeObjectPool>> {
 public:
  engine::Ref<engine::GameObject> OP_point;
  engine::Ref<engine::GameObject> OP_fx_appear;
};

class OfficeBehaviour : public engine::ComponentT<OfficeBehaviour, MonoSingleton<OfficeBehaviour>> {
 public:
  static constexpr const char* kSceneName = "3.Office";
  static constexpr int kObjectCount = 23;
  // Office signs are numbered 400 + place.
  static constexpr int kSignTypeBase = 400;
  // The first-visit speech: its delay and how long it shows.
  static constexpr float kSpeechDelay = 3.0f;
  static constexpr float kSpeechSeconds = 3.0f;
  // The build animation: the object pops at kPopAt, the next sign at
  // kNextAt, the effect goes back to its pool at kFxEndAt.
  static constexpr float kPopAt = 0.3f;
  static constexpr float kPopSeconds = 0.3f;
  static constexpr float kNextAt = 0.6f;
  static constexpr float kFxEndAt = 0.9f;

  engine::Ref<engine::Text> pointTxt;
  engine::Ref<Popup_ChoiceOfficeObject> popup_choice;
  engine::Ref<SpeechUI> speechUI;
  engine::Ref<engine::GameObject> OP_point;
  engine::Ref<engine::GameObject> OP_fx_appear;
  engine::Ref<engine::GameObject> OP_Money;
  std::vector<engine::Ref<StackMoney>> moneyList;
  std::vector<engine::Ref<OfficeObject>> objectList;
  // The way back to the store (the back button), and the player.
  engine::Ref<engine::Button> backBtn;
  engine::Ref<Player> player;
  engine::Ref<Plinth::FollowCamera> followCamera;

  int PointTotal = 0;
  int preObjectPoint = 0;
  std::vector<int> objectDataArr;
  std::vector<OfficePointData> officePointDataList;
  std::chrono::minutes eventTime{0};
  bool IsClose = false;

  // The price of object `idx` − 1 (record `idx` − 1 of the point table);
  // 0 with a log line when the table has no such record.
  int GetObjectPoint(int idx) const;
  // Points paid into a sign while the player stands on it.
  void DecreasePoint(int num);
  // A choice sign was paid in full: the two variants to choose from.
  void OpenPopupChoice(int prepoint);
  // Builds variant `param` (1-based) of place `idx` and keeps the choice.
  void CreateObject(int idx, int param);
  // The points shown again from the stores' total and what is built.
  void ResetPoint();
  // Developer: shows `num` points.
  void SetPointTest(int num);
  // The back button: once, back to the store with the world map on top.
  void OnClose();
  // The choice panel was cancelled: the sign's price comes back.
  void OnChoiceCancelled();

  // The daily check: refills the piles when a refill is due (see
  // OfficeClock) and records the check.
  void CheckDailyReward();
  // Fills every empty pile of a built place with its daily reward and keeps
  // every pile's amount.
  void RewardMoney();
  // Every pile's amount into "OfficeMoneyArr", their sum into "OfficeMoney".
  void SaveMoney();

  int BuiltCount() const;
  // The sign of the place being furnished, or null when all are.
  BuildSign_point* CurrentSign() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowPoints(int shown);
  // A pile belongs to a built place: the first place of its space.
  bool PileOpen(size_t pile) const;
  void OpenPiles();
  void InitSign(int place);
  // A pending choice's points back, and the sign under way started again.
  void RefundPending();
  void PlayBuild(int idx);
  void OnPileCollected(size_t pile, int before);

  ButtonBindings buttons_;
  std::vector<engine::Sequence> builds_;
  std::vector<engine::EventHandle> collected_;
  std::vector<int> pileBefore_;
  bool ended_ = false;
};

}  // namespace game
