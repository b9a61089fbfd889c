/*
 * Sorts the records of a selection in one walk: media files join the front batch, while a play
 * list is opened and becomes a batch of its own, filled through the same Add.
 */
#include "export/handy/HandySendBatches.h"

#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"

namespace {

bool IsSentAsItIs(const CFileInfo& record) {
  const UINT kind = GetMediaClassOfType(record.GetType());
  return kind == MediaClassPicture || kind == MediaClassAudio || kind == MediaClassVideo;
}

}  // namespace

// files[i] and sources[i] describe the same file; the record is borrowed, so its owner must
// outlive the batch.
void TSendBatch::Add(const CFileInfo* record) {
  files.emplace_back(record->GetPath());
  sources.push_back(record);
}

std::vector<TSendBatch> CollectBatches(const CFileInfoArray& records) {
  std::vector<TSendBatch> batches(1);
  for (int i = 0; i < records.GetCount(); ++i) {
    const CFileInfo* record = records.GetAt(i);
    if (!record) continue;
    if (IsSentAsItIs(*record)) {
      batches.front().Add(record);
    } else if (GetMediaClassOfType(record->GetType()) == MediaClassPlaylist) {
      CFileInfo copy(*record);
      TSendBatch batch;
      batch.playlist = CSetupPlaylist::ReadTemporary(&copy);
      if (!batch.playlist) continue;
      for (int entry = 0; entry < batch.playlist->GetCount(); ++entry) {
        const CFileInfo* file = batch.playlist->GetFileInfo(entry);
        if (file && IsSentAsItIs(*file)) batch.Add(file);
      }
      std::string title = record->GetDisplayName();
      // Cuts at the last dot: "Trip.2.m3u" names the album "Trip.2".
      if (const size_t dot = title.rfind('.'); dot != std::string::npos) title.erase(dot);
      batch.albumName = title;
      // Moving the batch leaves the play list object where it is, so the pointers in `sources`
      // stay good.
      if (!batch.files.empty()) batches.push_back(std::move(batch));
    }
  }
  return batches;
}

