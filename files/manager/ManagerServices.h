#pragma once
// The smaller services of the file-system manager: drive labels and kinds,
// media in folders, the trash, names with a bit-rate suffix, and the marker
// a disc writer leaves on a disc.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// The label the desktop shows for the drive (the machine's registry);
// the length of `out`.
int GetDriveDefaultLabel(int drive, CString& out);
int CountLogicalDrives();
// The string number naming a drive type.
UINT GetDriveKindTextId(UINT driveType);

// Deletes for good or moves to the trash, after the usual question unless
// `confirmOption` is set.
void DeleteMediaFile(const char* path, BOOL permanently, BOOL confirmOption);
// 1 inside a recycle folder ("Recycler", "Recycled" after the root) or the
// desktop's trash.
int IsRecyclerPath(const char* path);

// Whether the folder (and, recursively, its subfolders) holds a file of the
// type; on success `folder` names the folder where one was found.
int FolderHasMediaOfType(DWORD type, CString& folder, BOOL recursive);
int FolderHasMedia(CString& folder, BOOL recursive);
int FolderHasVideo(CString& folder, BOOL recursive);
// "My Photos" beside the program, when it holds any media.
int FindMyPhotosFolder(CString& out);

// "title_128k" becomes "title"; other names stay.
void StripRateSuffix(char* buffer, int size);
// The file's size; 0 when it cannot be opened.
ULONGLONG GetFileSize64(const char* path);
// Its low 32 bits.
DWORD GetFileSize32(const char* path);

constexpr int VolumeMarkerSize = 60;
void MakeVolumeMarker(BYTE* marker, const char* text);
int WriteVolumeMarker(const char* iniFile, const BYTE* marker);

class CFileInfo;
class CFileInfoArray;

// Where the play engine takes dropped records; it registers once it
// exists. Until then nothing is appended anywhere.
class IPlaylistDropTarget {
 public:
  virtual ~IPlaylistDropTarget() = default;
  // Brings the main window to the front and appends to the current list.
  virtual BOOL AppendToCurrentPlaylist(const CFileInfoArray& records) = 0;
  virtual BOOL AppendToPlaylistFile(CFileInfo* playlist, const CFileInfoArray& records) = 0;
};
void SetPlaylistDropTarget(IPlaylistDropTarget* target);

// Builds the folder below the drop target that keeps a record's folder.
class ISubfolderProcessor {
 public:
  virtual ~ISubfolderProcessor() = default;
  virtual CString BuildSubfolder(CFileInfo* record) = 0;
};

// Hands dropped records over: to the current play list (no target), to a
// play-list file, or copied or moved into a folder (with keepFolders below
// a subfolder each: the processor's, else the record's own folder name).
// The number of records handed over.
int DropFilesOnTarget(const CFileInfoArray& records, const char* target, BOOL move, BOOL keepFolders,
                      ISubfolderProcessor* processor, BOOL processorFlag, BOOL noOverwrite);

// The first extension of the table with that type, or null.
const char* GetExtensionOfType(DWORD type);
int IsTypeRegistered(DWORD type);
