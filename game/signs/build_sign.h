// A floor sign: a price, a circular gauge, and a payment run that drains the
// player's money into it in paced chunks while the player stands on it.
// Every chunk is persisted at once through GameInfo's pay-in bookkeeping, so
// a half-paid sign keeps its progress across restarts. When the price is met
// the sign raises fucExecuted (the tutorial listens to open the next sign)
// and runs its kind's completion work: building its group, hiring, raising a
// level or a machine's clothes level.
//
// The kinds: BuildSign_build (an unlock group's sign), BuildSign_upgrade (a
// station's hire or level sign), BuildSign_clothes (a machine's clothes-level
// sign). Office signs pay with office points instead of money: they override
// Balance and TakeChunk.
//
// The texts and the gauge are display state (priceTxt, fillAmount) that the
// world labels draw; the sign itself only keeps them current.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/core/enums.h"

namespace game {

class GameInfo;

class BuildSign : public engine::ComponentT<BuildSign> {
 public:
  // A price below this is paid one unit at a time over `duration`; a larger
  // one in kChunks chunks.
  static constexpr int kSmallPrice = 26;
  static constexpr int kChunks = 25;
  // The sign's resting and stepped-on sizes.
  static constexpr float kRestScale = 0.95f;
  static constexpr float kActiveScale = 1.05f;

  SignType type = SignType::Build;
  // Remaining price as the sign shows it (short number format).
  std::string priceTxt;
  engine::Ref<engine::GameObject> boxImg;
  // Progress gauge, 0 … 1.
  float fillAmount = 0;
  engine::Ref<engine::GameObject> imgEmploy;
  engine::Ref<engine::GameObject> imgTime;
  // Where the player's flying bills land.
  engine::Ref<engine::Transform> moneyTrans;
  ObjectType myObjectType = ObjectType::None;
  int priceNumber = 0;
  // What the current run means to pay: the remainder, or less when the
  // balance is short.
  int remainPrice = 0;
  int point = 0;
  // Entry lock: while set, the player's next entry only clears it.
  bool isBuild = false;
  float duration = 0.5f;
  int total = 0;
  float timer = 0;
  bool isCounting = false;
  // Raised when the price is met, before the completion work.
  engine::Event<> fucExecuted;
  bool isAfterAniFuc = false;

  virtual void Init(ObjectType objType);
  // Gauge back to 0, paid amount back to 0, first child hidden.
  void Reset();
  // Ends a payment run at once.
  void StopProgress();
  // The employ or time icon; no icon for the other kinds.
  void SetTypeImg(SignType t);
  // Shows `total` (never below 0) and the gauge for it.
  void SetProcces();
  void SetPriceToUI(int num);
  // Starts a payment run unless one is going.
  void UnLockAni();
  virtual void FillBuildSign();
  // Ends the payment run at its next frame.
  void StopFillBuildSign();
  // A sign with nothing left: raise the event and complete.
  void AfterBuildAnimation();
  // The completion, after `delayTime`; never twice for one payment.
  void AfterAnimation(float delayTime);
  virtual void AfterAnimation_Fuc();
  void CreateBuildSign();
  virtual void SetBuildSign();
  // Reads the price, the stars and what was paid so far.
  virtual void SetData(ObjectType objType);

  // The player steps on and off the sign: it grows, and shrinks back while
  // its run ends.
  void OnPlayerEnter();
  void OnPlayerExit();

  // The gauge for a remaining amount of a price; a free sign reads full.
  static float Progress(int priceNumber, int total);
  // The office's signs pay with points, not money.
  bool PaysWithPoints() const { return type == SignType::Office_Build || type == SignType::Office_ChoiceBuild; }

  // The resource a run takes: the player's money.
  virtual int Balance() const;

 protected:
  void OnDisable() override;

  // Takes one chunk and persists it; false when it cannot be taken (the run
  // then ends and nothing is recorded).
  virtual bool TakeChunk(int chunk);

  // Shows or hides the sign's first child (its panel and labels).
  void ShowFirstChild(bool on);
  void Hide() { gameObject().SetActive(false); }
  // GameInfo of the store, logged when missing.
  static GameInfo* Info();

 private:
  engine::Routine ProgressIE(int run);
  engine::Routine AfterAnimationIE(float delay);

  // Each run has its number; a run that sees a newer one has been replaced.
  int run_ = 0;
};

}  // namespace game
