#pragma once
// A group of media-file records handled at once (a selection, a folder's
// content, a play list's entries), one counted reference each, with the
// folder they came from and a name for the collection.

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CFileInfo;
class IBurnFilesIface;
class CUserInterfaceCallback;

class CFileInfoArray {
 public:
  CFileInfoArray();
  CFileInfoArray(const CFileInfoArray& other);
  CFileInfoArray& operator=(const CFileInfoArray&) = delete;
  virtual ~CFileInfoArray();

  virtual int FillFromFolder(const char* folder, BOOL recursive, CUserInterfaceCallback* progress);
  // Copies of the play list's records, in its order; 0 when it holds none.
  virtual int FillFromPlaylist(IBurnFilesIface* playlist);
  // The entries of a play-list file, read into a temporary play list by
  // the reader the playback subsystem registers; 0 without one.
  virtual int FillFromPlaylistFile(CFileInfo* record);
  using PlaylistFileReader = std::function<std::unique_ptr<IBurnFilesIface>(CFileInfo* record)>;
  static void SetPlaylistFileReader(PlaylistFileReader reader);
  // The play-list file read by that reader; null without a reader, when
  // the file gives no entry, or when lists name lists deeper than a few
  // levels on this thread (a list that names itself ends there).
  static std::unique_ptr<IBurnFilesIface> ReadPlaylistFile(CFileInfo* record);

  void Add(CFileInfo* record);
  void RemoveAt(int index);
  void RemoveAll();
  int GetCount() const { return static_cast<int>(m_records.size()); }
  // Throws std::out_of_range outside 0..count-1.
  CFileInfo* GetAt(int index) const { return m_records.at(static_cast<size_t>(index)); }
  const char* GetPathAt(int index) const;
  void SetFolderText(const char* text);
  const char* GetFolderText() const { return m_folderText; }
  void SetSourceName(const char* text) { m_sourceName = text ? text : ""; }
  const CString& GetSourceName() const { return m_sourceName; }
  void AppendCopies(const CFileInfoArray& other);
  // The pictures among `other`, shared with it (not copied); their number.
  int AddPicturesOf(const CFileInfoArray& other);

  BOOL ContainsPictures() const;
  BOOL ContainsAudio() const;
  BOOL ContainsVideo() const;
  void GetClassesPresent(BOOL& audio, BOOL& video, BOOL& picture, BOOL& playlist) const;
  BOOL ContainsType(DWORD type) const;
  BOOL ContainsFolders() const { return ContainsType(25); }
  BOOL ContainsEditSideFiles() const;
  BOOL HasPictureComments() const;

  int ExpandPlaylists();
  int ExpandFolders(CUserInterfaceCallback* progress);
  int AddEditSideFiles(BOOL removeDuplicates, CUserInterfaceCallback* progress);
  int AddCompanionFiles(BOOL removeDuplicates, CUserInterfaceCallback* progress);
  int AddFolderCacheFiles(CUserInterfaceCallback* progress);
  int RemoveDuplicates(CUserInterfaceCallback* progress);

 private:
  BOOL ContainsClass(UINT mediaClass) const;
  int AddSideRecords(BOOL companions, BOOL removeDuplicates, CUserInterfaceCallback* progress);

  std::vector<CFileInfo*> m_records;
  char m_folderText[260] = {};
  CString m_sourceName;
};

// The smallest prime not below n (n below 1 counts as 1; 1 counts as prime).
UINT NextPrime(UINT n);
