#pragma once
// What one data-disc burn puts on the disc. For every entry of every list
// it decides whether the file is burned where it lies or copied into the
// temporary folder first, which folder it gets on the disc, creates those
// folders on the engine's volume, adds the files, writes one list file per
// play list into the disc root and remembers every file it made, so that
// closing the project deletes them again. The volume itself belongs to the
// recording engine's project derived from this one.

#include "audio/encoders/TEncoderSettings.h"
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "app/folders/CSubDirProcessor.h"
#include "burn/project/CDFileInfo.h"
#include "files/arrays/CHashString.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class IBurnFilesIface;
class TAryOfBurnArrays;

class CEncFileInfo;
class IProgressDlg;
class CBurnProject {
 public:
  // Folder modes: where a file goes on the disc.
  enum FolderMode : int {
    kFolderNone = 0,          // the root
    kFolderLastLevel = 1,     // the last folder of the file's path
    kFolderArtistAlbum = 2,   // "artist - album", else as 1
    kFolderCommonBase = 3,    // below the common base folder of the first list
    kFolderWholePath = 4,     // the whole folder path, drive letter first
    kFolderWholePath5 = 5,    // as 4
  };

  // The burn settings the project takes.
  struct Settings {
    BOOL eightThreeNames = FALSE;
    int folderMode = kFolderNone;
    BOOL recordTargetNames = FALSE;
    BOOL burnSideFiles = FALSE;
    char driveLetter = 'D';
    // Entries that must be converted are converted with these into the
    // temporary folder; without a target they cannot go on the disc.
    TEncoderSettings encoderSettings{};
    const CEncFileInfo* conversionTarget = nullptr;
  };

  // What the volume tells of itself: its name, who made it and with what.
  // A bare name is the volume data of the name alone.
  struct VolumeData {
    VolumeData(const char* name = nullptr) : volumeName(name ? name : "") {}  // NOLINT: a name is volume data
    CString volumeName;
    // Empty when unknown.
    CString logonName;
    CString programName;
  };

  // 0 ask, 1 keep every existing copy, 2 replace every existing copy.
  static int KeepFileAnswer;

  CBurnProject();
  CBurnProject(const CBurnProject&) = delete;
  CBurnProject& operator=(const CBurnProject&) = delete;

  // A file left out on the user's word loses its target name in `list`, so
  // that no record claims it for the disc.
  virtual BOOL InsertPlaylistEntries(std::vector<std::unique_ptr<CDFileInfo>>& records,
                                     IBurnFilesIface* list = nullptr);
  virtual ~CBurnProject();
  // `temporaryFolder`: where copies and list files go (created when missing).
  virtual BOOL OpenProject(const Settings& settings, const char* temporaryFolder, const VolumeData& volume);
  virtual void CloseProject() = 0;
  // `name`: the name on the disc, null for the file's own name.
  virtual BOOL AddFileToDiscVolume(const char* path, const char* discFolder, const char* name) = 0;
  virtual BOOL CreateDirOnDiscVolume(const char* name, const char* parentFolder) = 0;
  virtual int BurnOnRecorder(const char* recorder, BOOL finalise, BOOL simulate) = 0;

  void ResetProject(BOOL eightThreeNames);
  // Deletes every file the project made and forgets every record.
  void ClearProject();
  BOOL InsertPlaylists(const TAryOfBurnArrays& lists, BOOL convertAll);
  BOOL InsertPlaylist(IBurnFilesIface* list, BOOL convertAll);
  std::unique_ptr<CDFileInfo> ProcessPLEntry(CFileInfo* record, BOOL convertAll);
  // `out` is the folder's name on the volume, empty for the root.
  BOOL GetDiscFolder(const CString& text, CString& out);
  BOOL SortByDiscFolder(std::vector<std::unique_ptr<CDFileInfo>>& records) const;
  BOOL WriteM3UList(const char* path, const std::vector<std::unique_ptr<CDFileInfo>>& records);
  BOOL WriteM3XList(const char* path, const std::vector<std::unique_ptr<CDFileInfo>>& records);
  BOOL AddFolderTree(const char* sourceFolder, const char* discFolder);
  ULONGLONG GetProjectSize() const;
  static BOOL ListContainsPicture(IBurnFilesIface* list);

