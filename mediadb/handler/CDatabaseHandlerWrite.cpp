// Records into rows: the full write, the short usage write and the test of
// what the database keeps at all.

#include <cstdio>
#include <optional>
#include <string>

#include "files/model/CFileInfoEx.h"
#include "mediadb/categories/CCategoryList.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DatabaseMeters.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/handler/VolumeKeys.h"
#include "platform/kernel/Errors.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/write/IRVDBWrite.h"

using namespace rvdba;

namespace {

// Shared by IsStorable and WriteFileInfo, which must agree on the types that never get a row.
// Besides the listed values, everything from 39 up is refused, so a new type number there is left
// out until this test is changed.
bool IsNeverStoredType(DWORD type) {
  switch (type) {
    case 0: case 1: case 14: case 15: case FileTypeFolder: case FileTypeEditSideFile: case 33: case 35:
      return true;
    default:
      return type >= 39;
  }
}

bool IsNetworkPath(const CFileInfo& record) {
  return record.m_driveType == 4 || GetPathDriveNumber(record.GetPath()) == 100;
}

// Path, volume, directory type and location of the record's row.
void SetIdentity(IRVDBWrite* writer, const CFileInfo& record) {
  writer->SetPath(record.GetPath());
  // A file inside a container keeps its own path as the row's path, and the container's physical
  // path goes in as the hard link target, together with directory type 2 below.
  if (record.m_stateA & CDatabaseHandler::A14_InContainer) {
    CString container;
    record.GetPhysicalPath(container);
    writer->SetHardLinkTarget(container);
  }
  writer->SetVolumeName(record.m_volumeLabel);
  writer->SetFilesystemName(record.m_fileSystemName);
  writer->SetVolumeSerial(static_cast<int>(record.m_volumeSerial));
  writer->SetDirectoryType((record.m_stateA & CDatabaseHandler::A14_InContainer) ? 2 : 0);
  writer->SetLocation(LocationOfDriveType(record.m_driveType));
}

}  // namespace

// This can block: for pictures, videos and network files it ends in IsVolumeManaged with questions
// allowed, which may ask the user and wait for the answer.
BOOL CDatabaseHandler::IsStorable(CFileInfo* record) {
  if (!record || IsNeverStoredType(record->GetType())) return FALSE;
  const LONG driveType = record->m_driveType;
  // Admits the Windows drive types removable (2), fixed (3), remote (4) and CD-ROM (5). Unknown
  // drives, missing roots and RAM disks are left out.
  if (driveType < 2 || driveType > 5) return FALSE;
  const UINT media = record->GetMediaClass();
  // Example: a file on a CD that is neither picture nor video is kept without a question, while a
  // picture on the same CD depends on the volume being managed.
  if (media != MediaClassVideo && media != MediaClassPicture && !IsNetworkPath(*record)) return TRUE;
  return IsVolumeManaged(record, FALSE, FALSE);
}

