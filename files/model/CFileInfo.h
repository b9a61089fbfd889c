#pragma once
// The media-file record: the one record through which the program talks
// about a file, a folder, a drive or a virtual entry. Reference-counted and
// shared between threads; only the count is safe for concurrent use.

#include <atomic>
#include <string>

#include "files/model/CContentInfo.h"
#include "files/model/CStreamInfo.h"
#include "files/model/CVisualInfo.h"
#include "files/model/CVolumeInfo.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

struct WIN32_FIND_DATA;
class CTessoPath;

class CFileInfo : public CContentInfo, public CVolumeInfo, public CStreamInfo, public CVisualInfo {
 public:
  // State word A.
  static constexpr WORD A0_SizeKnown = 1u << 0;
  static constexpr WORD A1_CreationTimeKnown = 1u << 1;
  static constexpr WORD A2_DatabaseFlag1 = 1u << 2;
  static constexpr WORD A3_Private = 1u << 3;
  static constexpr WORD A9_UpToDate = 1u << 9;
  static constexpr WORD A11_TemporaryCopy = 1u << 11;
  static constexpr WORD A12_DrmProtected = 1u << 12;
  static constexpr WORD A13_OwnId3Frame = 1u << 13;
  static constexpr WORD A14_InContainer = 1u << 14;
  static constexpr WORD A15_TagsLocked = 1u << 15;
  // State word B.
  static constexpr WORD B1_Fixed = 1u << 1;
  static constexpr WORD B2 = 1u << 2;
  static constexpr WORD B3_SortIndexChanged = 1u << 3;
  static constexpr WORD B4_PrivateChanged = 1u << 4;
  static constexpr WORD B7_FolderFlag20 = 1u << 7;
  static constexpr WORD B8_FolderFlag10000 = 1u << 8;
  static constexpr WORD B9_FolderUpToDate = 1u << 9;
  static constexpr WORD B10_OwnerKnown = 1u << 10;
  static constexpr WORD B11_DatabaseIdKnown = 1u << 11;

  // Size of the player file record.
  static constexpr int PlayerRecordSize = 1328;

  CFileInfo();
  CFileInfo(const CFileInfo& other);
  // From a player file record; null gives a cleared record.
  explicit CFileInfo(const BYTE* playerRecord);
  ~CFileInfo() override;
  CFileInfo& operator=(const CFileInfo& other) { return CopyFrom(other); }
  CFileInfo& CopyFrom(const CFileInfo& other);

  LONG AddRef();
  // Deletes the record when the count reaches 0.
  LONG Release();

  virtual void Clear();
  virtual CFileInfo* Clone() const;
  // Takes the path object's text as it stands (no backslash is added for a
  // folder); drive text and display name follow as with SetPath.
  virtual void SetPathObject(const CTessoPath& path);
  virtual void SetPathString(const std::string& path) { SetPath(path.c_str()); }
  virtual void SetPathCString(const CString& path) { SetPath(path); }
  virtual void SetPath(const char* path);
  virtual const char* GetPath() const { return m_path; }
  virtual void ChangeDrive(const char* drive);
  // The path as a path object. The record keeps the text, so this is a copy:
  // change the record's path through SetPathObject.
  virtual CTessoPath GetPathObject() const;
  virtual void GetPhysicalPath(CString& out) const;
  virtual void GetEntryName(CString& out) const;
  virtual const char* GetDisplayName() const { return m_displayName; }
  virtual void SetDisplayName(const char* name) { m_displayName = name ? name : ""; }
  virtual UINT GetMediaClass() const;
  virtual void SetContentInfo(const CContentInfo& content) { CContentInfo::operator=(content); }
  virtual BOOL ExportPlayerRecord(BYTE* record) const;
  virtual BOOL IsParentEntry() const;
  virtual BOOL IsFolder() const;
  virtual BOOL IsLocalFolder() const;
  // The path is the desktop folder.
  virtual BOOL IsSpecialFolder() const;
  virtual BOOL IsDriveList() const;
  virtual BOOL IsWorkHistoryList() const;
  virtual BOOL IsVirtual() const;
  virtual DWORD GetCapabilities() const;

  CFileInfo& AssignPlayerRecord(const BYTE* record);
  DWORD GetPlayFlags() const;
  void SetPlayFlags(DWORD flags);
  // The tag block as the video-disc play-list reader wants it: the year
  // always in four digits.
  void GetTagBlock(BYTE* block) const;

