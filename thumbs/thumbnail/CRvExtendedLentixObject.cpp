/*
 * Reads a photo's cached face data and hands it to a target object, but only while the entry's
 * stamp equals the photo's present one. ReadFromRVC2Cache checks the entry's fixed header first
 * and loads the data behind it last, so a stale or empty entry costs only a small read.
 * ParseStream then lets the target judge the content and turns its exceptions into a result code.
 */
#include "thumbs/thumbnail/CRvExtendedLentixObject.h"

#include <new>
#include <vector>

#include "files/model/EditSideFilePath.h"
#include "platform/base/CException.h"
#include "platform/base/LittleEndian.h"
#include "platform/files/Files.h"
#include "thumbs/thumbnail/CCBMemoryStream.h"
#include "thumbs/thumbnail/CFileRelatedCacheObjectTesso.h"
#include "thumbs/thumbnail/IRvLentixData.h"
#include "thumbs/thumbnail/ThumbnailStamps.h"

namespace {

constexpr LONG kFaceDataObject = 4;
constexpr DWORD kMinHeader = 16;
// A feature container is a few kilobytes; larger objects are damage.
constexpr DWORD kMaxData = 64u << 20;

// Joins both halves so that two file times compare as one number.
ULONGLONG Ticks(const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

}  // namespace

int CRvExtendedLentixObject::GetFileStamp(const char* path, FILETIME& stamp, uint64_t& size) {
  stamp = {};
  size = 0;
  if (!path) return 0;
  HANDLE photo = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                             nullptr);
  if (photo == INVALID_HANDLE_VALUE) return 0;
  LARGE_INTEGER length{};
  const bool ok = GetFileTime(photo, nullptr, nullptr, &stamp) && GetFileSizeEx(photo, &length);
  CloseHandle(photo);
  if (!ok) return 0;
  size = static_cast<uint64_t>(length.QuadPart);
  WIN32_FILE_ATTRIBUTE_DATA side{};
  // A missing side file is no error: the photo's own time then stands. The size always comes from
  // the photo alone.
  if (GetFileAttributesExA(EditSideFilePath(path).c_str(), GetFileExInfoStandard, &side) &&
      Ticks(side.ftLastWriteTime) > Ticks(stamp))
    stamp = side.ftLastWriteTime;
  return 1;
}

int CRvExtendedLentixObject::ParseStream(CCBMemoryStream& stream, IRvLentixData* target) {
  if (!target) return NoValidData;
  try {
    return target->LoadFromStream(stream) && target->IsCurrentFeatureVersion() ? Delivered : NoValidData;
  } catch (CException* error) {
    error->Delete();
  } catch (const std::exception&) {
  }
  return NoValidData;
}

int CRvExtendedLentixObject::ReadFromRVC2Cache(const char* path, IRvLentixData* target, BOOL checkOnly) {
  CFileRelatedCacheObjectTesso* cache = Get();
  if (!cache || !target) return NoValidData;
  // Kept apart from NoValidData so that a caller can tell a cache that cannot be used from an
  // entry that is missing or stale.
  if (!cache->SelectFile(path) || !cache->IsOpen()) return CacheUnavailable;
  BYTE header[kMinHeader];
  if (!cache->ReadObject(kFaceDataObject, header, kMinHeader, 0)) return NoValidData;
  DWORD headerLength = 0, flags = 0, timeLow = 0, timeHigh = 0;
  le::Get(header, kMinHeader, 0, headerLength);
  le::Get(header, kMinHeader, 4, timeLow);
  le::Get(header, kMinHeader, 8, timeHigh);
  le::Get(header, kMinHeader, 12, flags);
  if (headerLength < kMinHeader) return NoValidData;
  FILETIME current{};
  uint64_t size = 0;
  // Compared before the flags are looked at, so a stored verdict of "no usable data" also lapses
  // once the photo is edited.
  if (!GetFileStamp(path, current, size) || current.dwLowDateTime != timeLow || current.dwHighDateTime != timeHigh)
    return NoValidData;
  if (flags & 1) return NoData;
  if (checkOnly) return Delivered;
  const DWORD objectSize = cache->GetObjectSize(kFaceDataObject);
  // The first test also keeps the subtraction from wrapping below zero. An object of 5016 bytes
  // with a 16-byte header leaves 5000 bytes of data, read from offset 16.
  if (objectSize <= headerLength || objectSize - headerLength > kMaxData) return NoValidData;
  std::vector<BYTE> data;
  try {
    data.resize(objectSize - headerLength);
  } catch (const std::bad_alloc&) {
    return NoValidData;
  }
  if (!cache->ReadObject(kFaceDataObject, data.data(), static_cast<DWORD>(data.size()), headerLength))
    return NoValidData;
  CCBMemoryStream stream(std::move(data));
  return ParseStream(stream, target);
}
