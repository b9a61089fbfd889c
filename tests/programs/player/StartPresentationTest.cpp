// The player's start page: what it holds, the file the plain player writes
// for it, and its buttons in the player program on the headless display.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "programs/glimview/GlimviewProgram.h"
#include "programs/glimview/StartPresentation.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/user/User.h"
#include "programs/player/AttrTypes.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/ElementObject.h"
#include "programs/player/Player.h"
#include "programs/player/PresentationInput.h"
#include "tests/programs/player/PlayerTestFiles.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

// Two tests look at the start page from both ends. One writes it into a temporary data folder,
// compares the file with the bytes made in memory, opens it on the headless display and presses
// its buttons. The other writes settings files and looks for the resulting address in the page's
// bytes. Elements are found by the name in attribute 6 of their record, and a button's effect is
// read from the thread's message queue. The display, the services and the window class must be set
// up in that order before the presentation opens; closing it comes first at the end.
std::string Name(const ElementObject* object) { return BlobText(GetAttr(object->record, 6)); }

ElementObject* Named(Player* player, const std::string& name) {
  struct Search {
    const std::string* name;
    ElementObject* found = nullptr;
  } search{&name};
  // The callback keeps its state behind the data pointer. A later match overwrites an earlier one,
  // so the last visited element of that name is returned, or null if there is none.
  VisitObjects(
      player,
      [](ElementObject* object, void* data) {
        auto* s = static_cast<Search*>(data);
        if (object->record != nullptr && Name(object) == *s->name) s->found = object;
        return 1;
      },
      &search, 7);
  return search.found;
}

// Whether the message is waiting in the thread's queue; the queue is
// emptied.
bool Posted(UINT wanted) {
  bool found = false;
  MSG message{};
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    // The wanted message is taken out without being dispatched, so its handler does not run in the
    // test. Other messages are delivered as in a normal message loop.
    if (message.message == wanted) found = true;
    else if (message.message != WM_QUIT) DispatchMessage(&message);
    else if (wanted == WM_QUIT) found = true;
  }
  return found;
}

TEST(StartPresentationTest, TheWelcomePageLoadsAPresentationOrEndsThePlayer) {
  lumira::test::TempDir dir;
  // This has to be set before the page is written, or the file would land in the real user's data
  // folder.
  lumira::test::ScopedEnv data("XDG_DATA_HOME", (dir.path() / "data").string());
  const std::string path = WriteStartPresentation();
  ASSERT_FALSE(path.empty());
  std::string linuxPath;
  ASSERT_TRUE(platform::ToLinuxPath(path, linuxPath));
  EXPECT_EQ(linuxPath, (dir.path() / "data" / "lumira" / "glimview" / "start.gvp").string())
      << "in the user's data folder";
  EXPECT_EQ(player_test::ReadBytes(linuxPath), MakeStartPresentation()) << "the page as it is made";

  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  StartPlayerServices();
  ASSERT_TRUE(RegisterPlayerClass());
  ASSERT_TRUE(OpenPresentation(kSourceFile, path));
  Player* player = CurrentPlayer();
  EXPECT_EQ(BlobText(GetAttr(player->rootRecord(), 6)), "Glimview Startseite");
  ASSERT_NE(player->currentPage, nullptr);
  EXPECT_EQ(Name(player->currentPage), "Welcome");
  EXPECT_EQ(BlobText(GetRecordAttr(GetAttr(player->rootRecord(), 3), 0, kKindEventScripts)), "this.style = 64");
  EXPECT_EQ(GetRecordAttrInt(GetAttr(player->rootRecord(), 4), 0, kKindBorder, 0), 768) << "its border";
  ASSERT_EQ(player->surface->frameRect.width, 640);
  const struct {
    const char* element;
    DWORD tag;
    const char* command;  // its click command, a prefix of it
  } elements[] = {
      {"Hintergrundbild", kTagIMAG, ""},
      {"Laden", kTagIMAG, "LoadDialog"},
      {"Abbrechen", kTagIMAG, "Exit"},
      {"Text1", kTagTEXT, ""},
      {"Text3", kTagTEXT, ""},
      {"URL", kTagTEXT, "Execute \""},
      {"Text2", kTagTEXT, ""},
      {"erdkugel", kTagIMAG, "Execute \""},
  };
  for (const auto& e : elements) {
    ElementObject* object = Named(player, e.element);
    ASSERT_NE(object, nullptr) << e.element;
    EXPECT_EQ(object->tag, e.tag) << e.element;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // An empty command matches any text, so those rows do not check the click command.
    EXPECT_EQ(BlobText(GetAttr(object->record, 7)).rfind(e.command, 0), 0u) << e.element;
    EXPECT_TRUE(object->flags & kObjectDrawn) << e.element;
  }
  const DWORD mark = ReadPixel(player->surface.get(), 88, 296);
  // The smallest channel must exceed 240, so a bright but coloured pixel such as FFFF00 fails with
  // its 0.
  EXPECT_GT(std::min({mark >> 16 & 255, mark >> 8 & 255, mark & 255}), 0xF0u) << "the white mark of Laden";

  HWND window = PresentationWindow();
  // Messages left over from opening the page are drained here, so what is found later comes from
  // the clicks.
  Posted(0);
  const PixelRect load = Named(player, "Laden")->bounds;
  SendMessage(window, WM_LBUTTONDOWN, 0, MAKELPARAM(load.x + 6, load.y + 24));
  SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(load.x + 6, load.y + 24));
  // SendMessage returns after the window has handled the click, so the posted message is already
  // queued. Emptying the queue also gives the next button a clean start.
  EXPECT_TRUE(Posted(kChooseAnotherMessage)) << "Laden asks for a presentation";
  const PixelRect cancel = Named(player, "Abbrechen")->bounds;
  SendMessage(window, WM_LBUTTONDOWN, 0, MAKELPARAM(cancel.x + 6, cancel.y + 24));
  SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(cancel.x + 6, cancel.y + 24));
  EXPECT_TRUE(Posted(WM_QUIT)) << "Abbrechen ends the player";
  ClosePresentation();
  EndPlayerServices();
  lumira::display::StopDisplay();
}

