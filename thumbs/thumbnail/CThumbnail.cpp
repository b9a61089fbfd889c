/*
 * Makes, scales, turns and decodes 24-bit thumbnails, each held as one block with the header in
 * front of the rows. A change of size builds a new block beside the old one and swaps it in
 * through Attach, while Mirror works in place. FitDibInto does the shared work of reducing a DIB
 * into a box, with memory from the object that will own the result. The stretching and turning are
 * left to the installed imaging object, without which those calls fail.
 */
#include "thumbs/thumbnail/CThumbnail.h"

#include <cstdlib>
#include <cstring>

#include "gfx/dib/DibPixelFunctions.h"
#include "gfx/imagefile/DibLimits.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/imaging/ImageCodecs.h"
#include "thumbs/thumbnail/IThumbnailImaging.h"
#include "thumbs/thumbnail/ThumbnailMemory.h"

namespace {

constexpr unsigned kHeaderSize = sizeof(BITMAPINFOHEADER);
// Far above any thumbnail or preview; keeps a forged size from reaching the
// allocator.
constexpr uint64_t kLargestBlock = 0x7FFFFF00;

// Bytes in a row, rounded up to a multiple of 4: 101 pixels of 24 bits are 303 bytes and take 304.
// The 64-bit result lets callers test a block's size before narrowing it.
uint64_t Stride(int width, int bitCount) { return ((uint64_t(width) * bitCount / 8) + 3) & ~uint64_t{3}; }

void FillHeader(BITMAPINFOHEADER* h, int width, int height, int bitCount, unsigned blockSize) {
  std::memset(h, 0, kHeaderSize);
  h->biSize = kHeaderSize;
  h->biWidth = width;
  h->biHeight = height;
  h->biPlanes = 1;
  h->biBitCount = static_cast<WORD>(bitCount);
  h->biCompression = BI_RGB;
  h->biSizeImage = blockSize - kHeaderSize;
}

}  // namespace

SIZE FitThumbnailSize(int w, int h, const SIZE& box) {
  // Rounded to the nearest pixel, as other viewers and ImageMagick size
  // theirs: truncation left a row or column short.
  const auto scaled = [](int64_t side, int64_t to, int64_t from) {
    // Doubling both sides adds the half in whole numbers: 1000 x 667 in a box of 100 x 100 gives
    // (133400 + 1000) / 2000 = 67 rows, where truncation gives 66. Very flat pictures keep at
    // least one pixel.
    return std::max<LONG>(1, static_cast<LONG>((side * to * 2 + from) / (from * 2)));
  };
  // Cross-multiplied to compare proportions without division: the width limits when the picture is
  // wider than the box, else the height. A picture smaller than the box is enlarged.
  if (int64_t{box.cx} * h < int64_t{w} * box.cy) return SIZE{box.cx, scaled(h, box.cx, w)};
  return SIZE{scaled(w, box.cy, h), box.cy};
}

BOOL FitDibInto(CPackedDIB* allocator, const BITMAPINFOHEADER* src, const SIZE* box, BITMAPINFOHEADER** outBlock,
                unsigned* outSize, BOOL fastReduce, const SIZE* shape) {
  if (!allocator || !src || !box || !outBlock || !outSize) return FALSE;
  *outBlock = nullptr;
  *outSize = 0;
  // Plain RGB is accepted, and bit fields only with 32 bits.
  if (src->biCompression != BI_RGB && !(src->biCompression == BI_BITFIELDS && src->biBitCount == 32)) return FALSE;
  if (src->biWidth <= 0 || src->biHeight <= 0 || box->cx <= 0 || box->cy <= 0) return FALSE;
  IThumbnailImaging* imaging = GetThumbnailImaging();
  if (!imaging) return FALSE;
  // A shape the picture no longer has (within the pixel a rounded
  // reduction is off) is not used.
  const bool shaped = shape && shape->cx > 0 && shape->cy > 0 &&
                      std::abs(int64_t{src->biWidth} * shape->cy - int64_t{src->biHeight} * shape->cx) <=
                          int64_t{shape->cx} + shape->cy;
  // Fitting by the shape avoids rounding twice. A 100 x 67 picture with shape 1000 x 667 goes into
  // a 300 box as 300 x 200; its own size would give 201 rows.
  const SIZE fitted = shaped ? FitThumbnailSize(shape->cx, shape->cy, *box)
                             : FitThumbnailSize(src->biWidth, src->biHeight, *box);
  const uint64_t bytes = Stride(fitted.cx, 24) * fitted.cy + kHeaderSize;
  if (bytes > kLargestBlock) return FALSE;
  // The block comes from the object that is to hold it, because that object's FreeMemory will free
  // it.
  auto* block = static_cast<BITMAPINFOHEADER*>(allocator->AllocMemory(static_cast<unsigned>(bytes)));
  if (!block) return FALSE;
  std::memset(block, 0, static_cast<size_t>(bytes));
  FillHeader(block, fitted.cx, fitted.cy, 24, static_cast<unsigned>(bytes));
  // The outputs are still null at this point, so a caller never sees a block that was freed here.
  if (!imaging->StretchDib(block, src, fastReduce, nullptr)) {
    allocator->FreeMemory(block, static_cast<unsigned>(bytes));
    return FALSE;
  }
  *outBlock = block;
  *outSize = static_cast<unsigned>(bytes);
  return TRUE;
}

