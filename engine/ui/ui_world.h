// The UI of one world: its canvases, the layout pass, the triangles they
// draw and the pointer routing. Each frame it sends the frame's pointer
// events to the top-most graphic that takes them, laying out every canvas
// first (headless runs: a frame without pointer events is laid out only
// when something reads a placed rect). A press that lands on the UI is kept from
// the game world (PointerBlocked).
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/render_world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class Canvas;
class Component;
class RectTransform;
class Transform;

class UiWorld final : public Service, public System {
 public:
  static UiWorld& Get() { return Runtime::Current().Get<UiWorld>(); }
  UiWorld();
  ~UiWorld() override;

  RegistryList<Canvas> canvases;

  // Lays out every canvas for the current screen.
  void Layout();
  // On: the frame's routing lays out only when a pointer event needs the
  // layout; otherwise the first read of a placed rect (or a raycast) does,
  // with the UI as it stands at that read rather than at the routing. Off
  // (the default, and always with a window): every frame is laid out at
  // the routing. Headless runs switch it on; what a seed plays is the same.
  static void SetLayOutOnDemand(bool onDemand);
  void LayOutIfLate();
  // Before a rect is read in a frame not laid out: places the rects from its
  // canvas down to it, or lays out everything where a layout group on the
  // way arranges them.
  void PlaceForRead(const RectTransform& read);
  // Lays out and builds what every canvas draws, in screen pixels.
  void Build(UiMesh& mesh);

  // The top-most graphic that takes the pointer at a window point (pixels,
  // top-left origin), after the last layout; null over the world.
  Graphic* Raycast(Vec2 window);
  bool IsPointerOverUi(Vec2 window) { return Raycast(window) != nullptr; }

  // True while the pointer went down on the UI this press (until it is
  // released), so the game's touch controls ignore it.
  bool PointerBlocked();
  // Routes this frame's pointer events (once per frame; Update calls it).
  void RoutePointer();

  int Order() const override { return -100; }
  void Update(float dt, float unscaledDt) override;
  void EndFrame() override { routed_ = false; }

  // Drags start after the pointer moved this far (canvas units).
  float dragThreshold = 10.0f;

 private:
  struct Target {
    Graphic* graphic;
    const Canvas* canvas;
    bool clipped;
    UiRect clip;  // canvas units
    bool interactable;
    // Reads empty once the graphic (and so its canvas) is gone: a scene
    // unloaded since the last layout leaves no dangling target.
    Ref<Graphic> alive;
  };
  void Walk(UiMesh* mesh);
  void WalkNode(Transform& t, const Canvas& canvas, const UiRect& parentRect, const Mat3& parentMatrix, float alpha,
                bool clipped, UiRect clip, bool interactable, bool blocks, float scale, UiMesh* mesh);
  PointerHandler* HandlerFor(Graphic* g, bool drag, Component** owner);
  const Canvas* CanvasOf(const Target* t) const { return t ? t->canvas : nullptr; }
  Vec2 ToCanvas(Vec2 window) const;

  // Batching: a graphic joins the latest batch of its texture and clip
  // unless something drawn after that batch overlaps it, so sprites and
  // glyphs need not alternate draw calls where they do not overlap.
  struct Pending {
    const Texture* texture;
    bool clipped;
    UiRect clip;
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiRect> bounds;
  };
  void Merge(const UiMesh& scratch);
  void Flatten(UiMesh& mesh);
  std::vector<Pending> pending_;
  size_t pendingUsed_ = 0;
  UiMesh scratch_;

  void MarkLate();
  friend void LayOutLateUi(const RectTransform& read);
  Runtime* runtime_;
  std::vector<Transform*> chain_;
  bool placingChain_ = false;
  std::vector<Target> targets_;
  bool late_ = false;  // the last layout pass was skipped
  bool routed_ = false;
  bool blocked_ = false;
  Ref<Component> press_, drag_, hover_;
  PointerEventData data_;
  Vec2 lastPosition_{0};
  bool pressInteractable_ = true;
};

}  // namespace engine
