// Picture export and printing of many large photos, each beside a peer
// program doing the same work on the same files in the same run:
//
// Fifty 12 MP JPEGs exported with a profile into 1600 pixels at JPEG
// quality 85, beside one vipsthumbnail process writing the same files.
//
// A contact sheet of twenty 12 MP photos on one A4 page at 300 dpi
// (2480 × 3508) drawn through the index layout at print quality and
// written as a PNG, beside one ImageMagick montage of the same photos in
// a 4 × 5 grid of the same page size. Both sides decode every photo whole:
// montage is handed each photo with a read size, so that it scales one
// photo down before it reads the next, as the layout does (twenty whole
// 12 MP pictures at once exceed Debian's ImageMagick resource policy).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "bench/support/GrainPicture.h"
#include "bench/support/PeerProgram.h"
#include "bench/support/ScratchFolder.h"
#include "export/dialogs/CPictureExportJob.h"
#include "export/print/CRPLIndexPrint.h"
#include "export/profiles/CExportPictureList.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"
#include "platform/imaging/ImageCodecs.h"

namespace {

namespace fs = std::filesystem;
using lumira::bench::Comparison;

constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr int kExportCount = 50;
constexpr int kSheetCount = 20;
// A4 at 300 dpi.
constexpr int kPageWidth = 2480;
constexpr int kPageHeight = 3508;

struct Photos {
  lumira::bench::ScratchFolder folder{"export-bench"};
  std::vector<std::string> files;  // Linux paths
  bool ok = false;

  Photos() {
    // The JPEGs are as large as a photograph's.
    const std::vector<unsigned char> rgb =
        lumira::bench::GrainPictureRgb(kPhotoWidth, kPhotoHeight, {16, 12, 28, 15, 5});
    const std::string ppm = (folder / "photo.ppm").string();
    if (!lumira::bench::WritePpm(ppm, kPhotoWidth, kPhotoHeight, rgb)) return;
    fs::create_directory(folder / "photos");
    const fs::path first = folder / "photos" / "photo01.jpg";
    if (!lumira::bench::RunPeer({"vips", "copy", ppm, first.string() + "[Q=90]"})) return;
    fs::remove(ppm);
    for (int i = 1; i <= kExportCount; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "photo%02d.jpg", i);
      const fs::path path = folder / "photos" / name;
      if (i > 1) fs::copy_file(first, path, fs::copy_options::overwrite_existing);
      files.push_back(path.string());
    }
    fs::create_directory(folder / "ours");
    fs::create_directory(folder / "peer");
    ok = true;
  }
};

Photos& Data() {
  static Photos photos;
  return photos;
}

// --- export ---------------------------------------------------------------

CExportPictureListItem ExportProfile() {
  CExportPictureList profiles;
  profiles.LoadSystemProfiles();
  CExportPictureListItem profile = *profiles.FindById(12);
  profile.changeSize = true;
  profile.changeFormat = true;
  profile.ratio = CExportPictureListItem::kRatioFree;
  profile.optionSize = 1;
  profile.SetStoredSize(1600, 1600);
  const BYTE quality[4] = {85, 0, 0, 0};
  CImageExportOptions options;
  options.SetData(quality, 4);
  profile.SetOptions(options);
  return profile;
}

void ExportOurs() {
  static const CExportPictureListItem profile = ExportProfile();
  std::vector<std::string> photos;
  for (const std::string& file : Data().files) photos.push_back(platform::ToDrivePath(file));
  PictureExportChoice choice;
  choice.folder = platform::ToDrivePath((Data().folder / "ours").string());
  choice.overwrite = true;
  const CPictureExportJob::Result result = CPictureExportJob::Run(photos, profile, choice);
  if (result.written != kExportCount) std::abort();
}

void ExportPeer() {
  std::vector<std::string> arguments{"vipsthumbnail", "--size", "1600",
                                     "-o", (Data().folder / "peer").string() + "/%s.jpg[Q=85]"};
  arguments.insert(arguments.end(), Data().files.begin(), Data().files.end());
  if (!lumira::bench::RunPeer(arguments)) std::abort();
}

Comparison CompareExport() {
  Comparison c("export/pictures: 50 JPEGs of 12 MP into 1600 px at quality 85", "vipsthumbnail, one process",
               "<= 1.5");
  c.ours.prepare = [] { Data(); };
  c.ours.run = ExportOurs;
  c.theirs.run = ExportPeer;
  if (!Data().ok) c.skipped = "vips could not make the photos";
  return c;
}

// --- contact sheet ----------------------------------------------------------

struct Page {
  BITMAPINFO info{};
  void* bits = nullptr;
  HBITMAP bitmap = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = nullptr;
  Page() {
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kPageWidth, -kPageHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old = SelectObject(dc, bitmap);
  }
  ~Page() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

void SheetOurs() {
  static const PhotoList photos = [] {
    PhotoList list;
    for (int i = 0; i < kSheetCount; ++i) list.push_back(platform::ToDrivePath(Data().files[static_cast<size_t>(i)]));
    return list;
  }();
  Page page;
  const RECT white{0, 0, kPageWidth, kPageHeight};
  FillRect(page.dc, &white, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  CRPLIndexPrint layout;
  layout.SetPhotoList(photos);
  TPhotoPrintOptions options;
  options.rotate = 0;
  std::timed_mutex lock;
  if (layout.PrintPage(page.dc, nullptr, nullptr, &white, &lock, 0, &options, 1, nullptr) != 0) std::abort();
  const std::string out = (Data().folder / "ours" / "sheet.png").string();
  if (!lumira::imaging::EncodePngFile(out.c_str(), static_cast<const uint8_t*>(page.bits), kPageWidth, kPageHeight,
                                      false, false))
    std::abort();
}

void SheetPeer() {
  // 4 × 5 tiles of 600 × 681 with 10 pixels around each: 2480 × 3505.
  std::vector<std::string> arguments{"montage"};
  for (int i = 0; i < kSheetCount; ++i) arguments.push_back(Data().files[static_cast<size_t>(i)] + "[600x681]");
  const std::vector<std::string> rest{"-tile", "4x5", "-geometry", "600x681+10+10",
                                      (Data().folder / "peer" / "sheet.png").string()};
  arguments.insert(arguments.end(), rest.begin(), rest.end());
  if (!lumira::bench::RunPeer(arguments)) std::abort();
}

Comparison CompareSheet() {
  Comparison c("export/print: contact sheet of 20 photos of 12 MP on A4 at 300 dpi to PNG",
               "ImageMagick montage, one process", "<= 1.0");
  c.ours.prepare = [] { Data(); };
  c.ours.run = SheetOurs;
  c.theirs.run = SheetPeer;
  if (!Data().ok) c.skipped = "vips could not make the photos";
  return c;
}

LUMIRA_COMPARISON(CompareExport);
LUMIRA_COMPARISON(CompareSheet);

void BM_ExportFiftyPhotos(benchmark::State& state) {
  if (!Data().ok) state.SkipWithError("vips could not make the photos");
  for (auto _ : state) ExportOurs();
}
BENCHMARK(BM_ExportFiftyPhotos)->Unit(benchmark::kMillisecond);

void BM_ContactSheet(benchmark::State& state) {
  if (!Data().ok) state.SkipWithError("vips could not make the photos");
  for (auto _ : state) SheetOurs();
}
BENCHMARK(BM_ContactSheet)->Unit(benchmark::kMillisecond);

}  // namespace