CThumbnail::CThumbnail() = default;

// Once freed here, the block pointer is null and the base destructor finds nothing left to free.
CThumbnail::~CThumbnail() {
  // The base's destructor cannot reach this class's FreeMemory.
  Free();
}

// Attach reaches this override, so swapping in a new block also clears the flags and the shape;
// ScaleTo and Rotate save what must outlive the swap.
void CThumbnail::Free() {
  CPackedDIB::Free();
  m_outdated = 0;
  m_preliminary = 0;
  m_shape = SIZE{0, 0};
}

void* CThumbnail::AllocMemory(unsigned size) { return ThumbnailAlloc(size); }

void CThumbnail::FreeMemory(void* block, unsigned size) { ThumbnailFree(block, size); }

BOOL CThumbnail::Allocate(int width, int height, int bitCount) {
  // The old picture goes before the checks, so after a failure the thumbnail is empty.
  Free();
  if (!IsAcceptedDibSize(width, height, bitCount)) return FALSE;
  const uint64_t bytes = Stride(width, bitCount) * height + kHeaderSize;
  if (bytes > kLargestBlock) return FALSE;
  auto* block = static_cast<BITMAPINFOHEADER*>(AllocMemory(static_cast<unsigned>(bytes)));
  if (!block) return FALSE;
  std::memset(block, 0, static_cast<size_t>(bytes));
  FillHeader(block, width, height, bitCount, static_cast<unsigned>(bytes));
  if (Attach(block, static_cast<unsigned>(bytes))) return TRUE;
  // Only 24-bit blocks are held.
  FreeMemory(block, static_cast<unsigned>(bytes));
  return FALSE;
}

BOOL CThumbnail::CreateFromDib(const BITMAPINFOHEADER* dib) {
  Free();
  // The header must have exactly the plain size, because the rows are read from directly behind
  // it.
  if (!dib || dib->biBitCount != 24 || dib->biSize != kHeaderSize || dib->biCompression != BI_RGB ||
      !IsAcceptedDibSize(dib->biWidth, dib->biHeight, 24))
    return FALSE;
  if (!Allocate(dib->biWidth, dib->biHeight, 24)) return FALSE;
  // Only the rows are copied; the header was filled anew by Allocate, so the source's other header
  // fields do not carry over.
  std::memcpy(GetBits(), reinterpret_cast<const BYTE*>(dib) + kHeaderSize,
              static_cast<size_t>(Stride(dib->biWidth, 24) * dib->biHeight));
  return TRUE;
}

BOOL CThumbnail::CopyFrom(const CThumbnail* other, int packedSize) {
  // Copies only into an empty thumbnail, so an existing picture is not overwritten. The flags and
  // the shape of the other thumbnail are not taken over.
  if (!IsEmpty() || !other || other->IsEmpty()) return FALSE;
  if (packedSize == 0) {
    const unsigned size = other->GetBlockSize();
    auto* block = static_cast<BITMAPINFOHEADER*>(AllocMemory(size));
    if (!block) return FALSE;
    std::memcpy(block, other->GetHeader(), size);
    if (!Attach(block, size)) FreeMemory(block, size);
    return !IsEmpty();
  }
  // The box is packed with the width in the low word and the height in the high one: 0x007800A0
  // means 160 x 120. The words are signed, and FitDibInto refuses a box that is not positive.
  const SIZE box{static_cast<int16_t>(packedSize & 0xFFFF), static_cast<int16_t>((packedSize >> 16) & 0xFFFF)};
  BITMAPINFOHEADER* block = nullptr;
  unsigned size = 0;
  if (!FitDibInto(this, other->GetHeader(), &box, &block, &size, FALSE)) return FALSE;
  if (!Attach(block, size)) FreeMemory(block, size);
  return !IsEmpty();
}

BOOL CThumbnail::FitInto(const SIZE* box, CPackedDIB* target, BOOL fastReduce) const {
  if (IsEmpty() || !target) return FALSE;
  BITMAPINFOHEADER* block = nullptr;
  unsigned size = 0;
  // The target allocates the block and then takes it, so its memory matches its own FreeMemory;
  // this thumbnail stays unchanged.
  if (!FitDibInto(target, GetHeader(), box, &block, &size, fastReduce, &m_shape)) return FALSE;
  if (target->Attach(block, size)) return TRUE;
  target->FreeMemory(block, size);
  return FALSE;
}

