// What another program's drag messages and dropped lists turn into, without
// an X server.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/Ole.h"
#include "platform/com/XdndProtocol.h"
#include "platform/user/DropFiles.h"
#include "platform/user/UserTypes.h"

namespace {

namespace xdnd = lumira::com::xdnd;
using xdnd::Action;

// The first word is the source, the top byte of the second the version, and the last three are
// inline types. Bit 0 of the second word prefers the list: {11, 0, 12} gives {11, 12}, and the
// inline 3, 4, 5 are ignored. Zero entries are left out in both cases.
TEST(XdndProtocol, EnterOffersInlineOrListedTypes) {
  // Must hold more entries than kMaxOfferedTypes, or the last row has nothing to cut.
  const std::vector<unsigned long> many(200, 7);
  const unsigned long listedWithNone[] = {11, 0, 12};
  struct Case {
    const char* what;
    long words[5];
    const unsigned long* listed;
    size_t count;
    int version;
    std::vector<unsigned long> types;
  } cases[] = {
      {"three inline types, None left out", {42, 5L << 24, 3, 0, 4}, nullptr, 0, 5, {3, 4}},
      {"the list wins over inline words", {42, (5L << 24) | 1, 3, 4, 5}, listedWithNone, 3, 5, {11, 12}},
      {"a list flag with no readable list keeps the inline ones", {42, (4L << 24) | 1, 3, 0, 0}, nullptr, 0, 4, {3}},
      {"a long list stops at the bound", {42, (5L << 24) | 1, 0, 0, 0}, many.data(), many.size(), 5,
       std::vector<unsigned long>(xdnd::kMaxOfferedTypes, 7)},
  };
  for (const Case& c : cases) {
    const xdnd::EnterMessage enter = xdnd::ReadEnter(c.words);
    EXPECT_EQ(enter.source, 42u) << c.what;
    EXPECT_EQ(enter.version, c.version) << c.what;
    EXPECT_EQ(xdnd::OfferedTypes(enter, c.listed, c.count), c.types) << c.what;
  }
}

// Each half holds a signed 16-bit number. For 7,-1 the lower half is FFFF, which must neither
// spill into x nor come back as 65535; 32767 and -32768 are the ends of the range.
TEST(XdndProtocol, PositionsPackAndUnpackSignedHalves) {
  for (POINT p : {POINT{0, 0}, POINT{1023, 767}, POINT{-20, 5}, POINT{7, -1}, POINT{32767, -32768}}) {
    const POINT back = xdnd::PointOfPosition(xdnd::PackPosition(p));
    EXPECT_EQ(back.x, p.x);
    EXPECT_EQ(back.y, p.y);
  }
  // Packed by hand as another program does it, so that matching mistakes in the two functions
  // cannot cancel out.
  const POINT fromPeer = xdnd::PointOfPosition((300L << 16) | 200);
  EXPECT_EQ(fromPeer.x, 300);
  EXPECT_EQ(fromPeer.y, 200);
}

TEST(XdndProtocol, DroppedUriListsBecomeDrivePaths) {
  std::vector<std::string> paths;
  // Comments, other schemes and files on other hosts are passed over without failing the list. An
  // empty host and localhost both mean this machine.
  ASSERT_TRUE(xdnd::DroppedFiles("# from a file manager\r\nfile:///tmp/a%20b.jpg\r\nhttp://host/c.png\r\n"
                                 "file://localhost/tmp/d.png\r\nfile://otherhost/e.png\r\n",
                                 paths));
  EXPECT_EQ(paths, (std::vector<std::string>{"C:\\tmp\\a b.jpg", "C:\\tmp\\d.png"}));

  std::string tooMany;
  // The <= makes one name more than the limit. These lines end in a bare LF, unlike the CR LF
  // above.
  for (size_t i = 0; i <= lumira::user::kMaxDropFileNames; ++i) tooMany += "file:///x\n";
  EXPECT_FALSE(xdnd::DroppedFiles(tooMany, paths)) << "more names than a file list takes";
  // The two names of the first call were still in `paths`, so this shows that a refused list
  // empties it.
  EXPECT_TRUE(paths.empty());
  // One long comment without any name, so that the byte limit alone can refuse it.
  EXPECT_FALSE(xdnd::DroppedFiles(std::string(xdnd::kMaxDropBytes + 1, '#'), paths)) << "too many bytes";

  std::string text;
  // The length of 10 is given so that the zero byte and the tail get into the string: 3 + 2 + 1 +
  // 4. The text ends at the zero.
  EXPECT_TRUE(xdnd::DroppedText(std::string("caf\xC3\xA9\0tail", 10), text));
  EXPECT_EQ(text, "caf\xC3\xA9");
  EXPECT_FALSE(xdnd::DroppedText(std::string(xdnd::kMaxDropBytes + 1, 'x'), text));
}

// X counts the buttons from bit 8 as left, middle, right, so bit 9 becomes MK_MBUTTON and bit 10
// MK_RBUTTON.
TEST(XdndProtocol, ModifiersBecomeKeyState) {
  struct Case {
    unsigned int mask;
    DWORD keys;
  } cases[] = {
      {0, 0},
      {1u << 0, MK_SHIFT},
      {1u << 2, MK_CONTROL},
      {(1u << 0) | (1u << 2) | (1u << 8), MK_SHIFT | MK_CONTROL | MK_LBUTTON},
      {(1u << 9) | (1u << 10), MK_MBUTTON | MK_RBUTTON},
      {1u << 3, 0},  // Alt (Mod1) has no MK_ bit
  };
  for (const Case& c : cases) EXPECT_EQ(xdnd::KeyStateOfModifiers(c.mask), c.keys) << c.mask;
}

TEST(XdndProtocol, EffectsAndActionsAnswerEachOther) {
  constexpr DWORD kAll = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  // The preferred action wins when the effect contains it; otherwise copy comes before move and
  // move before link. Move and link with a preferred copy therefore give move. Scrolling alone
  // carries no action.
  struct Effect {
    const char* what;
    DWORD effect;
    Action preferred;
    Action answer;
  } effects[] = {
      {"no effect", DROPEFFECT_NONE, Action::Copy, Action::Nothing},
      {"only scrolling", DROPEFFECT_SCROLL, Action::Copy, Action::Nothing},
      {"the asked action when offered", kAll, Action::Move, Action::Move},
      {"a link target answers link to a copy request", DROPEFFECT_LINK, Action::Copy, Action::Link},
      {"ask picks copy first", kAll, Action::Ask, Action::Copy},
      {"move over link", DROPEFFECT_MOVE | DROPEFFECT_LINK, Action::Copy, Action::Move},
  };
  for (const Effect& c : effects) EXPECT_EQ(xdnd::ActionOfEffect(c.effect, c.preferred), c.answer) << c.what;

  // Without keys the first allowed action is taken, copy before move. Held keys are a firm
  // request: Shift where just copying is allowed gives Nothing and does not fall back to copy.
  struct Keys {
    const char* what;
    DWORD keys;
    DWORD allowed;
    Action action;
  } keys[] = {
      {"no keys: copy first", 0, kAll, Action::Copy},
      {"no keys, move only", 0, DROPEFFECT_MOVE, Action::Move},
      {"Ctrl copies", MK_CONTROL, kAll, Action::Copy},
      {"Shift moves", MK_SHIFT, kAll, Action::Move},
      {"Ctrl+Shift links", MK_CONTROL | MK_SHIFT, kAll, Action::Link},
      {"Shift when moving is not allowed", MK_SHIFT, DROPEFFECT_COPY, Action::Nothing},
  };
  for (const Keys& c : keys) EXPECT_EQ(xdnd::ActionForKeys(c.keys, c.allowed), c.action) << c.what;

  // Ask leaves the choice open, so it maps to all three effects.
  EXPECT_EQ(xdnd::EffectOfAction(Action::Ask), kAll);
  EXPECT_EQ(xdnd::EffectOfAction(Action::Nothing), DROPEFFECT_NONE);
}

}  // namespace
