/*
 * Turns a picture request into a finished 24-bit block in the caller's memory. The file is opened
 * and its size read; from that size, the box and the Exif turn come the fitted size and the
 * decoder reduction. The picture then passes through up to three blocks: decoded, stretched,
 * turned. A step frees the block it has consumed, so one is left to hand over, and a failing step
 * frees what is still held.
 */
#include "imaging/bitmap/PictureRequestLoader.h"

#include <cstring>
#include <string>

#include "files/model/EditSideFilePath.h"
#include "gfx/imagefile/ExifPhotoFacts.h"
#include "imaging/dib/DibUtility.h"
#include "imaging/import/CImageImport.h"
#include "imaging/save/CPictureSaveParams.h"
#include "platform/files/FileApi.h"
#include "platform/gdi/GdiTypes.h"
#include "thumbs/thumbnail/IRCAllocatorAbstraction.h"

namespace {

constexpr unsigned kHeaderSize = sizeof(BITMAPINFOHEADER);

// The dispatcher with its memory taken from the caller's memory function,
// so that the decoded block can be adopted as it stands.
class CFuncImport : public CImageImport {
 public:
  explicit CFuncImport(IRCAllocatorAbstraction* func) : m_func(func) {}
  void* Alloc(unsigned size) override { return m_func->Alloc(size); }
  void Free(void* memory, unsigned size) override { m_func->Free(memory, size); }

 private:
  IRCAllocatorAbstraction* m_func;
};

// Rows are padded to 4 bytes: width 5 needs 15 bytes and takes 16. The row size is multiplied by
// the height in 64 bits, so too big a block is refused before the size is narrowed to unsigned.
// The pixels stay uninitialised, and the size handed back is the one to give to Free.
BITMAPINFOHEADER* NewBlock(IRCAllocatorAbstraction* func, int width, int height, unsigned* size) {
  const uint64_t bytes = kHeaderSize + uint64_t((width * 3 + 3) & ~3) * height;
  if (bytes > 0x7FFFFF00u) return nullptr;
  auto* block = static_cast<BITMAPINFOHEADER*>(func->Alloc(static_cast<unsigned>(bytes)));
  if (!block) return nullptr;
  std::memset(block, 0, kHeaderSize);
  block->biSize = kHeaderSize;
  block->biWidth = width;
  block->biHeight = height;
  block->biPlanes = 1;
  block->biBitCount = 24;
  block->biSizeImage = static_cast<DWORD>(bytes - kHeaderSize);
  *size = static_cast<unsigned>(bytes);
  return block;
}

}  // namespace

// Cross products compare the two aspects without rounding: 4000 × 3000 in an 800 × 800 box gives
// 2,400,000 < 3,200,000, so the width is the limit and the result is 800 × 600. Width and height
// must be above zero, as they are divisors.
SIZE FitSizeInto(int width, int height, const SIZE& box) {
  if (int64_t{box.cx} * height < int64_t{width} * box.cy)
    return SIZE{box.cx, std::max<LONG>(1, static_cast<LONG>(int64_t{box.cx} * height / width))};
  return SIZE{std::max<LONG>(1, static_cast<LONG>(int64_t{width} * box.cy / height)), box.cy};
}

int ChooseDecodeScale(int width, int height, const SIZE& box, int capabilities) {
  if (box.cx <= 0 || box.cy <= 0) return 1;
  static constexpr struct {
    int scale, flag;
  } kScales[] = {{8, IMPORT_EIGHTH_SIZE}, {4, IMPORT_QUARTER_SIZE}, {2, IMPORT_HALF_SIZE}};
  // Strongest first, so the first match wins. For 4000 × 3000 in an 800 × 600 box an eighth gives
  // 500 × 375, too small; a quarter gives 1000 × 750 and is taken if the capabilities include it.
  for (const auto& s : kScales)
    if ((capabilities & s.flag) && (width + s.scale - 1) / s.scale >= box.cx &&
        (height + s.scale - 1) / s.scale >= box.cy)
      return s.scale;
  return 1;
}

void MakeEditSideFilePath(const char* picture, char* out, size_t outSize) {
  if (!out || outSize == 0) return;
  const std::string path = EditSideFilePath(picture);
  // The terminating zero needs room too; a path that does not fit comes back as an empty string,
  // which the loader takes as no side file.
  if (path.size() >= outSize) {
    out[0] = 0;
    return;
  }
  std::memcpy(out, path.c_str(), path.size() + 1);
}

