// Layout, drawing order and pointer routing of the canvases.
#include "engine/ui/ui_world.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Places the rects of every canvas, gathers the triangles they draw and sends pointer events to
// the components that handle them. One recursive walk serves both layout and drawing: it always
// refills the list of pointer targets, and when given a mesh it also merges each graphic into
// pending batches, which are flattened at the end. Routing runs once until EndFrame, and either
// lays out or marks the world late, so that the next raycast or rect read does the work. This
// counter holds how many worlds are late; MarkLate raises it, and a walk or the destructor lowers
// it.
int g_uiWorldsLaidOutLate = 0;

namespace {
bool g_uiLayOutOnDemand = false;
UiWorld* g_lastLateUi = nullptr;
}  // namespace

void LayOutLateUi(const RectTransform& read) {
  if (!Runtime::HasCurrent()) return;
  // The world that skipped last is nearly always the one asked about.
  Runtime* rt = &Runtime::Current();
  // The remembered world counts only if it belongs to the current runtime; otherwise this one's
  // UiWorld is looked up, which may not exist.
  UiWorld* ui = g_lastLateUi && g_lastLateUi->runtime_ == rt ? g_lastLateUi : rt->Find<UiWorld>();
  if (ui && ui->late_) ui->PlaceForRead(read);
}

void UiWorld::SetLayOutOnDemand(bool onDemand) { g_uiLayOutOnDemand = onDemand; }

UiWorld::UiWorld() : runtime_(&Runtime::Current()) { Runtime::Current().AddSystem(this); }
UiWorld::~UiWorld() {
  // A world that dies while late must give back its count and leave no stale pointer for
  // LayOutLateUi.
  if (late_) --g_uiWorldsLaidOutLate;
  if (g_lastLateUi == this) g_lastLateUi = nullptr;
  if (Runtime::HasCurrent()) Runtime::Current().RemoveSystem(this);
}

void UiWorld::MarkLate() {
  if (late_) return;
  late_ = true;
  ++g_uiWorldsLaidOutLate;
  g_lastLateUi = this;
}

void UiWorld::LayOutIfLate() {
  if (late_) Layout();
}

// Places only the ancestors of one rect and leaves late_ set, because the pointer targets are not
// refilled here; a later raycast still runs the whole pass. The guard turns away reads made while
// the chain is being placed, which would otherwise start it again.
void UiWorld::PlaceForRead(const RectTransform& read) {
  if (placingChain_) return;
  // A rect a layout pass would not reach keeps what it had.
  if (!read.gameObject().ActiveInHierarchy()) return;
  chain_.clear();
  const Canvas* canvas = nullptr;
  for (Transform* t = &read.transform(); t; t = t->Parent()) {
    chain_.push_back(t);
    for (const auto& c : t->gameObject().Components()) {
      if (c->IsDestroyed() || !c->Enabled()) continue;
      // Arranged rects depend on their siblings: only the whole pass knows.
      if (ComponentCast<LayoutArranger>(c.get())) return Layout();
    }
    if ((canvas = t->gameObject().GetComponent<Canvas>())) break;
  }
  // A canvas inside another one is placed by both passes: the whole pass
  // knows which comes last.
  const auto& all = canvases.Items();
  // The whole pass starts from registered canvases only, so a rect under none of them gets no
  // shortcut.
  if (!canvas || std::find(all.begin(), all.end(), canvas) == all.end()) return Layout();
  for (Transform* t = chain_.back()->Parent(); t; t = t->Parent())
    if (t->gameObject().GetComponent<Canvas>()) return Layout();
  // From the canvas down, as the pass places them.
  placingChain_ = true;
  const Vec2 size = canvas->Size(Screen::Width(), Screen::Height());
  UiRect rect{0, 0, size.x, size.y};
  Mat3 matrix(1.0f);
  // The chain runs from the read rect up to the canvas, so it is placed backwards: with three
  // entries i goes 2, 1, 0, and 2 is the canvas. Objects without a RectTransform hand their
  // parent's rect on unchanged, as in WalkNode.
  for (size_t i = chain_.size(); i-- > 0;) {
    RectTransform* rt = chain_[i]->gameObject().GetComponent<RectTransform>();
    if (!rt) continue;
    if (i + 1 == chain_.size()) {
      rt->anchorMin = Vec2(0);
      rt->anchorMax = Vec2(0);
      rt->pivot = Vec2(0);
      rt->sizeDelta = size;
      rt->anchoredPosition = Vec2(0);
    }
    rt->Place(rect, matrix);
    rect = rt->Rect();
    matrix = rt->CanvasMatrix();
  }
  placingChain_ = false;
}

