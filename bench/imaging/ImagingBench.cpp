// Decoding large pictures into a packed 24-bit DIB through the importers,
// beside `vips avg` on the same file in the same run: vips decodes the
// whole picture to average it, one process per run (it pays its start,
// a few milliseconds against a decode of a 24 MP picture). The pictures
// are 6000 × 4000 (24 MP): an uncompressed TIFF, an LZW TIFF (made by vips)
// and a 24-bit BMP.
//
// The working image loads a 24 MP JPEG for a 1920 × 1080 box: with an edit
// file (crop, quarter turn, automatic levels) beside ImageMagick doing the
// same in one process, and plain beside vipsthumbnail. Both peers may let
// the JPEG decoder reduce, as the working image does.
//
// Writing an edited photo as a new JPEG at quality 90 (what finalising and
// save-as do): the 24 MP JPEG with crop, quarter turn, gamma, contrast and
// sharpening baked in at full size, beside ImageMagick doing the same in
// one process; darktable-cli exporting the same JPEG at quality 90 stands
// beside it as a reference when it is installed.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "bench/support/GrainPicture.h"
#include "bench/support/PeerProgram.h"
#include "bench/support/ScratchFolder.h"
#include "engine/core/EngineServices.h"
#include "engine/thread/CVideoEngineThread.h"
#include "engine/undo/CWorkingImageServices.h"
#include "imaging/bitmap/CZTBitmap.h"
#include "imaging/bitmap/CopyPhotoFile.h"
#include "imaging/export/CImageExport.h"
#include "imaging/import/CImageImport.h"
#include "imaging/save/CPictureSaveParams.h"
#include "imaging/sidefile/CTessoJpxFile.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/kernel/Kernel.h"

namespace {

namespace fs = std::filesystem;
using lumira::bench::Comparison;

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

bool RunQuiet(const std::string& program, const std::string& argument, const std::string& file) {
  // vips prints the average on stdout; only its exit counts here.
  std::vector<std::string> arguments{"sh", "-c", program + " " + argument + " \"$0\" >/dev/null", file};
  return lumira::bench::RunPeer(arguments);
}

struct Pictures {
  lumira::bench::ScratchFolder folder{"imaging-bench"};
  std::string tiff, lzw, bmp, jpeg, editedJpeg, finalisedJpeg;
  bool ok = false;
  bool jpegOk = false;
  bool finaliseOk = false;

  Pictures() {
    // LZW compresses it as on a photograph.
    const std::vector<unsigned char> rgb = lumira::bench::GrainPictureRgb(kWidth, kHeight, {24, 16, 40, 7, 11});
    const std::string ppm = (folder / "picture.ppm").string();
    lumira::bench::WritePpm(ppm, kWidth, kHeight, rgb);
    tiff = (folder / "plain.tif").string();
    lzw = (folder / "lzw.tif").string();
    bmp = (folder / "picture.bmp").string();
    ok = lumira::bench::RunPeer({"vips", "copy", ppm, tiff}) && lumira::bench::RunPeer({"vips", "copy", ppm, lzw + "[compression=lzw]"}) && WriteBmp(rgb);
    jpeg = (folder / "photo.jpg").string();
    editedJpeg = (folder / "edited.jpg").string();
    jpegOk = lumira::bench::RunPeer({"vips", "copy", ppm, jpeg + "[Q=90]"}) && lumira::bench::RunPeer({"vips", "copy", ppm, editedJpeg + "[Q=90]"}) &&
             WriteEdits();
    finalisedJpeg = (folder / "finalised.jpg").string();
    finaliseOk = jpegOk && lumira::bench::RunPeer({"vips", "copy", ppm, finalisedJpeg + "[Q=90]"}) && WriteFinaliseEdits();
  }

  // Crop to the middle 80 %, a quarter turn, gamma, contrast, sharpening.
  bool WriteFinaliseEdits() const {
    CTessoJpxFile side(platform::ToDrivePath(finalisedJpeg).c_str());
    const int sharpen[2] = {1, 40};
    return side.SetCrop(0.1, 0.9, 0.1, 0.9) && side.SetRotation(90) && side.SetGamma(3072) &&
           side.SetContrast(2048) && side.SetBlurSharp(sharpen) && side.Flush();
  }

  // Crop to the middle 80 %, a quarter turn and per-channel levels.
  bool WriteEdits() const {
    CTessoJpxFile side(platform::ToDrivePath(editedJpeg).c_str());
    AutoLevelBlock levels;
    levels.channelsValid = 1;
    levels.blueLow = levels.greenLow = levels.redLow = 10;
    levels.blueHigh = levels.greenHigh = levels.redHigh = 240;
    return side.SetCrop(0.1, 0.9, 0.1, 0.9) && side.SetRotation(90) && side.SetAutoLevel(levels) && side.Flush();
  }

