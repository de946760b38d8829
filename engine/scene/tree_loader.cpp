// Scene and prefab files → objects, in three passes: expand the file (and
// the prefabs it places) into a tree of node descriptions with overrides
// merged in, build the objects inactive with every field set, then resolve
// the references. Any failure destroys what was built.
#include "engine/scene/tree_loader.h"

#include <charconv>
#include <deque>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/gameobject.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/scene/registry.h"

namespace engine {

namespace {

// Thrown inside the loader only; LoadScene/LoadPrefab turn it into a result.
struct Failure {
  // Complete text for the caller, with the file and, where known, the object path already in
  // front.
  std::string message;
};

struct Node;

// What reference paths are relative to: a prefab's root, or (root null) the
// top-level objects of a scene file.
struct PathScope {
  // For a prefab this stays null until its file is parsed. Specs made meanwhile hold the scope's
  // address, so they see the root by the time references are resolved.
  Node* root = nullptr;
};

// One field value as written in a file. `value` points into the parsed document, which must
// outlive the load. `scope` and `file` belong to the file that wrote the value, so a reference set
// by an override is resolved from the overriding file, not from the prefab.
struct FieldSpec {
  std::string name;
  const Json* value;
  const PathScope* scope;
  const std::string* file;
};

struct ComponentSpec {
  std::string type;
  // Empty when no file has said anything, which lets a merge tell "not given" from false.
  std::optional<bool> enabled;
  std::vector<FieldSpec> fields;
  // The file that first listed the component; an unknown type is reported against it.
  const std::string* file;
};

// Description of one object, filled in pass 1 before any GameObject exists. Prefab content and
// overrides are merged here, so pass 2 sees final values. Nodes live behind unique_ptr, which
// keeps `parent` and PathScope::root valid while the child lists grow.
struct Node {
  std::string name = "GameObject";
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec3 position{0.0f};
  Quat rotation = QuatIdentity();
  Vec3 scale{1.0f};
  std::vector<ComponentSpec> components;
  std::vector<std::unique_ptr<Node>> children;
  Node* parent = nullptr;
  // Set by Build; pass 3 goes through it from a resolved node to the real object.
  GameObject* made = nullptr;
  // The name each prefab file gave the node once it was read: references
  // written in that file keep working when an outer file renames the node.
  std::vector<std::pair<const PathScope*, std::string>> seenAs;