void UiWorld::Layout() { Walk(nullptr); }
void UiWorld::Build(UiMesh& mesh) {
  mesh.Clear();
  // Resetting the count, not the vector, lets Merge reuse the batches and their memory from the
  // last build.
  pendingUsed_ = 0;
  Walk(&mesh);
  Flatten(mesh);
}

namespace {

// The comparisons are strict, so rects that only share an edge do not overlap: 0 to 10 and 10 to
// 20 may change drawing order freely.
bool Overlaps(const UiRect& a, const UiRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool SameClip(bool ca, const UiRect& a, bool cb, const UiRect& b) {
  return ca == cb && (!ca || (a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height));
}

}  // namespace

// Adds one graphic's batches to the pending ones. Say text A, then sprite B, then text C with A's
// texture and clip: if C misses B it joins A's batch, and if it overlaps B it opens a third. A
// match is tested before overlap because appended triangles already draw above the rest of their
// own batch.
void UiWorld::Merge(const UiMesh& scratch) {
  for (const UiBatch& b : scratch.batches) {
    if (!b.indexCount) continue;
    Vec2 mn(1e30f), mx(-1e30f);
    for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
      mn = glm::min(mn, scratch.vertices[scratch.indices[i]].position);
      mx = glm::max(mx, scratch.vertices[scratch.indices[i]].position);
    }
    UiRect bounds = UiRect::MinMax(mn, mx);
    // Parts outside the clip are never seen, so they must not count as overlap and block a merge.
    if (b.clipped) bounds = bounds.Intersect(b.clip);
    // Walk back over the batches drawn later than a candidate; stop at the
    // first that overlaps, since this graphic must stay above it.
    Pending* target = nullptr;
    for (size_t k = pendingUsed_; k-- > 0;) {
      Pending& p = pending_[k];
      if (p.texture == b.texture && SameClip(p.clipped, p.clip, b.clipped, b.clip)) {
        target = &p;
        break;
      }
      bool hit = false;
      for (const UiRect& r : p.bounds)
        if (Overlaps(r, bounds)) {
          hit = true;
          break;
        }
      if (hit) break;
    }
    if (!target) {
      // The pointer is taken after the vector has grown, since growing may move its elements.
      if (pendingUsed_ == pending_.size()) pending_.emplace_back();
      target = &pending_[pendingUsed_++];
      target->texture = b.texture;
      target->clipped = b.clipped;
      target->clip = b.clip;
      target->vertices.clear();
      target->indices.clear();
      target->bounds.clear();
    }
    // Copy the batch's vertices, renumbered.
    uint32_t base = uint32_t(target->vertices.size());
    // Only the span of vertices the batch refers to is copied. Indices 4, 5, 6 going into a target
    // that holds 10 vertices give lo = 4 and become 10, 11, 12.
    uint32_t lo = UINT32_MAX, hi = 0;
    for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
      lo = std::min(lo, scratch.indices[i]);
      hi = std::max(hi, scratch.indices[i]);
    }
    target->vertices.insert(target->vertices.end(), scratch.vertices.begin() + lo, scratch.vertices.begin() + hi + 1);
    for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i)
      target->indices.push_back(base + scratch.indices[i] - lo);
    target->bounds.push_back(bounds);
  }
}

// Joins the pending batches in the order they were opened, which is the drawing order, shifting
// each one's indices by the vertices already in the mesh.
void UiWorld::Flatten(UiMesh& mesh) {
  for (size_t k = 0; k < pendingUsed_; ++k) {
    const Pending& p = pending_[k];
    UiBatch b;
    b.texture = p.texture;
    b.clipped = p.clipped;
    b.clip = p.clip;
    b.firstIndex = uint32_t(mesh.indices.size());
    b.indexCount = uint32_t(p.indices.size());
    uint32_t base = uint32_t(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), p.vertices.begin(), p.vertices.end());
    for (uint32_t i : p.indices) mesh.indices.push_back(base + i);
    mesh.batches.push_back(b);
  }
}

