#pragma once
// The Explorer page of the options: how the browser lists show files (tag
// names, the parent folder entry, thumbnails), how the thumbnail and
// preview cache is kept, and how audio commentary files are treated. The
// cache settings are applied by the page whenever the sheet applies; the
// rest is committed by the options routine after OK.

#include "platform/base/CString.h"
#include "platform/mfc/CSpinButtonCtrl.h"
#include "ui/dialogs/CTessoPropertyPage.h"

class IThumbnailCacheOptions;

class CPropPage_Explorer : public CTessoPropertyPage {
 public:
  static constexpr UINT kTemplateId = 3107;
  enum : int {
    kCommentaryOpsCheck = 1765,
    kTagNamesCheck = 4481,
    kNonExifCheck = 4483,
    kParentFolderCheck = 4485,
    kThumbnailsCheck = 4684,
    kCommentaryGroup = 4913,
    kThumbnailsGroup = 4934,
    kCacheGroup = 6576,
    kUseCacheCheck = 6577,
    kCentralRadio = 6578,
    kLocalRadio = 6579,
    kFolderLabel = 6580,
    kBrowseButton = 6581,
    kMaxSizeLabel = 6582,
    kMaxSizeUnit = 6583,
    kMaxSizeSpin = 6584,
    kMaxSizeEdit = 6585,
    kLimitCheck = 6586,
    kFolderEdit = 6587,
    kNeverPlayRadio = 35013,
    kAlbumOnlyRadio = 35014,
    kAlwaysPlayRadio = 35015,
    kHideCommentaryCheck = 35016,
  };

  // `cache` may be null (no cache manager): the cache controls are disabled.
  explicit CPropPage_Explorer(IThumbnailCacheOptions* cache);

  UINT GetHelpId() const override { return kTemplateId; }
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  // The page values.
  int m_tagNames = 0;
  int m_thumbnails = 0;
  int m_nonExifThumbnails = 0;
  int m_commentaryFileOps = 0;
  int m_commentaryPlayback = -1;  // 0 always, 1 album only, 2 never
  int m_hideCommentary = 0;
  int m_parentFolder = 0;
  int m_cacheLocation = 0;  // 0 central, 1 local
  int m_maxSize = 1;        // GB

 protected:
  // Asks whether to move `count` cache files to the new folder (a test
  // answers instead); true for Yes.
  virtual bool AskMoveCacheFiles(unsigned count);
  virtual void ShowNoWriteAccess();

 private:
  void EnableNonExif();
  void OnUseCache();
  void OnLimit();
  void TestModified();
  void Browse();
  void ApplyCache();
  void Enable(std::initializer_list<int> ids, bool enable);

  IThumbnailCacheOptions* m_cache;
  CSpinButtonCtrl m_spin;
  bool m_controlsFilled = false;
};
