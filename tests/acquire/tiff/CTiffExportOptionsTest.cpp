#include <gtest/gtest.h>

#include <functional>

#include "acquire/tiff/CTiffExportOptions.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

using T = CTiffExportOptions;

void Press(CWnd& dialog, int id) { ::SendMessage(dialog.GetDlgItem(id)->m_hWnd, BM_CLICK, 0, 0); }
int SliderPos(CWnd& dialog) { return static_cast<int>(dialog.SendDlgItemMessage(T::kQualitySlider, TBM_GETPOS, 0, 0)); }

TEST(CTiffExportOptions, QualityAndSliderFollowEachOther) {
  const struct {
    const char* what;
    int quality, compression;
    std::function<void(T&)> act;
    int slider, resultQuality, resultCompression;
    bool qualityEnabled;
  } cases[] = {
      {"quality 100 is the top", 100, T::kJpeg444, [](T&) {}, 0, 100, T::kJpeg444, true},
      {"quality 20 is the bottom", 20, T::kJpeg422, [](T&) {}, 80, 20, T::kJpeg422, true},
      {"typed 75 moves the slider", 60, T::kJpeg444, [](T& d) { d.SetDlgItemText(T::kQualityEdit, "75"); }, 25, 75,
       T::kJpeg444, true},
      {"uncompressed greys the quality", 80, T::kJpeg444, [](T& d) { Press(d, T::kUncompressedRadio); }, 20, 80,
       T::kUncompressed, false},
      {"a JPEG choice enables it again", 80, T::kUncompressed, [](T& d) { Press(d, T::kJpeg422Radio); }, 20, 80,
       T::kJpeg422, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui_test::ScriptedBox<T> dialog(nullptr);
    dialog.quality = c.quality;
    dialog.compression = c.compression;
    int slider = -1;
    BOOL enabled = FALSE;
    dialog.onShown = [&](T& self) {
      c.act(self);
      slider = SliderPos(self);
      enabled = self.GetDlgItem(T::kQualitySlider)->IsWindowEnabled();
      Press(self, IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(slider, c.slider);
    EXPECT_EQ(enabled != FALSE, c.qualityEnabled);
    EXPECT_EQ(dialog.quality, c.resultQuality);
    EXPECT_EQ(dialog.compression, c.resultCompression);
  }
}

TEST(CTiffExportOptions, ATypedQualityOutsideTheRangeLeavesTheSlider) {
  ui_test::ScriptedBox<T> dialog(nullptr);
  dialog.quality = 60;
  dialog.compression = T::kJpeg411;
  int slider = -1;
  dialog.onShown = [&](T& self) {
    self.SetDlgItemText(T::kQualityEdit, "10");
    slider = SliderPos(self);
    Press(self, IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(slider, 40);
  EXPECT_EQ(dialog.quality, 60);
}

}  // namespace
