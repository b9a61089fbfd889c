/*
 * Keeps one bitmap as a cache entry, a four-byte header followed by a JPEG. SetBitmap encodes and
 * writes it, GetBitmap reads it and decodes into a bitmap from the allocator, and
 * StampCurrentVersion renews the version byte without encoding the picture again. The header
 * begins with its own length, low byte first, and readers find the JPEG by that length and not by
 * a fixed offset. The version found or stamped is kept in m_storedVersion.
 */
#include "thumbs/rvc3/CRVC3BaseBitmapCacheObject.h"

#include <new>
#include <vector>

#include "platform/imaging/ImageCodecs.h"
#include "thumbs/rvc3/CRVC3File.h"
#include "thumbs/thumbnail/IBitmapAbstraction.h"
#include "thumbs/thumbnail/IBitmapAllocator.h"

namespace {

constexpr uint16_t kRVC3BaseBitmapCacheObjectHeaderSize = 4;

int64_t RVC3BaseBitmapCacheObjectTicks(const FILETIME& t) { return (static_cast<int64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

}  // namespace

CRVC3BaseBitmapCacheObject::CRVC3BaseBitmapCacheObject(const RvOSAL::RvPath& path, int kind, UINT driveType,
                                                       DWORD serial, int quality, int sizeX, int sizeY)
    : CRVC3EntryFile(path, kind, driveType, serial), m_sizeX(sizeX), m_sizeY(sizeY), m_quality(quality) {}

int CRVC3BaseBitmapCacheObject::SetBitmap(IBitmapAbstraction* bitmap, uint64_t sourceSize, const FILETIME& time1,
                                          const FILETIME& time2) {
  // The later of the two times stands for the source; if they are equal, either serves.
  const FILETIME sourceTime = RVC3BaseBitmapCacheObjectTicks(time1) > RVC3BaseBitmapCacheObjectTicks(time2) ? time1 : time2;
  SIZE size{};
  if (!bitmap || !bitmap->GetBits() || bitmap->GetSize(&size)->cx < 1 || size.cy < 1) return CRVC3File::kNotUsable;
  std::vector<uint8_t> jpeg;
  if (!lumira::imaging::EncodeJpegMemory(bitmap->GetBits(), size.cx, size.cy, true, m_quality, jpeg))
    return CRVC3File::kNotUsable;
  std::vector<uint8_t> object;
  try {
    // Reserves the final size at once, so the header and the JPEG are added below without another
    // allocation outside the try block.
    object.reserve(jpeg.size() + kRVC3BaseBitmapCacheObjectHeaderSize);
  } catch (const std::bad_alloc&) {
    return CRVC3File::kNotUsable;
  }
  object = {kRVC3BaseBitmapCacheObjectHeaderSize, 0, static_cast<uint8_t>(m_version), 0};
  object.insert(object.end(), jpeg.begin(), jpeg.end());
  return Write(object.data(), object.size(), sourceSize, &sourceTime, 0);
}

int CRVC3BaseBitmapCacheObject::StampCurrentVersion() {
  uint64_t length = 0, sourceSize = 0;
  FILETIME time{};
  if (const int code = GetLength(length); code != CRVC3File::kOk) return code;
  if (length <= kRVC3BaseBitmapCacheObjectHeaderSize) return CRVC3File::kOk;
  // Time and source size are read first and handed back to Write, so the entry still matches the
  // same source after the stamp.
  if (const int code = GetTime(time); code != CRVC3File::kOk) return code;
  if (const int code = GetSourceSize(sourceSize); code != CRVC3File::kOk) return code;
  std::vector<uint8_t> object;
  try {
    object.resize(static_cast<size_t>(length));
  } catch (const std::bad_alloc&) {
    return CRVC3File::kNotUsable;
  }
  if (const int code = Read(object.data(), length, 0); code != CRVC3File::kOk) return code;
  const uint16_t header = static_cast<uint16_t>(object[0] | (object[1] << 8));
  // The version is byte 2, so a header of two bytes or fewer has no room for it and can't be
  // stamped; GetBitmap reads such an entry as version 0.
  if (header <= 2 || length < header) return CRVC3File::kObjectTooShort;
  object[2] = static_cast<uint8_t>(m_version);
  const int code = Write(object.data(), object.size(), sourceSize, &time, 0);
  if (code == CRVC3File::kOk) m_storedVersion = m_version;
  return code;
}

int CRVC3BaseBitmapCacheObject::GetBitmap(IBitmapAbstraction** out, IBitmapAllocator* allocator) {
  *out = nullptr;
  m_storedVersion = 0;
  uint64_t length = 0;
  if (const int code = GetLength(length); code != CRVC3File::kOk) return code;
  // An entry with no JPEG behind the header is no error: the result is kOk with a null bitmap, so
  // callers must check the pointer as well as the code.
  if (length <= kRVC3BaseBitmapCacheObjectHeaderSize) return CRVC3File::kOk;
  std::vector<uint8_t> object;
  try {
    object.resize(static_cast<size_t>(length));
  } catch (const std::bad_alloc&) {
    return CRVC3File::kOk;
  }
  if (const int code = Read(object.data(), length, 0); code != CRVC3File::kOk) return code;
  const uint16_t header = static_cast<uint16_t>(object[0] | (object[1] << 8));
  if (length < header) return CRVC3File::kObjectTooShort;
  m_storedVersion = header > 2 ? object[2] : 0;
  IBitmapAbstraction* bitmap = nullptr;
  const bool decoded = allocator && lumira::imaging::DecodeJpegMemory(
      object.data() + header, static_cast<size_t>(length - header), [&](int width, int height, int) -> uint8_t* {
        const SIZE want{width, height};
        if (!allocator->Allocate(&bitmap, &want) || !bitmap) return nullptr;
        return bitmap->GetBits();
      });
  if (!decoded) {
    // Decoding can fail after the bitmap was allocated, so it is released here. On success its
    // reference passes to the caller.
    if (bitmap) bitmap->Release();
    return CRVC3File::kCannotDecode;
  }
  *out = bitmap;
  return CRVC3File::kOk;
}