  std::string Path() const { return parent ? parent->Path() + "/" + name : name; }
  // The name a path written in `scope` uses; null when that file does not
  // know the node (a child added by an outer file).
  const std::string* NameIn(const PathScope* scope) const {
    // Scene files know nodes by their final names. For a prefab whose "Door" was renamed
    // "FrontDoor" by the file that places it, the prefab's scope still gives "Door" and the
    // placing file sees "FrontDoor".
    if (!scope || !scope->root) return &name;
    for (auto& [s, n] : seenAs)
      if (s == scope) return &n;
    return nullptr;
  }
};

// Records the current names of the whole subtree for one prefab file. Nodes from nested prefabs
// are included, so a node gets an entry for each prefab file around it. Must run after that file
// is parsed and before the placing file's keys can rename anything.
void Snapshot(Node& n, const PathScope* scope) {
  n.seenAs.emplace_back(scope, n.name);
  for (auto& c : n.children) Snapshot(*c, scope);
}

// "Name" or "Name[2]" (the third sibling of that name).
bool SplitSegment(std::string_view seg, std::string_view& name, int& index) {
  index = 0;
  name = seg;
  // Without a closing "]" the whole segment is the name and means the first sibling so called.
  if (seg.empty() || seg.back() != ']') return true;
  size_t open = seg.rfind('[');
  if (open == std::string_view::npos) return true;
  auto [p, ec] = std::from_chars(seg.data() + open + 1, seg.data() + seg.size() - 1, index);
  // The number must fill the brackets: "Shelf[2]" gives index 2, while "Shelf[]", "Shelf[2a]" and
  // "Shelf[-1]" are rejected.
  if (ec != std::errc() || p != seg.data() + seg.size() - 1 || index < 0) return false;
  name = seg.substr(0, open);
  return true;
}

template <class List>
Node* FindAmong(const List& nodes, std::string_view seg, const PathScope* scope) {
  std::string_view name;
  int index;
  if (!SplitSegment(seg, name, index)) return nullptr;
  for (const auto& n : nodes) {
    const std::string* seen = n->NameIn(scope);
    // The index goes down on a name match alone. For "Shelf[1]" the first "Shelf" sees 1 and
    // lowers it to 0, and the second sees 0 and is returned. Nodes this scope does not know are
    // not counted, so a child added by an outer file does not shift the indexes.
    if (seen && *seen == name && index-- == 0) return n.get();
  }
  return nullptr;
}

// Follows one segment per round: "Counter/Drawer[1]" finds Counter below `from`, then the second
// Drawer below that. An empty path gives `from` itself, and a null `from` gives null, so callers
// may pass on a failed lookup.
Node* Descend(Node* from, std::string_view path, const PathScope* scope) {
  while (from && !path.empty()) {
    size_t slash = path.find('/');
    from = FindAmong(from->children, path.substr(0, slash), scope);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return from;
}

class Loader;

// Lives for the reading of one field. It turns a reference met there into an entry of
// Loader::deferred, tagged with the scope of the file that wrote it.
class LoaderContext : public ReadContext {
 public:
  LoaderContext(Loader& loader, const PathScope* scope) : loader_(loader), scope_(scope) {}
  bool DeferReference(const std::string& path, Assign assign) override;

 private:
  Loader& loader_;
  const PathScope* scope_;
};

// State and passes of a single load. ParseNode fills the node tree, Build makes the objects and
// queues their references, ResolveReferences fills those in and Activate switches the roots on, in
// that order. The steps report errors by throwing, so they must run inside Guarded, which cleans
// up. Nodes and specs point into the members below and into the parsed documents, so nothing here
// may go before the load ends.
class Loader {
 public:
  // A reference waiting for pass 3. The location and part are copied because the context they come
  // from is gone by then.
  struct Deferred {
    std::string path;
    ReadContext::Assign assign;
    const PathScope* scope;
    std::string location;
    std::string part;
  };

  std::vector<std::unique_ptr<Node>> roots;
  // Deques, because adding at the end leaves the addresses of earlier elements valid, and specs
  // hold pointers to them.
  std::deque<PathScope> scopes;
  std::deque<std::string> files;
  // Prefab documents by path without ".json". A prefab placed ten times is read once, and
  // FieldSpec::value points into these documents.
  std::map<std::string, std::unique_ptr<Json>, std::less<>> docs;
  // The prefabs being parsed right now, outermost first; a path that turns up twice is a cycle.
  std::vector<std::string> expanding;
  std::vector<Deferred> deferred;
  // Refs rather than raw pointers, so cleanup skips a root that is already gone.
  std::vector<Ref<GameObject>> madeRoots;

  const std::string* File(const std::string& name) {
    files.push_back(name);
    return &files.back();
  }
  PathScope* NewScope() {
    scopes.emplace_back();
    return &scopes.back();
  }

  // Builds messages of the form "scenes/Shop.json: object 'Counter/Drawer': what", leaving out the
  // object part when the path is empty.
  [[noreturn]] static void Fail(const std::string& file, const std::string& objectPath, const std::string& what) {
    std::string msg = file;
    if (!objectPath.empty()) msg += ": object '" + objectPath + "'";
    throw Failure{msg + ": " + what};
  }
  static std::string Where(const std::string& file, const std::string& objectPath) {
    return objectPath.empty() ? file : file + ": object '" + objectPath + "'";
  }

  // ---------------------------------------------------------------- pass 1

  std::unique_ptr<Node> ParseNode(const Json& j, const std::string* file, const PathScope* scope, Node* parent) {
    // Until the entry's name is read, errors can only point at its parent.
    std::string parentPath = parent ? parent->Path() : std::string();
    if (!j.is_object()) Fail(*file, parentPath, "a child entry must be an object, not " + Describe(j));
    auto prefab = j.find("prefab");
    if (prefab == j.end()) {
      auto node = std::make_unique<Node>();
      // Set before the keys are read, so that messages show the full path.
      node->parent = parent;
      // Without merging, two entries of the same type make two components.
      ApplyKeys(*node, j, file, scope, false, Kind::Plain);
      return node;
    }
    if (!prefab->is_string() || prefab->get_ref<const std::string&>().empty())
      Fail(*file, parentPath, "\"prefab\" must be a prefab path such as \"prefabs/Customer\"");
    const PathScope* prefabScope = nullptr;
    std::unique_ptr<Node> node = ExpandPrefab(prefab->get<std::string>(), *file, parent, prefabScope);
    // Order decides who wins: first the prefab's content, then the keys of the placing entry, then
    // the overrides in list order. The placing file's scope goes along, so references written here
    // start from that file.
    ApplyKeys(*node, j, file, scope, true, Kind::Instance);
    if (auto ov = j.find("overrides"); ov != j.end()) {
      if (!ov->is_array()) Fail(*file, node->Path(), "\"overrides\" must be a list");
      for (const Json& o : *ov) {
        if (!o.is_object()) Fail(*file, node->Path(), "an override must be an object, not " + Describe(o));
        auto p = o.find("path");
        if (p == o.end() || !p->is_string())
          Fail(*file, node->Path(), "an override needs the \"path\" of the object it changes");
        const std::string& path = p->get_ref<const std::string&>();
        // Paths name the prefab's objects as the prefab file does.
        Node* target = path.empty() || path == "." ? node.get() : Descend(node.get(), path, prefabScope);
        if (!target) Fail(*file, node->Path(), "override: the prefab has no object at '" + path + "'");
        ApplyKeys(*target, o, file, scope, true, Kind::Override);
      }
    }
    return node;
  }

  std::unique_ptr<Node> ExpandPrefab(std::string path, const std::string& file, Node* parent,
                                     const PathScope*& prefabScope) {
    std::string where = parent ? parent->Path() : std::string();
    // Gives the same form as the entry LoadPrefab puts in `expanding`; otherwise "prefabs/A" and
    // "prefabs/A.json" would pass as two prefabs in the check below.
    if (path.size() > 5 && path.ends_with(".json")) path.resize(path.size() - 5);
    // If A places B and B places A, the list holds A and B when A comes up again, and the load
    // fails instead of recursing without end.
    for (const std::string& e : expanding)
      if (e == path) Fail(file, where, "prefab '" + path + "' places itself (directly or through other prefabs)");
    auto it = docs.find(path);
    if (it == docs.end()) {
      auto doc = std::make_unique<Json>();
      std::string shown, error;
      if (!TreeLoader::ReadAsset(path, *doc, shown, error)) Fail(file, where, "cannot place a prefab: " + error);
      it = docs.emplace(path, std::move(doc)).first;
    }
    const std::string* prefabFile = File(path + ".json");
    PathScope* scope = NewScope();
    // A failure skips the pop, which does not matter because it ends the whole load.
    expanding.push_back(path);
    std::unique_ptr<Node> node = ParseNode(*it->second, prefabFile, scope, parent);
    expanding.pop_back();
    // The scope becomes usable here. The names must be recorded before returning, since the caller
    // may rename the root next.
    scope->root = node.get();
    Snapshot(*node, scope);
    prefabScope = scope;
    return node;
  }

  // Decides which extra keys an entry may have: "prefab" and "overrides" when it places a prefab,
  // "path" in an override, none of these on a plain object.
  enum class Kind { Plain, Instance, Override };

  // Changes just what the entry mentions, so the same code fills a fresh node and lays changes
  // over a prefab's node.
  void ApplyKeys(Node& n, const Json& j, const std::string* file, const PathScope* scope, bool merge, Kind kind) {
    // The name goes first, whatever its place among the keys, so that messages and the paths of
    // children use the new one.
    if (auto it = j.find("name"); it != j.end()) {
      if (!it->is_string()) Fail(*file, n.Path(), "\"name\" must be a text");
      n.name = it->get<std::string>();
    }
    ReadContext ctx;
    ctx.SetLocation(Where(*file, n.Path()));
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const Json& v = it.value();
      if (key == "name") continue;
      if (key == "tag") {
        if (!v.is_string()) Fail(*file, n.Path(), "\"tag\" must be a text");
        n.tag = v.get<std::string>();
      } else if (key == "layer") {
        PartScope part(ctx, "layer");
        if (!Codec<int>::Read(v, n.layer, ctx)) throw Failure{ctx.Error()};
        if (n.layer < 0 || n.layer > 31) Fail(*file, n.Path(), "\"layer\" must be 0 … 31");
      } else if (key == "active") {
        if (!v.is_boolean()) Fail(*file, n.Path(), "\"active\" must be true or false");
        n.active = v.get<bool>();
      } else if (key == "transform") {
        ReadTransform(n, v, ctx);
      } else if (key == "components") {
        ReadComponents(n, v, file, scope, merge);
      } else if (key == "children") {
        if (!v.is_array()) Fail(*file, n.Path(), "\"children\" must be a list");
        // Children are added after those the node already has. On a prefab's node they come after
        // its Snapshot, so paths in the prefab file do not see them.
        for (const Json& c : v) n.children.push_back(ParseNode(c, file, scope, &n));
      } else if ((key == "prefab" || key == "overrides") && kind == Kind::Instance) {
        // handled by ParseNode
      } else if (key == "path" && kind == Kind::Override) {
        // the override's target
      } else {
        // A misspelt key stops the load rather than being dropped without notice.
        Fail(*file, n.Path(), "unknown key '" + key + "'");
      }
    }
  }

  // Parts the file does not name keep their value, so an override with just a position leaves the
  // prefab's rotation and scale alone.
  static void ReadTransform(Node& n, const Json& v, ReadContext& ctx) {
    PartScope part(ctx, "transform");
    if (!v.is_object()) {
      ctx.Fail("expected an object with position, rotation and scale");
      throw Failure{ctx.Error()};
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
      PartScope sub(ctx, it.key());
      bool ok;
      if (it.key() == "position") {
        ok = Codec<Vec3>::Read(it.value(), n.position, ctx);
      } else if (it.key() == "rotation") {
        ok = Codec<Quat>::Read(it.value(), n.rotation, ctx);
      } else if (it.key() == "scale") {
        // One number scales evenly: 2 becomes (2, 2, 2).
        if (it.value().is_number()) {
          n.scale = Vec3(it.value().get<float>());
          ok = true;
        } else {
          ok = Codec<Vec3>::Read(it.value(), n.scale, ctx);
        }
      } else {
        ok = ctx.Fail("unknown transform key");
      }
      if (!ok) throw Failure{ctx.Error()};
    }
  }

  // Adds the entries to the node's components or, with `merge`, changes existing ones. Nothing is
  // checked against the registry yet; unknown types and fields come to light in Build.
  void ReadComponents(Node& n, const Json& v, const std::string* file, const PathScope* scope, bool merge) {
    if (!v.is_array()) Fail(*file, n.Path(), "\"components\" must be a list");
    // Entries per type within this list; it starts again for the next override.
    std::map<std::string, int, std::less<>> seen;
    for (const Json& entry : v) {
      // {"Type": {fields}} with an optional "enabled" beside the type.
      if (!entry.is_object()) Fail(*file, n.Path(), "a component entry must be an object, not " + Describe(entry));
      const Json* fields = nullptr;
      std::string type;
      std::optional<bool> enabled;
      for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "enabled") {
          if (!it.value().is_boolean()) Fail(*file, n.Path(), "a component's \"enabled\" must be true or false");
          enabled = it.value().get<bool>();
        } else if (fields) {
          Fail(*file, n.Path(), "a component entry names one type, here both '" + type + "' and '" + it.key() + "'");
        } else {
          type = it.key();
          fields = &it.value();
        }
      }
      if (!fields) Fail(*file, n.Path(), "a component entry needs its type: {\"Type\": {fields}}");
      if (!fields->is_object())
        Fail(*file, n.Path(), "component '" + type + "': its fields must be an object, not " + Describe(*fields));
      ComponentSpec* target = nullptr;
      if (merge) {
        // The k-th entry of a type changes the k-th component of that type.
        int k = seen[type]++;
        for (ComponentSpec& c : n.components)
          if (c.type == type && k-- == 0) {
            target = &c;
            break;
          }
      }
      // No such component yet, so the entry adds one. If the prefab has one BoxCollider and the
      // override lists two, the first entry changes the existing one and the second becomes a new
      // one.
      if (!target) {
        n.components.push_back(ComponentSpec{type, std::nullopt, {}, file});
        target = &n.components.back();
      }
      // An entry without "enabled" keeps what an earlier file said.
      if (enabled) target->enabled = enabled;
      for (auto it = fields->begin(); it != fields->end(); ++it) {
        FieldSpec f{it.key(), &it.value(), scope, file};
        bool replaced = false;
        for (FieldSpec& old : target->fields)
          if (old.name == f.name) {
            // The value is replaced whole, together with its scope and file; a list or object
            // inside it is not merged with the old one. Its place in the order stays.
            old = f;
            replaced = true;
          }
        if (!replaced) target->fields.push_back(f);
      }
    }
  }