void UiWorld::Walk(UiMesh* mesh) {
  // Cleared first: the pass itself reads the rects it places.
  if (late_) {
    late_ = false;
    --g_uiWorldsLaidOutLate;
  }
  targets_.clear();
  // Sorts a copy, so the registry keeps its own order. The sort is stable: canvases with equal
  // sortingOrder stay in list order, and later ones draw on top and are hit first.
  std::vector<Canvas*> order(canvases.Items());
  std::stable_sort(order.begin(), order.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  const int w = Screen::Width(), h = Screen::Height();
  for (Canvas* c : order) {
    float scale = c->ScaleFactor(w, h);
    Vec2 size = c->Size(w, h);
    UiRect root{0, 0, size.x, size.y};
    // The canvas object itself spans the whole canvas.
    if (RectTransform* rt = c->GetComponent<RectTransform>()) {
      rt->anchorMin = Vec2(0);
      rt->anchorMax = Vec2(0);
      rt->pivot = Vec2(0);
      rt->sizeDelta = size;
      rt->anchoredPosition = Vec2(0);
    }
    WalkNode(c->transform(), *c, root, Mat3(1.0f), 1.0f, false, {}, true, true, scale, mesh);
  }
}

// Handles an object before its children, so children draw over their parent and targets_ ends up
// in drawing order. Alpha, clip and the flags are passed by value: what one object changes reaches
// its descendants but not its siblings.
void UiWorld::WalkNode(Transform& t, const Canvas& canvas, const UiRect& parentRect, const Mat3& parentMatrix,
                       float alpha, bool clipped, UiRect clip, bool interactable, bool blocks, float scale,
                       UiMesh* mesh) {
  GameObject& go = t.gameObject();
  if (!go.ActiveInHierarchy()) return;
  RectTransform* rt = go.GetComponent<RectTransform>();
  UiRect rect = parentRect;
  Mat3 matrix = parentMatrix;
  if (rt) rt->Place(parentRect, parentMatrix);
  // Groups combine going down: alpha 0.5 inside 0.5 gives 0.25, and a flag switched off by one
  // group cannot be switched on again by a nested one.
  if (CanvasGroup* g = go.GetComponent<CanvasGroup>(); g && g->Enabled()) {
    alpha *= g->alpha;
    interactable = interactable && g->interactable;
    blocks = blocks && g->blocksRaycasts;
  }
  for (const auto& c : go.Components()) {
    if (c->IsDestroyed() || !c->Enabled()) continue;
    if (auto* arr = ComponentCast<LayoutArranger>(c.get()); arr && rt) arr->Arrange(*rt);
  }
  // Read after arranging: a group that fits its content resizes itself.
  if (rt) {
    rect = rt->Rect();
    matrix = rt->CanvasMatrix();
  }
  if (rt) {
    for (const auto& c : go.Components()) {
      auto* g = ComponentCast<Graphic>(c.get());
      if (!g || g->IsDestroyed() || !g->IsActiveAndEnabled()) continue;
      // A fully transparent graphic adds no triangles but can still become a pointer target below.
      if (mesh && alpha > 0) {
        UiDrawContext ctx;
        scratch_.Clear();
        ctx.mesh = &scratch_;
        // The product applies right to left: local to canvas units, then to pixels. At scale 2 the
        // canvas point (100, 50) becomes (200, 100).
        ctx.toScreen = Mat3(Vec3(scale, 0, 0), Vec3(0, scale, 0), Vec3(0, 0, 1)) * matrix;
        ctx.alpha = alpha;
        ctx.clipped = clipped;
        ctx.clip = {clip.x * scale, clip.y * scale, clip.width * scale, clip.height * scale};
        g->Populate(ctx, *rt);
        Merge(scratch_);
      }
      // The clip stays in canvas units, as Raycast tests it against a canvas point. A graphic that
      // is not interactable is listed too, so it still covers what lies beneath it.
      if (g->raycastTarget && blocks) targets_.push_back({g, &canvas, clipped, clip, interactable, g});
    }
    // Applied after the object's own graphics, so a mask clips its descendants and not itself.
    // Nested masks narrow to their common area.
    if (RectMask* m = go.GetComponent<RectMask>(); m && m->Enabled()) {
      UiRect r = rt->CanvasRect();
      clip = clipped ? clip.Intersect(r) : r;
      clipped = true;
    }
  }
  for (Transform* child : t.Children())
    WalkNode(*child, canvas, rect, matrix, alpha, clipped, clip, interactable, blocks, scale, mesh);
}

Graphic* UiWorld::Raycast(Vec2 window) {
  LayOutIfLate();
  for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
    // Must come before any use of the raw graphic and canvas pointers, which may be gone since the
    // last layout.
    if (!it->alive) continue;
    Vec2 p = it->canvas->WindowToCanvas(window);
    if (it->clipped && !it->clip.Contains(p)) continue;
    RectTransform* rt = it->graphic->Rect();
    if (!rt || it->graphic->IsDestroyed()) continue;
    if (rt->Rect().Contains(rt->CanvasToLocal(p))) return it->graphic;
  }
  return nullptr;
}

