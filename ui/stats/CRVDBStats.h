#pragma once
// Shows what the media database holds: the numbers of audio, picture and
// video files with their sizes and play lengths, and the numbers of genres,
// artists and albums.

#include "ui/dialogs/CRVTessoDialog.h"
#include "ui/stats/DatabaseStatistics.h"

class CRVDBStats : public CRVTessoDialog {
 public:
  static constexpr UINT kTemplateId = 3098;
  static constexpr int kInfoIconId = 4758;
  static constexpr int kHeadingId = 5317;
  static constexpr int kAudioId = 5318;
  static constexpr int kPicturesId = 5319;
  static constexpr int kVideoId = 5321;

  CRVDBStats(const DatabaseStatistics& statistics, CWnd* parent);

  UINT GetDialogId() const override { return kTemplateId; }
  const char* GetIniFileName() const override { return "Dialogs\\RVDBStats.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;

 private:
  DatabaseStatistics m_statistics;
};
