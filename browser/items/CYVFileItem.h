#pragma once
// The row of every file and folder list. Over the item model it adds what a
// user sees of a media file: a thumbnail made in stages by background work,
// small overlay icons (rating, storage medium, RAW photo, edits, web radio
// recording, audio comment, categories, current playlist), the comment and
// information texts, and the companion file of the complementary kind.
//
// Background work runs DoAsyncWork on a scratch row that no list shows;
// FinishAsyncWork hands the results over on the GUI thread, so a shown row
// is only ever changed there.

#include <memory>

#include "browser/items/CFileInCurrentPlaylistInfo.h"
#include "browser/items/CYVDesktopItem.h"

class CDBCategorylist;
class CMenu;
class CRegBoolListenable;
template <typename T>
class CRegEnum;

// The overlay icons a file row draws; one menu command per bit.
enum EYVItemAdditionalInfoIcons : int {
  kAdditionalNone = 0,
  kAdditionalRating = 1,
  kAdditionalStorage = 2,
  kAdditionalRaw = 4,
  kAdditionalEffects = 8,
  kAdditionalWebRadio = 16,
  kAdditionalAudioComment = 32,
  kAdditionalCategories = 64,
  kAdditionalAll = 127,
};

class CYVFileItem : public CYVDesktopItem, public CFileInCurrentPlaylistInfo {
 public:
  // Thumbnail states. Made ahead: the information is read and the final
  // thumbnail lies in the cache; the row holds a placeholder until shown.
  static constexpr int kNothingDone = 0, kJobQueued = 1, kFirstStageDone = 2, kThumbnailInPlace = 3, kInfoToRead = 4,
                       kComplete = 5, kMadeAhead = 6;
  // Work flags of a background step; work ahead goes into the cache.
  static constexpr DWORD kInfoWork = 0x1000, kQuickThumbnail = 0x2000, kImprovedThumbnail = 0x4000,
                         kFullThumbnail = 0x8000, kWorkAhead = 0x10000;
  // The priority of work ahead, below every row shown (900 and up).
  static constexpr int kWorkAheadPriority = 100;
  static constexpr UINT kFirstIconsCommand = 32725, kLastIconsCommand = 32733;

  explicit CYVFileItem(CFileInfo* record);
  // A new record made from a 1328-byte player record.
  explicit CYVFileItem(const BYTE* playerRecord);

  // ---- replaced operations ----------------------------------------------------------
  int Draw(CDC* dc, int left, int top, int right, int bottom, int variant, RECT* out) override;
  BOOL GetInfoText(char* buffer, int length) override;
  void InvalidateFileInfo(BOOL thumbnailToo) override;
  void MarkThumbnailChanged() override;
  CFileInfo* GetExtraFileInfo(BOOL lookUp) override;
  int DrawOverlayIcons(CDC* dc, int left, int top, int right, int bottom, DWORD flags) override;
  IItemThumbnail* CreateThumbnail(CFileInfo* record, int mode, int size) override;
  IItemThumbnail* CloneThumbnail() override;
  BOOL IsThumbnailReady() override;
  BOOL GetThumbnailState(int* wish) override;
  int UpdateDisplayState(CYVItemAsyncWork* worker) override;
  int TakeWorkAhead(CYVItemAsyncWork* worker, BOOL keep) override;
  void DoAsyncWork(DWORD flags, int size) override;
  DWORD FinishAsyncWork(DWORD flags, CYVTessoItem* scratch) override;
  void SetFileInfo(CFileInfo* record) override;
  // Also asks the list to redraw the row.
  void SetState(int value) override;
  // Refreshes the photo-identification data of a picture.
  virtual void UpdateLentixData(CFileInfo* record);
  // Builds the row's comment text.
  virtual void GetCommentText();

  // Thumbnails of rows whose files are not on a drive (portable devices);
  // nothing happens while thumbnails are switched off. Without a record, or
  // when the device's bitmap cannot be copied, the default picture is used.
  void SetThumbnailFromFile(CFileInfo* record);
  void SetThumbnailFromBitmap(const BYTE* packed, size_t size);

  // ---- companion, tests, settings -------------------------------------------------------
  const char* GetCompanionPath(BOOL lookUp);
  BOOL HasPictureCompanion(BOOL lookUp);
  void SetCompanion(CFileInfo* record);
  // The companion's record as set or looked up; null when none.
  CFileInfo* GetCompanionRecord() const { return m_companion; }
  BOOL IsContainerEntry();
  BOOL IsEntryHidden();
  BOOL IsRated();
  BOOL IsWebRadioRecording();
  int GetThumbnailStateValue() const { return m_thumbnailState; }
  BOOL HasEdits() const { return m_editsPresent; }
  CDBCategorylist* GetCategoryList() const { return m_categories.get(); }

  // A new record (count 0) of the companion of a picture or audio file, or
  // null.
  static CFileInfo* FindCompanionRecord(CFileInfo* record);
  static void OnAdditionalIconsCommand(UINT command);
  static void PrepareAdditionalIconsMenu(CMenu* menu);
  static void SetThumbnailsEnabled(BOOL value);
  static BOOL AreThumbnailsEnabled();
  static CRegBoolListenable& ShowID3TagExplorer();
  static CRegEnum<EYVItemAdditionalInfoIcons>& AdditionalIcons();

 protected:
  ~CYVFileItem() override;
  // For rows that schedule their background work their own way.
  void SetThumbnailStateValue(int state) { m_thumbnailState = state; }

 private:
  void ReplaceCompanion(CFileInfo* record);
  // The edge a thumbnail is made for: the row's, or `extent` when larger.
  int ThumbnailEdge(int extent);

  CFileInfo* m_companion = nullptr;
  BOOL m_companionIsPicture = 0;
  BOOL m_companionLookedUp = 0;
  int m_thumbnailState = kNothingDone;
  // Set by work ahead on the scratch row: the cache took the thumbnail made.
  BOOL m_thumbnailCached = 0;
  BOOL m_editsPresent = 0;
  std::unique_ptr<CDBCategorylist> m_categories;
};