  // ---------------------------------------------------------------- pass 2

  void Build(Node& n, Scene* scene, Transform* parent) {
    // `scene` is used for roots alone; children follow their parent and get a null scene.
    GameObject* go = parent ? GameObject::Create(n.name, parent) : GameObject::Create(n.name, *scene);
    n.made = go;
    if (!parent) {
      // Noted at once, so a failure further down still finds this root to destroy.
      madeRoots.emplace_back(go);
      // Roots stay off until everything is set, even in a live scene.
      go->SetActive(false);
    } else if (!n.active) {
      go->SetActive(false);
    }
    go->SetTag(n.tag);
    go->SetLayer(n.layer);
    Transform& t = go->transform();
    t.SetLocalPosition(n.position);
    t.SetLocalRotation(n.rotation);
    t.SetLocalScale(n.scale);
    std::string path = n.Path();
    for (const ComponentSpec& entry : n.components) {
      const ComponentType* type = Registry::FindComponent(entry.type);
      if (!type) Fail(*entry.file, path, "unknown component '" + entry.type + "'");
      // Fields that no file mentions keep what the default constructor gave them.
      Component* c = go->AttachComponent(type->Create());
      if (entry.enabled && !*entry.enabled) c->SetEnabled(false);
      for (const FieldSpec& f : entry.fields) {
        // A fresh context per field, because within one component some values may come from the
        // prefab and others from an override in another file.
        LoaderContext ctx(*this, f.scope);
        ctx.SetLocation(Where(*f.file, path));
        PartScope typePart(ctx, type->Name());
        PartScope fieldPart(ctx, f.name);
        const FieldBinding* binding = type->FindField(f.name);
        if (!binding) {
          ctx.Fail("unknown field");
          throw Failure{ctx.Error()};
        }
        // Plain values are set now; a reference is merely queued through DeferReference, since its
        // target may not be built yet.
        if (!binding->read(c, *f.value, ctx)) throw Failure{ctx.Error()};
      }
    }
    for (auto& child : n.children) Build(*child, nullptr, &t);
  }