  bool WriteBmp(const std::vector<unsigned char>& rgb) const {
    FILE* file = std::fopen(bmp.c_str(), "wb");
    if (!file) return false;
    const int stride = (kWidth * 3 + 3) & ~3;
    const unsigned imageBytes = static_cast<unsigned>(stride) * kHeight;
    unsigned char header[54] = {'B', 'M'};
    auto put = [&](int at, unsigned v, int n) {
      for (int i = 0; i < n; ++i) header[at + i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
    };
    put(2, 54 + imageBytes, 4), put(10, 54, 4), put(14, 40, 4), put(18, kWidth, 4), put(22, kHeight, 4);
    put(26, 1, 2), put(28, 24, 2), put(34, imageBytes, 4);
    std::fwrite(header, 1, sizeof header, file);
    std::vector<unsigned char> row(static_cast<size_t>(stride), 0);
    for (int y = kHeight - 1; y >= 0; --y) {
      const unsigned char* in = rgb.data() + size_t{static_cast<size_t>(y)} * kWidth * 3;
      for (int x = 0; x < kWidth; ++x) row[x * 3] = in[x * 3 + 2], row[x * 3 + 1] = in[x * 3 + 1], row[x * 3 + 2] = in[x * 3];
      std::fwrite(row.data(), 1, row.size(), file);
    }
    return std::fclose(file) == 0;
  }
};

Pictures& Data() {
  static Pictures pictures;
  return pictures;
}

void Decode(const std::string& linuxPath) {
  CImageImport import;
  const std::string path = platform::ToDrivePath(linuxPath);
  BITMAPINFOHEADER* dib = nullptr;
  unsigned size = 0;
  if (import.Open(path.c_str()) != 0 || import.ReadNew(&dib, &size, nullptr) != 0) std::abort();
  benchmark::DoNotOptimize(dib);
  import.FreeBuffers();
}

// The picture fitted into 1920 × 1080 with the edits of its side file.
void LoadFitted(const std::string& linuxPath) {
  CPictureSaveParams request;
  request.SetSourcePath(platform::ToDrivePath(linuxPath).c_str());
  request.reencode = 1;
  request.copySideFile = 0;
  request.applyEdits = 1;
  request.noEnlarging = 1;
  request.enlarge = 0;
  request.targetWidth = 1920;
  request.targetHeight = 1080;
  CZTBitmap bitmap;
  BITMAPINFOHEADER* dib = nullptr;
  if (!bitmap.LoadWithRequest(request, &dib) || !dib) std::abort();
  benchmark::DoNotOptimize(dib);
}

Comparison CompareEdited() {
  Comparison c("imaging/working image: 24 MP JPEG with crop, turn and levels into 1920x1080",
               "ImageMagick convert, one process", "<= 0.5");
  c.ours.prepare = [] { Data(); };
  c.ours.run = [] { LoadFitted(Data().editedJpeg); };
  c.theirs.run = [] {
    const std::string out = (Data().folder / "magick.bmp").string();
    if (!lumira::bench::RunPeer({"convert", "-define", "jpeg:size=3840x2160", Data().editedJpeg, "-gravity", "center", "-crop", "80%x80%+0+0",
              "+repage", "-rotate", "90", "-channel", "RGB", "-level", "4%,94%", "-resize", "1920x1080", out}))
      std::abort();
  };
  if (!Data().jpegOk) c.skipped = "vips could not make the JPEG";
  return c;
}

// The tone edits are baked by the engine's effects, as in the program: its
// thread runs for the whole benchmark.
void StartEngine() {
  static const bool started = [] {
    engine::SetServices(EngineServices());
    auto* thread = new CVideoEngineThread;
    if (!thread->Start() || !thread->WaitUntilReady(10000)) std::abort();
    HANDLE answered = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    PostThreadMessage(thread->GetThreadId(), CVideoEngineThread::kHandshakeMessage, reinterpret_cast<WPARAM>(answered),
                      0);
    if (WaitForSingleObject(answered, 10000) != WAIT_OBJECT_0) std::abort();
    CloseHandle(answered);
    RegisterEngineWorkingImageServices(true);
    return true;
  }();
  (void)started;
}

// The edited photo written whole as a new JPEG at quality 90.
void ExportEdited() {
  const std::string target = platform::ToDrivePath((Data().folder / "exported.jpg").string());
  CImageExport exporter;
  CPictureSaveParams request;
  request.InitEditedCopy(platform::ToDrivePath(Data().finalisedJpeg).c_str(), target.c_str(), &exporter);
  request.drawComment = 0;
  request.jpegQuality = 90;
  if (!CopyPhotoFile(request)) std::abort();
}

Comparison CompareFinalise() {
  Comparison c("imaging/finalise: 24 MP JPEG with crop, turn, gamma, contrast, sharpening to JPEG 90",
               "ImageMagick convert, one process", "<= 0.5");
  c.ours.prepare = [] {
    Data();
    StartEngine();
  };
  c.ours.run = [] { ExportEdited(); };
  c.theirs.run = [] {
    const std::string out = (Data().folder / "magick.jpg").string();
    if (!lumira::bench::RunPeer({"convert", Data().finalisedJpeg, "-gravity", "center", "-crop", "80%x80%+0+0", "+repage",
                                 "-rotate", "90", "-gamma", "1.5", "-brightness-contrast", "0x20", "-unsharp", "0x1+0.4",
                                 "-sampling-factor", "4:2:0", "-quality", "90", out}))
      std::abort();
  };
  if (!Data().finaliseOk) c.skipped = "vips could not make the JPEG";
  return c;
}

bool DarktableInstalled() { return std::system("command -v darktable-cli >/dev/null 2>&1") == 0; }

// darktable's edits live in its own module records, which are not written
// here: it exports the photo through its default pipeline, as a reference.
Comparison CompareDarktable() {
  Comparison c("imaging/finalise: 24 MP JPEG to JPEG 90", "darktable-cli, default pipeline", "reference");
  c.ours.prepare = [] {
    Data();
    StartEngine();
  };
  c.ours.run = [] { ExportEdited(); };
  c.theirs.run = [] {
    const fs::path config = Data().folder / "darktable";
    const std::string out = (Data().folder / "darktable.jpg").string();
    fs::remove(out);
    if (!lumira::bench::RunPeer({"darktable-cli", Data().finalisedJpeg, out, "--core", "--configdir", config.string(), "--conf",
                                 "plugins/imageio/format/jpeg/quality=90"}))
      std::abort();
  };
  if (!Data().finaliseOk) c.skipped = "vips could not make the JPEG";
  else if (!DarktableInstalled()) c.skipped = "darktable-cli is not installed (scripts/install-deps --bench)";
  return c;
}

Comparison ComparePlain() {
  Comparison c("imaging/working image: 24 MP JPEG fitted into 1920x1080", "vipsthumbnail -s 1920x1080", "<= 1.0");
  c.ours.prepare = [] { Data(); };
  c.ours.run = [] { LoadFitted(Data().jpeg); };
  c.theirs.run = [] {
    const std::string out = (Data().folder / "thumb.jpg").string();
    if (!lumira::bench::RunPeer({"vipsthumbnail", "-s", "1920x1080", "-o", out, Data().jpeg})) std::abort();
  };
  if (!Data().jpegOk) c.skipped = "vips could not make the JPEG";
  return c;
}

LUMIRA_COMPARISON(CompareEdited);
LUMIRA_COMPARISON(ComparePlain);
LUMIRA_COMPARISON(CompareFinalise);
LUMIRA_COMPARISON(CompareDarktable);

void BM_FinaliseExport(benchmark::State& state) {
  Data();
  StartEngine();
  for (auto _ : state) ExportEdited();
}
BENCHMARK(BM_FinaliseExport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WorkingImageEdited(benchmark::State& state) {
  Data();
  for (auto _ : state) LoadFitted(Data().editedJpeg);
}
BENCHMARK(BM_WorkingImageEdited)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WorkingImagePlain(benchmark::State& state) {
  Data();
  for (auto _ : state) LoadFitted(Data().jpeg);
}
BENCHMARK(BM_WorkingImagePlain)->Unit(benchmark::kMillisecond)->Iterations(3);

Comparison Compare(const char* what, std::string Pictures::*file) {
  Comparison c(std::string("imaging/decode 24 MP ") + what + " into a packed DIB", "vips avg, one process per file",
               "<= 1.0");
  c.ours.prepare = [] { Data(); };
  c.ours.run = [file] { Decode(Data().*file); };
  c.theirs.run = [file] {
    if (!RunQuiet("vips", "avg", Data().*file)) std::abort();
  };
  if (!Data().ok) c.skipped = "vips could not make the pictures";
  return c;
}

LUMIRA_COMPARISON([] { return Compare("uncompressed TIFF", &Pictures::tiff); });
LUMIRA_COMPARISON([] { return Compare("LZW TIFF", &Pictures::lzw); });
LUMIRA_COMPARISON([] { return Compare("24-bit BMP", &Pictures::bmp); });

void BM_DecodeTiff(benchmark::State& state) {
  Data();
  for (auto _ : state) Decode(Data().tiff);
}
BENCHMARK(BM_DecodeTiff)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DecodeLzwTiff(benchmark::State& state) {
  Data();
  for (auto _ : state) Decode(Data().lzw);
}
BENCHMARK(BM_DecodeLzwTiff)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DecodeBmp(benchmark::State& state) {
  Data();
  for (auto _ : state) Decode(Data().bmp);
}
BENCHMARK(BM_DecodeBmp)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