BOOL CThumbnail::ScaleTo(const SIZE* size, BOOL fastReduce, const COLORREF* fill) {
  if (IsEmpty() || !size || size->cx <= 0 || size->cy <= 0) return FALSE;
  BITMAPINFOHEADER* block = nullptr;
  unsigned blockSize = 0;
  if (fill) {
    IThumbnailImaging* imaging = GetThumbnailImaging();
    // With a fill colour the new block has exactly the asked size. Without one, the branch below
    // keeps the proportions, and the result may be smaller than the box on one side.
    const uint64_t bytes = Stride(size->cx, 24) * size->cy + kHeaderSize;
    if (!imaging || bytes > kLargestBlock) return FALSE;
    block = static_cast<BITMAPINFOHEADER*>(AllocMemory(static_cast<unsigned>(bytes)));
    if (!block) return FALSE;
    blockSize = static_cast<unsigned>(bytes);
    FillHeader(block, size->cx, size->cy, 24, blockSize);
    if (!imaging->StretchDib(block, GetHeader(), fastReduce, fill)) {
      FreeMemory(block, blockSize);
      return FALSE;
    }
  } else if (!FitDibInto(this, GetHeader(), size, &block, &blockSize, fastReduce, &m_shape)) {
    return FALSE;
  }
  // Attach frees the old block; the flags and the shape stay.
  const DWORD outdated = m_outdated;
  const BOOL preliminary = m_preliminary;
  const SIZE shape = m_shape;
  // A refused block leaves the old picture in place, since Attach checks before it frees.
  if (!Attach(block, blockSize)) {
    FreeMemory(block, blockSize);
    return FALSE;
  }
  m_outdated = outdated;
  m_preliminary = preliminary;
  m_shape = shape;
  return TRUE;
}

BOOL CThumbnail::Mirror() {
  if (IsEmpty()) return FALSE;
  const auto* header = reinterpret_cast<const BITMAPINFO*>(GetHeader());
  return MirrorPixels(header, reinterpret_cast<BYTE*>(GetHeader()) + kHeaderSize);
}

BOOL CThumbnail::Rotate(int degrees) {
  if (IsEmpty()) return FALSE;
  IThumbnailImaging* imaging = GetThumbnailImaging();
  const int rest = degrees % 180;
  // Distance in degrees from a quarter turn: 90, 270 and -90 give 0 and swap the sides, 0 and 180
  // give 90 and keep them. A turn of 60 gives 30 and swaps; 45 gives 45 and does not.
  const int r = std::abs(90 - std::abs(rest));
  const bool swap = r < 45;
  const BITMAPINFOHEADER* old = GetHeader();
  const int width = swap ? old->biHeight : old->biWidth;
  const int height = swap ? old->biWidth : old->biHeight;
  const uint64_t bytes = Stride(width, 24) * height + kHeaderSize;
  auto* block =
      bytes <= kLargestBlock ? static_cast<BITMAPINFOHEADER*>(AllocMemory(static_cast<unsigned>(bytes))) : nullptr;
  const DWORD outdated = m_outdated;
  const BOOL preliminary = m_preliminary;
  if (!block) {
    // Unlike ScaleTo, a failed turn leaves the thumbnail empty instead of keeping the unturned
    // picture.
    Free();
    return FALSE;
  }
  // New memory is zeroed, so the corners of a free turn stay black.
  *block = *old;
  block->biWidth = width;
  block->biHeight = height;
  block->biSizeImage = static_cast<DWORD>(bytes - kHeaderSize);
  // The old block is the source of the turn, so it has to live until Attach replaces it.
  if (!imaging || !imaging->RotateDib(block, old, degrees)) {
    FreeMemory(block, static_cast<unsigned>(bytes));
    Free();
    return FALSE;
  }
  Attach(block, static_cast<unsigned>(bytes));
  // The shape is left cleared, so later reductions go by the turned picture's own size.
  m_outdated = outdated;
  m_preliminary = preliminary;
  return TRUE;
}

BOOL CThumbnail::DecodeJpeg(const BYTE* data, unsigned length, int scale) {
  Free();
  if (!data || length == 0) return FALSE;
  // The decoder reports the scaled size through the callback and gets this object's own pixel
  // memory to write to, which saves a copy. A null pointer tells it that the size was refused.
  const bool ok = lumira::imaging::DecodeJpegMemoryScaled(
      data, length, scale, [&](int w, int h, int) -> uint8_t* { return Allocate(w, h, 24) ? GetBits() : nullptr; });
  if (!ok) {
    // A decode can fail after the block was made; freeing it keeps a half-filled picture from
    // being shown.
    Free();
    return FALSE;
  }
  return TRUE;
}