  // ---------------------------------------------------------------- pass 3

  Node* Resolve(const PathScope* scope, std::string_view path) {
    // In a prefab, "." is the root and other paths start below it. In a scene, the first segment
    // picks a top-level object and the rest descends from there.
    if (scope->root) return path == "." ? scope->root : Descend(scope->root, path, scope);
    size_t slash = path.find('/');
    Node* top = FindAmong(roots, path.substr(0, slash), scope);
    return slash == std::string_view::npos ? top : Descend(top, path.substr(slash + 1), scope);
  }

  // Needs the whole tree built, because a reference may point to an object made after its owner.
  void ResolveReferences() {
    for (Deferred& d : deferred) {
      std::string_view path = d.path;
      std::string_view type;
      // In "Shop/Counter:BoxCollider" the part after the last colon is the component type and the
      // rest is the path; without a colon the type stays empty. The type must be cut off before
      // `path` is shortened.
      if (size_t colon = path.rfind(':'); colon != std::string_view::npos) {
        type = path.substr(colon + 1);
        path = path.substr(0, colon);
      }
      std::string where = d.location + ", field '" + d.part + "': ";
      Node* node = path.empty() ? nullptr : Resolve(d.scope, path);
      if (!node || !node->made) throw Failure{where + "no object at '" + d.path + "'"};
      std::string error;
      if (!d.assign(*node->made, type, error)) throw Failure{where + "'" + d.path + "': " + error};
    }
  }

