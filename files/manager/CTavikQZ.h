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

#include <atomic>
#include <memory>

#include "files/manager/CConvertThread.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CAudioBuffer;
class CContentInfo;
class CFileInfo;
class CFileInfoEx;
class IAudioDecoder;
class IEditSideFileTags;
class IVideoReader;
class CTessoPath;
class CVolumeInfo;
class CManagedDrive;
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

  // Looks for a missing file elsewhere (folder trees, other drives, the
  // search dialog): 0 found (the record names the new place), 1 not found,
  // 2 a type that is never located, 3 cancelled, 4 skip all.
  virtual int LocateFile(CFileInfo* record, BOOL showDialog, BOOL hasFolder, const char* baseFolder);
  // The same on a player file record, which is moved to the found file.
  int CheckAndLocate(BYTE* playerRecord, BOOL showDialog, BOOL hasFolder, const char* baseFolder);

  // Playback access; every result is a code of PlaybackResults.h.
  struct AudioOpenRequest {
    CFileInfo* record = nullptr;
    int stream = 0;
    IAudioDecoder** out = nullptr;
    BOOL showDialogs = FALSE;
    int option = 0;
    const void* format = nullptr;
  };
  int OpenAudioFile(const AudioOpenRequest& request);
  void CloseAudioFile(IAudioDecoder* decoder);
  // `descriptor` is the caller's buffer descriptor (five words; the fourth
  // is the byte count).
  int QueueAudioRead(IAudioDecoder* decoder, const DWORD* descriptor, void* data, int stream);
  int FillAudioBuffer(IAudioDecoder* decoder, CAudioBuffer* buffer, int stream);
  int OpenVideoFile(CFileInfo* record, IVideoReader** out, int unused, void* streamInfo, int option);
  int OpenVideoFileOfPlayerRecord(const BYTE* playerRecord, IVideoReader** out, int unused, void* streamInfo,
                                  int option);
  void CloseVideoFile(IVideoReader* reader);
  int QueueVideoRequest(IVideoReader* reader, LONG position, LONG count, void* target, LONG value, void* data);
  int VideoRequestSync(IVideoReader* reader, LONG position, LONG count, void* target, LONG value);
  // Hands the job over to the conversion worker; `number` (may be null)
  // receives its number. 1 for a null job, 6 when it could not be queued.
  int QueueConversionJob(IConvertJob* job, DWORD value1, int* number, DWORD value2, DWORD value3);
  // Tells the user what a result code means; code 9 names the missing medium.
  void ShowPlaybackError(int code, CFileInfo* record);
  UINT GetResultTextId(int code);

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
  // The drive manager's slot of the path's drive letter (no reference, no
  // lock); null for a null path or one without a drive letter.
  CManagedDrive* GetDriveInfoForPath(const char* path);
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
  // A film on a disc takes the title, artist, album and year that the
  // disc's play list (the first ".plv" file in its root) gives it.
  void ReadDiscPlayListInfo(CFileInfo* record);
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
  int FindFile(BYTE* playerRecord, int finder, BOOL showDialog, const char* baseFolder);
  int WaitForMedium(CFileInfo* record, int& drive, BOOL showDialogs, bool& cancelled);
  int ReadByFind(const CTessoPath& path, CFileInfo* record, BOOL quick, int* resolution, CContentInfo* content);
  int WriteBack(CFileInfo* record, int result, rvdba::IRVDBWrite* writer, BOOL writeFlag, BOOL allowWrite);
  // The reading of a record with a picture part, after its database row
  // was looked up (`found`) or the record cleared.
  int ReadPicturePart(const CTessoPath& path, CFileInfoEx& record, bool found, rvdba::IRVDBWrite* writer,
                      BOOL writeFlag, BOOL allowWrite);
  int RereadOwnPath(CFileInfo* record, BOOL diskOnly, rvdba::IRVDBWrite* writer);
  // Keeps the camera's turn of a photo in a new side file of its own.
  void StoreCameraTurn(IEditSideFileTags& sideFile, const char* photo, int rotation);

  std::unique_ptr<CConvertThread> m_worker;
  DWORD m_readExifOnLoad = 1;
  std::atomic<bool> m_cameraTurnFailureTold{false};
  CString m_driveFolders[26];
  // Where a picture or play list, and an audio file, was last found.
  CString m_lastPictureFolder;
  CString m_lastAudioFolder;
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
// Reads stream data through the decoder's worker and waits for it.
int ReadAudioSync(IAudioDecoder* decoder, void* data, const DWORD* descriptor, void* secondOut, int stream);
