// The photo print layouts: their cells on the page, the photo sizes that
// follow from the paper, documents printed to a real PDF that looks as the
// checked-in page or through a CUPS queue of the test's own, and a failed
// cell that leaves nothing behind in either.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "export/print/CPhotoDynamicLayoutBase.h"
#include "export/print/CPhotoPrint.h"
#include "export/print/CRPLIndexPrint.h"
#include "export/print/PhotoGridLayouts.h"
#include "files/paths/PathTexts.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Time.h"
#include "foundation/settings/CRegCString.h"
#include "foundation/settings/CTessoDRBase.h"
#include "platform/print/Print.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

// Device contexts for measuring cells and text without a printer. `dc` is made from `screen`, so
// the order of the two members matters: they are initialised in the order they are declared, and
// the destructor releases them the other way round.
struct Screen {
  HDC screen = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ~Screen() {
    DeleteDC(dc);
    DeleteDC(screen);
  }
};

// RECT has no comparison of its own, so the four edges are compared one by one.
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Runs a layout without a setup, so the cell follows from the given page rectangle alone. Pages
// count from 1 and cells from 0. The check is an EXPECT because ASSERT cannot be used in a
// function that returns a value; the layout is ended in either case, ready for its next row.
RECT CellOf(CPhotoLayoutBase& layout, int width, int height, int index) {
  Screen screen;
  const RECT page{0, 0, width, height};
  layout.StartDocument(nullptr, screen.dc, &page);
  RECT cell{};
  EXPECT_EQ(layout.GetCellRect(&cell, screen.dc, nullptr, 1, index), 0);
  layout.EndDocument(screen.dc);
  return cell;
}

TEST(PhotoLayouts, CellsDivideThePage) {
  CRPL2PerPage two;
  CRPL4PerPage four;
  CRPL8PerPage eight;
  CRPL36PerPage contact;
  // Sizes that do not divide evenly show who gets the rest: 201 / 2 gives a first column of 100,
  // and the last one runs from 100 to 201. With eight cells the shape of the page decides: on 400
  // × 200, index 5 is row 1, column 1 of four columns; on 200 × 200 it is row 2, column 1 of two
  // columns.
  struct Row {
    CPhotoLayoutBase* layout;
    int width, height, index;
    RECT cell;
    const char* what;
  } rows[] = {
      {&two, 300, 200, 1, {150, 0, 300, 200}, "2 per page, landscape: side by side"},
      {&two, 200, 200, 1, {0, 100, 200, 200}, "2 per page, square: stacked"},
      {&four, 201, 101, 3, {100, 50, 201, 101}, "4 per page: bottom right quarter"},
      {&eight, 400, 200, 5, {100, 100, 200, 200}, "8 per page, landscape: four columns, two rows"},
      {&eight, 200, 200, 5, {100, 100, 200, 150}, "8 per page, square: two columns, four rows"},
      {&contact, 600, 601, 35, {500, 500, 600, 601}, "36 per page: the last cell reaches the corner"},
  };
  for (const Row& row : rows)
    EXPECT_TRUE(Same(CellOf(*row.layout, row.width, row.height, row.index), row.cell)) << row.what;
  Screen screen;
  const RECT page{0, 0, 100, 100};
  four.StartDocument(nullptr, screen.dc, &page);
  RECT cell{};
  // Index 4 is one past the last of four cells, and the layout reports it with 1 instead of
  // returning a rectangle.
  EXPECT_EQ(four.GetCellRect(&cell, screen.dc, nullptr, 1, 4), 1) << "no fifth cell";
}

// A file printer on A4: an imageable area of 200 × 287 mm.
PRINTDLG FileSetup(const TempDir& dir, const char* name = "out.pdf") {
  PRINTDLG setup;
  setup.choice.outputFile = platform::ToDrivePath(dir.file(name));
  // The paper is named so that the sizes do not depend on a default paper of the machine.
  setup.choice.paper = "A4";
  return setup;
}

