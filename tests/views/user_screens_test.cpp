// User screens: the item rectangle, the storage in the main document, the item dialog and the
// painting rule (kinds, click and double-click visibility).
#include "views/user_screens.h"

#include <gtest/gtest.h>

#include "support/fake_dialog.h"
#include "support/fake_platform.h"
#include "view_rig.h"
#include "views/views_area.h"
#include "xml/parser.h"
#include "xml/writer.h"
#include "xml/xml_document.h"
#include "xml/xml_element.h"

namespace norvane {
namespace {

USERITEM Item(int kind, float x, float y, float w, float h, bool perc = false) {
  USERITEM item;
  item.name = UserItemKindName(kind);
  item.kind = kind;
  item.x = x, item.y = y, item.w = w, item.h = h;
  item.perc = perc;
  return item;
}

TEST(UserScreens, ItemRectangles) {
  const int line = 15;
  // percentages: x 0 to 120 of 240 and one text line from the top
  EXPECT_EQ(UserItemRect(Item(1, 0, 0, 50, 0, true), {240, 320}, line), (Rect{0, 0, 120, 17}));
  EXPECT_EQ(UserItemRect(Item(1, 10, 50, 75.5f, 60, true), {240, 320}, line), (Rect{24, 160, 181, 192}));
  // pixels, integer parts; h and w are edges, not sizes
  EXPECT_EQ(UserItemRect(Item(2, 12.7f, 30.2f, 200.9f, 60), {240, 320}, line), (Rect{12, 30, 200, 60}));
  EXPECT_EQ(UserItemRect(Item(2, 12, 30, 200, 0), {240, 320}, line), (Rect{12, 30, 200, 47}));
  // outside the client: where the rectangle says
  EXPECT_EQ(UserItemRect(Item(2, 300, 400, 500, 450), {240, 320}, line), (Rect{300, 400, 500, 450}));
}

TEST(UserScreens, VisibilityByClickAndDoubleClick) {
  USERITEM click = Item(1, 0, 0, 50, 0), twice = Item(1, 0, 0, 50, 0), always = Item(1, 0, 0, 50, 0);
  click.onClick = true;
  twice.onDoubleClick = true;
  EXPECT_TRUE(UserItemVisible(always, 0, 0));
  EXPECT_FALSE(UserItemVisible(click, 0, 10));
  EXPECT_TRUE(UserItemVisible(click, 10, 0));
  EXPECT_FALSE(UserItemVisible(twice, 10, 0));
  EXPECT_TRUE(UserItemVisible(twice, 0, 1));
}

TEST(UserScreens, StoredAsIntegersAndLoadedBack) {
  XMLDocument doc;
  ParseDocumentText(doc, R"(<?xml version="1.0"?><root><cfg/></root>)");
  ASSERT_TRUE(doc.GetRoot());
  USERITEM a = Item(kItemLatitude, 12.7f, 5, 50, 0, true);
  a.onClick = true;
  a.colour = 255;
  USERITEM b = Item(kItemSpeed, -3.9f, 40, 200, 80);
  b.onDoubleClick = true;
  StoreUserScreens({{"Trip", {a, b}}, {"Empty", {}}}, doc);
  StoreUserScreens({{"Trip", {a, b}}, {"Empty", {}}}, doc);  // rewritten, not added to
  XMLElement* screens = doc.GetRoot()->FindElement("Screens");
  ASSERT_TRUE(screens);
  ASSERT_EQ(screens->GetChildCount(), 2u);
  const std::string text = DocumentText(doc);
  EXPECT_NE(text.find(R"(<i n="Latitude" t="2" x="12" y="5" w="50" h="0" perc="1" cl="1" dcl="0" c="255")"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(R"(x="-3")"), std::string::npos);

  const std::vector<USERSCREEN> back = LoadUserScreens(doc);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].name, "Trip");
  ASSERT_EQ(back[0].items.size(), 2u);
  EXPECT_EQ(back[0].items[0].kind, kItemLatitude);
  EXPECT_FLOAT_EQ(back[0].items[0].x, 12);
  EXPECT_TRUE(back[0].items[0].perc);
  EXPECT_TRUE(back[0].items[0].onClick);
  EXPECT_EQ(back[0].items[0].colour, 255);
  EXPECT_TRUE(back[0].items[1].onDoubleClick);
  EXPECT_EQ(back[0].items[1].colour, -1);
  EXPECT_TRUE(back[1].items.empty());

