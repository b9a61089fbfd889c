/*
 * Turns the picture attribute of an element's record into a PictureState and paints it into the
 * element's box. LoadPicture finds the format, following a file name to its bytes when the record
 * holds one, and leaves either decoded JPEG pixels or offsets into BMP bytes. For each draw,
 * Describe turns that state into a descriptor, and DrawPlaced maps the visible part of the box
 * back to picture pixels. Bitmap rows are never copied out of the record, so their offsets are
 * checked again at each draw. The change handlers free the state before the picture attribute
 * changes and rebuild it afterwards.
 */
#include "programs/player/ImageElement.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "programs/player/AttributeStore.h"
#include "programs/player/JpegDecoder.h"
#include "programs/player/PictureDrawing.h"
#include "programs/player/Player.h"
#include "programs/player/PresentationClasses.h"
#include "programs/player/RasterEngine.h"
#include "programs/player/TextRoutines.h"

namespace {

constexpr UINT kWarningCaption = 20001;
constexpr int kAttrFlags = 11;
constexpr int kAttrOriginX = 12;
constexpr int kAttrOriginY = 13;
constexpr int kAttrKind = 14;
// Also the bit number that the change handlers test in changes0.
constexpr int kAttrPicture = 22;
// Equals kFitClip with bit 0, the filter, clear.
constexpr LONG kDefaultImageFlags = 0x100;
constexpr size_t kFileHeaderBytes = 14;

// Copies bytewise because BMP fields such as the one at offset 18 are not aligned for a DWORD.
DWORD U32(const BYTE* at) {
  DWORD value = 0;
  std::memcpy(&value, at, 4);
  return value;
}
WORD U16(const BYTE* at) {
  WORD value = 0;
  std::memcpy(&value, at, 2);
  return value;
}

// Null when the element has no class data or holds data of another type, so callers need only this
// one test.
PictureState* StateOf(ElementObject* object) {
  return object != nullptr ? dynamic_cast<PictureState*>(object->classData.get()) : nullptr;
}

// A BMP's layout, checked against its bytes; false leaves the element
// without a picture.
bool ParseBitmap(PictureState* state, const BYTE* data, DWORD size) {
  // 26 bytes reach the end of the smallest header's bit count at offset 24, so the reads in the
  // 12-byte branch stay inside the data.
  if (data == nullptr || size < kFileHeaderBytes + 12 || data[0] != 'B' || data[1] != 'M') return false;
  const DWORD headerSize = U32(data + 14);
  LONG width = 0, height = 0;
  WORD bitCount = 0;
  DWORD entries = 0;
  if (headerSize == 12) {
    width = U16(data + 18);
    height = U16(data + 20);
    bitCount = U16(data + 24);
    state->coreTable = true;
  } else {
    // A header of at least 40 bytes that fits in the data covers the reads up to offset 49. The
    // subtraction cannot wrap, as size is at least 26 here.
    if (headerSize < 40 || headerSize > size - kFileHeaderBytes) return false;
    width = static_cast<LONG>(U32(data + 18));
    height = static_cast<LONG>(U32(data + 22));
    bitCount = U16(data + 28);
    // Only uncompressed rows can be drawn in place.
    if (U32(data + 30) != 0) return false;
    entries = U32(data + 46);
    state->coreTable = false;
  }
  switch (bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  // A negative height, which marks rows stored top first, is refused too. The pixel limit also
  // keeps the stride within a LONG.
  if (width <= 0 || height <= 0 || int64_t{width} * height > kMaxPicturePixels) return false;
  // A zero count means a full table: 16 entries at 4 bits, 256 at 8. Above 8 bits pixels hold
  // colours themselves, so a table is ignored.
  if (entries == 0 && bitCount <= 8) entries = 1u << bitCount;
  if (bitCount > 8) entries = 0;
  if (entries > 256) return false;
  const DWORD entryBytes = state->coreTable ? 3 : 4;
  // The table follows the info header whatever its version; the rows
  // follow the table unless the file header places them further on.
  const uint64_t tableAt = kFileHeaderBytes + uint64_t{headerSize};
  const uint64_t tableEnd = tableAt + uint64_t{entries} * entryBytes;
  const uint64_t stated = U32(data + 10);
  // The stated offset counts only when it lies past the table and inside the data; otherwise the
  // rows are taken to start right at the table's end.
  const uint64_t pixelsAt = stated > tableEnd && stated < size ? stated : tableEnd;
  // Rows are padded to 4 bytes: 5 pixels of 24 bits give (120 + 31) / 32 = 4 words, so 16 bytes
  // for 15 used.
  const uint64_t stride = ((uint64_t{static_cast<DWORD>(width)} * bitCount + 31) / 32) * 4;
  if (pixelsAt + stride * static_cast<uint64_t>(height) > size) return false;
  // The kind is set only after the last check, so a refused bitmap keeps kPictureNone and is not
  // drawn.
  state->kind = kPictureBitmap;
  state->width = width;
  state->height = height;
  state->stride = static_cast<LONG>(stride);
  state->bitCount = bitCount;
  state->tableOffset = static_cast<DWORD>(tableAt);
  state->tableEntries = entries;
  state->pixelOffset = static_cast<DWORD>(pixelsAt);
  return true;
}

// Frees the bytes read from a linked file (clear() alone would keep their
// memory for the element's life).
void DropFileBlock(PictureState* state) {
  std::vector<BYTE>().swap(state->fileBlock);
  state->flags &= ~kPictureOwnsFile;
}

// Returns the code it showed, so that LoadPicture can show and record a warning in one statement.
DWORD Warn(Player* player, DWORD code, const char* argument = nullptr) {
  const LONG_PTR arguments[1] = {reinterpret_cast<LONG_PTR>(argument)};
  ShowPlayerMessage(player, kWarningCaption, code, argument != nullptr ? 1 : 0, arguments);
  return code;
}

// The bytes a bitmap's offsets refer to now.
const BYTE* BitmapBytes(const ElementObject* object, const PictureState& state, DWORD* size) {
  // The flag decides whether the offsets count from the linked file or from the record. The
  // pointer is fetched anew for each use because the record's bytes may move.
  if (state.flags & kPictureOwnsFile) {
    *size = static_cast<DWORD>(state.fileBlock.size());
    return state.fileBlock.data();
  }
  return CountedBytes(GetAttr(object->record, kAttrPicture), size);
}

// Fills a descriptor that borrows its pointers from the state or the record, so it must not
// outlive a change to either. False means there is nothing to draw.
bool Describe(const ElementObject* object, PictureState* state, PictureDescriptor* picture) {
  *picture = PictureDescriptor{};
  picture->width = state->width;
  picture->height = state->height;
  picture->stride = state->stride;
  picture->bitsPerPixel = state->bitCount;
  picture->filter = state->filter;
  if (state->kind == kPictureJpeg) {
    picture->bits = state->pixels.data();
    return !state->pixels.empty();
  }
  if (state->kind != kPictureBitmap) return false;
  DWORD size = 0;
  const BYTE* data = BitmapBytes(object, *state, &size);
  // The record may have been edited since the picture was parsed.
  if (data == nullptr || state->pixelOffset + uint64_t{static_cast<DWORD>(state->stride)} * state->height > size ||
      state->tableOffset + uint64_t{state->tableEntries} * (state->coreTable ? 3 : 4) > size) {
    return false;
  }
  picture->bits = data + state->pixelOffset;
  // All 256 entries are cleared first, so a pixel index beyond a short table shows black instead
  // of reading past the palette.
  state->colourTable.assign(256, 0);
  for (DWORD i = 0; i < state->tableEntries; ++i) {
    const BYTE* entry = data + state->tableOffset + i * (state->coreTable ? 3 : 4);
    // Table entries are stored blue, green, red: bytes 10 20 30 (hex) become 0x302010.
    state->colourTable[i] = static_cast<DWORD>(entry[2]) << 16 | static_cast<DWORD>(entry[1]) << 8 | entry[0];
  }
  picture->palette = state->colourTable.data();
  return true;
}

// Rounds halves up for a non-negative a and a positive b: 5 / 2 gives (5 + 1) / 2 = 3.
LONG RoundDiv(int64_t a, int64_t b) { return b == 0 ? 0 : static_cast<LONG>((a + b / 2) / b); }

// Copies the part of `placed` (a picture of w × h pixels shown at that
// rectangle) that lies inside `visible`.
void DrawPlaced(FrameSurface* surface, const PictureDescriptor& picture, const PixelRect& placed,
                const PixelRect& visible) {
  PixelRect part;
  if (placed.width <= 0 || placed.height <= 0 || !IntersectRect(&part, placed, visible) || part.width == 0 ||
      part.height == 0) {
    return;
  }
  // Scales the visible part back to picture pixels. A 100 pixel wide picture placed at x -50 with
  // width 200, visible from 0 to 100, gives source x 50 * 100 / 200 = 25 and width 50.
  const PixelRect source{RoundDiv(int64_t{part.x - placed.x} * picture.width, placed.width),
                         RoundDiv(int64_t{part.y - placed.y} * picture.height, placed.height),
                         RoundDiv(int64_t{part.width} * picture.width, placed.width),
                         RoundDiv(int64_t{part.height} * picture.height, placed.height)};
  DrawPicture(surface, part, source, picture, 0, 0);
}

}  // namespace

DWORD LoadPicture(ElementObject* object, Player* player, const BYTE* record) {
  if (object == nullptr) return 0;
  auto state = std::make_unique<PictureState>();
  state->filter = GetAttrInt(record, kAttrFlags, kDefaultImageFlags) & 1;
  LONG kind = GetAttrInt(record, kAttrKind, 0);
  DWORD size = 0;
  const BYTE* data = CountedBytes(GetAttr(record, kAttrPicture), &size);
  DWORD warning = 0;
  // At most two rounds: the first looks at the record's bytes, and the second runs only when those
  // were a file name and the file's bytes have replaced them.
  for (int round = 0; data != nullptr && round < 2; ++round) {
    if (kind == 0) {
      if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) kind = kPictureJpeg;
      else if (size >= 2 && data[0] == 'B' && data[1] == 'M') kind = kPictureBitmap;
      else break;
    }
    if (kind == kPictureJpeg) {
      DecodedJpeg decoded;
      const DWORD code = DecodeJpeg(data, size, &decoded);
      // The decoded pixels stand alone, so the file's bytes are released whether decoding worked
      // or not. data may dangle from here on, and both paths leave the loop.
      DropFileBlock(state.get());
      if (code != 0) {
        warning = Warn(player, code);
        break;
      }
      state->kind = kPictureJpeg;
      state->width = decoded.width;
      state->height = decoded.height;
      state->stride = decoded.stride;
      state->bitCount = 24;
      state->pixels = std::move(decoded.pixels);
      break;
    }
    if (kind == kPictureBitmap) {
      if (!ParseBitmap(state.get(), data, size)) DropFileBlock(state.get());
      break;
    }
    if (kind != static_cast<LONG>(kFileTypeIsFileName) || round > 0) break;
    // The name need not end in a zero inside the attribute, so its length is capped at size.
    const std::string name(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    if (LoadReferencedFile(player, name.c_str(), &state->fileBlock) != 0) {
      warning = Warn(player, kLinkedFileUnreadable, name.c_str());
      break;
    }
    // A linked file's kind comes from its name, not from its first bytes, and only the two picture
    // kinds go on to the second round.
    kind = static_cast<LONG>(FileTypeOfName(name.c_str()));
    if (kind != kPictureJpeg && kind != kPictureBitmap) {
      DropFileBlock(state.get());
      break;
    }
    state->flags |= kPictureOwnsFile;
    data = state->fileBlock.data();
    size = static_cast<DWORD>(state->fileBlock.size());
  }
  // The state is installed even when loading failed. Its kind is then kPictureNone, which drawing
  // skips, and any earlier state is destroyed here.
  object->classData = std::move(state);
  return warning;
}

// Stops the element's ticking as well, and resets the class data only if it is a picture state.
// Calling it twice does no harm.
void FreePicture(ElementObject* object, Player*) {
  if (object == nullptr) return;
  object->flags &= ~kObjectTicks;
  object->tickPeriod = object->nextTick = 0;
  if (StateOf(object) != nullptr) object->classData.reset();
}

HRESULT DrawImageElement(ElementObject* object, Player* player, BYTE* record, FrameSurface* surface,
                         const PixelRect* clip) {
  PictureState* state = StateOf(object);
  if (state == nullptr || surface == nullptr || state->kind == kPictureNone) return S_OK;
  DesignSize design;
  GetDesignSize(player, &design);
  const LONG W = surface->frameRect.width, H = surface->frameRect.height;
  const LONG Dw = design.width > 0 ? design.width : 640, Dh = design.height > 0 ? design.height : 480;
  const PixelRect box = object->bounds;
  const DWORD flags = static_cast<DWORD>(GetAttrInt(record, kAttrFlags, kDefaultImageFlags));
  // Read again at each draw, so a change of flags or origin takes effect without reloading the
  // picture.
  state->filter = flags & 1;
  const LONG originX = GetAttrInt(record, kAttrOriginX, 0), originY = GetAttrInt(record, kAttrOriginY, 0);
  PixelRect visible = box;
  if (clip != nullptr && !IntersectRect(&visible, visible, *clip)) return S_OK;
  if (!IntersectRect(&visible, visible, surface->frameRect) || visible.width == 0 || visible.height == 0) return S_OK;
  PictureDescriptor picture;
  if (!Describe(object, state, &picture)) return S_OK;
  const LONG w = picture.width, h = picture.height;
  switch (flags & 0x700) {
    case kFitClip: {
      // Origin and picture size are in design units and scale with the frame: origin 10 on a 640
      // wide design in a 1280 wide frame gives (12800 + 320) / 640 = 20.
      const LONG ox = static_cast<LONG>((int64_t{originX} * W + Dw / 2) / Dw);
      const LONG oy = static_cast<LONG>((int64_t{originY} * H + Dh / 2) / Dh);
      const PixelRect placed{box.x - ox, box.y - oy, static_cast<LONG>(int64_t{w} * W / Dw),
                             static_cast<LONG>(int64_t{h} * H / Dh)};
      DrawPlaced(surface, picture, placed, visible);
      break;
    }
    case kFitScale: DrawPlaced(surface, picture, box, visible); break;
    case kFitTile: {
      // Tiles keep the picture's own pixel size and the origin is not scaled. With origin 30 and a
      // 100 pixel wide picture, tiles start at -30, 70 and 170 from the box's left edge;
      // DrawPlaced trims them to the visible part.
      for (int64_t y = int64_t{box.y} - originY; y < box.y + box.height; y += h) {
        for (int64_t x = int64_t{box.x} - originX; x < box.x + box.width; x += w) {
          DrawPlaced(surface, picture, PixelRect{static_cast<LONG>(x), static_cast<LONG>(y), w, h}, visible);
        }
      }
      break;
    }
    case kFitZoom: {
      if (box.width <= 0 || box.height <= 0) break;
      // Picture pixels per box pixel in 16.16 fixed point. The larger ratio marks the side that
      // fills the box.
      const int64_t rx = (int64_t{w} << 16) / box.width, ry = (int64_t{h} << 16) / box.height;
      PixelRect fitted = box;
      // A 400 x 200 picture in a 200 x 200 box has ratios 2.0 and 1.0, so the width stays 200 and
      // the height becomes 100. The result sits at the box's top left corner. The floor of 1
      // prevents a division by zero.
      if (rx >= ry) fitted.height = static_cast<LONG>((int64_t{h} << 16) / std::max<int64_t>(rx, 1));
      else fitted.width = static_cast<LONG>((int64_t{w} << 16) / std::max<int64_t>(ry, 1));
      DrawPlaced(surface, picture, fitted, visible);
      break;
    }
    default: break;
  }
  return S_OK;
}

HRESULT ImageConstruct(ElementObject* object, Player* player, BYTE* record, const PageSource*) {
  LoadPicture(object, player, record);
  return S_OK;
}

HRESULT ImageDestroy(ElementObject* object, Player* player, BYTE*) {
  FreePicture(object, player);
  return S_OK;
}

HRESULT ImageBeforeChange(ElementObject* object, Player* player, DWORD changes0, DWORD) {
  if (changes0 & (1u << kAttrPicture)) FreePicture(object, player);
  return S_OK;
}

// Must run once the record holds the new value, since LoadPicture reads the attribute from it.
HRESULT ImageAfterChange(ElementObject* object, Player* player, DWORD changes0, DWORD) {
  if (object != nullptr && (changes0 & (1u << kAttrPicture))) LoadPicture(object, player, object->record);
  return S_OK;
}

// Reports the size in picture pixels, whatever the fit mode; it is 0 x 0 when no picture could be
// loaded.
HRESULT ImageExtent(ElementObject* object, Player*, PixelRect* extent) {
  if (extent == nullptr) return E_INVALIDARG;
  const PictureState* state = StateOf(object);
  if (state == nullptr) return E_FAIL;
  *extent = PixelRect{0, 0, state->width, state->height};
  return S_OK;
}

HRESULT ImageReload(ElementObject* object, Player* player) {
  if (object == nullptr) return E_INVALIDARG;
  FreePicture(object, player);
  LoadPicture(object, player, object->record);
  return S_OK;
}