TEST(PhotoLayouts, PhotoSizesFollowThePaper) {
  // The photo may lie or stand, and the better fit counts. 150 × 100 on 200 × 287 gives one column
  // of two. 297 × 200 is too wide lying and too tall standing, so 0. 130 × 90 gives 1 × 3 = 3
  // lying but 2 × 2 = 4 standing.
  EXPECT_EQ(CPhotoDynamicLayoutBase::CellsPerPage(200, 287, 150, 100), 2);
  EXPECT_EQ(CPhotoDynamicLayoutBase::CellsPerPage(200, 287, 297, 200), 0);
  EXPECT_EQ(CPhotoDynamicLayoutBase::CellsPerPage(200, 287, 130, 90), 4);
  TempDir dir;
  PRINTDLG setup = FileSetup(dir);
  CRPL10x15 tenByFifteen(&setup);
  CRPL20x30 twentyByThirty(&setup);
  EXPECT_EQ(tenByFifteen.GetInfo().cellsPerPage, 2);
  EXPECT_EQ(twentyByThirty.GetInfo().cellsPerPage, 0) << "larger than the paper";
  HDC printer = CreatePrinterDC(setup.choice);
  ASSERT_NE(printer, nullptr);
  // No page rectangle is passed here, so the layout has to take its size from the setup and the
  // printer.
  ASSERT_EQ(tenByFifteen.StartDocument(&setup, printer, nullptr), 0);
  RECT first{}, second{};
  ASSERT_EQ(tenByFifteen.GetCellRect(&first, printer, &setup, 1, 0), 0);
  ASSERT_EQ(tenByFifteen.GetCellRect(&second, printer, &setup, 1, 1), 0);
  // The file printer works at 300 dots per inch, about 11.8 per mm. A width of 150 mm is then some
  // 1772 dots, and the tolerance of 0.5 mm leaves about 6 dots for rounding.
  const double dotsPerMm = 300 / 25.4;
  EXPECT_NEAR((first.right - first.left) / dotsPerMm, 150, 0.5) << "lying cells of 150 × 100 mm";
  EXPECT_NEAR((first.bottom - first.top) / dotsPerMm, 100, 0.5);
  EXPECT_EQ(second.left, 0) << "one column";
  EXPECT_EQ(second.top, first.bottom) << "the cells join";
  RECT none{};
  // A layout with no cell on this paper answers 9, which differs from the 1 for an index past the
  // last cell.
  EXPECT_EQ(twentyByThirty.GetCellRect(&none, printer, &setup, 1, 0), 9);
  // Drops the started document instead of finishing it, as only its cells were of interest. It has
  // to come before DeleteDC, which ends the handle.
  AbortDoc(printer);
  DeleteDC(printer);
}

