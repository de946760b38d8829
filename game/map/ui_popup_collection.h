// The collection popup of the world map: one row per store with its name,
// its picture and its three kinds of clothes; a kind the store has not yet
// reached (the higher clothes level of its two machines) is covered. A
// store never played shows all three covered.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/ui/ui_popup.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

// What a store's row shows (authored).
struct CollectionUIItem {
  std::string local;                                      // the store's name key in table "game"
  std::string stageSprite;                                // the store's picture
  std::vector<std::string> stageCollectionSprites;        // the three kinds
  std::vector<std::string> stageCollectionDimmerSprites;  // their covers
  std::vector<engine::Vec4> stageCollectionColors;        // the kinds' tints
};

class UIPopup_Collection_Item : public engine::ComponentT<UIPopup_Collection_Item> {
 public:
  static constexpr int MAXCOLLECTIONNUM = 3;

  engine::Ref<engine::Text> Title;
  engine::Ref<engine::Image> StageIcon;
  std::vector<engine::Ref<engine::Image>> Clothes;
  std::vector<engine::Ref<engine::Image>> Dimmers;

  // Fills the row from the store's authored pictures.
  void Fill(const CollectionUIItem& item);
  // Covers the kinds at and above `level`.
  void ShowLevel(int level);
};

class UiPopup_Collection : public engine::ComponentT<UiPopup_Collection, UiPopup> {
 public:
  static constexpr int MAXSTAGENUMBER = 8;

  std::vector<CollectionUIItem> CollectionItems;
  engine::Ref<UIPopup_Collection_Item> CollectionItemPrefab;
  engine::Ref<engine::Transform> container;
  std::vector<int> highLevels;
  std::vector<engine::Ref<UIPopup_Collection_Item>> collectionObjectList;

  UiPopup_Collection() = default;
  UiPopup_Collection(const UiPopup_Collection& other);

  // The clothes level of store 1 … 8 from its saved record: the higher of
  // its two machines', 0 for a store never played.
  static int StoreLevel(int stageNumber);
  // Asks the next map that starts to open the collection at once; true
  // (once) when that was asked.
  static void OpenOnMapStart() { pendingOpen_ = true; }
  static bool TakeOpenOnMapStart() { return std::exchange(pendingOpen_, false); }

 protected:
  void Awake() override;
  void OnOpened(const PopupArgs& objs) override;

 private:
  static inline bool pendingOpen_ = false;
};

// Opens the collection: on the world map when it is up, else the map is
// loaded over the store and opens it as it starts.
void OpenCollection();

}  // namespace game