  XMLDocument none;
  ParseDocumentText(none, R"(<?xml version="1.0"?><root/>)");
  EXPECT_TRUE(LoadUserScreens(none).empty());  // no "Screens": no screens
}

TEST(UserScreens, ItemDialog) {
  test::FakeUi ui;
  USERITEM fresh;
  ui.dialogScripts.push_back([](test::FakeDialog& d) {
    EXPECT_EQ(d.Caption(), "User Screen");
    EXPECT_EQ(d.GetText(kUserItemW), "50");  // a fresh item opens at half the width, in percent
    EXPECT_TRUE(d.IsChecked(kUserItemPercent));
    EXPECT_EQ(d.ItemCount(kUserItemList), kUserItemKindCount);
    d.Choose(kUserItemList, 2);
    d.Type(kUserItemX, "12.5");
    d.Type(kUserItemY, "20");
    d.Click(kUserItemOnDoubleClick);
    d.Click(kUserItemChooseColour);
    d.Ok();
  });
  ui.colourAnswers.push_back(Rgb(1, 2, 3));
  ASSERT_TRUE(EditUserItem(ui, fresh));
  EXPECT_EQ(fresh.name, "Altitude");
  EXPECT_EQ(fresh.kind, kItemAltitude);
  EXPECT_FLOAT_EQ(fresh.x, 12.5f);
  EXPECT_FLOAT_EQ(fresh.y, 20);
  EXPECT_FLOAT_EQ(fresh.w, 50);
  EXPECT_TRUE(fresh.perc && fresh.onDoubleClick && !fresh.onClick);
  EXPECT_EQ(fresh.colour, int(Rgb(1, 2, 3)));

  USERITEM kept = Item(kItemLongitude, 1, 2, 3, 4);
  EXPECT_FALSE(EditUserItem(ui, kept));  // cancelled: unchanged
  EXPECT_FLOAT_EQ(kept.w, 3);
  EXPECT_FALSE(kept.perc);
}

// A map item asks the maps area for its picture in the item's cell.
struct MapLinks : ViewsLinks {
  std::vector<Rect> maps;
  bool PaintMap(Canvas&, int viewId, const Rect& area) override {
    EXPECT_EQ(viewId, 9999);
    maps.push_back(area);
    return true;
  }
};

TEST(UserScreens, PaintingByKindAndVisibility) {
  test::ViewRig rig;
  GpsViewPainter gps;
  MapLinks links;
  USERITEM click = Item(kItemLatitude, 0, 50, 100, 0, true);
  click.onClick = true;
  USERSCREEN screen{"S",
                    {Item(kItemLongitude, 0, 0, 50, 0, true), Item(kItemSpeed, 0, 20, 100, 30, true), click,
                     Item(kItem2DMap, 10, 100, 200, 300), Item(kItemNone, 0, 0, 10, 10)}};
  rig.state.overlayCountdown = 0;
  ViewPaint p = rig.Begin();
  PaintUserScreen(p, screen, gps, links);
  rig.End();
  ASSERT_TRUE(rig.Text("X: "));
  EXPECT_EQ(rig.Text("X: ")->rect.right, 120);
  EXPECT_EQ(rig.Text("X: ")->rect.left, 0);
  EXPECT_FALSE(rig.Text("Y: "));             // click-only, no tap yet
  EXPECT_EQ(rig.Canvas().texts.size(), 1u);  // the Speed item draws nothing
  EXPECT_EQ(links.maps, (std::vector<Rect>{{10, 100, 200, 300}}));
  EXPECT_EQ(screen.items[2].drawn.top, 160);  // the rectangle is kept even when not shown

  rig.state.overlayCountdown = 10;  // after a tap
  ViewPaint again = rig.Begin();
  PaintUserScreen(again, screen, gps, links);
  rig.End();
  EXPECT_TRUE(rig.Text("Y: "));
}

}  // namespace
}  // namespace norvane
