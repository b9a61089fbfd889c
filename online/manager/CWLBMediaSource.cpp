#include "online/manager/CWLBMediaSource.h"

#include "online/client/OnlineAlbumClient.h"
#include "online/client/WLBErrors.h"
#include "platform/files/LocalFiles.h"
#include "platform/files/PathConversion.h"
#include "platform/user/DropFiles.h"

CWLBMediaSource::CWLBMediaSource(wlb::OnlineAlbumClient& client, int32_t albumId,
                                 const std::vector<std::pair<int32_t, std::string>>& media,
                                 const std::string& temporaryFolder)
    : m_client(client) {
  for (const auto& [id, name] : media) {
    m_files.push_back(CWLBNavigateFile{0, albumId, id, std::string(), false});
    m_names.push_back(name);
  }
  m_folder = platform::MakeUniqueLocalFolder(temporaryFolder, "DDWLBDN-");
}

size_t CWLBMediaSource::Render() {
  size_t ready = 0;
  for (size_t i = 0; i < m_files.size() && !m_folder.empty(); ++i) {
    CWLBNavigateFile& file = m_files[i];
    if (file.localPath.empty()) {
      const std::string target = wlbpath::Join(m_folder, CWLBPreviewCache::CleanName(m_names[i]));
      // Two media of one name: the second waits for a drag of its own.
      if (platform::LocalPathExists(target)) continue;
      if (m_client.DownloadMedia(file.albumId, file.mediaId, wlb::OnlineAlbumClient::kMediaFile, target) < 0) {
        int32_t code = 0;
        std::string text;
        m_client.GetLastError(code, text);
        if (wlb::ErrorStopsLoop(code) && code != 10009 && code != 10010) break;
        continue;
      }
      file.localPath = target;
    }
    ++ready;
  }
  return ready;
}

std::vector<BYTE> CWLBMediaSource::DropFilesBlock() const {
  std::vector<std::string> names;
  for (const CWLBNavigateFile& file : m_files)
    if (!file.localPath.empty()) names.push_back(platform::ToDrivePath(file.localPath));
  if (names.empty()) return {};
  return lumira::user::MakeDropFilesBlock(names, POINT{0, 0}, false);
}

void CWLBMediaSource::Discard() {
  platform::RemoveLocalTree(m_folder);
  for (CWLBNavigateFile& file : m_files) file.localPath.clear();
}