TEST(PhotoLayouts, IndexCaptionsAreShortenedAtTheFront) {
  // The unit changes above 1024 and not at it, and the fraction is cut: 1025 / 1024 gives 1 kByte.
  // The LL in the third line is needed because 3 << 30 is 3221225472, more than an int holds.
  EXPECT_EQ(FormatFileSizeText(1024, 0), "1024 Bytes");
  EXPECT_EQ(FormatFileSizeText(1025, 0), "1 kByte");
  EXPECT_EQ(FormatFileSizeText(3LL << 30, 1), "3 GBytes");
  Screen screen;
  const std::string folder = "C:\\home\\ann\\Pictures\\Holidays\\2026\\Sicily";
  SIZE whole{};
  GetTextExtentPoint32(screen.dc, folder.c_str(), static_cast<int>(folder.size()), &whole);
  // With `true` the text is cut at its front, so the dots replace the drive and the first folders.
  // Half of the measured width makes sure that something has to go.
  const std::string cut = FitTextToWidth(folder, screen.dc, whole.cx / 2, true);
  EXPECT_EQ(cut.substr(0, 3), "...");
  EXPECT_EQ(cut.substr(cut.size() - 6), "Sicily") << "the last folders stay";
  EXPECT_EQ(FitTextToWidth(folder, screen.dc, whole.cx, true), folder) << "fits: unchanged";
  // Not even the dots fit into a width of 0, yet they are returned: they are the shortest result,
  // and the loop that shortens the text must stop there.
  EXPECT_EQ(FitTextToWidth(folder, screen.dc, 0, false), "...") << "the shortening ends";
  // "C:\Bilder\Été\Öl" in UTF-8: no width cuts one of its letters in two.
  const std::string accented = "C:\\Bilder\\\xC3\x89t\xC3\xA9\\\xC3\x96l";
  // Goes through every width up to that of the longer folder text, so the accented text is cut at
  // each place where a cut can fall, from both ends.
  for (int width = 0; width <= whole.cx; ++width)
    for (bool front : {true, false}) {
      std::string rest = FitTextToWidth(accented, screen.dc, width, front);
      if (rest == accented) continue;
      // Must hold before the dots are taken off: for a shorter text `substr(3)` would throw and
      // `size() - 3` would wrap around.
      ASSERT_GE(rest.size(), 3u);
      rest = front ? rest.substr(3) : rest.substr(0, rest.size() - 3);
      // What is left beside the dots has to be the true end or the true beginning of the text,
      // with nothing dropped in its middle.
      EXPECT_EQ(front ? accented.substr(accented.size() - rest.size()) : accented.substr(0, rest.size()), rest)
          << "width " << width;
      // In UTF-8 the second and later bytes of a letter have the form 10xxxxxx, so `& 0xC0` gives
      // 0x80 for them. É is C3 89: a rest beginning with 89 would have lost its C3.
      if (!rest.empty() && front) EXPECT_NE(static_cast<unsigned char>(rest.front()) & 0xC0, 0x80) << width;
      // The other end: bytes from 0xC0 upwards open a letter of several bytes, so a text ending in
      // one has lost what follows. A last byte such as 89 is fine, as the accented letters here
      // have two bytes each.
      if (!rest.empty() && !front) EXPECT_LT(static_cast<unsigned char>(rest.back()), 0xC0) << width;
    }
  TempDir dir;
  // The content is no picture at all. Name, folder, size and date come from the file itself, so
  // nothing has to be decoded, and 1025 bytes give the "1 kByte" expected below.
  const std::string photo = platform::ToDrivePath(dir.write("a.jpg", std::string(1025, 'x')));
  TPhotoPrintOptions options;
  options.captionFileSize = 1;
  EXPECT_EQ(CRPLIndexPrint::CaptionLines(photo.c_str(), options), std::vector<std::string>{"1 kByte"})
      << "the size alone, without a leading separator";
  options.captionFileName = options.captionDirectory = 1;
  const auto lines = CRPLIndexPrint::CaptionLines(photo.c_str(), options);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "a.jpg");
  EXPECT_EQ(lines[1], dir.path().string()) << "the folder as the user knows it, without a trailing separator";
  // The date in the style of every other date the program shows.
  options.captionFileSize = 0;
  // Name and folder are still switched on from above, so the date is looked for in the last line
  // and not in the first.
  options.captionDate = 1;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  FILETIME local{};
  char date[64];
  ASSERT_TRUE(GetFileAttributesEx(photo.c_str(), GetFileExInfoStandard, &data));
  ASSERT_TRUE(FileTimeToLocalFileTime(&data.ftCreationTime, &local));
  ASSERT_TRUE(FormatFileTime(local, date, sizeof date, 2));
  EXPECT_EQ(CRPLIndexPrint::CaptionLines(photo.c_str(), options).back(), date);
}

class PhotoDocument : public testing::Test {
 protected:
  // Odd numbers become lying photos of 400 × 300 and even ones standing photos of 300 × 400, so a
  // document contains both shapes and a wrong turn can show.
  void SetUp() override {
    for (int i = 1; i <= 5; ++i) {
      photos.push_back(platform::ToDrivePath(dir.file("photo" + std::to_string(i) + ".jpg")));
      ASSERT_TRUE(imaging_test::WriteJpeg(photos.back(), i % 2 ? 400 : 300, i % 2 ? 300 : 400));
    }
  }
  // -1 when the output has no page line, for instance because there is no readable PDF. No
  // expected count can equal it, so the comparison in the test fails.
  int PageCount(const std::string& pdf) {
    std::smatch m;
    const std::string info = RunProgram({"pdfinfo", pdf});
    return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
  }
  // The list starts with two heading lines, which are taken off: five images make seven lines.
  // Empty output gives -2, which no test expects.
  int ImageCount(const std::string& pdf) {
    const std::string list = RunProgram({"pdfimages", "-list", pdf});
    return static_cast<int>(std::count(list.begin(), list.end(), '\n')) - 2;
  }
  // Prints through `layout` to out.pdf; the layout's result.
  int Print(CPhotoLayoutBase& layout, const TPhotoPrintOptions& options) {
    PRINTDLG setup = FileSetup(dir);
    // The photos are taken as they stand at this moment, so a test that wants fewer shortens
    // `photos` before it calls Print.
    layout.SetPhotoList(photos);
    HDC printer = CreatePrinterDC(setup.choice);
    const RECT unused{0, 0, 1, 1};
    std::timed_mutex lock;
    const int result = layout.PrintDocument(printer, &setup, &unused, &lock, &options);
    // The printer is released before the tests open the PDF, whatever the result of the print was.
    DeleteDC(printer);
    return result;
  }
  TempDir dir;
  PhotoList photos;
};

