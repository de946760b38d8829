// Finding objects by tag and components by type: the tag index sees every
// live object carrying a tag and nothing else, whatever happened to it
// (retagged, copied, destroyed, put away, kept over a scene change, in a scene
// still loading); the component lookup answers as dynamic_cast would for
// every class, base and interface, the first time and every time after.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/component_cast.h"
#include "engine/core/gameobject.h"
#include "support/runtime_fixture.h"

using namespace engine;

namespace {

class Finding : public testing_support::RuntimeTest {
 protected:
  // The names are sorted so that the comparisons do not depend on the order in which the lookup
  // returns objects. The expected lists are therefore alphabetical.
  static std::vector<std::string> Names(const std::vector<GameObject*>& found) {
    std::vector<std::string> names;
    for (const GameObject* g : found) names.push_back(g->Name());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The tag is set after creation, so the index has to follow a change on an object that already
  // exists.
  GameObject* Tagged(const std::string& name, const std::string& tag, Transform* parent = nullptr) {
    GameObject* g = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
    g->SetTag(tag);
    return g;
  }
};

TEST_F(Finding, ByTagSeesEveryLiveTaggedObjectAndNothingElse) {
  SceneManager::RegisterBuilder("Loading", [](const std::string&, Scene& s) {
    GameObject::Create("in a scene still loading", s)->SetTag("Sign");
    return true;
  });
  auto loading = rt_->Scenes().LoadSceneAsync("Loading", LoadSceneMode::Additive);
  // Holding back activation keeps the scene in its loading state, so its tagged object exists but
  // must not be found yet.
  loading->allowSceneActivation = false;

  GameObject* root = Tagged("root", "Sign");
  Tagged("child", "Sign", &root->transform());
  // A switched-off object keeps its tag but is left out, and so is an active one under a
  // switched-off parent.
  Tagged("switched off", "Sign")->SetActive(false);
  GameObject::Create("plain");
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  Tagged("under a switched-off parent", "Sign", &off->transform());
  Tagged("template", "Sign", &GameObject::Create("holder", rt_->Scenes().Templates())->transform());
  rt_->Scenes().DontDestroyOnLoad(*Tagged("kept over scene changes", "Sign"));
  Tagged("retagged away", "Sign")->SetTag("Other");
  Tagged("retagged in", "Untagged")->SetTag("Sign");
  GameObject* original = Tagged("original", "Sign");
  // The copy takes the tag from its original; only its name is changed, to tell the two apart.
  GameObject::Instantiate(*original)->SetName("copy");
  GameObject::Destroy(Tagged("destroyed", "Sign"));
  GameObject::DestroyImmediate(Tagged("destroyed now", "Sign"));
  // Destroy takes effect at the end of a frame, unlike DestroyImmediate, so frames must pass
  // before the lookup.
  RunFrames(2);
  // If the scene had gone live by now, the list below would rightly hold one more name.
  ASSERT_FALSE(loading->IsDone());

  // Thirteen objects have carried "Sign" by now and six remain: the others are inactive, retagged,
  // destroyed, a template or in the loading scene.
  EXPECT_EQ(Names(GameObject::FindGameObjectsWithTag("Sign")),
            (std::vector<std::string>{"child", "copy", "kept over scene changes", "original", "retagged in", "root"}));
  EXPECT_EQ(Names(GameObject::FindGameObjectsWithTag("Other")), (std::vector<std::string>{"retagged away"}));
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Nobody").empty());
  EXPECT_EQ(GameObject::FindWithTag("Nobody"), nullptr);
  ASSERT_NE(GameObject::FindWithTag("Sign"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Sign")->Tag(), "Sign");
  const std::vector<std::string> untagged = Names(GameObject::FindGameObjectsWithTag("Untagged"));
  EXPECT_NE(std::find(untagged.begin(), untagged.end(), "plain"), untagged.end()) << "untagged objects are found too";
  EXPECT_EQ(std::find(untagged.begin(), untagged.end(), "off"), untagged.end());

  loading->allowSceneActivation = true;
  RunFrames(1);
  const std::vector<std::string> after = Names(GameObject::FindGameObjectsWithTag("Sign"));
  EXPECT_NE(std::find(after.begin(), after.end(), "in a scene still loading"), after.end()) << "once it is live";
}

// Classes as the game has them: a base class, a derived one, an interface
// mixed in after other members (so its part sits away from the component's),
// and an unrelated one.
struct Bulky : ComponentT<Bulky> {
  double padding[3] = {};
};
// Not a component itself, so a lookup by this type has to go from the component to another base of
// the same object.
struct Speaker {
  virtual ~Speaker() = default;
  virtual int Say() const = 0;
};
struct Talker : ComponentT<Talker, Bulky>, Speaker {
  int word = 0;
  int Say() const override { return word; }
};
struct Quiet : ComponentT<Quiet> {};

TEST_F(Finding, ComponentsByTypeAnswerAsACastWouldEveryTime) {
  GameObject* a = GameObject::Create("a");
  // Quiet comes first, so a lookup for the other types has to pass over a component that does not
  // match.
  a->AddComponent<Quiet>();
  Talker* ta = a->AddComponent<Talker>();
  ta->word = 1;
  GameObject* b = GameObject::Create("b");
  // A second object of the same class shows that what is remembered belongs to the class and not
  // to one object: each lookup must still return its own component.
  Talker* tb = b->AddComponent<Talker>();
  tb->word = 2;
  GameObject* c = GameObject::Create("c");
  Bulky* bulky = c->AddComponent<Bulky>();

  // The first round meets each pair of types fresh; the later ones must give the same answers,
  // misses included, if a result was remembered.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(a->GetComponent<Talker>(), ta);
    EXPECT_EQ(a->GetComponent<Bulky>(), static_cast<Bulky*>(ta)) << "found by its base class";
    ASSERT_NE(a->GetComponent<Speaker>(), nullptr) << "found by its interface";
    // The cast moves the pointer to the Speaker part, which does not start where the component
    // does. Returning the component's own address would fail here.
    EXPECT_EQ(a->GetComponent<Speaker>(), static_cast<Speaker*>(ta));
    EXPECT_EQ(b->GetComponent<Speaker>()->Say(), 2) << "the second object of the class is its own";
    EXPECT_EQ(a->GetComponent<Speaker>()->Say(), 1);
    EXPECT_EQ(c->GetComponent<Bulky>(), bulky);
    EXPECT_EQ(c->GetComponent<Talker>(), nullptr) << "a base is not its derived class";
    EXPECT_EQ(c->GetComponent<Speaker>(), nullptr);
    EXPECT_EQ(b->GetComponent<Quiet>(), nullptr);
    EXPECT_EQ(ComponentCast<Speaker>(static_cast<Component*>(nullptr)), nullptr);
    std::vector<Bulky*> all;
    a->GetComponents(all);
    // Asking for all components of a base class yields the derived one once and leaves Quiet out.
    EXPECT_EQ(all, (std::vector<Bulky*>{ta}));
  }
}

}  // namespace
