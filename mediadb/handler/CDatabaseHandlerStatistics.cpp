// The numbers of the statistics dialog, gathered by counting queries so that
// only counts and sums travel back from the database.

#include <cstdint>
#include <vector>

#include "foundation/threads/CUserInterfaceCallback.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "ui/stats/DatabaseStatistics.h"

using namespace rvdba;

namespace {

// The extension of the program's own play-list files.
constexpr char kPlayListExtension[] = "PLR";
constexpr char kAlbumExtension[] = "ALB";
constexpr int64_t kBytesPerMB = 0x100000;
// Stream lengths are in 100-nanosecond units.
constexpr int64_t kUnitsPerMinute = 600000000;

bool Step(CUserInterfaceCallback* progress, int percent) {
  if (!progress) return true;
  progress->SetPosition(percent);
  return progress->Continue() != FALSE;
}

bool DatabaseHandlerStatisticsCombine(DbRef<IRVDBCondition>& out, IRVDBCondition* base, uint32_t made, DbRef<IRVDBCondition>& extra) {
  if (DbFailed(made) || !extra) return false;
  return !DbFailed(RVDBCombineConditions(out.Put(), base, extra.get(), 0)) && out;
}

// The number of rows of a read of `columns`, distinct or not; 0 on failure.
int32_t CountRows(IRVDBCondition* condition, const CRVDBCol& columns, int distinct, DbRef<IRVDBRead>* keep) {
  DbRef<IRVDBRead> read;
  if (DbFailed(RVDBCreateRead(condition, read.Put())) || !read) return 0;
  if (DbFailed(read->AddColumnOfInterest(columns, distinct))) return 0;
  int count = 0;
  if (DbFailed(read->GetCount(&count))) return 0;
  if (keep) *keep->Put() = read.Detach();
  return count;
}

// The sum of a 64-bit column divided by `unit`, as the dialog's 32 bits.
int32_t Quotient(int64_t sum, int64_t unit) { return static_cast<int32_t>(sum / unit); }

struct Sums {
  bool ok = false;
  int32_t size = 0;
  int32_t minutes = 0;
};

Sums ReadSums(IRVDBRead* read, bool withLength) {
  Sums sums;
  DbRef<IRVDBDataSet> row;
  if (DbFailed(read->ExecuteAndFetch(row.Put(), 1)) || !row) return sums;
  sums.ok = true;
  int64_t value = 0;
  if (!DbFailed(row->GetFilesize(&value))) sums.size = Quotient(value, kBytesPerMB);
  value = 0;
  if (withLength && !DbFailed(row->GetStreamlen(&value))) sums.minutes = Quotient(value, kUnitsPerMinute);
  return sums;
}

// Count, size and length of one media type; all three 0 when the count or
// the sums cannot be read.
void MediaTotals(IRVDBCondition* condition, int32_t* count, int32_t* size, int32_t* minutes) {
  *count = *size = 0;
  if (minutes) *minutes = 0;
  DbRef<IRVDBRead> read;
  const CRVDBCol columns = minutes ? (RVDBF_C_Filesize | RVDBF_C_Streamlen) : RVDBF_C_Filesize;
  const int32_t rows = CountRows(condition, columns, 0, &read);
  if (!read) return;
  const Sums sums = ReadSums(read.get(), minutes != nullptr);
  if (!sums.ok) {
    // Pictures keep their count when only the sum fails.
    if (!minutes) *count = rows;
    return;
  }
  *count = rows;
  *size = sums.size;
  if (minutes) *minutes = sums.minutes;
}

}  // namespace

bool CDatabaseHandler::GetStatistics(DatabaseStatistics* statistics, CUserInterfaceCallback* progress) {
  if (!statistics) return false;
  if (!Step(progress, 0)) return false;
  *statistics = DatabaseStatistics{};
  if (!EnsureOpen()) return false;

  // Plain folders on every kind of volume; hidden, private and missing files
  // and entries inside container files do not count.
  DbRef<IRVDBCondition> base;
  if (DbFailed(RVDBCreateLocationCondition(base.Put(), 0, 3)) || !base) return false;
  IRVDBCondition* raw = base.Detach();
  if (!AddVisibilityCondition(&raw, TRUE, 1)) {
    if (raw) raw->Release();
    return false;
  }
  *base.Put() = raw;

  DbRef<IRVDBCondition> audio, video, picture, playLists, albumFiles;
  {
    DbRef<IRVDBCondition> extra;
    if (!DatabaseHandlerStatisticsCombine(audio, base.get(), RVDBCreateMediatypeCondition(extra.Put(), 1), extra)) return false;
    if (!DatabaseHandlerStatisticsCombine(video, base.get(), RVDBCreateMediatypeCondition(extra.Put(), 2), extra)) return false;
    if (!DatabaseHandlerStatisticsCombine(picture, base.get(), RVDBCreateMediatypeCondition(extra.Put(), 4), extra)) return false;
    if (!DatabaseHandlerStatisticsCombine(playLists, base.get(), RVDBCreateExtensionCondition(extra.Put(), kPlayListExtension), extra))
      return false;
    if (!DatabaseHandlerStatisticsCombine(albumFiles, base.get(), RVDBCreateExtensionCondition(extra.Put(), kAlbumExtension), extra))
      return false;
  }

  DatabaseStatistics& s = *statistics;
  if (!Step(progress, 10)) return false;
  s.artists = CountRows(audio.get(), RVDBF_C_Artist, 1, nullptr);
  if (!Step(progress, 20)) return false;
  s.genres = CountRows(audio.get(), RVDBF_C_Genre, 1, nullptr);
  if (!Step(progress, 30)) return false;
  s.albums = CountRows(audio.get(), RVDBF_C_Album, 1, nullptr);
  if (!Step(progress, 40)) return false;
  MediaTotals(audio.get(), &s.audioFiles, &s.audioSizeMB, &s.audioMinutes);
  if (!Step(progress, 50)) return false;
  MediaTotals(video.get(), &s.videos, &s.videoSizeMB, &s.videoMinutes);
  if (!Step(progress, 60)) return false;
  MediaTotals(picture.get(), &s.pictures, &s.pictureSizeMB, nullptr);
  if (!Step(progress, 80)) return false;
  s.playListFiles = CountRows(playLists.get(), RVDBF_C_Filesize, 0, nullptr);
  if (!Step(progress, 90)) return false;
  s.albumFiles = CountRows(albumFiles.get(), RVDBF_C_Filesize, 0, nullptr);
  return true;
}