TEST_F(PhotoDocument, FivePhotosAtFourPerPageGiveTwoPages) {
  CRPL4PerPage layout;
  layout.SetPhotoList(photos);
  ASSERT_EQ(Print(layout, TPhotoPrintOptions{}), 0);
  const std::string pdf = dir.file("out.pdf");
  EXPECT_EQ(PageCount(pdf), 2);
  EXPECT_EQ(ImageCount(pdf), 5);
  EXPECT_NE(RunProgram({"pdfinfo", pdf}).find("(A4)"), std::string::npos);
}

// The first page rasterised at 50 dpi against a picture looked at once
// (LUMIRA_UPDATE_GOLDEN=1 writes it again): photos in the wrong cells,
// turned the wrong way or scaled out of their cells show as a large error.
TEST_F(PhotoDocument, TheFirstPageOfFourPerPageLooksAsTheCheckedInPage) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("compare"), "ImageMagick");
  CRPL4PerPage layout;
  ASSERT_EQ(Print(layout, TPhotoPrintOptions{}), 0);
  const std::string golden = std::string(PRINT_GOLDEN) + "/four-per-page.png";
  const bool update = std::getenv("LUMIRA_UPDATE_GOLDEN") != nullptr;
  // pdftoppm adds the extension itself, so ".png" is cut off the golden path. When updating, the
  // page is written straight over the checked-in picture; otherwise it goes to the temporary
  // folder.
  const std::string stem = update ? golden.substr(0, golden.size() - 4) : dir.file("page");
  int code = -1;
  RunProgram({"pdftoppm", "-r", "50", "-f", "1", "-l", "1", "-png", "-singlefile", dir.file("out.pdf"), stem}, &code);
  ASSERT_EQ(code, 0);
  // The picture has just been replaced, so comparing would only set it against itself.
  if (update) return;
  // The exit code is not tested, since compare also returns non-zero for pictures that merely
  // differ. The number in brackets is the error scaled to 0..1: "655.35 (0.01)" gives 0.01, which
  // is below the limit of 0.02.
  const std::string error =
      RunProgram({"compare", "-metric", "RMSE", stem + ".png", golden, dir.file("diff.png")}, &code, true);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(error, m, std::regex("\\(([0-9.e-]+)\\)"))) << error;
  EXPECT_LT(std::stod(m[1]), 0.02) << "normalised RMSE " << error;
}

TEST_F(PhotoDocument, APosterOfFourPartsPrintsFourSheets) {
  CRPLSingle layout;
  // With one photo and one cell per page, the number of sheets is the number of parts: 4.
  photos.resize(1);
  TPhotoPrintOptions options;
  options.posterParts = 4;
  options.borderless = 1;
  ASSERT_EQ(Print(layout, options), 0);
  EXPECT_EQ(PageCount(dir.file("out.pdf")), 4);
}

TEST_F(PhotoDocument, IndexPrintDrawsCaptionsUnderThePhotos) {
  CRPLIndexPrint layout;
  TPhotoPrintOptions options;
  options.captionFileName = 1;
  options.blackFrame = 1;
  ASSERT_EQ(Print(layout, options), 0);
  // The captions are found by extracting text, so they must be written as text and not as part of
  // a picture. The "-" sends the result to standard output.
  const std::string text = RunProgram({"pdftotext", dir.file("out.pdf"), "-"});
  EXPECT_NE(text.find("photo3.jpg"), std::string::npos) << text;
  EXPECT_EQ(PageCount(dir.file("out.pdf")), 1);
}

