// The frame overlay of the window: F3 shows and hides, in the upper left
// corner over every screen, the last frame's time, its draw calls and
// triangles and the program's resident memory. The labels come from the
// string table "system"; the rest is numbers and units. The figures are
// read from the frames the window's loop records (engine::FrameStats) and
// refreshed a few times a second, so the overlay itself costs next to
// nothing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace engine {
class GameObject;
class Text;
struct FrameSample;
}  // namespace engine

namespace game {

class FrameOverlay : public engine::Service, public engine::System {
 public:
  static constexpr double kRefreshSeconds = 0.25;
  static constexpr int kSortingOrder = 1000;  // above the house ad's card

  FrameOverlay();
  ~FrameOverlay() override;
  // The overlay of the running world (made on first use, hidden).
  static FrameOverlay& Install() { return engine::Runtime::Current().Get<FrameOverlay>(); }

  bool Shown() const { return shown_; }
  void SetShown(bool shown);
  // The overlay's text as it stands (empty while never shown).
  std::string Text() const;
  // The lines the overlay shows for `frame` and `residentMb`.
  static std::string Describe(const engine::FrameSample& frame, double residentMb);

  void Update(float dt, float unscaledDt) override;

 private:
  void Build();
  void Refresh();

  engine::Runtime* runtime_;
  engine::Ref<engine::GameObject> root_;
  engine::Ref<engine::Text> text_;
  bool shown_ = false;
  double nextRefresh_ = 0;
  int64_t lastFrame_ = -1;
};

}  // namespace game
