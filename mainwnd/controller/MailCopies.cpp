/*
 * Derives one EMail folder, in drive and Linux form, from the temporary folder; Begin empties and
 * remakes it, the job fills it, and Seal closes its files to others.
 */
#include "mainwnd/controller/MailCopies.h"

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
  // Stops before the tree removal when no folder was given.
  if (m_linuxFolder.empty()) return false;
  platform::RemoveLocalTree(m_linuxFolder);
  return platform::MakeLocalFolders(m_linuxFolder, true);
}

void MailCopies::Seal() const { platform::MakeLocalFilesPrivate(m_linuxFolder); }