  DWORD GetType() const { return m_type; }
  // Type 25 re-sets the path with a trailing backslash.
  void SetType(DWORD type);
  // 0-25 for drive letters, 100 for UNC paths, -1 otherwise.
  int GetDriveNumber() const;
  void GetFolder(CString& out) const;
  void SetDriveLetter(int index);

  const FILETIME* GetCreationTime() const { return &m_creationTime; }
  const FILETIME* GetLastWriteTime() const { return &m_lastWriteTime; }
  BOOL HasCreationTime() const { return (m_stateA & A1_CreationTimeKnown) != 0; }
  // A zero time is ignored.
  void SetCreationTime(const FILETIME& time);
  void SetLastWriteTime(const FILETIME& time) { m_lastWriteTime = time; }
  // From local time; the creation time counts as known even when zero.
  void SetCreationTimeLocal(const FILETIME& localTime);
  void SetCreationTimeFromSystemTime(const SYSTEMTIME& localTime);
  void GetCreationTimeLocal(SYSTEMTIME& out) const;
  void GetCreationFileTimeLocal(FILETIME& out) const;
  void SetLastWriteTimeLocal(const FILETIME& localTime);
  ULONGLONG GetFileSize() const { return m_size; }
  void SetFileSize(ULONGLONG size);

  void SetUsageCount(LONG count) { m_usageCount = count; }
  LONG GetTotalUsage() const { return m_usageCount + m_pendingUsage; }
  void AddUsage() { ++m_pendingUsage; }
  void SetPendingUsage(LONG usage) { m_pendingUsage = usage; }
  LONG GetPendingUsage() const { return m_pendingUsage; }
  void SetManualSortIndex(LONG index, BOOL changed);
  LONG GetManualSortIndex() const { return m_manualSortIndex; }
  void SetPrivate(BOOL flag);
  void SetFolderFlag20(BOOL flag);
  void SetFolderFlag10000(BOOL flag);
  void SetDatabaseFileId(LONG id);
  LONG GetDatabaseFileId() const { return m_databaseFileId; }
  void SetExtensionAndType(DWORD type, const char* extension);
  void MarkUpToDate(BOOL flag);

  // Whether the record still matches the file on disk and all facts of its
  // type are gathered; `findData` is the file's entry when the caller has
  // it. A file that no longer exists counts as up to date.
  BOOL IsUpToDate(const WIN32_FIND_DATA* findData = nullptr);
  BOOL IsVisualMedia() const;
  // A12 of an up-to-date record; else, for a Windows Media file, whether
  // its header announces protected content (0 when it cannot be read).
  BOOL IsDrmProtected();
  // A folder: whether it or a subfolder holds an edit file; a picture:
  // whether its edit file (".jpx") exists; 0 for everything else.
  BOOL HasEditSideFile() const;
  // An ordinary file-system path, none of the browser's pseudo roots.
  BOOL IsRealPath() const;
  // A path is set and the browser counts it as a special location.
  BOOL IsSpecialPath() const;
  BOOL IsPlainFile() const;
  BOOL IsRawPicture() const;

  WORD m_stateA = 0;
  WORD m_stateB = 0;
  LONG m_playerValue = 0;
  DWORD m_gatheredMask = 0;
  CString m_ownerName;

 private:
  void CopyParts(const CFileInfo& other);
  // Stores the path text and derives the UNC drive text and the display name.
  void TakePathText(const std::string& text);

  FILETIME m_creationTime = {};
  FILETIME m_lastWriteTime = {};
  ULONGLONG m_size = 0;
  CString m_displayName;
  // The full path in the program's Windows form.
  CString m_path;
  DWORD m_type = 0;
  LONG m_usageCount = 0;
  LONG m_pendingUsage = 0;
  LONG m_manualSortIndex = 0;
  std::atomic<LONG> m_refCount{0};
  LONG m_databaseFileId = -1;
};

// 0 for the types an audio play list does not take (pictures, video, radio
// and media-server entries), else 1.
int IsAudioPlayListType(const CFileInfo& record);

// 0-25 for the drive letters A: to Z:, 100 for a UNC path, -1 otherwise.
int GetPathDriveNumber(const char* path);

// Re-derives the type from the path, keeping a finer code found earlier.
// 1 when the type is now neither 0 nor 1.
BOOL RefreshFileType(CFileInfo& record);
// The same with the type GetFileTypeOfPath gives the record's path, when
// the caller already has it.
BOOL RefreshFileType(CFileInfo& record, DWORD typeOfPath);
