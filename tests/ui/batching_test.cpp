// Batching keeps the drawing order wherever graphics overlap.
#include <gtest/gtest.h>

#include "ui_fixture.h"

using namespace engine;

namespace {

// Builds the UI mesh for small sets of images and compares the texture of each batch, in order,
// with the expected list. An image may join an earlier batch of its texture only if it overlaps
// nothing drawn in between.
class BatchingTest : public ui_test::UiTest {};

TEST_F(BatchingTest, GraphicsJoinEarlierBatchesOnlyWhenNothingBetweenOverlaps) {
  auto tex1 = std::make_shared<Texture>(4, 4, "one");
  auto tex2 = std::make_shared<Texture>(4, 4, "two");
  auto sprite = [](std::shared_ptr<Texture> t) {
    auto s = std::make_shared<UiSprite>();
    s->texture = t;
    return s;
  };
  struct Item {
    Vec2 center;
    int texture;
  };
  struct Case {
    const char* name;
    std::vector<Item> items;
    // Images are 100 wide, so centres 300 and 320 span 250 to 350 and 270 to 370 and overlap; the
    // third image then needs a new batch.
    std::vector<const Texture*> batches;
  } cases[] = {
      {"apart: two batches", {{{100, 100}, 1}, {{300, 100}, 2}, {{500, 100}, 1}}, {tex1.get(), tex2.get()}},
      {"third covers the second: stays above it",
       {{{100, 100}, 1}, {{300, 100}, 2}, {{320, 100}, 1}},
       {tex1.get(), tex2.get(), tex1.get()}},
      {"same texture in a row", {{{100, 100}, 2}, {{110, 100}, 2}}, {tex2.get()}},
  };
  for (const Case& c : cases) {
    std::vector<GameObject*> made;
    for (const Item& it : c.items) {
      Image* img = AddImage("Item", nullptr, it.center, {100, 100});
      img->sprite = sprite(it.texture == 1 ? tex1 : tex2);
      made.push_back(&img->gameObject());
    }
    UiMesh mesh;
    UiWorld::Get().Build(mesh);
    std::vector<const Texture*> got;
    for (const UiBatch& b : mesh.batches) got.push_back(b.texture);
    EXPECT_EQ(got, c.batches) << c.name;
    // Merging must not lose geometry: each image keeps two triangles, 6 indices.
    EXPECT_EQ(mesh.indices.size(), 6 * c.items.size()) << c.name;
    // Images left alive would end up in the next case's mesh.
    for (GameObject* g : made) GameObject::DestroyImmediate(g);
  }
}

}  // namespace
