#pragma once
// What the main window and the navigator ask of the album, the controller's
// playlist of list 2951: loading, saving, closing and making albums, the
// album of the last run, the text-list import and export, and files added
// to it. The album model and its dialogs live above this folder; their
// subsystem registers the implementation at start. While none is
// registered every operation gives its null answer.
//
// Everything runs on the GUI thread.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CFileInfoArray;

class IAlbumOperations {
 public:
  // The answers of AskSaveAlbum.
  static constexpr int kSaved = 6, kNotSaved = 7, kCancelled = 2;

  virtual ~IAlbumOperations();

  // What the start of the main window loads: the recent album when the
  // album panel is on and the user keeps it.
  virtual void LoadStartupContent() = 0;
  // At exit: the album's path is kept for the next start.
  virtual void SaveRecentMix() = 0;
  // The album panel was shown or hidden (before the hidden panel's album
  // closes): the album's path is kept, and a panel shown on an empty album
  // brings the kept album back.
  virtual void OnAlbumPanelShown(bool shown) { (void)shown; }
  // At exit: the kept sound effects go unless the user keeps them.
  virtual void SaveRecentAudioFx() {}
  // 1 when the file was loaded as the album.
  virtual int LoadAlbumPath(const char* path) = 0;
  // kSaved, kNotSaved or kCancelled; 0 asks the "changed since the last
  // save" question.
  virtual int AskSaveAlbum(UINT messageId) = 0;
  // 1 when saved.
  virtual int SaveAlbum(bool withFiles) = 0;
  virtual int SaveAlbumAs(bool withFiles) = 0;
  // 1 when closed, 0 when the user cancelled or there is no album.
  virtual int CloseAlbum() = 0;
  // Asks for a name and place, saves an empty album there and loads it.
  virtual int CreateNewAlbum() = 0;
  // The open dialog; 1 when the chosen album was loaded.
  virtual int OpenAlbum() = 0;
  virtual void ImportPlaylist() = 0;
  virtual void ExportPlaylist() = 0;
  // `position` -1: at the album list's current row. The index of the
  // first entry added, -1 when the album took none.
  virtual int AddFilesToAlbum(const CFileInfoArray& files, int position, bool drop, bool append) = 0;
  // The album's entry count, the bytes of its files, its playing length
  // and its title; false without an album.
  virtual bool GetAlbumSummary(int& count, INT64& bytes, INT64& lengthMs, CString& title) = 0;
  // The playlist player plays the album from its first entry; false
  // without an album, without entries or without a player.
  virtual bool PlayAlbum() { return false; }
  // The album's own tags in the album information dialog; the tags the
  // user asks for go into every song of the album as well. Nothing without
  // an album.
  virtual void ShowAlbumInformation() {}
  // The album's entry `index` loses the video linked to it; false when it
  // has none (or there is no such entry).
  virtual bool UnlinkVideo(int index) {
    (void)index;
    return false;
  }
};

// Null until registered; not owned.
IAlbumOperations* GetAlbumOperations();
void SetAlbumOperations(IAlbumOperations* operations);
