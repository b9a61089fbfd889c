// Link statics: their configuration from the installation and their hover
// window's text, size and place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "app/links/CStaticTopTextWnd.h"
#include "app/links/CStaticUrl.h"
#include "platform/files/PathConversion.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"

namespace fs = std::filesystem;

namespace {

// Each row pins one splitting rule. LF and CR LF both end a line, a break at the end of the text
// adds no empty last line, and a leading break does give an empty first one. A tab turns into
// eight blanks whatever its column, so "a\tb" has eight between the letters and not the seven that
// would reach a tab stop. Text behind a lone CR is dropped.
TEST(StaticTopText, TextsSplitIntoLines) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"one\ntwo", {"one", "two"}},
      {"\nafter an empty line", {"", "after an empty line"}},
      {"a\tb", {"a        b"}},
      {"windows\r\nlines\r\n", {"windows", "lines"}},
      {"ends at a return\rwithout a feed", {"ends at a return"}},
  };
  for (const auto& c : cases) EXPECT_EQ(CStaticTopTextWnd::SplitLines(c.text), c.lines) << c.text;
}

// The window normally sits 2 to the right of the cursor and 18 below it. An axis on which it would
// leave the desktop flips to the other side with the same gap: 990 - 200 - 2 = 788 and 790 - 100 -
// 18 = 672. The axes are decided separately. In the third row 700 + 18 + 100 = 818 exceeds 800, so
// y flips to 582 while x stays at 102.
TEST(StaticTopText, TheWindowStaysOnTheDesktop) {
  const RECT desktop{0, 0, 1000, 800};
  const SIZE window{200, 100};
  const struct {
    POINT cursor;
    POINT expected;
  } cases[] = {
      {{100, 100}, {102, 118}},
      {{990, 790}, {788, 672}},  // bottom right: above and to the left
      {{100, 700}, {102, 582}},
  };
  for (const auto& c : cases) {
    const POINT at = CStaticTopTextWnd::PlaceNearCursor(c.cursor, window, desktop);
    EXPECT_EQ(at.x, c.expected.x) << c.cursor.x << "," << c.cursor.y;
    EXPECT_EQ(at.y, c.expected.y) << c.cursor.x << "," << c.cursor.y;
  }
}

// A section lies between "[Price]" and "[\Price]", and the line breaks next to the markers are not
// part of it. Unless both markers are found the whole text is returned unchanged, so a plain text
// file works as a hover text too.
TEST(StaticUrl, HoverTextsComeFromSectionsOfTextFiles) {
  const struct {
    const char* text;
    const char* section;
    const char* shown;
  } cases[] = {
      {"intro\r\n[Price]\r\nTen euro\r\n[\\Price]\r\nrest", "Price", "Ten euro"},
      {"no markers here", "Price", "no markers here"},
      {"[Price]\nopen only", "Price", "[Price]\nopen only"},
  };
  for (const auto& c : cases) {
    std::string out;
    CStaticUrl::ExtractSection(c.text, c.section, out);
    EXPECT_EQ(out, c.shown) << c.text;
  }
}

class StaticUrlTest : public testing::Test {
 protected:
  void SetUp() override {
    // Set before the settings are opened, so that the test's entries go to a temporary folder and
    // not to the user's own.
    setenv("LUMIRA_COMMON_DIR", common_.path().c_str(), 1);
    ASSERT_TRUE(app_.OpenInstallSettings());
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr));
  }
  void TearDown() override {
    parent_.DestroyWindow();
    unsetenv("LUMIRA_COMMON_DIR");
  }

  lumira::test::TempDir common_;
  CKestruneApp app_;
  CWnd parent_;
};

TEST_F(StaticUrlTest, ConfiguredFromTheInstallation) {
  lumira::test::TempDir dir;
  const std::string file =
      platform::ToDrivePath(dir.write("prices.txt", "[Price]\r\nTen euro a month\r\n\tand more\r\n[\\Price]\r\n"));
  app_.WriteInstallSetting("WEB", "HelpLink", "<helpid=0>");
  // The dollar sign separates the file from the section to show, and the angle brackets mark the
  // value as an instruction and not as an address.
  app_.WriteInstallSetting("WEB", "PriceLink", ("<textfile=" + file + "$Price>").c_str());
  app_.WriteInstallSetting("WEB", "Shop", "https://shop.example/");
  // The title is found under the link's own key with "_Title" appended.
  app_.WriteInstallSetting("WEB", "Shop_Title", "Our shop");

  CStaticUrl help;
  ASSERT_TRUE(help.Create("Help", WS_CHILD | WS_VISIBLE, {0, 0, 50, 20}, &parent_, 4711));
  ASSERT_TRUE(help.Configure(nullptr, nullptr, "HelpLink"));
  EXPECT_TRUE(help.HasHelp());
  EXPECT_EQ(help.GetHelpId(), 4711) << "0 stands for the control's own id";

  CStaticUrl price;
  ASSERT_TRUE(price.Create("Prices", WS_CHILD | WS_VISIBLE, {0, 20, 50, 40}, &parent_, 4712));
  ASSERT_TRUE(price.Configure(nullptr, nullptr, "PriceLink"));
  EXPECT_EQ(price.GetHoverText(), "Ten euro a month\r\n\tand more");
  // The hover text keeps the file's CR LF and tab. Only the window's lines are split and have the
  // tab widened to eight blanks.
  EXPECT_EQ(price.GetHoverWindow().GetLines(),
            (std::vector<std::string>{"Ten euro a month", "        and more"}));
  EXPECT_GT(price.GetHoverWindow().GetWindowSize().cx, 16);

  CStaticUrl shop;
  // This link has no window, so reading a target and a title must not depend on Create having been
  // called.
  ASSERT_TRUE(shop.Configure(nullptr, nullptr, "Shop"));
  EXPECT_EQ(shop.GetTarget(), "https://shop.example/");
  EXPECT_EQ(shop.GetTitle(), "Our shop");
  CStaticUrl none;
  EXPECT_FALSE(none.Configure(nullptr, nullptr, "Missing"));

  CStaticUrl broken;
  // A failed load puts its message, including the path, into the hover text, so the user sees it
  // where the text would have been.
  broken.LoadHoverTextFromFile("C:\\no\\such.txt", "Price");
  EXPECT_EQ(broken.GetHoverText(), "The file \"C:\\no\\such.txt\" could not be loaded or this file has a wrong layout!");
}

TEST_F(StaticUrlTest, AClickOpensOnlyWebAddressesAndFiles) {
  lumira::test::TempDir bin;
  bin.write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$0.args\"\n");
  fs::permissions(bin.path() / "xdg-open", fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH");
  setenv("PATH", (bin.path().string() + ":" + oldPath).c_str(), 1);
  // The web address comes last because it is the one expected to leave a line. Waiting for that
  // line also gives the two targets before it time to leave theirs.
  for (const char* target : {"file:///etc/passwd", "C:\\no\\such\\file.txt", "https://shop.example/"}) {
    CStaticUrl link;
    link.SetTarget(target);
    link.OnClick();
  }
  const fs::path args = bin.path() / "xdg-open.args";
  // The file appears when the shell opens it, before the line is written.
  lumira::test::WaitUntil(
      [&] { return fs::exists(args) && lumira::test::TempDir::read(args.string()).find('\n') != std::string::npos; });
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_EQ(lumira::test::TempDir::read(args.string()), "https://shop.example/\n");
}

}  // namespace
