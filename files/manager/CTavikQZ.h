#pragma once
// The file-system manager: turns a path into a filled media-file record,
// from the media database when its row is current, else from the disk, and
// hands new facts back to the database; checks that a record's file can
// still be used, finding a removable medium in another drive; and answers
// which kind of drive a path lies on.
//
// Reading holds no lock of its own: each call works on the caller's record
// and takes drive data under the drive locks. Dialogs and relinking happen
// only on the application's thread.

#include <memory>

#include "files/manager/CConvertThread.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CContentInfo;
class CFileInfo;
class CTessoPath;
class CVolumeInfo;
namespace rvdba {
class IRVDBWrite;
}
struct WIN32_FIND_DATA;

class CTavikQZ {
 public:
  CTavikQZ();
  virtual ~CTavikQZ();
  CTavikQZ(const CTavikQZ&) = delete;
  CTavikQZ& operator=(const CTavikQZ&) = delete;

  virtual int RefreshPlayerRecord(BYTE* playerRecord, BOOL diskOnly, SYSTEMTIME* creation, int* resolution);

  // 1 when the record was filled.
  int GetFileInfo(const char* path, CFileInfo* record, BOOL diskOnly, rvdba::IRVDBWrite* writer, BOOL writeFlag,
                  BOOL allowWrite);
  int ReadFileInfoFromDisk(const CTessoPath& path, CFileInfo* record, BOOL quick, int* resolution,
                           CContentInfo* content);
  int FillFromFindData(const char* path, const WIN32_FIND_DATA& findData, CFileInfo* record, BOOL quick,
                       int* resolution, CContentInfo* content);
  int RefreshFileInfo(CFileInfo* record, BOOL diskOnly, rvdba::IRVDBWrite* writer);
  int UpdateFileInfo(CFileInfo* record, BOOL diskOnly, rvdba::IRVDBWrite* writer);
  int RereadFileInfo(CFileInfo* record, BOOL quick);
  int RereadFileInfoFromText(CFileInfo* record, BOOL quick);
  int GetPlayerFileRecord(const char* path, BYTE* playerRecord, BOOL quick, int* resolution, CContentInfo* content);
  void SetFilePath(CFileInfo* record, const char* path);
  void SetPlayerRecordPath(BYTE* playerRecord, const char* path);

  // 1 when the record's file (or folder) can be used; may move the record
  // to another drive or location.
  int EnsureFileAccessible(CFileInfo* record, BOOL quiet);
  // 1 = try again, 0 = give up.
  int AskForMissingVolume(CFileInfo* record);
  // No connection dialog here: shows what to connect and gives up.
  int ConnectNetworkDrive(CFileInfo* record);
  void FormatMissingVolumeText(CFileInfo* record, CString& out);

  // Looks for a missing file elsewhere (search dialog): 0 found (the record
  // names the new place), 3 cancelled, 4 skip all. Not available yet: -1.
  virtual int LocateFile(CFileInfo* record, BOOL showDialog, int flags, const char* physicalPath);

  int GetRecordDriveNumber(const CFileInfo* record) const;
  int GetPlayerRecordDriveNumber(const BYTE* playerRecord) const;
  int IsCDDrive(int drive);
  int IsRemovableOrCDDrive(int drive);
  int GetDriveTypeOfNumber(int drive);
  int IsPlayerRecordOnCD(const BYTE* playerRecord);
  int IsPlayerRecordDriveConnected(const BYTE* playerRecord);
  int IsPlayerRecordOnRemovable(const BYTE* playerRecord);
  int IsPathOnRemovable(const char* path);
  int IsRecordOnCD(const CFileInfo* record);
  int IsRecordDriveConnected(const CFileInfo* record);
  int IsPathOnCD(const char* path);
  int IsVolumeInDrive(int drive, const CVolumeInfo& volume);
  int IsRecordVolumeInDrive(const CFileInfo* record);
  // 3 video CD, 4 super video CD, 5 DVD, 0 none.
  int GetDiscType(int drive);
  // The record of an audio CD track ("Track01.cda" for index 0); 0 when the
  // track is no audio track.
  int GetCDTrackFileInfo(int drive, int track, CFileInfo* record);
  // The folder last used on a path's drive.
  void SetDriveFolder(const char* path);
  int GetDriveFolder(int drive, char* buffer);
  // Fills what only the file's content tells: length, rate, picture size
  // and the finer type. 1 when a length is known.
  int ReadStreamInfo(CFileInfo* record, BOOL withTags);
  // Album from the folder and title from the name, unless present.
  int ReadPictureInfo(CFileInfo* record);
  // 0: the outside video-import component does not exist here.
  int GetMediaLengthByImporter(CFileInfo* record);
  void ReadAudioPresetTags(CFileInfo* record);
  void ReadVideoPresetTags(CFileInfo* record);
  // Copies the tags found in the record's file into the record.
  int MergeTagsFromFile(CFileInfo* record);
  // The database is open and the record's stream length is known.
  int IsLengthKnown(const CFileInfo* record);

  CConvertThread& GetConvertThread() { return *m_worker; }
  BOOL ReadsExifOnLoad() const { return m_readExifOnLoad != 0; }
  CString& GetDriveFolder(int drive);

 private:
  static bool IsUsablePath(const CString& fullPath);
  int ReadByFind(const CTessoPath& path, CFileInfo* record, BOOL quick, int* resolution, CContentInfo* content);
  int WriteBack(CFileInfo* record, int result, rvdba::IRVDBWrite* writer, BOOL writeFlag, BOOL allowWrite);
  int RereadOwnPath(CFileInfo* record, BOOL diskOnly, rvdba::IRVDBWrite* writer);

  std::unique_ptr<CConvertThread> m_worker;
  DWORD m_readExifOnLoad = 1;
  CString m_driveFolders[26];
};

// The application's factory of the manager.
class CTavikQZFactory {
 public:
  virtual ~CTavikQZFactory() = default;
  virtual CTavikQZ* GetTavikQZ() = 0;
};

// The application's manager when it has a factory (null before it made
// one), else one process-wide instance made on first use.
CTavikQZ* GetTavikQZ();
// A factory registered by the program's entry, asked before the
// application object; null withdraws it.
void SetTavikQZFactory(CTavikQZFactory* factory);

// Whether the path is a URL or UNC path, or its type is remote.
int IsPlayerRecordRemote(const BYTE* playerRecord);
int IsPlayerRecordVisual(const BYTE* playerRecord);
