/*
 * Saves a picture by building the whole file under a temporary name and committing it to the
 * target as the last step. Write has the exporter store the pixels, then puts the source photo's
 * updated Exif data into the temporary, then lets the caller's hook refuse, and only then commits.
 * Each earlier return gives 0 without having committed anything. The thumbnail in the Exif data is
 * made from the same pixels that are saved.
 */
#include "imaging/save/CPictureFileWriter.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "imaging/dib/DibUtility.h"
#include "imaging/export/CExportOptions.h"
#include "imaging/export/IImageExportInterface.h"
#include "imaging/save/CPictureSaveParams.h"
#include "platform/files/FileApi.h"
#include "platform/files/ReplacingFile.h"
#include "platform/imaging/ImageCodecs.h"
#include "platform/kernel/Time.h"
#include "thumbs/tags/ExifCodes.h"
#include "thumbs/tags/IRvExifTag.h"
#include "thumbs/tags/RvExifContext.h"

namespace {

// DIB rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets (15 + 3) &
// ~3 = 16.
int PictureFileWriterStride(int width) { return (3 * width + 3) & ~3; }

template <typename Set>
void SetTag(RvExif::RvExifContext& exif, int id, Set set) {
  // A tag that cannot be had is skipped silently, so one missing entry does not stop the others; a
  // delivered tag is released after use.
  RvExif::IRvExifTag* tag = nullptr;
  if (exif.GetTag(id, &tag) != RvExif::kExifOk || !tag) return;
  set(*tag);
  tag->Release();
}

bool MakeThumbnail(const BITMAPINFOHEADER* dib, std::vector<uint8_t>& jpeg) {
  const SIZE size = CPictureFileWriter::ExifThumbnailSize(dib->biWidth, std::abs(dib->biHeight));
  if (size.cx < 1 || size.cy < 1) return false;
  // Header and pixel rows share one allocation, as a packed DIB requires.
  std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(PictureFileWriterStride(size.cx)) * size.cy);
  auto* thumbnail = reinterpret_cast<BITMAPINFOHEADER*>(block.data());
  InitDibHeader(thumbnail, size.cx, size.cy, 24);
  if (!StretchDibToFit(thumbnail, dib, 1)) return false;
  return lumira::imaging::EncodeJpegMemory(PackedDibBits(thumbnail), size.cx, size.cy, true,
                                           CPictureFileWriter::kThumbnailQuality, jpeg);
}

void UpdateExif(RvExif::RvExifContext& exif, const CPictureSaveParams& request, const BITMAPINFOHEADER* dib,
                bool turned, const std::string& file) {
  // A result size given in the request wins over the DIB's own. The height is taken without its
  // sign, since a negative biHeight only marks rows stored top-down.
  const DWORD width = static_cast<DWORD>(request.resultWidth > 0 ? request.resultWidth : dib->biWidth);
  const DWORD height = static_cast<DWORD>(request.resultHeight > 0 ? request.resultHeight : std::abs(dib->biHeight));
  SetTag(exif, 0, [&](RvExif::IRvExifTag& t) { t.SetLong(width); });
  SetTag(exif, 1, [&](RvExif::IRvExifTag& t) { t.SetLong(height); });
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char stamp[32];
  // The remainders cap the digits of each field, so the text is always 19 characters and its
  // terminator fits the buffer.
  std::snprintf(stamp, sizeof stamp, "%04u:%02u:%02u %02u:%02u:%02u", now.wYear % 10000u, now.wMonth % 100u,
                now.wDay % 100u, now.wHour % 100u, now.wMinute % 100u, now.wSecond % 100u);
  SetTag(exif, 3, [&](RvExif::IRvExifTag& t) { t.SetString(stamp); });
  // Without a turn the value read from the source stays.
  if (turned) SetTag(exif, 2, [](RvExif::IRvExifTag& t) { t.SetShort(1); });
  std::vector<uint8_t> thumbnail;
  // If no thumbnail can be made, this call is skipped and the rest of the Exif data is still
  // written.
  if (MakeThumbnail(dib, thumbnail)) exif.SetThumbnail(thumbnail.data(), static_cast<DWORD>(thumbnail.size()));
  // An Exif block that cannot be written leaves the picture without it.
  exif.Write(file.c_str());
}

}  // namespace

SIZE CPictureFileWriter::ExifThumbnailSize(int width, int height) {
  if (width < 1 || height < 1) return SIZE{0, 0};
  // Tries the full thumbnail width first; if the matching height is too large, the height is fixed
  // instead and the width derived. The products are 64-bit so that large pictures do not overflow,
  // and the division rounds down, which is why a very narrow strip needs the minimum of 1 below.
  SIZE size{kThumbnailWidth, static_cast<LONG>(static_cast<long long>(kThumbnailWidth) * height / width)};
  if (size.cy > kThumbnailHeight) {
    size.cy = kThumbnailHeight;
    size.cx = static_cast<LONG>(static_cast<long long>(width) * kThumbnailHeight / height);
  }
  if (size.cx < 1) size.cx = 1;
  if (size.cy < 1) size.cy = 1;
  return size;
}

int CPictureFileWriter::Write(const CPictureSaveParams& request, const BITMAPINFOHEADER* dib, bool turned) {
  IImageExportInterface* exporter = request.exporter;
  if (!dib || !exporter || !request.targetPath[0] || dib->biWidth < 1 || dib->biHeight == 0) return 0;
  // The exporter tells the format by the name, so the temporary keeps the
  // photo's extension. It names this program, so that one a kill left in
  // the user's folder goes with the next save there, and it is flushed
  // before it takes the photo's place.
  platform::ReplacingFile file;
  if (!file.Create(request.targetPath, false, platform::ReplacingFile::Naming::kTargetsExtension)) return 0;
  const std::string& temporary = file.GetTemporaryPath();
  if (exporter->Open(temporary.c_str()) != EXPORT_OK) return 0;

  // An exporter without options of its own (the dispatcher) takes the JPEG
  // quality; the others read only the values they know from it.
  IImageExportOptions* options = nullptr;
  const int answer = exporter->CreateOptions(&options);
  if (answer == EXPORT_NOT_SUPPORTED) {
    options = new CJpegExportOptions(request.jpegQuality);
    options->AddRef();
  } else if (answer == EXPORT_OK && options) {
    options->Release();
    options = nullptr;
  }
  RvExif::RvExifContext exif;
  // The Exif data is read before the commit, which may replace this very file when source and
  // target are the same.
  const bool hasExif = request.sourcePath[0] && exif.Open(request.sourcePath) == RvExif::kExifOk;
  // Computed in 64 bits because the exporter takes the size as an int: 30000 by 30000 pixels need
  // about 2.7 billion bytes, above the limit, and count as a failed export.
  const long long bytes = sizeof(BITMAPINFOHEADER) + static_cast<long long>(PictureFileWriterStride(dib->biWidth)) * std::abs(dib->biHeight);
  const int written = bytes < 0x7FFFFFFF ? exporter->Write(0, dib, static_cast<int>(bytes), nullptr, 0, options)
                                         : EXPORT_FAILED;
  // Released before the result is checked, so a failed export gives the options back too.
  if (options) options->Release();
  if (written != EXPORT_OK) return 0;
  // Has to follow the export, since it adds to the file the exporter has written.
  if (hasExif) UpdateExif(exif, request, dib, turned, temporary);
  // The hook is handed the finished temporary, Exif data included, while the target is still
  // untouched; false abandons the save.
  if (request.beforeReplacing && !request.beforeReplacing->BeforeReplacing(temporary.c_str())) return 0;
  return file.Commit(request.overwrite) ? 1 : 0;
}
