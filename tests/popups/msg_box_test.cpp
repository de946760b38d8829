// The yes/no box: its two lines and labels, and answers that run once.
#include "game/ui/msg_box.h"

#include <gtest/gtest.h>

#include "popups/popup_fixture.h"

namespace {

using namespace popup_testing;

// Builds a yes/no box in code and presses its buttons while simulated time runs. Show fills the
// texts and stores the two answers, which then follow different paths: yes is held until the box
// has closed, while no runs inside the click. Either way a second press during the closing must
// not run the answer again. The last test covers the optional font size and labels and the
// replacing of a stored yes answer.
class MsgBoxTest : public PopupTest {
 protected:
  game::MsgBox* Make() {
    GameObject* root = GameObject::Create("MsgBox", &canvasGo->transform());
    // The root stays off until its fields are filled, so the box wakes with its references in
    // place.
    root->SetActive(false);
    root->AddComponent<RectTransform>()->Stretch();
    auto* m = root->AddComponent<game::MsgBox>();
    RectTransform* panel = Stretched("Panel", &root->transform());
    m->panel = &panel->gameObject();
    RectTransform* box = Element("Box", &panel->transform(), {600, 400});
    m->box = box->gameObject().AddComponent<engine::Image>();
    auto text = [&](const char* name, const char* s) {
      auto* t = Element(name, &box->transform())->gameObject().AddComponent<engine::Text>();
      t->text = s;
      return t;
    };
    // These starting texts matter to the tests: a Show call that leaves out a title or a label is
    // expected to keep them.
    m->textTitle = text("Title", "Notice");
    m->text = text("Text", "");
    m->btnYes = ButtonOn("Yes", &box->transform());
    m->btnNo = ButtonOn("No", &box->transform());
    m->textYes = text("YesLabel", "Yes");
    m->textNo = text("NoLabel", "No");
    // The panel starts hidden while the root is on, so the box is awake but not showing.
    panel->gameObject().SetActive(false);
    root->SetActive(true);
    return m;
  }
};

TEST_F(MsgBoxTest, ShowsBothLinesAndTheYesAnswerRunsOnceAfterTheBoxCloses) {
  game::MsgBox* m = Make();
  int yes = 0, no = 0;
  m->Show(
      "Leave?", "The store keeps earning.", [&] { ++yes; }, [&] { ++no; });
  EXPECT_TRUE(m->IsShowing());
  EXPECT_EQ(m->textTitle->text, "Leave?");
  EXPECT_EQ(m->text->text, "The store keeps earning.");
  // After 0.3 s the opening animation must have brought the box to full size.
  RunFor(0.3);
  EXPECT_FLOAT_EQ(m->box->transform().LocalScale().x, 1.0f);

  Click(m->btnYes.Get());
  Click(m->btnYes.Get());  // a second tap while the box closes
  EXPECT_EQ(yes, 0) << "the answer waits for the box to close";
  // The box counts as showing through its closing animation, and only the wait below lets it
  // finish.
  EXPECT_TRUE(m->IsShowing());
  RunFor(0.25);
  EXPECT_FALSE(m->IsShowing());
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
}

TEST_F(MsgBoxTest, TheNoAnswerRunsAtOnceAndOnlyOnce) {
  game::MsgBox* m = Make();
  int yes = 0, no = 0;
  m->Show(
      "Leave?", [&] { ++yes; }, [&] { ++no; });
  // This overload takes a single text and leaves the title as Make set it.
  EXPECT_EQ(m->textTitle->text, "Notice") << "the one-line form keeps the title";
  Click(m->btnNo.Get());
  // No time has passed since the click, so the answer ran inside it.
  EXPECT_EQ(no, 1);
  Click(m->btnNo.Get());
  EXPECT_EQ(no, 1);
  RunFor(0.25);
  EXPECT_FALSE(m->IsShowing());
  EXPECT_EQ(yes, 0);
}

TEST_F(MsgBoxTest, LabelsAndSizeChangeOnlyWhenGiven) {
  struct Case {
    float size;
    std::string yes, no;
    float wantSize;
    std::string wantYes, wantNo;
  };
  // A size of 0 or below and an empty label both mean no change: the last row keeps 36 and No but
  // changes the yes label to Go.
  const Case cases[] = {
      {48, "Buy", "Later", 48, "Buy", "Later"},
      {0, "", "", 36, "Yes", "No"},
      {-1, "Go", "", 36, "Go", "No"},
  };
  for (const Case& c : cases) {
    game::MsgBox* m = Make();
    // A known starting size, so that an unchanged size can be told from a changed one.
    m->text->fontSize = 36;
    bool answered = false;
    m->Show("Text", c.size, c.yes, c.no, [&] { answered = true; }, {});
    EXPECT_EQ(m->text->text, "Text");
    EXPECT_FLOAT_EQ(m->text->fontSize, c.wantSize);
    EXPECT_EQ(m->textYes->text, c.wantYes);
    EXPECT_EQ(m->textNo->text, c.wantNo);
    // SetCallback replaces the yes answer.
    bool replaced = false;
    m->SetCallback([&] { replaced = true; });
    m->OnYes();
    // The yes answer runs only once the box has closed, so the flags mean nothing before this
    // wait.
    RunFor(0.25);
    EXPECT_TRUE(replaced);
    EXPECT_FALSE(answered);
    // Each row starts from a new box, because changed labels would otherwise carry over into the
    // next one.
    GameObject::DestroyImmediate(&m->gameObject());
  }
}

}  // namespace
