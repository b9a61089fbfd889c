#pragma once
// The navigation trees by kind, as the filters store it: which definition a
// single tree browses and which fixed folders a combined tree shows. The
// trees' windows build themselves from these tables.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"
#include "rvdba/frame/CRVDBFlag.h"

class CDBTreeDefinition;

enum DBTreeKind : int {
  kTreeCombined = 0,
  kTreeArtist = 1,
  kTreeAlbum = 2,
  kTreeYear = 3,
  kTreeGenre = 4,
  kTreeCombinedAudio = 5,
};

// The one definition of the artist, album, year and genre trees; null for
// the combined kinds and unknown ones.
std::unique_ptr<CDBTreeDefinition> CreateTreeDefinition(int kind);

// One fixed folder of a combined tree, in the order the tree inserts them.
struct DBTreeFolderSpec {
  UINT captionId = 0;
  uint32_t mediaMask = 0;
  // The folder's levels in one set; they come out in ascending column order.
  // A group folder has none and only gathers the folders below it.
  rvdba::CRVDBCol levels;
  // The index in the table of the group folder it stands in; -1 at the top.
  int parent = -1;
};

// Empty for the single trees and unknown kinds.
std::vector<DBTreeFolderSpec> TreeFolders(int kind);
