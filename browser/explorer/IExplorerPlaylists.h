#pragma once
// How the explorer shows a playlist file in place of a folder's listing.
// The playlist model lives above the browser, so the program registers
// the maker of the models at start; without one a playlist path is not
// entered and the listing stays as it was. GUI thread only.

class CFileInfo;
class CPlaylistBox;
class IPlaylistBoxModel;

class IExplorerPlaylists {
 public:
  virtual ~IExplorerPlaylists() = default;
  // A model of list `listId` loaded from the playlist file `record` and
  // linked to `box`; null when the file cannot be loaded.
  virtual IPlaylistBoxModel* OpenPlaylist(CPlaylistBox* box, int listId, CFileInfo* record) = 0;
  // Whether the shown playlist may go: a changed one is offered for saving
  // first, and Cancel or a save that fails keep it.
  virtual bool MayClosePlaylist(IPlaylistBoxModel* playlist) = 0;
  // Unlinks the model from its box and deletes it.
  virtual void DeletePlaylist(IPlaylistBoxModel* playlist) = 0;
};

// The registered maker (not owned), or null.
IExplorerPlaylists* GetExplorerPlaylists();
void SetExplorerPlaylists(IExplorerPlaylists* playlists);