  // Puts the autostart player, "autorun.inf", "StartUpVN.bat", "MEDIA.INF"
  // and "StartUp.plr" onto the disc; 0 when the player is not installed or
  // a part could not be added.
  BOOL InsertJukebox();
  // Whether the autostart player lies in `programFolder` (the running
  // program's folder for null).
  static BOOL IsJukeboxInstalled(const char* programFolder);
  // Where the player's folder is looked for; the running program's folder
  // unless set.
  void SetProgramFolder(const char* folder) { m_programFolder = folder ? folder : ""; }
  // The disc title of "MEDIA.INF", the title of the current play list.
  void SetJukeboxTitle(const char* title) { m_jukeboxTitle = title ? title : ""; }

  int GetRecordCount() const { return static_cast<int>(m_records.size()); }
  const CDFileInfo& GetRecord(int index) const { return *m_records.at(static_cast<size_t>(index)); }
  std::vector<CString> GetTemporaryFiles() const;
  // The message of the last failure, for the caller's error box.
  const CString& GetLastError() const { return m_lastError; }
  // Asked between entries; true stops the insertion.
  void SetCancelCheck(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }
  const Settings& GetSettings() const { return m_settings; }

 protected:
  void AddTemporaryFile(const CString& path);
  const CString& GetTemporaryFolder() const { return m_temporaryFolder; }

 private:
  BOOL BuildFolderFromSourcePath(CDFileInfo& record);
  BOOL CopyIntoTemporaryFolder(CDFileInfo& record, const CFileInfo& source);
  // The converted file's record, or null (with the reason) when it fails.
  std::unique_ptr<CDFileInfo> ConvertIntoTemporaryFolder(CFileInfo& source);
  // The keep-file question, or its "to all" answer.
  bool KeepExistingCopy(const CString& target, const CFileInfo& source);
  BOOL WriteList(const char* path, const std::vector<std::unique_ptr<CDFileInfo>>& records, bool withLengths);
  // The volume folder already made for `text`, empty when none was.
  CString KnownDiscFolder(const CString& text) const;
  void AssignEightThreeName(CDFileInfo& record);
  // A name that another file of the project takes in the same disc folder
  // (in any case) becomes "name (2).ext", "name (3).ext", ...
  void AssignFreeDiscName(CDFileInfo& record);
  // The caller's check, then the main window's progress message.
  bool Cancelled() const;

  std::vector<std::unique_ptr<CDFileInfo>> m_records;
  mutable std::mutex m_temporaryLock;
  std::vector<CString> m_temporaryFiles;
  Settings m_settings;
  CString m_recorderDrive;
  CString m_temporaryFolder;
  CSubDirProcessor m_commonFolder;
  bool m_commonFolderKnown = false;
  // The folders the conversions were made in, removed with their files.
  int m_conversions = 0;
  std::vector<CString> m_conversionFolders;
  std::unordered_map<CCIHashStringSelfAlloc, CString, CCIHashStringHash, CCIHashStringEqual> m_discFolders;
  // 8.3 names already given, per disc folder, compared ignoring case.
  std::unordered_map<CCIHashStringSelfAlloc, int, CCIHashStringHash, CCIHashStringEqual> m_shortNames;
  std::unordered_map<CCIHashStringSelfAlloc, int, CCIHashStringHash, CCIHashStringEqual> m_discNames;
  CString m_lastError;
  CString m_programFolder;
  CString m_jukeboxTitle;
  std::function<bool()> m_cancelled;
  // The main window's message while the lists go in; null when none shows.
  IProgressDlg* m_progress = nullptr;
};
