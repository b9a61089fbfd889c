#include "mainwnd/controller/MailCopies.h"

#include <filesystem>

#include "platform/files/LocalFiles.h"
#include "platform/files/PathConversion.h"

MailCopies::MailCopies(const std::string& temporaryFolder) {
  if (temporaryFolder.empty()) return;
  m_folder = temporaryFolder;
  if (m_folder.back() != '\\') m_folder += '\\';
  m_folder += "EMail\\";
  if (!platform::ToLinuxPath(m_folder, m_linuxFolder)) m_folder.clear();
  while (m_linuxFolder.size() > 1 && m_linuxFolder.back() == '/') m_linuxFolder.pop_back();
}

bool MailCopies::Begin() const {
  if (m_linuxFolder.empty()) return false;
  platform::RemoveLocalTree(m_linuxFolder);
  return platform::MakeLocalFolders(m_linuxFolder, true);
}

void MailCopies::Seal() const {
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(m_linuxFolder, error))
    if (entry.is_regular_file(error))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::replace, error);
}