  // Comes last, so that code run by activation finds the references filled in. Build has already
  // switched off the inactive children, so the roots are enough.
  void Activate() {
    for (size_t i = 0; i < roots.size(); ++i)
      if (GameObject* g = roots[i]->made) g->SetActive(roots[i]->active);
  }

  void DestroyMade() {
    // Newest root first, the reverse of building.
    for (auto it = madeRoots.rbegin(); it != madeRoots.rend(); ++it)
      if (GameObject* g = it->Get()) GameObject::DestroyImmediate(g);
    madeRoots.clear();
  }
};

bool LoaderContext::DeferReference(const std::string& path, Assign assign) {
  loader_.deferred.push_back({path, std::move(assign), scope_, Location(), PartPath()});
  // Success here means "queued"; whether the target exists and fits is found out in pass 3.
  return true;
}

// Runs the passes and turns a Failure or a JSON exception into `error` and false. Objects built up
// to then are destroyed; after a failure in pass 1 there are none yet.
template <class F>
bool Guarded(Loader& loader, std::string& error, F&& body) {
  try {
    body();
    return true;
  } catch (const Failure& f) {
    error = f.message;
  } catch (const Json::exception& e) {
    error = std::string("unreadable value: ") + e.what();
  }
  loader.DestroyMade();
  return false;
}

}  // namespace

