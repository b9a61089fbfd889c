/*
 * Runs the TIFF export options dialog modally, first on its own and then through the exporter that
 * opens it. Quality and compression go in as plain fields before DoModal. A callback then works
 * the controls while the box is up and closes it with a button, after which the fields and the
 * return value are compared. The last test carries the choice through to a written file and has
 * tiffinfo read it back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "acquire/tiff/CTiffExportOptions.h"
#include "imaging/export/CExportOptions.h"
#include "imaging/export/CImageExport.h"
#include "imaging/export/ExportOptionsDialogs.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

using T = CTiffExportOptions;

// SendMessage returns only after the button's handler has run, so a caller can read the other
// controls straight afterwards. The id must belong to a control of the dialog, because the result
// of GetDlgItem is used unchecked.
void TiffPress(CWnd& dialog, int id) { ::SendMessage(dialog.GetDlgItem(id)->m_hWnd, BM_CLICK, 0, 0); }
int SliderPos(CWnd& dialog) { return static_cast<int>(dialog.SendDlgItemMessage(T::kQualitySlider, TBM_GETPOS, 0, 0)); }

TEST(CTiffExportOptions, QualityAndSliderFollowEachOther) {
  const struct {
    const char* what;
    int quality, compression;
    std::function<void(T&)> act;
    // The slider runs against the quality, position = 100 - quality: 100 sits at 0, 75 at 25 and
    // 20 at 80.
    int slider, resultQuality, resultCompression;
    bool qualityEnabled;
  } cases[] = {
      {"quality 100 is the top", 100, T::kJpeg444, [](T&) {}, 0, 100, T::kJpeg444, true},
      {"quality 20 is the bottom", 20, T::kJpeg422, [](T&) {}, 80, 20, T::kJpeg422, true},
      {"typed 75 moves the slider", 60, T::kJpeg444, [](T& d) { d.SetDlgItemText(T::kQualityEdit, "75"); }, 25, 75,
       T::kJpeg444, true},
      {"uncompressed greys the quality", 80, T::kJpeg444, [](T& d) { TiffPress(d, T::kUncompressedRadio); }, 20, 80,
       T::kUncompressed, false},
      {"a JPEG choice enables it again", 80, T::kUncompressed, [](T& d) { TiffPress(d, T::kJpeg422Radio); }, 20, 80,
       T::kJpeg422, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui_test::ScriptedBox<T> dialog(nullptr);
    dialog.quality = c.quality;
    dialog.compression = c.compression;
    // -1 is no slider position, so a callback that did not run fails the comparison below.
    int slider = -1;
    BOOL enabled = FALSE;
    // Runs inside DoModal. The controls have to be read here, before OK, because their windows are
    // gone once DoModal has returned.
    dialog.onShown = [&](T& self) {
      c.act(self);
      slider = SliderPos(self);
      enabled = self.GetDlgItem(T::kQualitySlider)->IsWindowEnabled();
      TiffPress(self, IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(slider, c.slider);
    EXPECT_EQ(enabled != FALSE, c.qualityEnabled);
    // Greying the quality does not clear it: the uncompressed case still ends with its 80.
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
    // 10 lies below the accepted range, so the slider stays where 60 put it, at 100 - 60 = 40.
    // Cancel then leaves the field at 60.
    self.SetDlgItemText(T::kQualityEdit, "10");
    slider = SliderPos(self);
    TiffPress(self, IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(slider, 40);
  EXPECT_EQ(dialog.quality, 60);
}

// A packed 24-bit DIB of a colour ramp.
std::vector<BYTE> RampDib(int width, int height) {
  // DIB rows are padded to four bytes: a width of 5 needs 15 bytes and takes 16, while a width of
  // 48 needs 144 and takes no padding.
  const int stride = (3 * width + 3) & ~3;
  // The vector starts zeroed, which covers the header fields not set below and the row padding. At
  // 24 bits no colour table stands between header and pixels.
  std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride) * height);
  auto* h = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
  h->biSize = sizeof(BITMAPINFOHEADER);
  h->biWidth = width;
  // A positive height means bottom-up rows, so y = 0 is the lowest line of the picture.
  h->biHeight = height;
  h->biPlanes = 1;
  h->biBitCount = 24;
  h->biCompression = BI_RGB;
  BYTE* bits = dib.data() + sizeof(BITMAPINFOHEADER);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      BYTE* p = bits + static_cast<size_t>(y) * stride + 3 * x;
      // Stored as blue, green, red. At 48 x 32 the largest values are 188, 124 and 156, so no byte
      // wraps.
      p[0] = static_cast<BYTE>(4 * x), p[1] = static_cast<BYTE>(4 * y), p[2] = static_cast<BYTE>(2 * (x + y));
    }
  return dib;
}

// The TIFF options of the exporters show this dialog once it is registered,
// and what the user chooses there is what the written file holds.
TEST(CTiffExportOptions, TheExportersOptionsShowItAndWriteTheChoice) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("tiffinfo"), "libtiff's tools");
  RegisterTiffExportOptionsDialog();
  const struct {
    const char* what;
    int radio;
    const char* typed;  // the quality typed, or null
    int button;
    // The percentage is converted back from the stored quality factor. Where nothing is typed it
    // stays at the 90 the options began with.
    int result, format, percent;
    std::string infoLine;  // what tiffinfo shows of the written file
  } cases[] = {
      {"4:2:2", T::kJpeg422Radio, "75", IDOK, EXPORT_OK, T::kJpeg422, 75, "YCbCr Subsampling: 2, 1"},
      {"4:1:1", T::kJpeg411Radio, nullptr, IDOK, EXPORT_OK, T::kJpeg411, 90, "YCbCr Subsampling: 4, 1"},
      {"4:4:4", T::kJpeg444Radio, "40", IDOK, EXPORT_OK, T::kJpeg444, 40, "Photometric Interpretation: RGB color"},
      {"uncompressed", T::kUncompressedRadio, nullptr, IDOK, EXPORT_OK, T::kUncompressed, 90,
       "Compression Scheme: None"},
      // The stored file type: JPEG 4:4:4 at factor 30 (90 %).
      {"cancelled", T::kJpeg411Radio, "50", IDCANCEL, EXPORT_CANCELLED, T::kJpeg444, 90,
       "Photometric Interpretation: RGB color"},
  };
  lumira::test::TempDir dir;
  std::vector<BYTE> dib = RampDib(48, 32);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = dir.file(std::string(c.what) + ".tif");
    CImageExport exporter;
    // The exporter takes the path in drive form, while tiffinfo further down gets the same file by
    // its native path.
    ASSERT_EQ(exporter.Open(platform::ToDrivePath(file).c_str()), EXPORT_OK);
    ASSERT_EQ(exporter.SelectFormat(2), EXPORT_OK);
    IImageExportOptions* options = nullptr;
    ASSERT_EQ(exporter.GetOptions(&options), EXPORT_OK);
    int shown = -1;
    {
      // ShowDialog blocks until the box closes, so the answer has to be in place before the call.
      lumira::test::ModalAnswers answers({[&](HWND dialog) {
        ::SendMessage(::GetDlgItem(dialog, c.radio), BM_CLICK, 0, 0);
        if (c.typed) ::SetDlgItemText(dialog, T::kQualityEdit, c.typed);
        ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
      }});
      shown = options->ShowDialog();
      EXPECT_EQ(answers.answered, 1);
    }
    // A cancelled dialog does not end the case: the file is still written, and must show the
    // earlier settings.
    EXPECT_EQ(shown, c.result);
    const void* value = nullptr;
    ASSERT_EQ(options->QueryValue("IID_LT_OPTIONS", &value), EXPORT_OK);
    const auto* kit = static_cast<const KitOptions*>(value);
    EXPECT_EQ(kit->format, c.format);
    EXPECT_EQ(CLeadTools_Tiff_Options::QualityFactorToPercent(kit->qualityFactor), c.percent);
    // The kit is read through a pointer obtained from the options, so they are released only after
    // the last look at it.
    options->Release();
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
    ASSERT_EQ(exporter.Write(0, header, static_cast<int>(dib.size()), nullptr, 0, nullptr), EXPORT_OK);
    const std::string info = lumira::test::RunProgram({"tiffinfo", file});
    EXPECT_NE(info.find(c.infoLine), std::string::npos) << info;
  }
  // The registration is not tied to an object of this test, so it is taken back here.
  RegisterTiffOptionsDialog(nullptr);
}

}  // namespace