// Records where each cell's photo and part go, and fails on one photo.
class RecordingLayout : public CRPL8PerPage {
 public:
  // Notes the photo before it can fail, so the failing one is counted too. A failure is reported
  // with 1 and without calling the base class; an empty `failOn` lets every photo through.
  int DrawPhoto(const char* path, const RECT& cell, HDC dc, const TPhotoPrintOptions* options,
                std::timed_mutex* lock, int quick, int part) override {
    drawn.emplace_back(path, part);
    if (!failOn.empty() && failOn == path) return 1;
    return CRPL8PerPage::DrawPhoto(path, cell, dc, options, lock, quick, part);
  }
  std::vector<std::pair<std::string, int>> drawn;
  std::string failOn;
};

TEST_F(PhotoDocument, CopiesOfAPartComeBeforeTheNextPart) {
  RecordingLayout layout;
  photos.resize(1);
  TPhotoPrintOptions options;
  // 2 copies of 4 parts make 8 cells, exactly one page of this layout. The order is read from the
  // part number passed to DrawPhoto: both copies of part 0, then both of part 1, and so on.
  options.copies = 2;
  options.posterParts = 4;
  ASSERT_EQ(Print(layout, options), 0);
  const std::vector<int> parts{0, 0, 1, 1, 2, 2, 3, 3};
  // ASSERT, because the loop below indexes `drawn` by the length of `parts`.
  ASSERT_EQ(layout.drawn.size(), parts.size());
  for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(layout.drawn[i].second, parts[i]) << "cell " << i;
  EXPECT_EQ(PageCount(dir.file("out.pdf")), 1);
}

TEST_F(PhotoDocument, AFailedCellCancelsTheJobAndNamesThePhoto) {
  RecordingLayout layout;
  layout.failOn = photos[2];
  // The 1 returned by DrawPhoto comes out of PrintDocument unchanged. The third photo is the one
  // that fails, so three entries are recorded and photos 4 and 5 are never tried.
  EXPECT_EQ(Print(layout, TPhotoPrintOptions{}), 1);
  EXPECT_EQ(layout.GetFailedPhoto(), photos[2]);
  EXPECT_EQ(layout.drawn.size(), 3u) << "nothing drawn after the failure";
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().extension(), ".pdf") << "no PDF is left";
  // The loop above compares the last extension, which is ".part" for this name, so an unfinished
  // file needs a check of its own.
  EXPECT_FALSE(std::filesystem::exists(dir.file("out.pdf.part")));
}

