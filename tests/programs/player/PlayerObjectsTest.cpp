/*
 * Checks the player's objects from the inside: how attributes become pixel bounds, which class a
 * tag gets, how a player is opened from a file or a packaged program, and how objects are drawn,
 * moved and removed. Records are built by hand as memory blocks, wrapped in objects that point to
 * them, and kept in object lists. Drawing goes through the player's frame surface, either plain
 * memory or one tied to a headless window. Much of the code is about ownership, since records,
 * objects, surfaces and windows are released separately and in a fixed order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/ElementClass.h"
#include "programs/player/ElementObject.h"
#include "programs/player/MemoryBlock.h"
#include "programs/player/Player.h"
#include "tests/programs/player/PlayerTestFiles.h"
#include "tests/support/TempDir.h"

namespace {

// Builds a shape record and returns its bytes with the block's own four-byte head still in front.
// Points are a flat run of x and y in field 4, preceded by their length in bytes: three points are
// six numbers, so 24. Without points the field stays unset, which differs from an empty list.
std::vector<BYTE> ShapeValue(std::vector<std::pair<int, LONG>> fields, std::vector<LONG> points = {}) {
  BYTE* shape = NewAttrRecord();
  for (auto [field, value] : fields) SetRecordAttr(&shape, field, AttrValue::Int(value), kKindShape);
  if (!points.empty()) {
    std::vector<BYTE> list(4 + points.size() * 4);
    const DWORD bytes = static_cast<DWORD>(points.size() * 4);
    std::memcpy(list.data(), &bytes, 4);
    std::memcpy(list.data() + 4, points.data(), bytes);
    SetRecordAttr(&shape, 4, AttrValue::Counted(list.data()), kKindShape);
  }
  // Copied out before the block is freed, so the test table holds plain bytes that need no
  // release.
  std::vector<BYTE> value(shape, shape + BlockSize(shape));
  BlockFree(shape);
  return value;
}

// Fractions of 0x10000 are scaled to a frame of 640 by 480. Rectangles come out one pixel larger
// each way, so half the height is 241 and a quarter of the width 161. Ellipses and polygons get no
// extra pixel: a centre of 0x8000 with radii 0x1000 and 0x2000 is (320, 240) with 40 and 60, which
// gives 280, 180, 80, 120.
TEST(ComputeBoundsTest, PixelBoundsFollowTheAttributes) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, LONG>> ints;
    std::vector<BYTE> shape;
    int kind;
    PixelRect bounds;
  };
  // A missing second radius turns the shape into its point list, while a radius of 0 leaves no
  // bounds at all. In the last row the points reach from x -320 to -160, yet the width is 320 and
  // not 160, because the right edge is drawn out to 0.
  const Case cases[] = {
      {"the full width reaches one pixel over", {{0, 0}, {9, 0x10000}, {1, 0}, {10, 0x8000}}, {}, kBoundsRectangle,
       {0, 0, 641, 241}},
      {"a quarter in", {{0, 0x4000}, {9, 0x4000}, {1, 0}, {10, 0x10000}}, {}, kBoundsRectangle, {160, 0, 161, 481}},
      {"an ellipse", {}, ShapeValue({{0, 0x8000}, {1, 0x8000}, {2, 0x1000}, {3, 0x2000}}), kBoundsEllipse,
       {280, 180, 80, 120}},
      {"an ellipse of radius 0", {}, ShapeValue({{0, 0x8000}, {1, 0x8000}, {2, 0x1000}, {3, 0}}), kBoundsNone, {}},
      {"no radius b: the point list", {},
       ShapeValue({{0, 0x8000}, {1, 0x8000}, {2, 0x1000}}, {0, 0, 0x8000, 0, 0x8000, 0x8000}), kBoundsPolygon,
       {0, 0, 320, 240}},
      {"two points bound nothing", {}, ShapeValue({}, {0, 0, 0x8000, 0x8000}), kBoundsNone, {}},
      {"points left of the frame reach x 0", {}, ShapeValue({}, {-0x8000, 0, -0x4000, 0x1000, -0x6000, 0x2000}),
       kBoundsPolygon, {-320, 0, 320, 60}},
  };
  Player player;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BYTE* record = nullptr;
    NewElement(kTagUNIV, &record);
    BlockPtr owner(record);
    for (auto [index, value] : c.ints) SetAttr(&record, index, AttrValue::Int(value));
    if (!c.shape.empty()) {
      // An attribute value starts with the length of what follows, so the block's head is replaced
      // by a count that leaves out its own four bytes.
      std::vector<BYTE> counted(4);
      const DWORD bytes = static_cast<DWORD>(c.shape.size() - 4);
      std::memcpy(counted.data(), &bytes, 4);
      counted.insert(counted.end(), c.shape.begin() + 4, c.shape.end());
      ASSERT_EQ(SetAttr(&record, 2, AttrValue::Counted(counted.data())), S_OK);
    }
    (void)owner.release();
    // SetAttr may have put another pointer into record, so the old one is let go without freeing
    // it and the current one is owned instead. A plain reset would free the old pointer a second
    // time if the block had moved.
    owner.reset(record);
    ElementObject object;
    // The object only borrows the record; owner frees it at the end of each round.
    object.record = record;
    object.tag = kTagUNIV;
    ComputeBounds(&player, &object, 640, 480);
    EXPECT_EQ(object.boundsKind, c.kind);
    // Without a shape only the kind counts, and the rectangle is not compared.
    if (c.kind == kBoundsNone) continue;
    EXPECT_EQ(object.bounds.x, c.bounds.x);
    EXPECT_EQ(object.bounds.y, c.bounds.y);
    EXPECT_EQ(object.bounds.width, c.bounds.width);
    EXPECT_EQ(object.bounds.height, c.bounds.height);
  }
}

// A tag with no class of its own gets the UNIV operations, yet the object keeps its tag, as the
// "type" property shows. Operations a class does not offer answer E_NOTIMPL instead of being null,
// so they can be called without a test.
TEST(ElementClassTest, OtherTagsBehaveAsUniv) {
  EXPECT_EQ(ClassOpsForTag(MakeTag("BTTN")), UnivClassOps());
  EXPECT_NE(ClassOpsForTag(kTagAPPL), UnivClassOps());
  ElementObject button;
  button.tag = MakeTag("BTTN");
  PixelRect extent;
  ASSERT_EQ(ClassOpsForTag(button.tag)->naturalExtent(&button, nullptr, &extent), S_OK);
  EXPECT_EQ(extent.width, 128);
  EXPECT_EQ(extent.height, 128);
  EXPECT_EQ(ClassOpsForTag(kTagSIDE)->naturalExtent(&button, nullptr, &extent), E_NOTIMPL);
  EXPECT_EQ(ClassOpsForTag(kTagTEXT)->paletteRequest(&button, nullptr, nullptr), E_NOTIMPL);
  PropertyTable properties{};
  ASSERT_EQ(UnivClassOps()->propertyTable(&button, &properties), S_OK);
  const ObjectProperty* type = nullptr;
  // The entry is looked up by name, so the order of the table may change.
  for (int i = 0; i < properties.count; ++i) {
    if (std::strcmp(properties.entries[i].name, "type") == 0) type = &properties.entries[i];
  }
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->get(&button), static_cast<LONG>(MakeTag("BTTN")));
  EXPECT_EQ(type->set(&button, nullptr, 5), kPropertyReadOnly);
  // Both 0 and 30 fall back to 5, while 1 and 25 are kept as they are.
  for (auto [speed, used] : {std::pair{30, 5}, {0, 5}, {1, 1}, {25, 25}}) EXPECT_EQ(RepaintSpeed(speed), used);
}

// The flags are checked on an object without record or window, so these methods must manage
// without either.
TEST(ElementClassTest, CommonMethodsSetFlagsAndTheTimerRunsOnce) {
  Player player;
  ElementObject object;
  ElementHide(&object, &player);
  EXPECT_TRUE(object.flags & kObjectHidden);
  ElementInvert(&object, &player);
  EXPECT_FALSE(object.flags & kObjectHidden);
  ElementDisable(&object, &player);
  EXPECT_TRUE(object.flags & kObjectDisabled);
  // The timer is only made to look as if it runs, with an id of the test's own. Setting it again
  // succeeds but must not replace the id, while the call still decides whether it repeats: with 1
  // the repeat flag is clear.
  object.flags |= kObjectTimerRuns;
  object.timerId = 77;
  EXPECT_EQ(ElementSetTimer(&object, &player, 100, 1), S_OK);
  EXPECT_EQ(object.timerId, 77u) << "a running timer keeps its interval";
  EXPECT_FALSE(object.flags & kObjectTimerRepeats);
}

TEST(PlayerTest, CreatedFromAFileWithItsHeadAndFonts) {
  lumira::test::TempDir dir;
  const std::string path = dir.file("show.gvp");
  ASSERT_TRUE(player_test::WriteFixture(path));
  PlayerPtr player(CreatePlayer(kModeFile, platform::ToDrivePath(path).c_str()));
  ASSERT_TRUE(player);
  EXPECT_EQ(RecordTag(player->rootRecord()), kTagAPPL);
  // The 640 is the fallback for a missing attribute, so 800 shows that the value came from the
  // file.
  EXPECT_EQ(GetAttrInt(player->rootRecord(), 9, 640), 800);
  EXPECT_EQ(CountRecords(player->pageDirectory()), 3u);
  ASSERT_EQ(player->embeddedFonts.size(), 1u);
  EXPECT_EQ(player->embeddedFonts[0].face, "Embedded Face");
  EXPECT_EQ(player->embeddedFonts[0].bytes, 768u);
  EXPECT_EQ(player->nextToolId, 1);

  // Off screen no path is needed: the player is made without a file, but its source path is still
  // filled in.
  PlayerPtr offscreen(CreatePlayer(kModeOffscreen, nullptr));
  ASSERT_TRUE(offscreen);
  EXPECT_EQ(offscreen->sourceFile, nullptr) << "nothing is opened off screen";
  EXPECT_FALSE(offscreen->sourcePath.empty());

  // The file ends after eight bytes, the tag and four more, so there is no complete head and no
  // player is made.
  player_test::WriteBytes(dir.file("broken.gvp"), {'A', 'P', 'P', 'L', 0xFF, 0xFF, 0, 0});
  EXPECT_FALSE(PlayerPtr(CreatePlayer(kModeFile, platform::ToDrivePath(dir.file("broken.gvp")).c_str())));
  EXPECT_FALSE(PlayerPtr(CreatePlayer(kModeOwnResource, platform::ToDrivePath(path).c_str())))
      << "a plain file carries no packaged presentation";
}

// A width of 0 is refused. For 7 by 5 pixels at 32 bits a row takes 28 bytes and the picture 140.
// The negative height is how a bitmap header says that the first row is the top one.
TEST(FrameSurfaceTest, MemorySurfaceIsTopDownAndObjectsDrawIntoIt) {
  FrameSurface* surface = nullptr;
  ASSERT_EQ(CreateMemorySurface(0, 10, 32, &surface), E_FAIL);
  ASSERT_EQ(CreateMemorySurface(7, 5, 32, &surface), S_OK);
  EXPECT_EQ(surface->stride, 28);
  EXPECT_EQ(surface->bytesPerPixel, 4);
  EXPECT_EQ(surface->bitmapInfo.header.biHeight, -5);
  EXPECT_EQ(surface->bitmapInfo.header.biSizeImage, 140u);
  ASSERT_NE(surface->bits, nullptr);

  Player player;
  player.mode = kModeOffscreen;
  // From here on the player owns the surface, and the plain pointer is only borrowed for looking
  // at the pixels.
  player.surface.reset(surface);
  BYTE* root = nullptr;
  NewElement(kTagAPPL, &root);
  BYTE* box = nullptr;
  NewElement(kTagUNIV, &box);
  // The box covers the right half at full height, from x 3.5 in a frame 7 wide, so (4, 4) lies in
  // it and (0, 0) shows only the background.
  for (auto [index, value] : {std::pair{0, 0x8000}, {1, 0}, {9, 0x8000}, {10, 0x10000}, {5, 0x123456}}) {
    SetAttr(&box, index, AttrValue::Int(value));
  }
  ElementObject* app = nullptr;
  ElementObject* element = nullptr;
  ASSERT_EQ(CreateObject(&player, root, &player.appObjectList, nullptr, &app), S_OK);
  ASSERT_EQ(CreateObject(&player, box, &player.appObjectList, nullptr, &element), S_OK);
  // Starts as null because the outcome is read from the pointer: a second object for the same
  // record in the same list is not made.
  ElementObject* again = nullptr;
  CreateObject(&player, box, &player.appObjectList, nullptr, &again);
  EXPECT_EQ(again, nullptr) << "an element is instantiated once per list";
  ASSERT_TRUE(app->flags & kObjectConstructed);
  // The presentation is drawn before the element, since its white background fills the frame and
  // would cover the box.
  ASSERT_EQ(DrawObject(&player, app, nullptr), S_OK);
  ASSERT_EQ(DrawObject(&player, element, nullptr), S_OK);
  // Rows are found by the stride, and the four bytes are copied out instead of being read through
  // a cast pointer.
  auto pixel = [&](int x, int y) {
    DWORD value = 0;
    std::memcpy(&value, surface->bits + y * surface->stride + x * 4, 4);
    return value;
  };
  EXPECT_EQ(pixel(0, 0), 0xFFFFFFu) << "the presentation is white by default";
  EXPECT_EQ(pixel(4, 4), 0x123456u);
  EXPECT_TRUE(element->flags & kObjectDrawn);
  ElementDisableBackground(app, &player);
  // Marks just the first pixel with a value that no drawing here produces, so a background painted
  // by mistake would show.
  std::memset(surface->bits, 0x11, 4);
  DrawObject(&player, app, nullptr);
  EXPECT_EQ(pixel(0, 0), 0x11111111u) << "no background: the frame keeps what it had";
  // The test made these records itself and frees them itself. The pointers are cleared before the
  // objects go, so that no object is left with a freed record.
  for (auto& object : player.appObjectList) BlockFree(object->record), object->record = nullptr;
  player.appObjectList.clear();
  EXPECT_EQ(DrawObject(nullptr, nullptr, nullptr), kNoFrameSurface);
}

}  // namespace

namespace {

// A frame presented into a real (headless) window shows in that window.
TEST(FrameSurfaceTest, WindowSurfacePresentsRectangles) {
  HWND window = CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr, nullptr,
                               nullptr);
  ASSERT_NE(window, nullptr);
  Player player;
  FrameSurface* surface = nullptr;
  ASSERT_EQ(CreateWindowSurface(&player, window, &surface), S_OK);
  // Unlike the memory surface, this one is already stored in the player when it comes back, so the
  // test must not hand it over again.
  EXPECT_EQ(player.surface.get(), surface);
  EXPECT_EQ(surface->frameRect.width, 64);
  EXPECT_EQ(surface->frameRect.height, 48);
  // The loop below writes four bytes per pixel, so another depth has to stop the test first.
  ASSERT_EQ(surface->bytesPerPixel, 4);
  for (int y = 0; y < 48; ++y) {
    auto* row = reinterpret_cast<DWORD*>(surface->bits + y * surface->stride);
    for (int x = 0; x < 64; ++x) row[x] = 0x0000FF;  // blue in 0x00RRGGBB
  }
  // The whole frame is blue but only pixels 8 to 23 each way are presented, so (10, 10) must have
  // reached the window and (40, 40) must not.
  const PixelRect part{8, 8, 16, 16};
  PresentRect(&player, &part);
  HDC dc = GetDC(window);
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 0, 255));
  EXPECT_NE(GetPixel(dc, 40, 40), RGB(0, 0, 255)) << "only the presented rectangle is copied";
  ReleaseDC(window, dc);
  // The surface object stays the same and only its frame changes, so the pointer is still good; 32
  // pixels of four bytes give a stride of 128.
  ResizeFrame(&player, 32, 16);
  EXPECT_EQ(surface->frameRect.width, 32);
  EXPECT_EQ(surface->stride, 128);
  ResizeFrame(&player, 0, 0);
  EXPECT_EQ(surface->frameRect.width, 32) << "a zero size is ignored";
  // The surface was made for the window, so it goes first.
  DestroyPlayerSurface(&player);
  EXPECT_FALSE(player.surface);
  DestroyWindow(window);
}

}  // namespace

namespace {

// The packaged program: the player's bytes, the presentation, the trailer.
TEST(PlayerTest, PackagedPlayerFindsItsOwnPresentation) {
  lumira::test::TempDir dir;
  const std::string fixture = dir.file("show.gvp");
  ASSERT_TRUE(player_test::WriteFixture(fixture));
  // 4096 filler bytes stand for the program, so the presentation starts at exactly that offset.
  std::vector<unsigned char> program(4096, 0xCC);
  const std::vector<unsigned char> gvp = player_test::ReadBytes(fixture);
  program.insert(program.end(), gvp.begin(), gvp.end());
  // The trailer is 20 bytes: the eight of the mark, the offset in eight and the length in four.
  // Both numbers are written byte by byte with the lowest first, so 4096 becomes 00 10 and six
  // zeros.
  program.insert(program.end(), kPresentationTrailerMagic, kPresentationTrailerMagic + 8);
  for (int i = 0; i < 8; ++i) program.push_back(static_cast<unsigned char>((4096ull >> (8 * i)) & 0xFF));
  for (int i = 0; i < 4; ++i) program.push_back(static_cast<unsigned char>((gvp.size() >> (8 * i)) & 0xFF));
  const std::string packaged = dir.file("show-program");
  player_test::WriteBytes(packaged, program);
  PlayerPtr player(CreatePlayer(kModeOwnResource, platform::ToDrivePath(packaged).c_str()));
  ASSERT_TRUE(player);
  EXPECT_EQ(player->resourceOffset, 4096);
  LoadedPage page;
  // Loading a page by name shows that its position is counted from the start of the presentation
  // and not of the whole file.
  EXPECT_EQ(LoadPage(player->presentation, "Overlay", &page), 0u);
  EXPECT_EQ(GetAttrInt(page.record.get(), 14, 0), 2);
}

}  // namespace

namespace {

struct Counts {
  int before = 0;
  int after = 0;
};

// Follows two objects through drawing, erasing, moving and destroying. Each drawn object with a
// tooltip takes the player's next tool id, so the two get 1 and 2, and erasing one sets its id
// back to 0. The class hooks around a change run only for objects in one of the player's own
// lists.
TEST(ElementObjectTest, TooltipsComeAndGoWithDrawingAndIdsCount) {
  HWND window = CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr, nullptr,
                               nullptr);
  ASSERT_NE(window, nullptr);
  Player player;
  player.mode = kModeFile;
  FrameSurface* surface = nullptr;
  ASSERT_EQ(CreateWindowSurface(&player, window, &surface), S_OK);
  // The tooltip window has to exist before the objects are drawn, because drawing is what gives
  // them their tool ids.
  CreateTooltipWindow(&player, window);
  ASSERT_NE(player.tooltipWindow, nullptr);
  BYTE* tip = NewAttrRecord();
  const char text[] = "Look here";
  std::vector<BYTE> blob(4);
  // The length includes the closing zero, so it is 10 for nine letters.
  const DWORD bytes = sizeof text;
  std::memcpy(blob.data(), &bytes, 4);
  blob.insert(blob.end(), text, text + sizeof text);
  ASSERT_EQ(SetRecordAttr(&tip, 0, AttrValue::Counted(blob.data()), kKindLanguageText), S_OK);
  // This list belongs to the test and not to the player, which matters for the updates further
  // down.
  ObjectList list;
  std::vector<ElementObject*> objects;
  for (int i = 0; i < 2; ++i) {
    BYTE* record = nullptr;
    NewElement(kTagUNIV, &record);
    for (auto [index, value] : {std::pair{0, 0}, {1, 0}, {9, 0x8000}, {10, 0x8000}}) {
      SetAttr(&record, index, AttrValue::Int(value));
    }
    ASSERT_EQ(SetAttr(&record, 8, AttrValue::Counted(tip)), S_OK);
    ElementObject* object = nullptr;
    CreateObject(&player, record, &list, nullptr, &object);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(DrawObject(&player, object, nullptr), S_OK);
    objects.push_back(object);
  }
  // Both elements have been given the text by now, so the one record can go.
  BlockFree(tip);
  EXPECT_EQ(objects[0]->toolId, 1);
  EXPECT_EQ(objects[1]->toolId, 2);
  EXPECT_EQ(player.nextToolId, 3);
  EraseObject(&player, objects[0], nullptr);
  EXPECT_EQ(objects[0]->toolId, 0) << "an erased object's tooltip goes";
  EXPECT_FALSE(objects[0]->flags & kObjectDrawn);

  // Static because the hooks are plain function pointers and their lambdas cannot capture
  // anything. It is set back to zero for the case that the test runs more than once in a process.
  static Counts counts;
  counts = Counts{};
  const ElementClass* original = objects[1]->classOps;
  // A copy of the class table is changed, since the original is shared by the other objects of
  // that class. The copy lives only in this test, so the object must get its original table back
  // before it is destroyed.
  ElementClass watched = *original;
  watched.beforeChange = [](ElementObject*, Player*, DWORD, DWORD) { return ++counts.before, S_OK; };
  watched.afterChange = [](ElementObject*, Player*, DWORD, DWORD) { return ++counts.after, S_OK; };
  objects[1]->classOps = &watched;
  // The record is still changed and S_OK returned, although the hooks stay silent. This first move
  // counts towards the position checked below: two steps of 0x100 give 0x200.
  const HRESULT moved = UpdateObject(
      &player, objects[1]->record,
      [](BYTE* record, ElementObject*, void*) { return MoveElement(record, 0x100, 0); }, nullptr, 1, 0, 0);
  EXPECT_EQ(moved, S_OK);
  EXPECT_EQ(counts.before + counts.after, 0) << "only objects of the player's lists are told";
  // Only the list entry moves, the object stays where it is in memory, so objects[1] remains
  // usable. The emptied entry is then taken off the old list.
  player.appObjectList.push_back(std::move(list.back()));
  list.pop_back();
  UpdateObject(
      &player, objects[1]->record,
      [](BYTE* record, ElementObject*, void*) { return MoveElement(record, 0x100, 0); }, nullptr, 1, 0, 0);
  EXPECT_EQ(counts.before, 1);
  EXPECT_EQ(counts.after, 1);
  EXPECT_EQ(GetAttrInt(objects[1]->record, 0, 0), 0x200);
  objects[1]->classOps = original;

  // The list passed in must be the one that holds the object now, which is the player's for this
  // one and the test's own for the other.
  DestroyObject(&player, objects[1], &player.appObjectList);
  EXPECT_TRUE(player.appObjectList.empty()) << "destroyed, freed and taken out of its list";
  DestroyObject(&player, objects[0], &list);
  EXPECT_TRUE(list.empty());
  // Taken down in the reverse order of their making: tooltip window, surface, then the window both
  // were made for.
  DestroyTooltipWindow(&player);
  DestroyPlayerSurface(&player);
  DestroyWindow(window);
}

// The position counts from the front and -1 puts the object at the end. Record 0 goes in first,
// record 1 before it at 0 and record 2 between them at 1, which leaves the order 1, 2, 0. A record
// already in the list gives null and leaves the list as it was.
TEST(ElementObjectTest, InsertedObjectsTakeTheirPlace) {
  Player player;
  player.mode = kModeEditing;
  ObjectList list;
  // The records are owned here; the objects in the list only point to them.
  std::vector<BlockPtr> records;
  for (int i = 0; i < 3; ++i) {
    BYTE* record = nullptr;
    NewElement(kTagTEXT, &record);
    records.emplace_back(record);
  }
  ASSERT_NE(InsertObjectAt(&player, records[0].get(), &list, -1), nullptr);
  ASSERT_NE(InsertObjectAt(&player, records[1].get(), &list, 0), nullptr);
  EXPECT_EQ(InsertObjectAt(&player, records[1].get(), &list, 0), nullptr) << "once per list";
  ASSERT_NE(InsertObjectAt(&player, records[2].get(), &list, 1), nullptr);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->record, records[1].get());
  EXPECT_EQ(list[1]->record, records[2].get());
  EXPECT_EQ(list[2]->record, records[0].get());
  EXPECT_TRUE(list[0]->flags & kObjectConstructed);
  EXPECT_EQ(list[0]->serial, 0) << "no serial for an inserted object";
}

}  // namespace

namespace {

// The cases in which no box is shown at all (a box would wait for a user).
TEST(PlayerTest, MessagesStayQuietWhenThePresentationAsks) {
  Player offscreen;
  offscreen.mode = kModeOffscreen;
  EXPECT_EQ(ShowPlayerMessage(&offscreen, 20263, 20264, 0, nullptr), 0);
  Player quiet;
  quiet.mode = kModeFile;
  BYTE* root = nullptr;
  NewElement(kTagAPPL, &root);
  // The 0x80 bit in attribute 11 of the presentation's head is what silences the messages in a
  // player that runs from a file.
  SetAttr(&root, 11, AttrValue::Int(0x80));
  // The presentation takes over the head record, so it is not freed by hand.
  quiet.presentation.root.reset(root);
  EXPECT_EQ(ShowPlayerMessage(&quiet, 20263, 20264, 0, nullptr), 0);
  // Even without a player the call returns 0 here, because there is no text to show.
  EXPECT_EQ(ShowPlayerMessage(nullptr, 1, 2, 0, nullptr), 0) << "strings that do not exist";
}

}  // namespace
