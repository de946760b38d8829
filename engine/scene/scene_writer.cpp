// Object trees → JSON in the format tree_loader.cpp reads.
#include "engine/scene/scene_writer.h"

#include <fstream>
#include <map>
#include <unordered_map>

#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/scene/registry.h"

namespace engine {

namespace {

// A name can stand in a path unless it holds the path's own marks.
bool NameFits(const std::string& name) {
  // "/" separates names, ":" starts the component type, "." alone is the prefab root, and a
  // closing "]" would be read as an index: an object really named "Shelf[2]" would be taken for
  // the third "Shelf".
  return !name.empty() && name != "." && name.find_first_of("/:") == std::string::npos && name.back() != ']';
}

// Works in two steps. NamePaths or Name must first record the path of every object in the tree;
// only then may Node write fields, because a reference can point to an object that comes later.
// PathOf answers with an empty string for an object outside the tree or one that no path can name.
class TreeWriter : public WriteContext {
 public:
  std::string PathOf(const GameObject& obj) override {
    auto it = paths_.find(&obj);
    return it == paths_.end() ? std::string() : it->second;
  }

  // Paths of a list of siblings; a repeated name gets "[n]".
  void NamePaths(const std::vector<const GameObject*>& siblings, const std::string& prefix, bool fits) {
    std::map<std::string, int> seen;
    for (const GameObject* g : siblings) {
      // `k` is the number of earlier siblings with this name, so three shelves become "Shelf",
      // "Shelf[1]" and "Shelf[2]", which is how the loader counts them.
      int k = seen[g->Name()]++;
      std::string seg = k ? g->Name() + IndexPart(k) : g->Name();
      // Below an object that no path can name, nothing can be named either, so `ok` is handed
      // down.
      bool ok = fits && NameFits(g->Name());
      // Paths in a prefab start below its root: a child is "Counter", not "./Counter".
      std::string path = ok ? (prefix.empty() || prefix == "." ? seg : prefix + "/" + seg) : std::string();
      Name(*g, path, ok);
    }
  }

  void Name(const GameObject& g, const std::string& path, bool ok) {
    paths_[&g] = path;
    std::vector<const GameObject*> children;
    for (Transform* c : g.transform().Children()) children.push_back(&c->gameObject());
    NamePaths(children, path, ok);
  }

  // Writes what differs from the defaults of the loader's Node, which supplies the rest on
  // reading. On false, the reason is in this context's Error().
  bool Node(const GameObject& g, Json& out) {
    out = Json::object();
    out["name"] = g.Name();
    if (g.Tag() != "Untagged") out["tag"] = g.Tag();
    if (g.Layer() != 0) out["layer"] = g.Layer();
    if (!g.ActiveSelf()) out["active"] = false;
    const Transform& t = g.transform();
    Json tr = Json::object();
    if (t.LocalPosition() != Vec3(0.0f)) tr["position"] = Codec<Vec3>::Write(t.LocalPosition(), *this);
    // q and -q are the same rotation, hence the absolute value. No rotation gives 1 and is left
    // out; a half turn gives 0 and is written.
    if (std::abs(glm::dot(t.LocalRotation(), QuatIdentity())) < 1.0f - 1e-7f)
      tr["rotation"] = Codec<Quat>::Write(t.LocalRotation(), *this);
    if (t.LocalScale() != Vec3(1.0f)) tr["scale"] = Codec<Vec3>::Write(t.LocalScale(), *this);
    if (!tr.empty()) out["transform"] = std::move(tr);
    // Failures from here on name this object. Each child sets its own location, which is why the
    // children come after the components.
    SetLocation("object '" + t.Path() + "'");
    Json comps = Json::array();
    for (auto& c : g.Components()) {
      if (c->IsDestroyed()) continue;
      const ComponentType* type = Registry::TypeOf(*c);
      if (!type)
        return Fail(std::string("a component of type '") + typeid(*c).name() + "' is not registered and would be lost");
      Json fields = Json::object();
      PartScope part(*this, type->Name());
      if (!type->WriteFields(c.get(), fields, *this)) return false;
      Json entry = Json::object();
      entry[type->Name()] = std::move(fields);
      // "enabled" stands beside the type, not among its fields, where it would be read as a field.
      if (!c->Enabled()) entry["enabled"] = false;
      comps.push_back(std::move(entry));
    }
    if (!comps.empty()) out["components"] = std::move(comps);
    Json children = Json::array();
    for (Transform* c : t.Children()) {
      Json child;
      if (!Node(c->gameObject(), child)) return false;
      children.push_back(std::move(child));
    }
    if (!children.empty()) out["children"] = std::move(children);
    return true;
  }

 private:
  std::unordered_map<const GameObject*, std::string> paths_;
};

}  // namespace

std::optional<Json> SceneWriter::WriteScene(const Scene& scene, std::string& error) {
  TreeWriter w;
  std::vector<const GameObject*> roots(scene.RootObjects().begin(), scene.RootObjects().end());
  // Paths for the whole scene come first, since an object under one root may refer to one under
  // another.
  w.NamePaths(roots, "", true);
  Json objects = Json::array();
  for (const GameObject* r : roots) {
    Json node;
    if (!w.Node(*r, node)) {
      error = w.Error();
      return std::nullopt;
    }
    objects.push_back(std::move(node));
  }
  Json doc = Json::object();
  doc["objects"] = std::move(objects);
  return doc;
}

std::optional<Json> SceneWriter::WritePrefab(const GameObject& root, std::string& error) {
  TreeWriter w;
  // The root counts as nameable whatever it is called, because paths inside a prefab do not
  // contain its name.
  w.Name(root, ".", true);
  Json node;
  if (!w.Node(root, node)) {
    error = w.Error();
    return std::nullopt;
  }
  return node;
}

bool SceneWriter::Save(const Json& doc, const std::filesystem::path& file, std::string& error) {
  // `ec` is not checked here: if the folder is missing, opening the temporary file fails and is
  // reported below.
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // The temporary file sits in the same folder, so the rename stays within one file system.
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  {
    // The inner block closes the stream before the rename, which some platforms refuse for an open
    // file.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << doc.dump(2) << '\n';
    // Flushing brings out write errors, such as a full disk, before the state is tested. Until the
    // rename, an existing file keeps its old content.
    out.flush();
    if (!out) {
      error = file.string() + ": cannot be written";
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    // The message is taken before remove() overwrites `ec`.
    error = file.string() + ": cannot be written: " + ec.message();
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace engine