TEST(StartPresentationTest, TheMakersPageIsASettingThatMustBeAPlainWebAddress) {
  const struct {
    const char* ini;  // the user's glimview.ini, null for none
    const char* expected;
    const char* what;
  } rows[] = {
      {nullptr, "https://lumira.example/", "no settings file: the default"},
      {"[Start]\nMakerAddress=https://photos.example.org/club\n", "https://photos.example.org/club", "set"},
      {"[Start]\nMakerAddress=HTTP://example.org/\n", "HTTP://example.org/", "the scheme in any case"},
      {"[Start]\nMakerAddress=file:///etc/passwd\n", "https://lumira.example/", "not a web page"},
      {"[Start]\nMakerAddress=https://a.example/\" Exit \"\n", "https://lumira.example/", "a quote ends the script's string"},
      {"[Start]\nMakerAddress=https://a.example/}\\par{\n", "https://lumira.example/", "rich-text control"},
      {"[Start]\nMakerAddress=https://\n", "https://lumira.example/", "only a scheme"},
  };
  for (const auto& row : rows) {
    lumira::test::TempDir dir;
    // Each row gets its own folder, so no settings file carries over; the null row leaves the
    // folder without one.
    lumira::test::ScopedEnv config("XDG_CONFIG_HOME", (dir.path() / "config").string());
    if (row.ini != nullptr) {
      std::filesystem::create_directories(dir.path() / "config" / "lumira");
      // The temporary stream closes at the end of the statement, so the text is on disk before
      // MakerAddress looks for it.
      std::ofstream(dir.path() / "config" / "lumira" / "glimview.ini") << row.ini;
    }
    EXPECT_EQ(MakerAddress(), row.expected) << row.what;
    const std::vector<BYTE> bytes = MakeStartPresentation();
    // The closing quote is part of the pattern, so an address with something appended to it would
    // not match.
    const std::string command = std::string("Execute \"") + row.expected + "\"";
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), command.begin(), command.end()), bytes.end())
        << row.what << ": the link and the globe open it";
  }
}

}  // namespace
