// The executor's side of the windows that show the picture, over a real
// engine: the name and size texts follow what the engine shows, the File
// menu of the full-screen view offers its four commands, its copy puts the
// frame on the clipboard, and without a main window nothing is owned, shown
// or switched.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/CSetupList.h"
#include "engine/executor/CVazazORShortcutManager.h"
#include "platform/base/CString.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"
#include "tests/engine/ShownPictureFixture.h"

namespace {

// The shared setup for the window commands: an executor over the fixture's engine, with no main
// window and no undo manager installed by this class.
class ExecutorWindows : public ShownPictureFixture {
 protected:
  void SetUp() override {
    ShownPictureFixture::SetUp();
    hub_ = std::make_unique<CVazazORShortcutManager>([this] { return engine_.get(); });
  }
  void TearDown() override {
    // The executor is destroyed before the base class takes down the engine its getter reads.
    hub_.reset();
    ShownPictureFixture::TearDown();
  }
  std::unique_ptr<CVazazORShortcutManager> hub_;
};

TEST_F(ExecutorWindows, TheNameAndSizeTextsFollowWhatTheEngineShows) {
  EXPECT_EQ(hub_->GetPictureSize(), "") << "nothing shown yet";
  EXPECT_EQ(hub_->GetPictureName(), "");
  struct Step {
    const char* what;
    const char* file;  // shown first; null keeps the picture
    int width, height;
    int sourceMode;  // switched to after showing; 0 keeps it
    const char* size;
    const char* name;
  };
  // The steps build on each other and must keep their order. The last one loads nothing:
  // second.jpg was the picture on show, and switching to the visualisers alone must empty both
  // texts.
  const Step steps[] = {
      {"a landscape photo", "first.jpg", 640, 480, 0, "640 x 480", "first.jpg"},
      {"a portrait photo replaces it", "second.jpg", 300, 500, 0, "300 x 500", "second.jpg"},
      {"the visualisers show no file", nullptr, 0, 0, CSetupList::kVisualizer, "", ""},
  };
  for (const Step& s : steps) {
    if (s.file) ShowPicture(s.file, s.width, s.height);
    if (s.sourceMode) engine_->SetSourceMode(s.sourceMode);
    EXPECT_EQ(hub_->GetPictureSize(), s.size) << s.what;
    EXPECT_EQ(hub_->GetPictureName(), s.name) << s.what;
  }
}

TEST_F(ExecutorWindows, FitToHeightAndWidthFillTheFrameWithTheTurnedPicture) {
  // No frame has been drawn yet, so the width is 0 and the fit has neither a frame nor a picture
  // to work from.
  ASSERT_EQ(engine_->GetFrameSize().cx, 0);
  hub_->FitToHeight();
  double factor = 0;
  EXPECT_EQ(engine_->GetZoom(&factor), 0) << "without a picture nothing zooms";
  struct Case {
    const char* what;
    const char* file;
    int width, height;
    void (CVazazORShortcutManager::*fit)();
    double zoom;
  };
  // The zoom is the frame's side divided by the picture's, for a frame of 320 x 240. The landscape
  // photo gives 0.5 both ways; the portrait one gives 0.48 to the height but about 1.067 to the
  // width, where it is enlarged and stands taller than the frame.
  const Case cases[] = {
      {"landscape to the height", "wide.jpg", 640, 480, &CVazazORShortcutManager::FitToHeight, 240.0 / 480},
      {"landscape to the width", "wide.jpg", 640, 480, &CVazazORShortcutManager::FitToWidth, 320.0 / 640},
      {"portrait to the height", "tall.jpg", 300, 500, &CVazazORShortcutManager::FitToHeight, 240.0 / 500},
      {"portrait to the width", "tall.jpg", 300, 500, &CVazazORShortcutManager::FitToWidth, 320.0 / 300},
  };
  for (const Case& c : cases) {
    ShowPicture(c.file, c.width, c.height);
    // Switches off the zoom left by the case before, so the 1 expected from GetZoom can only come
    // from this fit.
    engine_->SetZoom(false, 1.0);
    (hub_.get()->*c.fit)();
    factor = 0;
    EXPECT_EQ(engine_->GetZoom(&factor), 1) << c.what;
    EXPECT_NEAR(factor, c.zoom, 1e-9) << c.what;
  }
  // The picture's side is the divisor, so 0 has to be caught before the division.
  EXPECT_EQ(CVazazORShortcutManager::FitZoom(240, 0), 0) << "an unknown picture size sets nothing";
  EXPECT_EQ(CVazazORShortcutManager::FitZoom(0, 480), 0) << "an unknown frame sets nothing";
}

TEST_F(ExecutorWindows, TheFileMenuOffersItsFourCommandsNoneGreyed) {
  CRV_Menu menu;
  CVazazORShortcutManager::BuildFileMenu(menu);
  const struct {
    UINT id;
    const char* text;
    bool greyed;
  } rows[] = {
      {CVazazORShortcutManager::kSavePictureAsCommand, "Save picture as ...", false},
      {CVazazORShortcutManager::kConvertPictureCommand, "Convert picture ...", false},
      {CVazazORShortcutManager::kCopyPictureCommand, "Copy picture", false},
      {CVazazORShortcutManager::kCloseMonitorCommand, "Close slideshow monitor", false},
  };
  // Asserted, not just expected, because the loop below asks for every position up to this count.
  ASSERT_EQ(menu.GetMenuItemCount(), std::size(rows));
  for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
    EXPECT_EQ(menu.GetMenuItemID(i), rows[i].id) << "position " << i;
    CString text;
    // MF_BYCOMMAND looks the row up by its id; without it the number would be read as a position.
    menu.GetMenuString(rows[i].id, text, MF_BYCOMMAND);
    EXPECT_STREQ(text.GetString(), rows[i].text);
    EXPECT_EQ((menu.GetMenuState(rows[i].id, MF_BYCOMMAND) & MF_GRAYED) != 0, rows[i].greyed) << rows[i].text;
  }
}

