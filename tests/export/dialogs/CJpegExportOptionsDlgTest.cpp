/*
 * Follows a JPEG quality from the options dialog to the file on disk. For each case an exporter is
 * opened and asked for its format's options, their dialog is answered, and a small picture is
 * written; the quality is then compared in the options object and in what identify reports for the
 * file. The dialog is registered for the whole program, so the test takes it out again at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/dialogs/CJpegExportOptionsDlg.h"
#include "imaging/export/CExportOptions.h"
#include "imaging/export/CImageExport.h"
#include "imaging/export/ExportOptionsDialogs.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using D = CJpegExportOptionsDlg;

// Builds a bitmap in one block: the header, then the rows, each padded to a multiple of four
// bytes. A width of 40 needs 120 bytes and no padding; 41 would need 123 and get 124.
std::vector<BYTE> GreyDib(int width, int height) {
  const int stride = (width * 3 + 3) & ~3;
  std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride) * height);
  auto* h = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
  h->biSize = sizeof(BITMAPINFOHEADER);
  h->biWidth = width;
  h->biHeight = height;
  h->biPlanes = 1;
  h->biBitCount = 24;
  h->biCompression = BI_RGB;
  BYTE* bits = dib.data() + sizeof(BITMAPINFOHEADER);
  // The inner loop counts bytes, not pixels, and the cast wraps large values: byte 60 of row 0 is
  // 300 and is stored as 44.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width * 3; ++x) bits[static_cast<size_t>(y) * stride + x] = static_cast<BYTE>(5 * x + 3 * y);
  return dib;
}

// Once registered at start, the quality dialog is what the JPEG options of
// every exporter show ("More options..." of the export dialog, a copy's
// options), and the quality chosen there is the one the file is written at.
TEST(CJpegExportOptionsDlg, TheExportersOptionsShowItAndWriteTheChosenQuality) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("identify"), "ImageMagick's identify");
  RegisterJpegExportOptionsDialog();
  const struct {
    const char* what;
    const char* typed;
    int button;
    int result;
    int quality;  // the options' quality afterwards, and the file's
  } cases[] = {
      {"typed", "40", IDOK, EXPORT_OK, 40},
      {"cancelled", "90", IDCANCEL, EXPORT_CANCELLED, CJpegExportOptions::kDefaultQuality},
  };
  lumira::test::TempDir dir;
  const std::vector<BYTE> dib = GreyDib(40, 30);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = dir.file(std::string(c.what) + ".jpg");
    CImageExport exporter;
    ASSERT_EQ(exporter.Open(platform::ToDrivePath(file).c_str()), EXPORT_OK);
    ASSERT_EQ(exporter.SelectFormat(0), EXPORT_OK);
    IImageExportOptions* options = nullptr;
    ASSERT_EQ(exporter.GetOptions(&options), EXPORT_OK);
    int shown = -1;
    {
      lumira::test::ModalAnswers answers({[&](HWND dialog) {
        ::SetDlgItemText(dialog, D::kQualityId, c.typed);
        ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
      }});
      shown = options->ShowDialog();
      EXPECT_EQ(answers.answered, 1);
    }
    EXPECT_EQ(shown, c.result);
    // The cast holds because format 0, selected above, is the JPEG one.
    EXPECT_EQ(static_cast<CJpegExportOptions*>(options)->GetQuality(), c.quality);
    options->Release();
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
    // Written after Cancel as well, which shows that the 90 typed there never reaches the file.
    ASSERT_EQ(exporter.Write(0, header, static_cast<int>(dib.size()), nullptr, 0, nullptr), EXPORT_OK);
    EXPECT_EQ(lumira::test::RunProgram({"identify", "-format", "%Q", file}), std::to_string(c.quality));
  }
  RegisterJpegQualityDialog(nullptr);
}

}  // namespace
