/*
 * Gives a photo a path on a local disk: a card's photo keeps its own, a camera's is transferred to
 * a temporary file and found again through m_links on later calls.
 */
#include "acquire/import/CardPreviews.h"

#include <cstring>

#include "plugins/RVWIA/IRVWIA.h"
#include "files/model/MediaTypes.h"
#include "platform/files/FileApi.h"

std::string CardPreviews::LocalCopy(const CardFile& file) {
  if (file.mediaClass != MediaClassPicture || file.onPortable) return {};
  if (!file.onCamera) return file.path;
  if (!m_camera) return {};
  // Links are found by the first 260 characters of the photo's name.
  const std::string original = file.path.substr(0, CLBPreviewCacheLink::kPathSize - 1);
  // A link whose copy has vanished from the disk is passed over, and the photo is transferred
  // again.
  for (const std::unique_ptr<CLBPreviewCacheLink>& link : m_links)
    if (original == link->GetOriginalPath() && GetFileAttributes(link->GetTempPath()) != INVALID_FILE_ATTRIBUTES)
      return link->GetTempPath();
  char folder[MAX_PATH] = "";
  char reserved[MAX_PATH] = "";
  // GetTempFileName creates an empty file, which keeps the name taken until the transfer is over.
  if (!GetTempPath(sizeof folder, folder) || !GetTempFileName(folder, "prv", 0, reserved)) return {};
  // The photo's kind shows in the copy's name, which the picture view reads.
  const size_t dot = file.name.rfind('.');
  const std::string copy = std::string(reserved) + (dot == std::string::npos ? "" : file.name.substr(dot));
  const bool made = copy.size() < CLBPreviewCacheLink::kPathSize && m_camera->TransferItem(file.path.c_str(), copy.c_str());
  DeleteFile(reserved);
  if (!made) {
    // A failed transfer may have left part of the file behind.
    DeleteFile(copy.c_str());
    return {};
  }
  m_links.push_back(std::make_unique<CLBPreviewCacheLink>(file.path.c_str(), copy.c_str()));
  return copy;
}
