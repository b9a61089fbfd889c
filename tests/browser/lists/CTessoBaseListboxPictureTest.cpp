// A detail view of twenty rows drawn on the headless display, compared with
// a reference picture that this test wrote once (run it with
// LUMIRA_UPDATE_GOLDEN set to write it again after an intended change).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/PngFile.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/support/TempDir.h"

namespace browser_lists_test {
namespace {

class PictureTest : public BaseListboxTest {
 protected:
  // Pixels whose colour differs by more than `tolerance` in a channel.
  template <typename Picture>
  static int DifferingPixels(const Picture& a, const Picture& b, int tolerance) {
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x) {
        const uint32_t p = a.Pixel(x, y), q = b.Pixel(x, y);
        for (int shift = 0; shift <= 16; shift += 8)
          if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > tolerance) {
            ++differing;
            break;
          }
      }
    return differing;
  }
};

TEST_F(PictureTest, ATwentyRowDetailViewLooksLikeItsReference) {
  lumira::test::TempDir dir;
  // Names, kinds and sizes fixed by the test; no column shows a date.
  AddRow(dir.file("Album"), kFolderType);
  for (int i = 1; i <= 19; ++i) {
    char name[32];
    const bool song = i % 3 == 0;
    std::snprintf(name, sizeof name, song ? "track %02d.mp3" : "photo %02d.jpg", i);
    dir.write(name, std::string(static_cast<size_t>(i) * 1000, 'x'));
    CYVFileItem* row = AddRow(dir.file(name), song ? kAudioType : kPictureType);
    row->GetFileInfo(TRUE)->SetFileSize(static_cast<ULONGLONG>(i) * 1000);
  }
  box_->SetViewType(CTessoBaseListbox::kDetail);
  box_->GetView()->SetColumnLayout("1,10", "180,90", "\"Name\",\"Size\"");
  box_->SelectItem(box_->GetItemAt(3), true, false);
  CWnd* control = box_->GetControlWindow();
  ASSERT_NE(control, nullptr);
  Settle();
  control->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();

  HDC dc = ::GetDC(control->GetSafeHwnd());
  ASSERT_NE(dc, nullptr);
  const std::string golden = std::string(LUMIRA_BROWSER_LISTS_TEST_DATA) + "/detail-20-rows.png";
  if (std::getenv("LUMIRA_UPDATE_GOLDEN")) {
    ASSERT_TRUE(SaveDCToPng(dc, golden.c_str(), FALSE));
    ::ReleaseDC(control->GetSafeHwnd(), dc);
    GTEST_SKIP() << "reference picture written";
  }
  const std::string written = dir.file("detail.png");
  ASSERT_TRUE(SaveDCToPng(dc, written.c_str(), FALSE));
  ::ReleaseDC(control->GetSafeHwnd(), dc);
  auto ours = lumira::gdi::ReadPng(written);
  auto reference = lumira::gdi::ReadPng(golden);
  ASSERT_NE(ours, nullptr);
  ASSERT_NE(reference, nullptr) << golden;
  ASSERT_EQ(ours->Width(), reference->Width());
  ASSERT_EQ(ours->Height(), reference->Height());
  // A newer font rasteriser may move a few edge pixels, nothing more.
  EXPECT_LE(DifferingPixels(*ours, *reference, 24), ours->Width() * ours->Height() / 200);
}

}  // namespace
}  // namespace browser_lists_test