// A print server of the test's own with one queue that keeps every job it
// receives (private-cups.sh); stopped when the object goes.
class PrivateCups {
 public:
  // The variable is set only after a successful start, and CUPS calls made from then on go to this
  // server's socket. For this reason the object must be created before the first printer is listed
  // or opened.
  explicit PrivateCups(const std::string& dir) : m_dir(dir) {
    RunProgram({"sh", PRIVATE_CUPS, "start", m_dir}, &m_code, true);
    if (m_code == 0) setenv("CUPS_SERVER", (m_dir + "/cups.sock").c_str(), 1);
  }
  ~PrivateCups() {
    // 77 means that the tools for a server are not there, so there is nothing to stop. After any
    // other failure the stop still runs, because a start may have got part of the way. The
    // variable is removed in every case, so later tests do not look for a server that is gone.
    if (m_code != 77) RunProgram({"sh", PRIVATE_CUPS, "stop", m_dir});
    unsetenv("CUPS_SERVER");
  }
  int Code() const { return m_code; }
  // Jobs are numbered from 1 by each new server, so a test knows the ids of its jobs from the
  // order in which it prints. Jobs of the raw queue are looked up in a folder of their own by
  // RawJob.
  std::string Job(int id) const { return m_dir + "/out/job-" + std::to_string(id) + ".pdf"; }
  std::string RawJob(int id) const { return m_dir + "/raw/job-" + std::to_string(id) + ".pdf"; }
  // Whether the server's log says that job `id` was cancelled, waiting up
  // to ten seconds for it.
  bool Cancelled(int id) const {
    const std::string line = "[Job " + std::to_string(id) + "] Canceled by";
    for (int i = 0; i < 100; ++i) {
      // Opened anew in each round, so that lines the server has added since the last look are
      // read.
      std::ifstream log(m_dir + "/log/error_log");
      const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
      if (text.find(line) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

 private:
  std::string m_dir;
  int m_code = -1;
};

bool WaitForFile(const std::string& path) {
  // Up to 200 × 100 ms = 20 seconds. The file is looked for once more after the loop, so one that
  // turns up during the last pause still counts.
  for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return std::filesystem::exists(path);
}

TEST_F(PhotoDocument, PrintsThroughACupsQueueAndCancelsTheJobOfAFailedCell) {
  PrivateCups cups(dir.file("cups"));
  // Has to come before the check for 0: a missing server gives 77, which the ASSERT would report
  // as a failure instead of an unmet prerequisite.
  LUMIRA_REQUIRE_TOOL(cups.Code() != 77, "cupsd (cups-daemon)");
  ASSERT_EQ(cups.Code(), 0) << "the private print server did not start";
  const std::vector<std::string> printers = ListPrinters();
  ASSERT_NE(std::find(printers.begin(), printers.end(), "Lumira_Test"), printers.end());

  PRINTDLG setup;
  setup.choice.destination = "Lumira_Test";
  setup.choice.paper = "A4";
  std::timed_mutex lock;
  const RECT unused{0, 0, 1, 1};
  // Returns the layout's result, or -1 without a printer, which matches neither the 0 nor the 1
  // expected below. Both prints use the same setup and photos, so only the layout differs.
  const auto print = [&](CPhotoLayoutBase& layout) {
    layout.SetPhotoList(photos);
    HDC printer = CreatePrinterDC(setup.choice);
    EXPECT_NE(printer, nullptr);
    const TPhotoPrintOptions options{};
    const int result = printer ? layout.PrintDocument(printer, &setup, &unused, &lock, &options) : -1;
    DeleteDC(printer);
    return result;
  };
  CRPL4PerPage layout;
  ASSERT_EQ(print(layout), 0);
  // PrintDocument returns before the queue has necessarily worked through the job, so the file has
  // to be waited for.
  ASSERT_TRUE(WaitForFile(cups.Job(1))) << "the queue received no job";
  EXPECT_EQ(PageCount(cups.Job(1)), 2);
  EXPECT_EQ(ImageCount(cups.Job(1)), 5);

  // The second job of this server, hence id 2 in the checks below.
  RecordingLayout failing;
  failing.failOn = photos[2];
  EXPECT_EQ(print(failing), 1);
  EXPECT_EQ(failing.GetFailedPhoto(), photos[2]);
  // The order matters: only after the log has reported the cancellation does a missing output file
  // say anything. Checked earlier, it could simply not have been written yet.
  EXPECT_TRUE(cups.Cancelled(2)) << "the half job is cancelled in the queue";
  EXPECT_FALSE(std::filesystem::exists(cups.Job(2))) << "nothing of it was printed";
}

}  // namespace

namespace {

// The paper chosen in the print dialog is the paper of the layout, of the
// pages and of the job, whatever the queue's default (A4).
TEST_F(PhotoDocument, TheChosenPaperReachesTheQueue) {
  PrivateCups cups(dir.file("cups"));
  LUMIRA_REQUIRE_TOOL(cups.Code() != 77, "cupsd (cups-daemon)");
  ASSERT_EQ(cups.Code(), 0) << "the private print server did not start";
  // The two sizes are the same paper in different units, at 72 points per inch: 210 mm / 25.4 × 72
  // is 595.276, and 215.9 mm is 8.5 inches or 612 points.
  const struct {
    const char* paper;
    double widthMm;
    const char* pdfSize;
  } rows[] = {{"A4", 210, "595.276 x 841.89 pts"}, {"Letter", 215.9, "612 x 792 pts"}};
  int job = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.paper);
    PRINTDLG setup;
    setup.choice.destination = "Lumira_Test";
    setup.choice.paper = row.paper;
    PrinterPage page;
    // The page description comes from the choice alone, before a printer is opened, and is checked
    // apart from the PDF that reaches the queue.
    ASSERT_TRUE(GetPrinterPage(setup.choice, page));
    EXPECT_NEAR(page.paperWidth, row.widthMm, 0.5) << "the layout and the preview";
    HDC printer = CreatePrinterDC(setup.choice);
    ASSERT_NE(printer, nullptr);
    CRPL4PerPage layout;
    layout.SetPhotoList(photos);
    std::timed_mutex lock;
    const RECT unused{0, 0, 1, 1};
    const TPhotoPrintOptions options{};
    EXPECT_EQ(layout.PrintDocument(printer, &setup, &unused, &lock, &options), 0);
    DeleteDC(printer);
    // Both rows print to the same server, so the number goes up by one with each: job 1 is the A4
    // page and job 2 the Letter page.
    ASSERT_TRUE(WaitForFile(cups.Job(++job))) << "the queue received no job";
    const std::string info = RunProgram({"pdfinfo", cups.Job(job)});
    // The spaces belong to the text searched for: pdfinfo lines its values up in a column, and the
    // match is exact.
    EXPECT_NE(info.find(std::string("Page size:       ") + row.pdfSize), std::string::npos) << info;
  }
}

}  // namespace