BOOL LoadPictureWithRequest(const CPictureSaveParams& request, IRCAllocatorAbstraction* func, BITMAPINFOHEADER** block,
                            unsigned* blockSize, BOOL* unedited) {
  if (!func || !block || !blockSize || !request.reencode || !request.sourcePath[0]) return FALSE;
  *block = nullptr;
  *blockSize = 0;
  // Answered before decoding, so the flag is filled in even when the picture then proves
  // unreadable.
  if (unedited) {
    char side[MAX_PATH + 8];
    MakeEditSideFilePath(request.sourcePath, side, sizeof side);
    *unedited = request.applyEdits && side[0] && GetFileAttributes(side) != INVALID_FILE_ATTRIBUTES;
  }
  CFuncImport import(func);
  if (import.Open(request.sourcePath) != IMPORT_OK) return FALSE;
  IMAGE_IMPORT_INFO info{};
  if (import.GetImageInfo(&info, 1, nullptr) != IMPORT_OK || info.width <= 0 || info.height <= 0) return FALSE;

  // The box holds the picture as it is seen: the stored pixels are fitted
  // into the box turned with them and turned at the end.
  const int turn = GetExifRotationOfFile(request.sourcePath);
  // A quarter turn swaps the sides: a 600 × 800 request for a 4000 × 3000 picture turned by 90 is
  // fitted into 800 × 600 and comes out as 600 × 800.
  const bool quarter = turn == 90 || turn == 270;
  const SIZE box = quarter ? SIZE{request.targetHeight, request.targetWidth}
                           : SIZE{request.targetWidth, request.targetHeight};
  SIZE fitted{info.width, info.height};
  const bool boxed = request.resize && box.cx > 0 && box.cy > 0;
  if (boxed && (request.enlarge || info.width > box.cx || info.height > box.cy))
    fitted = FitSizeInto(info.width, info.height, box);

  const int scale = fitted.cx < info.width ? ChooseDecodeScale(info.width, info.height, box, info.capabilities) : 1;
  const int flag = scale == 8   ? IMPORT_EIGHTH_SIZE
                   : scale == 4 ? IMPORT_QUARTER_SIZE
                   : scale == 2 ? IMPORT_HALF_SIZE
                                : 0;
  // Rounded up as in ChooseDecodeScale: 3001 rows at a quarter make 751. The decoder must report
  // this very size, or its result is dropped below.
  const int decodedWidth = (info.width + scale - 1) / scale, decodedHeight = (info.height + scale - 1) / scale;
  unsigned decodedSize = 0;
  BITMAPINFOHEADER* decoded = NewBlock(func, decodedWidth, decodedHeight, &decodedSize);
  if (!decoded) return FALSE;
  IMAGE_READ_OPTIONS options;
  options.flags = flag | IMPORT_QUIET;
  if (import.ReadPixels(decoded, reinterpret_cast<BYTE*>(decoded) + kHeaderSize, decodedSize - kHeaderSize, &options) !=
          IMPORT_OK ||
      decoded->biWidth != decodedWidth || decoded->biHeight != decodedHeight) {
    func->Free(decoded, decodedSize);
    return FALSE;
  }
  BITMAPINFOHEADER* result = decoded;
  unsigned resultSize = decodedSize;
  if (fitted.cx != decodedWidth || fitted.cy != decodedHeight) {
    unsigned fittedSize = 0;
    BITMAPINFOHEADER* stretchedBlock = NewBlock(func, fitted.cx, fitted.cy, &fittedSize);
    if (!stretchedBlock) {
      func->Free(decoded, decodedSize);
      return FALSE;
    }
    CDibStretchParams stretch;
    stretch.target = stretchedBlock;
    stretch.source = decoded;
    stretch.keepAspect = 0;
    stretch.boxFilterAllowed = 1;
    const int stretched = HighQualityStretchDib(&stretch);
    func->Free(decoded, decodedSize);
    if (!stretched) {
      func->Free(stretchedBlock, fittedSize);
      return FALSE;
    }
    result = stretchedBlock;
    resultSize = fittedSize;
  }
  if (turn) {
    const int width = quarter ? result->biHeight : result->biWidth;
    const int height = quarter ? result->biWidth : result->biHeight;
    unsigned turnedSize = 0;
    BITMAPINFOHEADER* turned = NewBlock(func, width, height, &turnedSize);
    const bool done = turned && RotateDib(turned, result, turn);
    // The unturned block goes whether or not the turn worked; the new one may be null here, hence
    // the test before its own Free.
    func->Free(result, resultSize);
    if (!done) {
      if (turned) func->Free(turned, turnedSize);
      return FALSE;
    }
    result = turned;
    resultSize = turnedSize;
  }
  *block = result;
  *blockSize = resultSize;
  return TRUE;
}
