#pragma once
// What a drag of online media out of the manager offers: the media exist
// only on the service, so they are downloaded into a folder of the drag's
// own (under a name nobody can predict) and offered as a file list
// (CF_HDROP with UTF-8 names, which the desktop receives as a text/uri-list
// of UTF-8 file URIs). A drag that is given up leaves nothing behind.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "online/manager/CWLBPreviewCache.h"
#include "platform/base/WinTypes.h"

namespace wlb {
class OnlineAlbumClient;
}

class CWLBMediaSource {
 public:
  // `media` holds each dragged media's id and name, in selection order.
  CWLBMediaSource(wlb::OnlineAlbumClient& client, int32_t albumId,
                  const std::vector<std::pair<int32_t, std::string>>& media, const std::string& temporaryFolder);
  CWLBMediaSource(const CWLBMediaSource&) = delete;
  CWLBMediaSource& operator=(const CWLBMediaSource&) = delete;

  // Downloads the entries without a file yet; a failing one is skipped
  // unless its error stops the loop. The number of files at hand.
  size_t Render();
  // The file list of the downloaded files (drive-form UTF-8 names).
  std::vector<BYTE> DropFilesBlock() const;
  const std::vector<CWLBNavigateFile>& Files() const { return m_files; }
  // The drag's folder; empty when none could be made.
  const std::string& Folder() const { return m_folder; }
  // Removes the folder and what was downloaded into it.
  void Discard();

 private:
  wlb::OnlineAlbumClient& m_client;
  std::vector<CWLBNavigateFile> m_files;
  std::vector<std::string> m_names;
  std::string m_folder;
};
