#pragma once
// A PLS list: the lines after its "[playlist]" header whose key is
// "File1=", "File2=", ... in turn name the tracks; titles, lengths and the
// counts are not needed.

#include "playback/playlist/CPlaylistenDocument.h"

class CPlaylistPLS : public CPlaylistenDocument {
 public:
  using CPlaylistenDocument::CPlaylistenDocument;

 protected:
  BOOL Parse() override;
};
