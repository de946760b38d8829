// The office's point sign: the same floor sign as a store's, paid with the
// office's points instead of money. Place i's sign is type 400 + i and
// prices itself from the office's point table; what was paid into it so far
// is "OfficePayFor". Paid in full, a choice sign (Office_ChoiceBuild) opens
// the two-variant choice, a direct one (Office_Build) builds at once.
#pragma once

#include "game/signs/build_sign.h"

namespace game {

class BuildSign_point : public engine::ComponentT<BuildSign_point, BuildSign> {
 public:
  void Init(ObjectType objType) override;
  void AfterAnimation_Fuc() override;
  void SetBuildSign() override;
  void SetData(ObjectType objType) override;
  // Set up again from the table and what was paid (after a cancelled choice).
  void Rewind();
  void SetPoint(int p) { priceNumber = p; }
  int GetPoint() const { return priceNumber; }

  int Balance() const override;

 protected:
  bool TakeChunk(int chunk) override;
};

}  // namespace game
