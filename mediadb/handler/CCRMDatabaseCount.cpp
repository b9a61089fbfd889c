/*
 * Runs the statistics command for the handler and copies its named results into a plain array by
 * position, so the order of the initialiser is the contract with the reader of the array.
 */
#include "mediadb/handler/CCRMDatabaseCount.h"

#include "mediadb/handler/StatisticsCommand.h"
#include "platform/mfc/Mfc.h"
#include "ui/stats/DatabaseStatistics.h"

bool CCRMDatabaseCount::CountDatabase(std::array<LONG, 13>& statistics) {
  // Cleared first, so a gathering that returns false leaves thirteen zeros.
  statistics.fill(0);
  DatabaseStatistics counted;
  if (!GatherStatisticsWithProgress(m_handler, AfxGetMainWnd(), &counted)) return false;
  // Entries 3, 11 and 12 are kept but never written to the usage file.
  statistics = {counted.pictures,      counted.audioFiles, counted.videos,      counted.albumFiles,
                counted.playListFiles, counted.genres,     counted.albums,      counted.artists,
                counted.audioSizeMB,   counted.videoSizeMB, counted.pictureSizeMB, counted.audioMinutes,
                counted.videoMinutes};
  return true;
}
