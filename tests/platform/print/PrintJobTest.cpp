/*
 * Prints to PDF files through the GDI printing calls and inspects the results with the pdfinfo,
 * pdfimages and pdftotext programs. A printer choice naming a file in a temporary folder yields
 * the device context, on which a document is started, pages are drawn, and the job is ended,
 * aborted or abandoned. The output may appear under its final name only after a successful end, so
 * the tests look at the folder as well as at return values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <vector>

#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"
#include "platform/print/Print.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::RunProgram;
using lumira::test::TempDir;

// A small 24-bit picture, bottom-up, in one colour.
struct Dib {
  BITMAPINFO info{};
  std::vector<BYTE> bits;
  Dib(int w, int h, BYTE r, BYTE g, BYTE b) {
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // Rows of a DIB are padded to a multiple of 4 bytes. For a width of 30, 90 bytes become (90 +
    // 3) & ~3 = 92; for 40, 120 stays 120.
    const int stride = (w * 3 + 3) & ~3;
    bits.assign(static_cast<size_t>(stride) * h, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        BYTE* p = &bits[static_cast<size_t>(y) * stride + x * 3];
        // 24-bit DIB pixels are stored blue, green, red.
        p[0] = b, p[1] = g, p[2] = r;
      }
  }
};

PrinterChoice FileChoice(const TempDir& dir, const char* paper, short orientation) {
  PrinterChoice choice;
  choice.outputFile = platform::ToDrivePath(dir.file("out.pdf"));
  choice.paper = paper;
  choice.orientation = orientation;
  return choice;
}

// Reads the count from pdfinfo's "Pages:" line; -1 stands for output without that line, so a
// broken file cannot match a real count.
int PageCount(const std::string& pdf) {
  const std::string info = RunProgram({"pdfinfo", pdf});
  std::smatch m;
  return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
}

TEST(PrintJob, CapsFollowTheImageableAreaAt300Dpi) {
  TempDir dir;
  struct Row {
    const char* paper;
    short orientation;
    int horzSize, vertSize, horzRes, vertRes;
  } rows[] = {
      {"A4", DMORIENT_PORTRAIT, 200, 287, 2362, 3390},   // 5 mm margins of a file
      {"A4", DMORIENT_LANDSCAPE, 287, 200, 3390, 2362},  // the page turned
  };
  for (const Row& row : rows) {
    HDC dc = CreatePrinterDC(FileChoice(dir, row.paper, row.orientation));
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), row.horzSize);
    EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), row.vertSize);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), row.horzRes);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), row.vertRes);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
    DeleteDC(dc);
  }
  PrinterChoice unknown = FileChoice(dir, "B0-Folio", DMORIENT_PORTRAIT);
  // An unknown paper name must fail here and not fall back to another size.
  EXPECT_EQ(CreatePrinterDC(unknown), nullptr);
}

TEST(PrintJob, PagesGoIntoThePdfWithTheirPictures) {
  TempDir dir;
  HDC dc = CreatePrinterDC(FileChoice(dir, "A4", DMORIENT_PORTRAIT));
  ASSERT_NE(dc, nullptr);
  DOCINFO doc{sizeof(DOCINFO), "Lumira", nullptr, nullptr, 0};
  ASSERT_GT(StartDoc(dc, &doc), 0);
  const Dib red(40, 30, 255, 0, 0), blue(30, 40, 0, 0, 255);
  for (const Dib* picture : {&red, &blue}) {
    ASSERT_GT(StartPage(dc), 0);
    EXPECT_NE(StretchDIBits(dc, 100, 100, 1000, 750, 0, 0, picture->info.bmiHeader.biWidth,
                            picture->info.bmiHeader.biHeight, picture->bits.data(), &picture->info, DIB_RGB_COLORS,
                            SRCCOPY),
              0);
    // Traces the picture's outer pixels: it starts at 100 and is 1000 x 750, so the last ones lie
    // at 1099 and 849. The fifth point repeats the first to close the frame.
    const POINT frame[] = {{100, 100}, {1099, 100}, {1099, 849}, {100, 849}, {100, 100}};
    EXPECT_TRUE(Polyline(dc, frame, 5));
    EXPECT_TRUE(TextOut(dc, 100, 900, "caption", 7));
    ASSERT_GT(EndPage(dc), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("out.pdf"))) << "written beside it until the end";
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  const std::string pdf = dir.file("out.pdf");
  ASSERT_TRUE(std::filesystem::exists(pdf));
  // The working file must be gone once the job has ended, leaving just the finished PDF.
  EXPECT_FALSE(std::filesystem::exists(pdf + ".part"));
  EXPECT_EQ(PageCount(pdf), 2);
  EXPECT_NE(RunProgram({"pdfinfo", pdf}).find("(A4)"), std::string::npos);
  const std::string images = RunProgram({"pdfimages", "-list", pdf});
  // pdfimages prints two heading lines and then one line per image, so two pictures make four line
  // ends.
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2 + 2) << images;
  EXPECT_NE(RunProgram({"pdftotext", pdf, "-"}).find("caption"), std::string::npos);
}

TEST(PrintJob, AnAbortedOrUnendedJobLeavesNoFile) {
  TempDir dir;
  for (bool abort : {true, false}) {
    HDC dc = CreatePrinterDC(FileChoice(dir, "A4", DMORIENT_PORTRAIT));
    DOCINFO doc{sizeof(DOCINFO), "Lumira", nullptr, nullptr, 0};
    ASSERT_GT(StartDoc(dc, &doc), 0);
    StartPage(dc);
    EndPage(dc);
    // The second pass skips the abort, so DeleteDC alone has to discard the unfinished job.
    if (abort) EXPECT_GT(AbortDoc(dc), 0);
    DeleteDC(dc);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << (abort ? "aborted" : "deleted unended");
  }
}

TEST(PrintJob, ADocumentWithoutPagesIsNotAPrint) {
  TempDir dir;
  HDC dc = CreatePrinterDC(FileChoice(dir, "A4", DMORIENT_PORTRAIT));
  DOCINFO doc{sizeof(DOCINFO), "Lumira", nullptr, nullptr, 0};
  ASSERT_GT(StartDoc(dc, &doc), 0);
  // With no page started, EndDoc returns 0 instead of a positive value, and no empty PDF may
  // remain.
  EXPECT_EQ(EndDoc(dc), 0);
  DeleteDC(dc);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