bool TreeLoader::LoadScene(const Json& doc, const std::string& file, Scene& scene, std::string& error) {
  Loader loader;
  return Guarded(loader, error, [&] {
    if (!doc.is_object()) Loader::Fail(file, "", "a scene file is an object with \"objects\"");
    const std::string* f = loader.File(file);
    // The scope's root stays null, which marks paths as starting at the top-level objects.
    PathScope* scope = loader.NewScope();
    // A document without "objects" is accepted and adds nothing.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      if (it.key() != "objects") Loader::Fail(file, "", "unknown key '" + it.key() + "'");
      if (!it.value().is_array()) Loader::Fail(file, "", "\"objects\" must be a list");
      for (const Json& o : it.value()) loader.roots.push_back(loader.ParseNode(o, f, scope, nullptr));
    }
    for (auto& r : loader.roots) loader.Build(*r, &scene, nullptr);
    loader.ResolveReferences();
    loader.Activate();
  });
}

GameObject* TreeLoader::LoadPrefab(const Json& doc, const std::string& file, Scene& scene, std::string& error) {
  Loader loader;
  std::string name = file;
  if (name.ends_with(".json")) name.resize(name.size() - 5);
  // The file's own path counts as being expanded, so a prefab that places itself is caught the
  // first time. "prefabs/A.json" goes in as "prefabs/A", the form ExpandPrefab compares.
  loader.expanding.push_back(name);
  bool ok = Guarded(loader, error, [&] {
    const std::string* f = loader.File(file);
    PathScope* scope = loader.NewScope();
    loader.roots.push_back(loader.ParseNode(doc, f, scope, nullptr));
    // The same closing steps as in ExpandPrefab, needed before the references are resolved: "."
    // stands for this root.
    scope->root = loader.roots.back().get();
    Snapshot(*scope->root, scope);
    loader.Build(*loader.roots.back(), &scene, nullptr);
    loader.ResolveReferences();
    loader.Activate();
  });
  // The root node is owned by `loader`, but the object belongs to the scene and outlives it.
  return ok ? loader.roots.back()->made : nullptr;
}

// Finds, reads and parses an asset. `file` receives the name to show in messages and is set on
// failure too, while `out` changes only on success.
bool TreeLoader::ReadAsset(std::string_view name, Json& out, std::string& file, std::string& error) {
  std::filesystem::path p = Resources::Resolve(name);
  file = std::string(name);
  if (p.empty()) {
    if (!file.ends_with(".json")) file += ".json";
    error = file + ": no such file";
    return false;
  }
  // A name given without an extension takes that of the file found, so "prefabs/Customer" is shown
  // as "prefabs/Customer.json".
  if (!std::filesystem::path(file).has_extension()) file += p.extension().string();
  std::optional<std::string> text = Resources::LoadText(name);
  if (!text) {
    error = file + ": cannot be read";
    return false;
  }
  try {
    out = Json::parse(*text);
  } catch (const Json::parse_error& e) {
    error = file + ": not valid JSON: " + e.what();
    return false;
  }
  return true;
}

}  // namespace engine
