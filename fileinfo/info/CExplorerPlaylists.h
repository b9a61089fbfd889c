#pragma once
// The playlist files the explorer shows in place of a folder's listing:
// each is a playlist model of the explorer's list, loaded from the file
// and linked to the list, and a changed one is offered for saving before
// it goes: as the album save does for every list, the changes go into an
// album file of the list's name, so a foreign list is never rewritten in a
// format that may not hold photos. Registered for the program's run; GUI thread only.

#include <map>
#include <string>

#include "browser/explorer/IExplorerPlaylists.h"
#include "platform/base/WinTypes.h"

class CWnd;

class CExplorerPlaylists : public IExplorerPlaylists {
 public:
  static constexpr UINT kChangedQuestion = 17036;
  // How a playlist file is loaded into the explorer.
  static constexpr int kLoadMode = 2;

  CExplorerPlaylists() = default;
  CExplorerPlaylists(const CExplorerPlaylists&) = delete;
  CExplorerPlaylists& operator=(const CExplorerPlaylists&) = delete;
  ~CExplorerPlaylists() override;

  void Register();

  IPlaylistBoxModel* OpenPlaylist(CPlaylistBox* box, int listId, CFileInfo* record) override;
  bool MayClosePlaylist(IPlaylistBoxModel* playlist) override;
  void DeletePlaylist(IPlaylistBoxModel* playlist) override;

 protected:
  // IDYES, IDNO or IDCANCEL; a test answers itself.
  virtual int AskSave(const CString& question);

 private:
  bool m_registered = false;
  // The file each shown playlist came from.
  std::map<IPlaylistBoxModel*, std::string> m_files;
};
