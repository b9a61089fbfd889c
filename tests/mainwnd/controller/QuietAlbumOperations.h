#pragma once
// Album operations that do nothing and have no album: a test overrides the
// operations it watches.
#include "mainwnd/controller/IAlbumOperations.h"

namespace mainwnd_test {

class QuietAlbumOperations : public IAlbumOperations {
 public:
  void LoadStartupContent() override {}
  void SaveRecentMix() override {}
  int LoadAlbumPath(const char*) override { return 0; }
  int AskSaveAlbum(UINT) override { return kNotSaved; }
  int SaveAlbum(bool) override { return 0; }
  int SaveAlbumAs(bool) override { return 0; }
  int CloseAlbum() override { return 0; }
  int CreateNewAlbum() override { return 0; }
  int OpenAlbum() override { return 0; }
  void ImportPlaylist() override {}
  void ExportPlaylist() override {}
  int AddFilesToAlbum(const CFileInfoArray&, int, bool, bool) override { return -1; }
  bool GetAlbumSummary(int&, INT64&, INT64&, CString&) override { return false; }
};

}  // namespace mainwnd_test