// The clipboard is shared by the whole session, so it is emptied after each test to keep a copied
// frame from reaching the next one.
class FrameClipboard : public ExecutorWindows {
 protected:
  void TearDown() override {
    if (::OpenClipboard(nullptr)) {
      ::EmptyClipboard();
      ::CloseClipboard();
    }
    ExecutorWindows::TearDown();
  }
  // Puts a text in place of everything on the clipboard. A DIB from before is gone afterwards, so
  // one found later must have been copied since.
  static void PutText(const char* text) {
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    const size_t length = std::strlen(text) + 1;
    // SetClipboardData needs a movable block. Once it succeeds the system owns the block, which is
    // why nothing frees it here.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, length);
    std::memcpy(::GlobalLock(block), text, length);
    ::GlobalUnlock(block);
    ASSERT_NE(::SetClipboardData(CF_TEXT, block), nullptr);
    ::CloseClipboard();
  }
  // The clipboard's DIB, header and rows; empty without one.
  static std::string ClipboardDib() {
    std::string dib;
    // A clipboard that cannot be opened gives the same empty string as one without a DIB.
    if (!::OpenClipboard(nullptr)) return dib;
    if (HANDLE block = ::GetClipboardData(CF_DIB)) {
      const auto* bytes = static_cast<const char*>(::GlobalLock(block));
      // The bytes are copied out while the block is locked, since it still belongs to the
      // clipboard. GlobalSize may be larger than the size asked for at allocation, so callers
      // should check for at least the expected length.
      if (bytes) dib.assign(bytes, ::GlobalSize(block));
      ::GlobalUnlock(block);
    }
    ::CloseClipboard();
    return dib;
  }
};

// "Copy picture" asks the engine for its next frame on the clipboard, as a
// DIB exactly as shown, and only that frame.
TEST_F(FrameClipboard, CopyPicturePutsTheNextFrameOnTheClipboardAsShownAndOnlyOnce) {
  ShowPicture();
  PutText("before");
  ASSERT_EQ(Render(), 1);
  EXPECT_TRUE(ClipboardDib().empty()) << "a frame without a request reached the clipboard";

  engine_->CopyFrameToClipboard();
  // The copy is made by a frame, so the request must also ask for a redraw; with nothing else
  // changing, no frame would be due.
  EXPECT_TRUE(engine_->IsRedrawSet()) << "the copy waits for a frame that never comes";
  ASSERT_EQ(engine_->RenderFrame(nullptr, kWidth, kHeight, a_.data(), b_.data(), 1, nullptr), 1);
  const std::string dib = ClipboardDib();
  // A row of 320 pixels at 3 bytes is 960 bytes, already a multiple of 4, so the rows take 960 *
  // 240 = 230400 bytes after the 40 of the header.
  const size_t rows = static_cast<size_t>(DibStride(kWidth, 24)) * kHeight;
  ASSERT_GE(dib.size(), 40 + rows);
  BITMAPINFOHEADER header{};
  std::memcpy(&header, dib.data(), sizeof header);
  EXPECT_EQ(header.biSize, 40u);
  EXPECT_EQ(header.biWidth, kWidth);
  EXPECT_EQ(header.biHeight, kHeight) << "rows bottom-up, as the frame holds them";
  EXPECT_EQ(header.biBitCount, 24);
  // Both buffers start with a 40-byte header, so the comparison begins behind it and covers the
  // pixel rows alone.
  EXPECT_EQ(std::memcmp(dib.data() + 40, a_.data() + 40, rows), 0) << "the copy is not the frame on show";

  // Clears the first copy away; otherwise it would still be found after the second frame.
  PutText("after");
  Render();
  EXPECT_TRUE(ClipboardDib().empty()) << "one request copied a second frame";
}

TEST_F(ExecutorWindows, WithoutAMainWindowNothingIsOwnedShownOrSwitched) {
  // With a picture on show, the missing window is what the refusals below rest on.
  ShowPicture();
  EXPECT_EQ(hub_->GetOwnerWindow(), nullptr);
  EXPECT_FALSE(hub_->IsVideoMonitorShown());
  EXPECT_EQ(hub_->ShowVideoMonitor(true), 0);
  EXPECT_EQ(hub_->ToggleVideoMonitor(), 0);
  EXPECT_EQ(hub_->SwitchVideoMonitorMode(), 0);
  EXPECT_FALSE(hub_->IsDirectVideoMode(true)) << "no setup plays through the DirectVideo player";
  EXPECT_EQ(hub_->SetDirectVideoWindow(nullptr), 0);
  // Neither opens anything nor fails.
  hub_->ShowMainMenu(0, 0, 0, nullptr);
  hub_->OpenFullScreenOptimisation();
}

}  // namespace
