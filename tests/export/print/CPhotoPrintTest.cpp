// The print driver: its catalogue, the layout it forwards to, the printer
// choice it keeps, and a print and a preview through the chosen layout.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <filesystem>
#include <regex>

#include "export/print/CPhotoLayoutBase.h"
#include "export/print/CPhotoPrint.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "foundation/settings/CRegCString.h"
#include "foundation/settings/CTessoDRBase.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

TEST(CPhotoPrint, CatalogueListsTheTenLayoutsInOrder) {
  TempDir dir;
  CPhotoPrint driver;
  // This is a reference to the driver's own setup, so the output file set next is seen by the
  // driver too.
  PRINTDLG& setup = driver.GetPrintSetup();
  setup.choice.outputFile = platform::ToDrivePath(dir.file("out.pdf"));
  const TPhotoLayoutInfo* table = nullptr;
  int count = 0;
  ASSERT_EQ(driver.GetLayoutInfo(&table, &count, &setup), 0);
  ASSERT_EQ(count, 10);
  // The order matters because SelectLayout takes a position in this table, not a name id.
  const int names[] = {62286, 62287, 62289, 62292, 10199, 10201, 10203, 10205, 62307, 10085};
  for (int i = 0; i < count; ++i) EXPECT_EQ(table[i].nameId, names[i]) << "position " << i;
  EXPECT_EQ(table[5].cellsPerPage, 2) << "10x15 on A4";
  // A4 is 21 by 29.7 cm, so a 30 cm side is too long; the layout keeps its place in the table with
  // zero cells, and later positions do not shift.
  EXPECT_EQ(table[7].cellsPerPage, 0) << "20x30 does not fit";
  EXPECT_EQ(table[9].hasProperties, 1);
  // Valid positions are 0 to 9, so 10 is the first one past the end and must be refused with its
  // own code.
  EXPECT_EQ(driver.SelectLayout(10, &setup), 8);
  const std::atomic<BYTE> stop{0};
  const TPhotoPrintOptions options;
  EXPECT_EQ(driver.PrintPage(nullptr, &setup, &stop, nullptr, nullptr, 0, &options, 1, nullptr), 3) << "no photos";
}

TEST(CPhotoPrint, KeepsThePrinterChoiceInTheUserSettings) {
  PRINTDLG setup;
  setup.choice.outputFile = "C:\\tmp\\x.pdf";
  setup.choice.paper = "Letter";
  setup.choice.orientation = DMORIENT_LANDSCAPE;
  {
    // The inner scope destroys this driver before the next one is created, so the values read
    // below can come only from the stored settings.
    CPhotoPrint driver;
    ASSERT_TRUE(driver.SavePrinterSettings(setup));
  }
  CPhotoPrint driver;
  PRINTDLG loaded;
  ASSERT_EQ(driver.PreparePrintDlg(&loaded), 0);
  EXPECT_EQ(loaded.choice.outputFile, "C:\\tmp\\x.pdf");
  EXPECT_EQ(loaded.choice.paper, "Letter");
  EXPECT_EQ(loaded.choice.orientation, DMORIENT_LANDSCAPE);
}

