#pragma once
// The base of the readers of other players' list documents: the model to
// insert into with its running position and flags, the batch's answers, the
// list file with its length and folder, the progress and the count of
// tracks inserted.

#include <memory>
#include <string>

#include "platform/base/WinTypes.h"

class CFileInfo;
class CMultiReq;
class CSetupPlaylist;
class CUnicodeFile;
class CUserInterfaceCallback;

class CPlaylistenDocument {
 public:
  CPlaylistenDocument(CSetupPlaylist& playlist, int position, int flags, CMultiReq* request);
  virtual ~CPlaylistenDocument();
  CPlaylistenDocument(const CPlaylistenDocument&) = delete;
  CPlaylistenDocument& operator=(const CPlaylistenDocument&) = delete;

  virtual BOOL Open(const CFileInfo& file, CUserInterfaceCallback* progress, bool showProgress);
  virtual void Close();
  virtual int GetCount() const { return m_inserted; }
  // FALSE, after telling the user, when no track was inserted.
  virtual BOOL Import();

 protected:
  virtual BOOL Parse();
  virtual void ResetCounters();
  virtual BOOL OpenFile(const char* path);
  virtual void CloseProgress();
  // Inserts one track when it is a supported media file that exists.
  virtual int AddTrack(const std::string& path);

  CSetupPlaylist& m_playlist;
  int m_position;
  int m_flags;
  CMultiReq* m_request;
  std::unique_ptr<CUnicodeFile> m_file;
  ULONGLONG m_length = 0;
  std::string m_folder;
  CUserInterfaceCallback* m_progress = nullptr;
  int m_inserted = 0;
  bool m_relative = false;
  bool m_showProgress = false;
};