namespace {

// A raw queue describes no paper and converts nothing: it is known as one,
// the layout takes the chosen paper with 5 mm margins, and the device gets
// the program's PDF of that paper as it is.
TEST_F(PhotoDocument, ARawQueueIsKnownAndGetsThePdfOfTheChosenPaper) {
  PrivateCups cups(dir.file("cups"));
  LUMIRA_REQUIRE_TOOL(cups.Code() != 77, "cupsd (cups-daemon)");
  ASSERT_EQ(cups.Code(), 0) << "the private print server did not start";
  PRINTDLG setup;
  setup.choice.destination = "Lumira_Test";
  EXPECT_FALSE(IsRawQueue(setup.choice)) << "a queue with its printer's description";
  setup.choice.destination = "Lumira_Raw";
  setup.choice.paper = "A4";
  EXPECT_TRUE(IsRawQueue(setup.choice));
  // A copy, so `setup.choice` keeps its empty output file for the print below. The copy still
  // names the raw queue, which shows that an output file counts before the destination.
  PrinterChoice file = setup.choice;
  file.outputFile = dir.file("photos.pdf");
  EXPECT_FALSE(IsRawQueue(file)) << "a file is no queue";
  PrinterPage page;
  ASSERT_TRUE(GetPrinterPage(setup.choice, page));
  EXPECT_NEAR(page.paperWidth, 210, 0.5);
  EXPECT_NEAR(page.left, 5, 0.01);
  HDC printer = CreatePrinterDC(setup.choice);
  ASSERT_NE(printer, nullptr);
  CRPL4PerPage layout;
  layout.SetPhotoList(photos);
  std::timed_mutex lock;
  const RECT unused{0, 0, 1, 1};
  const TPhotoPrintOptions options{};
  EXPECT_EQ(layout.PrintDocument(printer, &setup, &unused, &lock, &options), 0);
  DeleteDC(printer);
  ASSERT_TRUE(WaitForFile(cups.RawJob(1))) << "the raw queue received no job";
  const std::string info = RunProgram({"pdfinfo", cups.RawJob(1)});
  EXPECT_NE(info.find("Page size:       595.276 x 841.89 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;

  // The default printer of a new user: the raw queue prints, on the first
  // paper offered, rather than turning into a file.
  int code = -1;
  // Runs while CUPS_SERVER points to the private server, so the default is changed there and not
  // on the machine's own print service.
  RunProgram({"lpadmin", "-d", "Lumira_Raw"}, &code);
  ASSERT_EQ(code, 0);
  std::filesystem::create_directories(dir.file("home"));
  // Both variables are changed before the settings are written and before the driver is made. The
  // empty values then land in the temporary home and not among the settings of whoever runs the
  // test.
  lumira::test::ScopedEnv home("HOME", dir.file("home"));
  lumira::test::ScopedEnv userDirs("XDG_CONFIG_HOME", dir.file("home/.config"));
  // Empty texts stand for a user who has chosen neither printer nor paper, so PreparePrintDlg has
  // to find both itself.
  CRegCString("PhotoPrintDlg", "Printer", "", CTessoDRBase::FLAG_USER_SETTINGS).Save();
  CRegCString("PhotoPrintDlg", "Paper", "", CTessoDRBase::FLAG_USER_SETTINGS).Save();
  CPhotoPrint driver;
  ASSERT_EQ(driver.PreparePrintDlg(&driver.GetPrintSetup()), 0);
  EXPECT_EQ(driver.GetPrintSetup().choice.destination, "Lumira_Raw");
  EXPECT_EQ(driver.GetPrintSetup().choice.paper, "A4");
  // An empty output file is what makes the setup print to the queue; a name here would mean that
  // the choice had fallen back to a file.
  EXPECT_EQ(driver.GetPrintSetup().choice.outputFile, "");
}

}  // namespace