TEST(CPhotoPrint, PrintsAndPreviewsThroughTheSelectedLayout) {
  TempDir dir;
  PhotoList photos;
  // Five photos on two pages, as checked below, means the layout at position 2 holds three or four
  // to a page; a sixth photo could still fit, a ninth could not.
  for (int i = 0; i < 5; ++i) {
    photos.push_back(platform::ToDrivePath(dir.file("p" + std::to_string(i) + ".jpg")));
    ASSERT_TRUE(imaging_test::WriteJpeg(photos.back(), 320, 240));
  }
  CPhotoPrint driver;
  // The output file, the photos and the layout all have to be set before PrintPhotos, which takes
  // only the options and the failure text.
  driver.GetPrintSetup().choice.outputFile = platform::ToDrivePath(dir.file("out.pdf"));
  driver.ReplacePhotos(photos);
  ASSERT_EQ(driver.SelectLayout(2, &driver.GetPrintSetup()), 0);
  std::string failed;
  ASSERT_EQ(driver.PrintPhotos(TPhotoPrintOptions{}, &failed), 0);
  EXPECT_TRUE(failed.empty());
  std::smatch m;
  // An outside reader counts the pages, so the check does not rest on the driver's own account of
  // the file.
  const std::string info = lumira::test::RunProgram({"pdfinfo", dir.file("out.pdf")});
  ASSERT_TRUE(std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")));
  EXPECT_EQ(m[1], "2");

  HDC screen = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // The bitmap is made from the screen context because a new memory context holds a monochrome
  // one, and a bitmap compatible with that would lose colour. At 210 by 297 it has one pixel per
  // millimetre of A4.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 210, 297);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT client{0, 0, 210, 297};
  // A new bitmap has undefined contents; painting it white first is what lets the pixel check
  // below prove that the preview drew something.
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  std::atomic<BYTE> stop{0};
  std::timed_mutex lock;
  TPhotoPrintOptions options;
  options.borderless = 1;
  // The options travel as a raw byte pointer, so the object behind it must really be a
  // TPhotoPrintOptions and live through the call.
  driver.DrawPreview(dc, PrintPageSetup{}, stop, client, lock, 1000, TRUE, reinterpret_cast<const BYTE*>(&options),
                     1, nullptr);
  EXPECT_NE(GetPixel(dc, 50, 70), RGB(255, 255, 255)) << "the first cell is drawn";
  SIZE page{};
  ASSERT_TRUE(driver.GetPageSize(PrintPageSetup{}, page));
  // The page comes out 10 smaller than A4 in each direction: 210 - 10 = 200 and 297 - 10 = 287.
  EXPECT_EQ(page.cx, 200);
  EXPECT_EQ(page.cy, 287);
  // The old bitmap goes back first, since GDI does not delete a bitmap that is still selected into
  // a context.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  DeleteDC(screen);
}

}  // namespace

namespace {

// A new user without a printer: printing goes to Photos.pdf in the
// documents folder, which is made for it, and the file is a PDF that a
// reader opens.
TEST(CPhotoPrint, PrintingToAFileInANewHomeMakesItsFolder) {
  TempDir dir;
  // Only the home folder is created; Documents is left out on purpose, so a successful print shows
  // that it was made on the way.
  std::filesystem::create_directories(dir.file("home"));
  lumira::test::ScopedEnv home("HOME", dir.file("home"));
  lumira::test::ScopedEnv userDirs("XDG_CONFIG_HOME", dir.file("home/.config"));
  // The path names a socket that does not exist, so the CUPS client library finds no server and no
  // printer of the machine running the test can slip in.
  lumira::test::ScopedEnv noPrinter("CUPS_SERVER", dir.file("no-server.sock"));
  // The stored paper is emptied before PreparePrintDlg reads the settings, so the order of these
  // lines matters.
  CRegCString("PhotoPrintDlg", "Paper", "", CTessoDRBase::FLAG_USER_SETTINGS).Save();
  CPhotoPrint driver;
  ASSERT_EQ(driver.PreparePrintDlg(&driver.GetPrintSetup()), 0);
  const std::string file = driver.GetPrintSetup().choice.outputFile;
  EXPECT_EQ(file, platform::ToDrivePath(dir.file("home/Documents/Photos.pdf")));
  PhotoList photos{platform::ToDrivePath(dir.file("a.jpg"))};
  ASSERT_TRUE(imaging_test::WriteJpeg(photos[0], 320, 240));
  driver.ReplacePhotos(photos);
  ASSERT_EQ(driver.SelectLayout(2, &driver.GetPrintSetup()), 0);
  std::string failed;
  ASSERT_EQ(driver.PrintPhotos(TPhotoPrintOptions{}, &failed), 0);
  // pdfinfo prints a "Pages:" line only for a file it could open as a PDF.
  EXPECT_NE(lumira::test::RunProgram({"pdfinfo", dir.file("home/Documents/Photos.pdf")}).find("Pages:"),
            std::string::npos);

  // A folder that cannot be made (a file stands where it should be) is
  // told apart from a failed print.
  dir.write("blocked", "a file");
  // Photos and layout stay as they were for the print that succeeded, so only the output path can
  // cause the different result.
  driver.GetPrintSetup().choice.outputFile = platform::ToDrivePath(dir.file("blocked/Photos.pdf"));
  EXPECT_EQ(driver.PrintPhotos(TPhotoPrintOptions{}, &failed), photo_print::kOutputFolderMissing);
}

}  // namespace
