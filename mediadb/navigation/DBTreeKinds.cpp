/*
 * Holds the fixed tables of the navigation trees. A single kind yields one definition with its
 * levels, a combined kind yields a flat list of folders linked by parent index.
 */
#include "mediadb/navigation/DBTreeKinds.h"

#include "mediadb/navigation/CDBTreeDefinition.h"
#include "rvdba/frame/RVDBColumns.h"

using namespace rvdba;

namespace {

// One bit per media kind, as CDBTreeDefinition::AcceptsMediaType tests them: kind 1 is bit 1, kind
// 2 bit 2, kind 3 bit 4.
constexpr uint32_t kAudio = 1;
constexpr uint32_t kVideo = 2;
constexpr uint32_t kPicture = 4;

// Caption string ids.
constexpr UINT kAlbum = 59488;
constexpr UINT kYear = 59489;
constexpr UINT kGenre = 59490;
constexpr UINT kArtist = 33452;
constexpr UINT kPhotos = 59658;
constexpr UINT kVideos = 59660;
constexpr UINT kAudioGroup = 59661;

// `parent` is an index into the caller's list, or -1 to put the three folders at the top.
void AddAudioFolders(std::vector<DBTreeFolderSpec>& folders, int parent) {
  folders.push_back({kAlbum, kAudio, RVDBF_C_Album, parent});
  folders.push_back({kArtist, kAudio, RVDBF_C_Artist | RVDBF_C_Album, parent});
  folders.push_back({kGenre, kAudio, RVDBF_C_Genre | RVDBF_C_Artist | RVDBF_C_Album, parent});
}

}  // namespace

std::unique_ptr<CDBTreeDefinition> CreateTreeDefinition(int kind) {
  switch (kind) {
    case kTreeArtist:
      return std::make_unique<CDBTreeDefinition>(kAudio, RVDBF_C_Artist | RVDBF_C_Album);
    case kTreeAlbum:
      return std::make_unique<CDBTreeDefinition>(kAudio, RVDBF_C_Album);
    case kTreeYear: {
      // The year column sorts after the album, so the levels take two calls.
      auto definition = std::make_unique<CDBTreeDefinition>(kAudio, RVDBF_C_Year);
      definition->AddLevels(RVDBF_C_Album);
      return definition;
    }
    case kTreeGenre:
      return std::make_unique<CDBTreeDefinition>(kAudio, RVDBF_C_Genre | RVDBF_C_Artist | RVDBF_C_Album);
    default:
      return nullptr;
  }
}

std::vector<DBTreeFolderSpec> TreeFolders(int kind) {
  std::vector<DBTreeFolderSpec> folders;
  if (kind == kTreeCombinedAudio) {
    AddAudioFolders(folders, -1);
  } else if (kind == kTreeCombined) {
    // The parent numbers are positions in this list: photos is entry 0, videos entry 3 and the
    // audio group entry 6. Inserting or moving an entry means renumbering the parents of those
    // that follow.
    folders.push_back({kPhotos, kPicture, CRVDBCol(), -1});
    folders.push_back({kAlbum, kPicture, RVDBF_C_Album, 0});
    folders.push_back({kYear, kPicture, RVDBF_C_Year, 0});
    folders.push_back({kVideos, kVideo, CRVDBCol(), -1});
    folders.push_back({kAlbum, kVideo, RVDBF_C_Album, 3});
    folders.push_back({kGenre, kVideo, RVDBF_C_Genre | RVDBF_C_Album, 3});
    folders.push_back({kAudioGroup, kAudio, CRVDBCol(), -1});
    AddAudioFolders(folders, 6);
  }
  return folders;
}
