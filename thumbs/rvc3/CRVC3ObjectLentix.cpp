/*
 * Stores and fetches the face data of a photo as a 5-byte header plus the serialized container.
 * Set stamps the entry with the photo's current file time, and Get refuses data whose stamp is
 * older than the photo. When no entry exists, Get can take the data from the RVC2 cache and store
 * it here through Set.
 */
#include "thumbs/rvc3/CRVC3ObjectLentix.h"

#include <new>
#include <vector>

#include "files/drives/CDriveManager.h"
#include "thumbs/rvc3/CRVC3File.h"
#include "thumbs/rvc3/CSharedPerformanceMeter.h"
#include "thumbs/rvc3/RVC3Usage.h"
#include "thumbs/thumbnail/CCBMemoryStream.h"
#include "thumbs/thumbnail/IRvLentixData.h"

namespace {

constexpr uint16_t kRVC3ObjectLentixHeaderSize = 5;
// A feature container is a few kilobytes; larger records are damage.
constexpr uint64_t kMaxRecord = 64u << 20;

ULONGLONG RVC3ObjectLentixTicks(const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

// Without a drive manager the type is 0, as the serial below is, and the entry is looked up under
// those values.
UINT DriveTypeOf(const RvOSAL::RvPath& path) {
  CDriveManager* drives = GetDriveManager();
  return drives ? drives->GetDriveTypeOfPath(path.GetFullPathString()) : 0;
}

DWORD SerialOf(const RvOSAL::RvPath& path) {
  CDriveManager* drives = GetDriveManager();
  return drives ? drives->GetVolumeSerialOfPath(path.GetFullPathString()) : 0;
}

}  // namespace

CRVC3ObjectLentix::CRVC3ObjectLentix(const RvOSAL::RvPath& path)
    : CRVC3ObjectLentix(path, DriveTypeOf(path), SerialOf(path)) {}

CRVC3ObjectLentix::CRVC3ObjectLentix(const RvOSAL::RvPath& path, UINT driveType, DWORD serial)
    : CRVC3EntryFile(path, CRVC3File::kFaceData, driveType, serial) {}

int CRVC3ObjectLentix::Set(IRvLentixData* data, BYTE flag) {
  CSharedPerformanceMeterScope timing(GetRVC3Meter(RVC3Meter::LentixSet));
  FILETIME stamp{};
  uint64_t photoSize = 0;
  // The stamp is read before anything is serialized; a photo that cannot be examined gets no
  // entry, since Get could not judge its age.
  if (!GetFileStamp(GetPath().GetFullPathString(), stamp, photoSize)) return NoValidData;
  // Bytes 0-1 hold the header size, 2-3 the version and 4 the flag. With a flag other than 1 these
  // five bytes are the whole record, `data` may be null, and Get later answers NoData.
  std::vector<BYTE> record = {kRVC3ObjectLentixHeaderSize, 0, static_cast<BYTE>(m_version), 0, flag};
  if (flag == 1) {
    CCBMemoryStream stream;
    if (!data || !data->SaveToStream(stream) || stream.GetSize() == 0) return NoValidData;
    try {
      record.insert(record.end(), stream.GetData(), stream.GetData() + stream.GetSize());
    } catch (const std::bad_alloc&) {
      return NoValidData;
    }
  }
  // A failed write is passed on: the caller must not take the data for
  // stored.
  return Write(record.data(), record.size(), photoSize, &stamp, 0) == CRVC3File::kOk ? Delivered : NoValidData;
}

int CRVC3ObjectLentix::Get(IRvLentixData* target, BOOL noFallback) {
  CSharedPerformanceMeterScope timing(GetRVC3Meter(RVC3Meter::LentixGet));
  uint64_t length = 0;
  if (GetLength(length) != CRVC3File::kOk) {
    // The fallback runs only when the entry's length cannot be had; an entry that is outdated or
    // damaged ends in NoValidData without it.
    if (noFallback) return NoValidData;
    const CString path = GetPath().GetFullPathString();
    if (ReadFromRVC2Cache(path, target, FALSE) != Delivered) return NoValidData;
    // The result is ignored because the target is already filled: a failed copy costs only another
    // fallback next time.
    Set(target, 1);
    return Delivered;
  }
  // At least the header must be there, as byte 4 is read below, and the upper bound limits the
  // allocation.
  if (length < kRVC3ObjectLentixHeaderSize || length > kMaxRecord) return NoValidData;
  std::vector<BYTE> record;
  try {
    record.resize(static_cast<size_t>(length));
  } catch (const std::bad_alloc&) {
    return NoValidData;
  }
  if (Read(record.data(), length, 0) != CRVC3File::kOk) return NoValidData;
  // NoData is a stored answer and differs from NoValidData, which means that nothing usable was
  // found.
  if (record[4] != 1) return NoData;
  const uint16_t header = static_cast<uint16_t>(record[0] | (record[1] << 8));
  const uint16_t version = static_cast<uint16_t>(record[2] | (record[3] << 8));
  // The header size must lie within the record, or the payload range below would start outside it.
  if (version != m_version || length == kRVC3ObjectLentixHeaderSize || header < kRVC3ObjectLentixHeaderSize || header >= length) return NoValidData;
  FILETIME current{}, stored{};
  uint64_t photoSize = 0;
  // A stamp equal to the photo's time is accepted; only an older one means the photo changed after
  // the data was stored.
  if (!GetFileStamp(GetPath().GetFullPathString(), current, photoSize) || GetTime(stored) != CRVC3File::kOk ||
      RVC3ObjectLentixTicks(stored) < RVC3ObjectLentixTicks(current))
    return NoValidData;
  // The payload starts where the record says its header ends, so a header of 8 bytes would be
  // skipped whole.
  CCBMemoryStream stream(std::vector<BYTE>(record.begin() + header, record.end()));
  return ParseStream(stream, target);
}
