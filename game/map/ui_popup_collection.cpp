// The world map's collection popup.
#include "game/map/ui_popup_collection.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/port.h"
#include "game/data/game_info.h"
#include "game/data/save_load_data.h"
#include "game/data/user_data.h"
#include "game/hub/global_event.h"
#include "game/hub/localization.h"
#include "game/map/register_map.h"
#include "game/map/world_map_behaviour.h"
#include "game/ui/popup_fields.h"

namespace game {

// --- UIPopup_Collection_Item ---

void UIPopup_Collection_Item::Fill(const CollectionUIItem& item) {
  if (engine::Text* t = Title.Get()) t->SetText(Port<Localization>::Get().Localize("game", item.local));
  if (engine::Image* i = StageIcon.Get()) i->SetSprite(item.stageSprite);
  // Each list is checked on its own, so a short one does no harm: with two sprites authored, the
  // third picture keeps what the template shows but can still take its tint.
  for (size_t k = 0; k < MAXCOLLECTIONNUM; ++k) {
    if (k < Clothes.size())
      if (engine::Image* c = Clothes[k].Get()) {
        if (k < item.stageCollectionSprites.size()) c->SetSprite(item.stageCollectionSprites[k]);
        if (k < item.stageCollectionColors.size()) c->color = item.stageCollectionColors[k];
      }
    if (k < Dimmers.size() && k < item.stageCollectionDimmerSprites.size())
      if (engine::Image* d = Dimmers[k].Get()) d->SetSprite(item.stageCollectionDimmerSprites[k]);
  }
}

// At level 2 the covers 0 and 1 go and cover 2 stays. Level 0 covers all three kinds, and level 3
// or more covers none.
void UIPopup_Collection_Item::ShowLevel(int level) {
  for (size_t k = 0; k < Dimmers.size(); ++k)
    if (engine::Image* d = Dimmers[k].Get()) d->gameObject().SetActive(static_cast<int>(k) >= level);
}

// --- UiPopup_Collection ---

void OpenCollection() {
  engine::Scene* scene = engine::Runtime::Current().Scenes().GetSceneByName(WorldMapBehaviour::kSceneName);
  // A scene that is known but still loading does not count as up; the request then takes the path
  // below.
  if (scene && scene->IsLoaded())
    for (engine::GameObject* root : scene->RootObjects())
      if (auto* map = root->GetComponentInChildren<WorldMapBehaviour>()) {
        map->OnClickCollection();
        return;
      }
  // The request is noted before the load is asked for, so that it is already there when the map
  // starts. The flag is static because no popup need exist yet.
  UiPopup_Collection::OpenOnMapStart();
  GlobalEvent::I()->LoadSceneAdditive(WorldMapBehaviour::kSceneName);
}

// The built rows and the levels are left out on purpose: a copy makes its own rows in Awake and
// must not point at those of the original.
UiPopup_Collection::UiPopup_Collection(const UiPopup_Collection& other)
    : ComponentT(other),
      CollectionItems(other.CollectionItems),
      CollectionItemPrefab(other.CollectionItemPrefab),
      container(other.container) {}

// With machines at levels 1 and 3 the store counts as 3. The running GameInfo is used only when
// its stage number matches; other stores are read from their saved records.
int UiPopup_Collection::StoreLevel(int stageNumber) {
  // The store being played counts as it is now, not as last saved.
  if (const GameInfo* info = GameInfo::Instance(); info && GameInfo::StageNumber() == stageNumber)
    return std::max(info->MyData.ClothesLv_machine1, info->MyData.ClothesLv_machine2);
  const std::optional<UserData> record = SaveLoadData::Load(stageNumber);
  if (!record) return 0;
  return std::max(record->ClothesLv_machine1, record->ClothesLv_machine2);
}

void UiPopup_Collection::Awake() {
  UiPopup::Awake();
  UIPopup_Collection_Item* tpl = CollectionItemPrefab.Get();
  engine::Transform* parent = container.Get();
  // Without these no rows are built, and OnOpened then finds an empty list to go through.
  if (!tpl || !parent) {
    engine::log::Error("UiPopup", "UiPopup_Collection ] the row template or its container is missing");
    return;
  }
  // The template sits in the scene as an ordinary object and would otherwise show as an extra,
  // unfilled row. Each copy is switched on by itself below.
  tpl->gameObject().SetActive(false);
  collectionObjectList.clear();
  for (const CollectionUIItem& item : CollectionItems) {
    engine::GameObject* go = engine::GameObject::Instantiate(tpl->gameObject(), parent, false);
    go->SetName("Row " + item.local);
    go->SetActive(true);
    // The copied object is the one that holds the template's row component, so the copy has one
    // too.
    auto* row = go->GetComponent<UIPopup_Collection_Item>();
    row->Fill(item);
    // The order matters: OnOpened takes row r for store r + 1, so CollectionItems must be authored
    // in store order.
    collectionObjectList.push_back(row);
  }
}

// The rows are built once in Awake, but the levels are read anew at each opening, because a store
// may have advanced since the last one.
void UiPopup_Collection::OnOpened(const PopupArgs& objs) {
  UiPopup::OnOpened(objs);
  highLevels.assign(MAXSTAGENUMBER, 0);
  // Stores count from 1 and the list from 0, so store 8 lands in the last slot, 7.
  for (int s = 1; s <= MAXSTAGENUMBER; ++s) highLevels[static_cast<size_t>(s - 1)] = StoreLevel(s);
  for (size_t r = 0; r < collectionObjectList.size(); ++r)
    if (UIPopup_Collection_Item* row = collectionObjectList[r].Get())
      row->ShowLevel(r < highLevels.size() ? highLevels[r] : 0);
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindUiPopupCollection() {
  using engine::Registry;
  // The popup's CollectionItems holds these entries by value, so the struct needs field names of
  // its own for the scene file.
  Registry::Struct<CollectionUIItem>("CollectionUIItem")
      .Field("local", &CollectionUIItem::local)
      .Field("stageSprite", &CollectionUIItem::stageSprite)
      .Field("stageCollectionSprites", &CollectionUIItem::stageCollectionSprites)
      .Field("stageCollectionDimmerSprites", &CollectionUIItem::stageCollectionDimmerSprites)
      .Field("stageCollectionColors", &CollectionUIItem::stageCollectionColors);
  Registry::Component<UIPopup_Collection_Item>("UIPopup_Collection_Item")
      .Field("Title", &UIPopup_Collection_Item::Title)
      .Field("StageIcon", &UIPopup_Collection_Item::StageIcon)
      .Field("Clothes", &UIPopup_Collection_Item::Clothes)
      .Field("Dimmers", &UIPopup_Collection_Item::Dimmers);
  // highLevels and collectionObjectList are not registered, as they are filled while the game
  // runs.
  PopupFields<UiPopup_Collection>("UiPopup_Collection")
      .Field("CollectionItems", &UiPopup_Collection::CollectionItems)
      .Field("CollectionItemPrefab", &UiPopup_Collection::CollectionItemPrefab)
      .Field("container", &UiPopup_Collection::container);
}

}  // namespace game
