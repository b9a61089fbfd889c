#pragma once
// Asks where and under which name an album is saved, with the album's tags
// (artist, album, comment, year). "Save" makes the folder, asks before it
// overwrites an album, and gives the album its new record and the storage
// flags chosen here; the caller then writes the file under GetChosenPath.
// The class also carries the layout of a playlist variant (template 790),
// which the program does not open.

#include "fileinfo/info/CFileProperties.h"
#include "files/model/CFileInfo.h"
#include "platform/base/CString.h"

class CSetupPlaylist;

// The dialog's own record stands before the tag dialog that edits it.
struct CSaveMixRecord {
  CFileInfo m_albumRecord;
};

class CSaveMixDlg : private CSaveMixRecord, public CFileProperties {
 public:
  static constexpr UINT kAlbumTemplate = 3108, kPlaylistTemplate = 790;
  enum Control : int {
    kTargetLabel = 5402, kPathEdit = 4416, kFileLabel = 5893, kNameEdit = 4415, kBrowse = 1836, kTagFrame = 5894,
    kArtistLabel = 5612, kAlbumLabel = 5388, kCommentLabel = 5396, kYearLabel = 5614,
    kOptionsGroup = 4452, kIncludingLabel = 4453, kTessoTables = 4456, kMixTrack = 4413, kVideoSetup = 4414,
    kDestinationGroup = 6323,
  };
  static constexpr UINT kNewText = 15023, kSaveCaption = 34214, kAlbumName = 12180, kOverwriteQuestion = 12253,
                        kEmbeddedTablesText = 17025;
  // Storage flags of the album file: the global video setups, and the
  // song setups embedded (bits 1 and 2).
  static constexpr int kStoreVideoSetups = 0x1, kStoreSongSetups = 0x6;
  static constexpr size_t kMaxFileName = 256, kMaxTargetPath = 260;

  CSaveMixDlg(CSetupPlaylist* playlist, UINT templateId, CWnd* parent);

  // The path the album is to be saved under, after "Save".
  CString GetChosenPath() const { return m_albumRecord.GetPath(); }
  // Where an album whose folder cannot be written to (a CD or DVD) goes:
  // "Albums" in the user's pictures folder.
  static CString FallbackFolder();

  const char* GetIniFileName() const override;
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CString m_fileName, m_targetPath;
  BOOL m_mixTrack = FALSE, m_videoSetup = FALSE, m_tessoTables = FALSE;

 protected:
  BOOL TakeValues() override;

 private:
  void Browse();
  CSetupPlaylist* m_playlist;
  UINT m_templateId;
};