// Climbs from the graphic to the nearest active handler of the asked kind, up to and including the
// first object with a Canvas. Press and drag are searched separately, so a button inside a list
// can take the press while the list takes the drag. The owner is null when none is found.
PointerHandler* UiWorld::HandlerFor(Graphic* g, bool drag, Component** owner) {
  for (Transform* t = g ? &g->transform() : nullptr; t; t = t->Parent()) {
    for (const auto& c : t->gameObject().Components()) {
      if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
      auto* h = ComponentCast<PointerHandler>(c.get());
      if (h && (drag ? h->HandlesDrag() : h->HandlesPress())) {
        *owner = c.get();
        return h;
      }
    }
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  *owner = nullptr;
  return nullptr;
}

// Routes first, so the answer already covers this frame's events when asked before Update.
bool UiWorld::PointerBlocked() {
  RoutePointer();
  return blocked_;
}

Vec2 UiWorld::ToCanvas(Vec2 window) const {
  const Canvas* c = canvases.Items().empty() ? nullptr : canvases.Items().front();
  return c ? c->WindowToCanvas(window) : window;
}

void UiWorld::Update(float, float) { RoutePointer(); }

void UiWorld::RoutePointer() {
  if (routed_) return;
  // Set before any handler runs, so a handler that asks PointerBlocked does not route the events a
  // second time.
  routed_ = true;
  Input& in = Input::Get();
  if (in.PointerEvents().empty() && g_uiLayOutOnDemand)
    MarkLate();
  else
    Layout();
  // Looked up anew for each callback, because an earlier callback may have destroyed the
  // component.
  auto handler = [](const Ref<Component>& r) { return r ? ComponentCast<PointerHandler>(r.Get()) : nullptr; };
  for (const PointerEvent& e : in.PointerEvents()) {
    Graphic* hit = Raycast(e.position);
    const Target* target = nullptr;
    for (const Target& t : targets_)
      if (t.graphic == hit) target = &t;
    Vec2 p = target ? target->canvas->WindowToCanvas(e.position) : ToCanvas(e.position);
    data_.delta = p - lastPosition_;
    data_.position = p;
    lastPosition_ = p;

    // Hover follows the pointer whether pressed or not.
    Component* hoverOwner = nullptr;
    HandlerFor(hit, false, &hoverOwner);
    if (e.phase == PointerPhase::Up) hoverOwner = nullptr;  // a finger lifted hovers nothing
    if (hover_.Get() != hoverOwner) {
      if (auto* h = handler(hover_)) h->OnPointerExit(data_);
      hover_ = hoverOwner;
      if (auto* h = handler(hover_)) h->OnPointerEnter(data_);
    }

    switch (e.phase) {
      case PointerPhase::Down: {
        // Any hit blocks the game world, even a graphic that is not interactable, although that
        // one gets no press or drag.
        blocked_ = hit != nullptr;
        data_.pressPosition = p;
        data_.dragging = false;
        // The pointer may have jumped since its last event, and that jump is not movement of this
        // press.
        data_.delta = Vec2(0);
        pressInteractable_ = target && target->interactable;
        Component* owner = nullptr;
        PointerHandler* h = pressInteractable_ ? HandlerFor(hit, false, &owner) : nullptr;
        press_ = owner;
        if (h) h->OnPointerDown(data_);
        Component* dragOwner = nullptr;
        HandlerFor(pressInteractable_ ? hit : nullptr, true, &dragOwner);
        drag_ = dragOwner;
        break;
      }
      case PointerPhase::Drag: {
        // The distance is measured from the press point, not from the last event: three moves of 4
        // in one direction start a drag at 12 with the default threshold of 10. That same event
        // also delivers the first OnDrag.
        if (!data_.dragging && glm::length(p - data_.pressPosition) >= dragThreshold && drag_) {
          data_.dragging = true;
          if (auto* h = handler(drag_)) h->OnBeginDrag(data_);
        }
        if (data_.dragging)
          if (auto* h = handler(drag_)) h->OnDrag(data_);
        break;
      }
      case PointerPhase::Up: {
        Component* owner = nullptr;
        HandlerFor(pressInteractable_ ? hit : nullptr, false, &owner);
        if (auto* h = handler(press_)) {
          h->OnPointerUp(data_);
          // A drag that moved a list is not a tap on what it started on.
          bool draggedAway = data_.dragging && drag_ && drag_.Get() != press_.Get();
          // A click needs the release to find the same handler as the press. A handler that owns
          // both press and drag still gets its click after a drag. The last test of press_ matters
          // because OnPointerUp may have destroyed it, and an empty press_ would equal a null
          // owner.
          if (owner == press_.Get() && !draggedAway && press_) h->OnPointerClick(data_);
        }
        if (data_.dragging)
          if (auto* h = handler(drag_)) h->OnEndDrag(data_);
        data_.dragging = false;
        press_ = nullptr;
        drag_ = nullptr;
        break;
      }
    }
  }
  // The block outlasts the release frame, so the game does not see the end of a press that began
  // on the UI.
  if (!in.PointerHeld() && !in.PointerReleased()) blocked_ = false;
}

}  // namespace engine
