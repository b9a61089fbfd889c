/*
 * Converts one song into the given folder by reading its record from disk, handing it to the
 * conversion manager and returning the path the manager reports. Files lists the folder before the
 * conversion and again after a failed one, so that what appeared in between can be deleted.
 */
#include "export/handy/CHandyMusicConverter.h"

#include "audio/convert/CConversionManager.h"
#include "audio/convert/CEncFileInfo.h"
#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "foundation/paths/CTessoPath.h"
#include "platform/files/FileApi.h"

bool CHandyMusicConverter::Convert(const std::string& source, const std::string& folder, std::string& target) {
  CTavikQZ* files = GetTavikQZ();
  CFileInfo record;
  if (!files || !files->ReadFileInfoFromDisk(CTessoPath(source.c_str()), &record, FALSE, nullptr, nullptr))
    return false;
  // The encoder's own failure may leave a half-written target, whose name
  // only the conversion knows: whatever it added goes.
  const std::set<std::string> before = Files(folder);
  CEncFileInfo destination;
  destination.SetDestinationFolder((folder + "\\").c_str());
  destination.SetOption(CEncFileInfo::kIgnoreSubFolder, true);
  CFileInfo result;
  if (GetConversionManager().ConvertFile(&record, &m_settings, &destination, &result, 0)) {
    target = result.GetPath();
    return true;
  }
  // Comparing by name spares the converted copies of earlier songs, which share this folder until
  // the run ends.
  for (const std::string& name : Files(folder))
    if (!before.count(name)) DeleteFile((folder + "\\" + name).c_str());
  return false;
}

// Directories are left out, and with them the "." and ".." entries; a folder that cannot be listed
// gives an empty set.
std::set<std::string> CHandyMusicConverter::Files(const std::string& folder) {
  std::set<std::string> names;
  WIN32_FIND_DATA data{};
  HANDLE find = FindFirstFile((folder + "\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.insert(data.cFileName);
  } while (FindNextFile(find, &data));
  FindClose(find);
  return names;
}
