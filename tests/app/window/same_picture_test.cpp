/*
 * Checks when two draw lists count as the same picture. A base list is built afresh for each side
 * of a comparison, so equality has to come from the contents and not from a shared object. Each
 * parameter then makes one edit to one copy, and that edit alone must make the lists differ.
 */
#include "app/window/same_picture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
using namespace Platform;

// Item 0 is a quad and item 1 a text; the edits below rely on that order.
DrawList Picture() {
  DrawList list;
  DrawItem quad;
  quad.corners[0] = {0, 0};
  quad.corners[1] = {1, 0};
  quad.corners[2] = {1, 1};
  quad.corners[3] = {0, 1};
  quad.color = Color{1, 0.5f, 0.25f, 1};
  list.items.push_back(quad);
  DrawItem text;
  text.kind = DrawKind::Text;
  text.space = DrawSpace::Interface;
  text.text = "12";
  text.fontSize = 40;
  for (Vector2& corner : text.corners) corner = {2, 3};
  list.items.push_back(text);
  return list;
}

TEST(SamePicture, TheSameListIsTheSamePicture) { EXPECT_TRUE(App::SamePicture(Picture(), Picture())); }

struct Change {
  const char* what;
  std::function<void(DrawList&)> apply;
};

// GoogleTest finds this overload by argument lookup and prints the description when a case fails.
void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }

class AnyChange : public testing::TestWithParam<Change> {};

TEST_P(AnyChange, IsANewPicture) {
  DrawList changed = Picture();
  GetParam().apply(changed);
  EXPECT_FALSE(App::SamePicture(Picture(), changed));
}

// Even a shift of 0.001 in one corner counts, so the comparison cannot allow a tolerance that
// wide.
INSTANTIATE_TEST_SUITE_P(
    Changes, AnyChange,
    testing::Values(Change{"a corner moves", [](DrawList& l) { l.items[0].corners[2].x += 0.001f; }},
                    Change{"a colour fades", [](DrawList& l) { l.items[0].color.a = 0.99f; }},
                    Change{"a text changes", [](DrawList& l) { l.items[1].text = "13"; }},
                    Change{"a font size changes", [](DrawList& l) { l.items[1].fontSize = 41; }},
                    Change{"an item goes", [](DrawList& l) { l.items.pop_back(); }},
                    Change{"the order changes", [](DrawList& l) { std::swap(l.items[0], l.items[1]); }},
                    Change{"a clip starts", [](DrawList& l) { l.items[1].clipped = true; }},
                    Change{"the camera moves", [](DrawList& l) { l.cameraCenter.y += 0.5f; }},
                    Change{"the camera zooms", [](DrawList& l) { l.cameraHalfHeight = 11; }},
                    Change{"the background colour changes", [](DrawList& l) { l.clearColor.r = 0.2f; }}));

TEST(SamePicture, AnObjectsNameIsNoPartOfThePicture) {
  DrawList renamed = Picture();
  // The name differs but nothing drawn does, so it must not cause a new picture.
  renamed.items[0].objectName = "Other";
  EXPECT_TRUE(App::SamePicture(Picture(), renamed));
}

}  // namespace
