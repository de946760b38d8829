// The world map's controller: the stores as cells on a coastline, a balloon
// over each that tells its state, the popup a balloon opens, the office and
// collection buttons, the point total of all stores and the way back to the
// store underneath.
//
// The map is the scene "1.WorldMap", loaded on top of the store being
// played. At its start every cell works out its store's state and adds the
// store's points; only then does the controller decide which buttons show,
// and after a store clear it zooms out from the current store.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "game/data/local_time.h"
#include "game/ui/button_bindings.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UiBalloon;
class UiPopup;
class WorldMapStageCell;

class WorldMapBehaviour : public engine::ComponentT<WorldMapBehaviour> {
 public:
  static constexpr const char* kSceneName = "1.WorldMap";
  static constexpr const char* kOfficeScene = "3.Office";
  // Store points that bring out the office and collection buttons.
  static constexpr int kButtonsPoint = 80;
  // The zoom-out after a store clear: the current store fills the view, and
  // after a pause the whole coast comes into view.
  static constexpr float kZoomScale = 2.0f;
  static constexpr float kRestScale = 0.9f;
  static constexpr float kZoomHold = 1.0f;
  static constexpr float kZoomSeconds = 0.5f;

  engine::Ref<engine::RectTransform> worldmapContent;  // the cells and balloons
  engine::Ref<engine::GameObject> officeBtn;
  engine::Ref<engine::GameObject> officeBtnReddot;
  engine::Ref<engine::GameObject> collectionBtn;
  engine::Ref<engine::Button> backBtn;       // returns to the store underneath
  engine::Ref<engine::Button> settingBtn;    // opens the settings
  engine::Ref<engine::Text> pointTotalText;  // the points of every store
  bool isAnimation = false;                  // true while the zoom-out plays
  // One template per state, YouAreHere, Next, Earning, OpenANewStore.
  std::vector<engine::Ref<UiBalloon>> balloonPrefabs;
  std::vector<engine::Ref<UiPopup>> popups;           // the popups of the map
  std::vector<engine::Ref<WorldMapStageCell>> cells;  // sorted by object name
  bool IsClick = false;                               // the office was asked for once

  WorldMapBehaviour() = default;
  // A copy binds no buttons and knows no cells until it runs.
  WorldMapBehaviour(const WorldMapBehaviour& other);

  // Adds a cell (once) and keeps the list sorted by object name.
  void PushCell(WorldMapStageCell& cell);
  void HideCells();
  // The balloon of the cell's state, placed over it; null for a hidden store.
  UiBalloon* BalloonOnCell(WorldMapStageCell& cell);
  // Opens the popup of the cell's state with its store.
  void OnClickStage(WorldMapStageCell* cell);
  void OnClickOffice();
  void OnClickCollection();
  void OnClickBack();
  void OnClickSetting();
  void OnVisibleOfficeBtn(bool b);
  // Lights the office's red dot when its daily money is due or it holds
  // money; never switches it off.
  void OfficeReddotCheck();

  // Whether the office's daily money is due at `now` when it was last
  // handed out at `last` (a round-trip UTC text; empty: a day ago) and it
  // refills at `span` past midnight UTC.
  static bool OfficeRewardDue(LocalTime::TimePoint now, const std::string& last, std::chrono::minutes span);

  // The first popup of class P in `popups`.
  template <class P>
  P* FindPopup() const {
    for (const auto& p : popups)
      if (auto* x = dynamic_cast<P*>(p.Get())) return x;
    return nullptr;
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine ZoomOutIE();
  void PlayZoomOut();
  // The screen shows the whole map: the canvas follows the narrower side.
  void FitCanvas();

  ButtonBindings buttons_;
  engine::Sequence zoom_;
};

}  // namespace game
