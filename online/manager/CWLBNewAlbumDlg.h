#pragma once
// "Create new album": the album's kind (photo, audio, video or mixed), its
// name and description, and whether a mixed album plays its own audio in
// the background. An account without the capability makes photo albums
// only.

#include "online/client/WLBRecords.h"
#include "ui/dialogs/CTessoDlg.h"

class CWLBNewAlbumDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 1600;
  enum : int {
    kAudioId = 6624, kPhotoId = 6625, kVideoId = 6626, kMixId = 6627,
    kNameId = 6628, kDescriptionId = 6629, kBackgroundId = 6637,
  };
  enum Type { kPhoto = 0, kAudio = 1, kVideo = 2, kMix = 3 };

  CWLBNewAlbumDlg(int32_t folderId, bool allTypesAllowed, CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(CDataExchange* dx) override;

  // Writes the kind's content types, the name and the description into
  // the record; false (and nothing written) when a text is empty.
  static bool FillRecord(int type, const CString& name, const CString& description, wlb::TWLBAlbumRecord& album);

  wlb::TWLBAlbumRecord m_album;
  int m_type = kPhoto;
  CString m_name;
  CString m_description;
  int m_background = 0;

 private:
  void UpdateBackground();
  bool m_allTypes;
};
