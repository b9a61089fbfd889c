#pragma once
// What a selection sends to a device, in order: its own pictures, songs
// and videos first, then the entries of each play list among it, each
// list an album named after its file.

#include <memory>
#include <string>
#include <vector>

#include "playback/playlist/CSetupPlaylist.h"

class CFileInfo;
class CFileInfoArray;

struct TSendBatch {
  std::vector<std::string> files;
  std::vector<const CFileInfo*> sources;
  std::unique_ptr<CSetupPlaylist> playlist;  // owns its entries' records
  std::string albumName;                     // the play list's title
  void Add(const CFileInfo* record);
};

// The first batch is the selection's own files (it may be empty); a play
// list that does not load or holds nothing to send is left out.
std::vector<TSendBatch> CollectBatches(const CFileInfoArray& records);