BOOL CDatabaseHandler::WriteFileinfoToDB(CFileInfo* record, IRVDBWrite* writer, BOOL unhide, BOOL reportErrors,
                                         CMultiReq* collector) {
  if (!record) return FALSE;
  // A record the database does not keep counts as success, so callers that write many files do not
  // see an error. The caller's writer is reset instead of executed.
  if (!IsStorable(record)) {
    if (writer) writer->Reset();
    return TRUE;
  }
  // Stopped before an error is shown, which waits for the user.
  std::optional<DatabaseTiming> timing(std::in_place, DatabaseMeter::WriteFileinfoToDB);
  DbRef<IRVDBWrite> statement;
  const bool own = writer == nullptr;
  if (own) {
    if (DbFailed(RVDBCreateWrite(statement.Put())) || !statement) return FALSE;
  } else {
    // The statement releases what it holds at the end of the scope, so a borrowed writer needs a
    // reference of its own first; without it the caller's reference would be used up.
    writer->AddRef();
    *statement.Put() = writer;
  }
  IRVDBWrite* w = statement.get();

  // A known file id is enough to address the row; without one, path and volume data identify it.
  if (record->m_stateB & B11_IdKnown)
    w->SetFileID(record->GetDatabaseFileId());
  else
    SetIdentity(w, *record);

  // Two masks, because a bit in neither leaves the stored flag alone. 0x100000 and 0x800000 always
  // go into one of them, while 0x20000 and 0x10000 are only ever set here. No bit gets into both
  // masks.
  int setMask = 0, clearMask = 0;
  ((record->m_stateA & A15_FileFlag100000) ? setMask : clearMask) |= 0x100000;
  if (record->m_stateA & A12_Drm) setMask |= 0x20000;
  if (record->m_stateA & A13_FileFlag10000) setMask |= 0x10000;
  ((record->m_stateB & B6_FileFlag800000) ? setMask : clearMask) |= 0x800000;

  if (record->m_stateA & A0_SizeKnown) {
    // An empty file is never worth a row.
    if (record->GetFileSize() == 0) {
      // Returns before the error display, so an empty file fails silently even with reportErrors
      // set.
      w->Reset();
      return FALSE;
    }
    w->SetFilesize(static_cast<int64_t>(record->GetFileSize()));
  }
  w->SetLastWriteTime(record->GetLastWriteTime());
  if (record->m_stateA & A1_CreationTimeKnown) w->SetCreationTime(record->GetCreationTime());
  if (record->m_visualFlags & CVisualInfo::SideFileTimeValid) w->SetJpxLastWrite(&record->m_sideFileTime);

  // Unhiding outranks the record's own hidden state and covers file and directory flags. Without
  // it, bit 0x2 is touched only when the record knows whether the file is hidden.
  if (unhide) {
    clearMask |= 0x1 | 0x2;
    w->ClearDirFlags(0x1 | 0x2);
  } else if (record->m_stateB & B4_HiddenKnown) {
    ((record->m_stateA & A3_Hidden) ? setMask : clearMask) |= 0x2;
  }

  // The pending count is an increment, so it is zeroed as soon as the writer has it. With 3
  // pending uses this write adds 3, and a second write of the same record adds nothing.
  if (record->GetPendingUsage() > 0) {
    w->AddUsageCount(record->GetPendingUsage());
    record->SetPendingUsage(0);
  }
  // Three cases: a rating is written, an explicitly cleared one is passed as null, and a record
  // that knows neither does not touch the stored rating.
  if (record->m_rating.IsRated()) {
    const BYTE rating = record->m_rating.GetRating();
    w->SetUserRating(&rating);
  } else if (record->m_rating.IsExplicitlyCleared()) {
    w->SetUserRating(nullptr);
  }

  if (record->m_stateB & B3_SortChanged) w->SetUserSort(record->GetManualSortIndex());
  // Only tags whose flag is set are handed over, so a record without read tags does not overwrite
  // stored ones with empty text.
  const WORD tags = record->GetTagFlags();
  if (tags & CContentInfo::HasArtist) w->SetArtist(record->GetArtist());
  if (tags & CContentInfo::HasAlbum) w->SetAlbum(record->GetAlbum());
  if (tags & CContentInfo::HasGenre) w->SetGenre(record->GetGenre());
  if (tags & CContentInfo::HasComment) w->SetComment(record->GetComment());
  if (tags & CContentInfo::HasTitle) w->SetTitle(record->GetTitle());
  if (tags & CContentInfo::HasTrack) w->SetTrackNr(static_cast<int16_t>(record->GetTrackNumber()));
  // A removed date is tested first, so it wins even when the date flag is still set.
  if (record->TakeDateRemovedMark()) {
    w->SetMediaCreationTime(nullptr);
  } else if (tags & CContentInfo::HasDate) {
    w->SetMediaCreationTime(&record->m_date);
  }

  // Kept in a local copy until the stream fields are done, because a zero length takes bit 0x40
  // out again: 0x43 becomes 0x03. The record's own mask stays unchanged.
  DWORD fac = record->m_gatheredMask;
  const WORD stream = record->m_streamFlags;
  if (stream & CStreamInfo::TempoValid) w->SetTempo(record->m_tempo);
  if (stream & CStreamInfo::LoudnessValid) w->SetAutoLoudness(record->m_loudness);
  const UINT media = record->GetMediaClass();
  if ((stream & CStreamInfo::LengthValid) && media != MediaClassPicture) {
    // Playlists may have a length of zero, and pictures never get here.
    if (record->m_length != 0 || media == MediaClassPlaylist)
      w->SetStreamlen(record->m_length);
    else
      fac &= ~0x40u;  // a zero length is no length: gather it again
  }
  if (stream & CStreamInfo::InMarkerValid) w->SetInMarker(record->m_inMarker);
  if (stream & CStreamInfo::OutMarkerValid) w->SetOutMarker(record->m_outMarker);
  if (stream & CStreamInfo::StreamStartValid) w->SetStreamStart(record->m_streamStart);
  if (stream & CStreamInfo::StreamEndValid) w->SetStreamEnd(record->GetEndPosition());
  if (stream & CStreamInfo::BitRateValid) w->SetBitrate(record->m_bitRate);
  if (stream & CStreamInfo::BitRateTypeValid) w->SetBitrateType(record->m_bitRateType);

  w->AddFACFlags(static_cast<int>(fac));
  if (record->m_visualFlags & CVisualInfo::SizeValid)
    w->SetResolution(static_cast<int>(record->m_width), static_cast<int>(record->m_height));
  w->SetMetaDataSource(static_cast<int>(record->m_metadataSource));
  if (setMask) w->SetFileFlags(setMask);
  if (clearMask) w->ClearFileFlags(clearMask);

  uint32_t result = w->Execute();
  // A record that carries its categories gives the file exactly those.
  if (auto* ex = dynamic_cast<CFileInfoEx*>(record); ex && !DbFailed(result)) {
    // Needs the executed row, and comes before the commit so that a writer made here commits the
    // row and its categories together.
    if (auto* categories = dynamic_cast<CCategoryList*>(ex->GetCategoryList())) categories->ApplyToFile(w, true);
  }
  // A writer passed in is only executed; its owner commits, which lets several records share one
  // commit.
  if (own && !DbFailed(result)) result = w->Commit();
  timing.reset();
  // Under LUMIRA_DEBUG: a file left out of the catalogue is named.
  if (DbFailed(result)) {
    // The longest code, "0xffffffff", takes 11 characters with the terminator.
    char code[16];
    std::snprintf(code, sizeof code, "%#x", result);
    OutputDebugString((std::string("database: the record of ") + (record->GetPath() ? record->GetPath() : "?") +
                       " was not written (" + code + ")\n")
                          .c_str());
  }
  // Called after success too, so ShowDatabaseError also receives codes that are no failure.
  if (reportErrors) ShowDatabaseError(result, collector, record->GetDisplayName());
  return !DbFailed(result);
}

