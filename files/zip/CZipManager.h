#pragma once
// The two ZIP commands of the main window: packing media records (with
// their edit side files and companions) into a new archive in a folder the
// user picks, optionally with a password, and unpacking the selected
// ".zip" files into a folder. Made on the stack for one command.

#include <functional>

#include "platform/base/WinTypes.h"

class CFileInfoArray;
class IBurnFilesIface;

class CZipManager {
 public:
  // Option bits of PackFiles.
  static constexpr DWORD kPickFolder = 1;
  static constexpr DWORD kNotifyNewFile = 2;
  static constexpr DWORD kConfirmSuccess = 4;

  CZipManager() = default;
  virtual ~CZipManager() = default;

  // `out` (260 characters, may be null) receives the archive's path. An
  // older archive of that path is replaced only once the new one is whole.
  BOOL PackFiles(const CFileInfoArray& records, const char* baseText, const char* folder, DWORD options,
                 char* out);
  // 0 when the play list gives no records.
  BOOL PackPlayList(IBurnFilesIface* playlist, const char* folder, DWORD options, char* out);
  // The main controller's album list, from the source the program
  // registers; 0 without a source or a list.
  BOOL PackCurrentPlayList(const char* folder, DWORD options, char* out);
  using CurrentPlaylistSource = std::function<IBurnFilesIface*()>;
  static void SetCurrentPlaylistSource(CurrentPlaylistSource source);
  // The result of the last extraction; 0 when no archive was processed.
  BOOL UnpackFiles(const CFileInfoArray& records, const char* targetFolder);
};
