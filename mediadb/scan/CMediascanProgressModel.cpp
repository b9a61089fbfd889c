/*
 * Turns the engine's scan events into the texts, bar values and flags that the progress window
 * reads back through the getters. OnEvent is the way in: it picks the status line by event and,
 * for a file read or an explicit request, lets ShowLatestRecord fetch the newest record from the
 * engine. State stays between events, so whatever an event does not set keeps the value an earlier
 * one left.
 */
#include "mediadb/scan/CMediascanProgressModel.h"

#include "app/runtime/AppServices.h"
#include "files/model/CFileInfo.h"
#include "files/paths/DurationText.h"
#include "mediadb/scan/CMediaScanEngine.h"
#include "mediadb/scan/IMediaScanEngineListener.h"

namespace {

constexpr UINT kFileOfText = 64603;
constexpr UINT kFindFilesText = 64553;
constexpr UINT kImportPlaylistsText = 10223;
constexpr UINT kSimilarityText = 59770;
constexpr UINT kTempoText = 59839;
constexpr UINT kVolumeText = 59840;

}  // namespace

// Gives 0 for no files, 100 - 500000 / 10000 = 50 for 5000 and 90 for 45000. A negative count is
// taken as 0, which keeps the divisor at 5000 or more.
int CMediascanProgressModel::CountingBar(int filesCounted) {
  if (filesCounted < 0) filesCounted = 0;
  return 100 - 500000 / (filesCounted + 5000);
}

CString CMediascanProgressModel::FormatRemainingTime(long long ms) {
  return FormatDurationText(ms < 0 ? 0 : ms / 1000);
}

void CMediascanProgressModel::OnEvent(int event, int value, CMediaScanEngine* engine) {
  using L = IMediaScanEngineListener;
  if (event == L::EndReached) {
    m_endReached = true;
    return;
  }
  if (event == L::TitlesImported) {
    m_statusLine.Format(LoadResString(kImportPlaylistsText, "Import playlists (%u titles)"),
                        static_cast<unsigned>(value));
    return;
  }
  // The two events above need nothing from the engine, so they still take effect once it is gone;
  // the rest read from it.
  if (!engine) return;
  switch (event) {
    case L::FileRead:
      m_statusLine.Format(LoadResString(kFileOfText, "File %i of %i being analyzed."),
                          static_cast<int>(engine->GetFilesDone()), static_cast<int>(engine->GetFilesToScan()));
      ShowLatestRecord(*engine);
      break;
    case kShowLatestRecord:
      ShowLatestRecord(*engine);
      break;
    case L::JobBegun:
      m_statusLine.Format(LoadResString(kFindFilesText, "Find files (%i)"), static_cast<int>(engine->GetFilesToScan()));
      m_fileLine.Empty();
      m_searching = true;
      break;
    case L::FilesCounted:
      m_singleBar = CountingBar(value);
      // The running count is added to the files the engine already has to scan: 200 counted on top
      // of 1000 shows 1200.
      m_statusLine.Format(LoadResString(kFindFilesText, "Find files (%i)"),
                          value + static_cast<int>(engine->GetFilesToScan()));
      break;
    case L::SimilarityProgress:
    case L::TempoProgress:
    case L::VolumeProgress: {
      m_singleBar = value;
      const UINT id = event == L::SimilarityProgress ? kSimilarityText
                      : event == L::TempoProgress    ? kTempoText
                                                     : kVolumeText;
      const char* fallback = event == L::SimilarityProgress
                                 ? "Similarity information is being created. Remaining time: %s"
                             : event == L::TempoProgress ? "Tempo information is being created. Remaining time: %s"
                                                         : "Volume information is being created. Remaining time: %s";
      m_statusLine.Format(LoadResString(id, fallback), FormatRemainingTime(engine->GetRemainingMs()).GetString());
      break;
    }
    default:
      break;
  }
}

void CMediascanProgressModel::ShowLatestRecord(CMediaScanEngine& engine) {
  m_searching = false;
  const CMediaScanEngine::Slot* slot = engine.TakeLatestRecord();
  // A record without a name, or a slot without a folder, leaves the previous text standing instead
  // of blanking the line.
  if (slot->record && slot->record->GetDisplayName() && *slot->record->GetDisplayName())
    m_fileLine = slot->record->GetDisplayName();
  if (!slot->folderName.IsEmpty()) m_folderLine = slot->folderName;
  m_totalBar = static_cast<int>(engine.GetElapsedFraction() * 1000);
  m_singleBar = 0;
}