// Writes the record and then stores the row's file id in it, so that later writes can address the
// row by id. FALSE can therefore also mean that the row was written but its id was not found.
BOOL CDatabaseHandler::WriteFileInfo(CFileInfo* record, IRVDBWrite* writer, BOOL unhide, BOOL reportErrors,
                                     CMultiReq* collector) {
  if (!record) return FALSE;
  if (!WriteFileinfoToDB(record, writer, unhide, reportErrors, collector)) return FALSE;
  // A record the database does not keep has no id to learn.
  if (IsNeverStoredType(record->GetType())) return TRUE;
  int id = 0;
  if (writer && writer->GetFileID(&id) == RVDB_OK) {
    record->SetDatabaseFileId(id);
    return TRUE;
  }
  // Without a caller's writer, the one used for the write is already gone, so the id is read back
  // from the row, with only that column requested.
  DbRef<IRVDBDataSet> row;
  if (QueryFileRecord(record, row.Put(), RVDBF_C_FileID) && row->GetFileID(&id) == RVDB_OK) {
    record->SetDatabaseFileId(id);
    return TRUE;
  }
  return FALSE;
}

// Writes identity, size, times, sort position and usage but no tags or stream data. The writer is
// required and is not committed here.
BOOL CDatabaseHandler::WriteUsageInfo(CFileInfo* record, IRVDBWrite* writer, BOOL unhide, BOOL reportErrors,
                                      CMultiReq* collector) {
  if (!record || !writer) return FALSE;
  if (!IsStorable(record)) return TRUE;
  SetIdentity(writer, *record);
  if (record->m_stateA & A0_SizeKnown) writer->SetFilesize(static_cast<int64_t>(record->GetFileSize()));
  writer->SetLastWriteTime(record->GetLastWriteTime());
  writer->SetCreationTime(record->GetCreationTime());
  if (record->m_stateB & B3_SortChanged) writer->SetUserSort(record->GetManualSortIndex());
  // Zeroed at once, as in the full write, so that the same uses are not added twice.
  if (record->GetPendingUsage() > 0) {
    writer->AddUsageCount(record->GetPendingUsage());
    record->SetPendingUsage(0);
  }
  if (unhide) {
    writer->ClearFileFlags(0x1 | 0x2);
    writer->ClearDirFlags(0x1 | 0x2);
  }
  const uint32_t result = writer->Execute();
  if (reportErrors) ShowDatabaseError(result, collector, record->GetDisplayName());
  return !DbFailed(result);
}

BOOL CDatabaseHandler::WriteFileUsage(CFileInfo* record, IRVDBWrite* writer, BOOL unhide, BOOL reportErrors,
                                      CMultiReq* collector) {
  if (writer) return WriteUsageInfo(record, writer, unhide, reportErrors, collector);
  DbRef<IRVDBWrite> own;
  if (DbFailed(RVDBCreateWrite(own.Put())) || !own) return FALSE;
  // The commit runs only if the write succeeded; a record that is not kept counts as success too.
  return WriteUsageInfo(record, own.get(), unhide, reportErrors, collector) && !DbFailed(own->Commit());
}
