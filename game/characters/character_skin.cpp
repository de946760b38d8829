// Body models by skin, and the roller-skate and cart kits.
#include "game/characters/character_skin.h"

#include <array>

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "game/characters/moving_character.h"
#include "game/characters/register_characters.h"

namespace game {

namespace {

// Skin index 1 … 22 → flag. The first six are the shop's characters, then
// each team uniform in its two cuts.
constexpr std::array<SkinFlags, CharacterSkin::kSkinCount> kSkinByIndex = {
    SkinFlags::koala,
    SkinFlags::rapper,
    SkinFlags::rainbowgirl,
    SkinFlags::cowboy,
    SkinFlags::designer,
    SkinFlags::pixelboy,
    SkinFlags::cat_uniform,
    SkinFlags::cat_uniform_fm,
    SkinFlags::canadaducks_uniform,
    SkinFlags::canadaducks_uniform_fm,
    SkinFlags::sammytigers_uniform,
    SkinFlags::sammytigers_uniform_fm,
    SkinFlags::zaba_uniform,
    SkinFlags::zaba_uniform_fm,
    SkinFlags::sidney_uniform,
    SkinFlags::sidney_uniform_fm,
    SkinFlags::cussi_uniform,
    SkinFlags::cussi_uniform_fm,
    SkinFlags::topepic_uniform,
    SkinFlags::topepic_uniform_fm,
    SkinFlags::melonlulu_uniform,
    SkinFlags::melonlulu_uniform_fm,
};

}  // namespace

// Index in, flag out. The table counts from 0, so index 7 reads slot 6, cat_uniform. The range
// test has to come before the cast: index 0 less one would wrap to a huge slot as a size_t.
SkinFlags CharacterSkin::SkinIdxFromSkinFlag(int idx) {
  if (idx < 1 || idx > kSkinCount) return static_cast<SkinFlags>(0);
  return kSkinByIndex[static_cast<size_t>(idx - 1)];
}

// Walks the same table the other way: cat_uniform in slot 6 gives 7. The first slot gives 1, so 0
// is free to mean that no body model belongs to the flag.
int CharacterSkin::SkinFlagFromIdx(SkinFlags skinFlag) {
  for (size_t i = 0; i < kSkinByIndex.size(); ++i)
    if (kSkinByIndex[i] == skinFlag) return static_cast<int>(i) + 1;
  return 0;
}

// Depends on the order of the rig's children: index 2 is the left foot and index 3 the right, so a
// rig with just three children has a left point and no right one.
engine::Transform* CharacterSkin::FootPoint(engine::GameObject* body, bool right) {
  if (!body || body->transform().ChildCount() < 1) return nullptr;
  engine::Transform* rig = body->transform().GetChild(0);
  const int index = right ? 3 : 2;
  return rig->ChildCount() > index ? rig->GetChild(index) : nullptr;
}

// A missing prefab or parent gives null, which the callers store and then warn about. The local
// pose is set outright, so whatever pose the template was saved with does not shift the copy.
engine::GameObject* CharacterSkin::Attach(const engine::GameObject* prefab, engine::Transform* parent, float scale) {
  if (!prefab || !parent) return nullptr;
  engine::GameObject* obj = engine::GameObject::Instantiate(*prefab, parent, false);
  engine::Transform& t = obj->transform();
  t.SetLocalPosition(engine::Vec3(0));
  t.SetLocalRotation(engine::QuatIdentity());
  t.SetLocalScale(scale);
  // Templates wait inactive; the worn copy shows.
  obj->SetActive(true);
  return obj;
}

// Takes the reference itself, so the caller's field is empty afterwards and a second call does
// nothing.
void CharacterSkin::Drop(engine::Ref<engine::GameObject>& obj) {
  if (engine::GameObject* g = obj.Get()) {
    // Gone from sight now, destroyed at the end of the frame.
    g->SetActive(false);
    engine::GameObject::Destroy(g);
  }
  obj.Reset();
}

// The skates and the cart have no slot in the table, so they are caught before the lookup, which
// would answer 0 and end in the warning.
bool CharacterSkin::SetSkin(SkinFlags skinFlag) {
  const int flag = ToInt(skinFlag);
  if (flag == kRoller) {
    RollerStart();
    return true;
  }
  if (flag == kCart) {
    CartStart();
    return true;
  }
  const int idx = SkinFlagFromIdx(skinFlag);
  // Index 0 and a template list shorter than the table both end as a null prefab. In that case
  // skinId and myModel keep their old values.
  const engine::GameObject* prefab = idx >= 1 && idx <= static_cast<int>(SkinPrefabList.size())
                                         ? SkinPrefabList[static_cast<size_t>(idx - 1)].Get()
                                         : nullptr;
  if (!prefab) {
    engine::log::Warn("CharacterSkin", "no body model for skin {0} (index {1})", flag, idx);
    return false;
  }
  skinId = idx;
  myModel = Attach(prefab, &transform(), kBodyScale);
  return true;
}

// The old kit comes off before equipFlag is written, because RollerEnd and CartEnd both set it to
// 0. From skates to cart, the speed returns to 1, equipFlag goes kRoller, 0, kCart, and then the
// cart is attached.
void CharacterSkin::SetEquip(int skinFlag) {
  if (equipFlag == kRoller) RollerEnd();
  if (equipFlag == kCart) CartEnd();
  equipFlag = skinFlag;
  if (skinFlag == kRoller) RollerStart();
  if (skinFlag == kCart) CartStart();
}

// Old skates are dropped first, so a second start does not leave two pairs on the feet. The foot
// points come from myModel, so the body has to be set before the skates go on.
void CharacterSkin::RollerStart() {
  Drop(footLeftObj);
  Drop(footRightObj);
  engine::GameObject* body = myModel.Get();
  footLeftObj = Attach(rollerLeftPrefab.Get(), FootPoint(body, false), 1.0f);
  footRightObj = Attach(rollerRightPrefab.Get(), FootPoint(body, true), 1.0f);
  if (!footLeftObj || !footRightObj) engine::log::Warn("CharacterSkin", "roller skates without a foot point or model");
  if (MovingCharacter* c = myCharacter.Get()) c->SetAnimationSpeed(kRollerAnimationSpeed);
}

void CharacterSkin::RollerEnd() {
  Drop(footLeftObj);
  Drop(footRightObj);
  if (MovingCharacter* c = myCharacter.Get()) c->SetAnimationSpeed(1.0f);
  equipFlag = 0;
}

// The cart hangs on cartPos rather than on the body model, so unlike the skates it needs no
// myModel. The cart animation is switched on even when the model could not be attached.
void CharacterSkin::CartStart() {
  Drop(cartObj);
  cartObj = Attach(cartPrefab.Get(), cartPos.Get(), kCartScale);
  if (!cartObj) engine::log::Warn("CharacterSkin", "cart without a model or an attachment point");
  if (MovingCharacter* c = myCharacter.Get()) c->CartAni(true);
}

void CharacterSkin::CartEnd() {
  Drop(cartObj);
  if (MovingCharacter* c = myCharacter.Get()) c->CartAni(false);
  equipFlag = 0;
}

// skinId and equipFlag are plain numbers and need no remapping.
void CharacterSkin::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(myCharacter);
  for (auto& r : SkinPrefabList) map.Apply(r);
  map.Apply(cartStackTrans);
  map.Apply(cartPrefab);
  map.Apply(rollerLeftPrefab);
  map.Apply(rollerRightPrefab);
  map.Apply(cartPos);
  map.Apply(myModel);
  map.Apply(footLeftObj);
  map.Apply(footRightObj);
  map.Apply(cartObj);
}

}  // namespace game

// ---- scene file binding

namespace game {

// The quoted names are the keys of the scene file; changing one without the saved scenes would cut
// the field off from its stored value.
void BindCharacterSkin() {
  using engine::Registry;
  Registry::Component<CharacterSkin>("CharacterSkin")
      .Field("myCharacter", &CharacterSkin::myCharacter)
      .Field("SkinPrefabList", &CharacterSkin::SkinPrefabList)
      .Field("cartStackTrans", &CharacterSkin::cartStackTrans)
      .Field("cartPrefab", &CharacterSkin::cartPrefab)
      .Field("rollerLeftPrefab", &CharacterSkin::rollerLeftPrefab)
      .Field("rollerRightPrefab", &CharacterSkin::rollerRightPrefab)
      .Field("cartPos", &CharacterSkin::cartPos)
      .Field("skinId", &CharacterSkin::skinId)
      .Field("myModel", &CharacterSkin::myModel)
      .Field("equipFlag", &CharacterSkin::equipFlag)
      .Field("footLeftObj", &CharacterSkin::footLeftObj)
      .Field("footRightObj", &CharacterSkin::footRightObj)
      .Field("cartObj", &CharacterSkin::cartObj);
}

}  // namespace game
