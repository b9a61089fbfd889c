/*
 * Gives each kind of source its identity and builds the description of a storage medium from the
 * drive map. Acquisition cameras are known by device id, portable devices by name, and media by
 * serial or, lacking one, by drive number. The id texts written here are the ones
 * CCameraDeviceList::FindById takes apart, so both must change together.
 */
#include "acquire/devices/CCameraInfo.h"

#include <cctype>

#include "acquire/import/CardFiles.h"
#include "files/manager/ManagerServices.h"
#include "files/model/MediaTypes.h"
#include "platform/files/DriveMap.h"

namespace {

constexpr UINT kStorageMediaText = 62127;

}  // namespace

CString CCameraInfo::GetShortName() const {
  const int length = label.GetLength();
  // Cuts a trailing drive: "PHOTOS (E:)" has 11 characters and keeps the first 6. A bare "(E:)" is
  // too short and stays whole.
  if (length > 5 && label[length - 5] == ' ' && label[length - 4] == '(' && label[length - 2] == ':' &&
      label[length - 1] == ')')
    return label.Left(length - 5);
  return label;
}

bool CCameraInfoWia::IsSame(const CCameraInfo& other) const {
  const auto* same = dynamic_cast<const CCameraInfoWia*>(&other);
  return same && same->deviceId == deviceId;
}

void CCameraInfoWia::GetId(CString& id) { id.Format("%i:%s", kind, static_cast<const char*>(deviceId)); }

bool CCameraInfoStorage::IsSame(const CCameraInfo& other) const {
  const auto* same = dynamic_cast<const CCameraInfoStorage*>(&other);
  // Compares folders, not serials, so another card whose pictures lie in the same folder of the
  // same drive counts as the same source.
  return same && same->folder == folder;
}

int CCameraInfoStorage::DriveNumber() const {
  if (folder.IsEmpty()) return -1;
  // The cast matters because toupper is undefined for negative char values.
  const int letter = std::toupper(static_cast<unsigned char>(folder[0]));
  return letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1;
}

void CCameraInfoStorage::GetId(CString& id) {
  // Sets the flag anew from the serial, since FindById relies on it to choose what to compare.
  idByDrive = serial == 0;
  if (idByDrive) id.Format("%i:%i", kind, DriveNumber());
  else id.Format("%i:%u", kind, static_cast<unsigned>(serial));
}

bool CCameraInfoPortable::IsSame(const CCameraInfo& other) const {
  const auto* same = dynamic_cast<const CCameraInfoPortable*>(&other);
  return same && same->name == name;
}

void CCameraInfoPortable::GetId(CString& id) { id.Format("%i:%s", kind, static_cast<const char*>(name)); }

bool IsItemOnRemovableDrive(const CardFile& item) {
  // Needs a full root: "E:\DCIM" passes, "E:" does not.
  if (item.onCamera || item.onPortable || item.path.size() < 3 || item.path[1] != ':' || item.path[2] != '\\')
    return false;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(item.path[0])));
  if (letter < 'A' || letter > 'Z') return false;
  const std::optional<platform::DriveInfo> info = platform::DriveMap::Instance().Drive(letter);
  return info && (info->type == DRIVE_REMOVABLE || info->type == DRIVE_CDROM);
}

CCameraInfoPtr GetStorageMediumInfo(int drive) {
  if (drive < 0 || drive >= 26) return nullptr;
  const char letter = static_cast<char>('A' + drive);
  const std::optional<platform::DriveInfo> info = platform::DriveMap::Instance().Drive(letter);
  if (!info) return nullptr;
  // An empty drive or an audio disc (a medium without files) holds no photos.
  if (info->optical && (!info->medium || info->mountPoint.empty())) return nullptr;
  const bool kodak = info->fsType.find("Kodak") != std::string::npos;
  CString root;
  root.Format("%c:\\", letter);
  CardFile rootItem;
  rootItem.path = root.GetString();
  // A file system type containing "Kodak" is accepted even on a drive not reported as removable.
  if (!IsItemOnRemovableDrive(rootItem) && !kodak) return nullptr;

  CString folder = root;
  // A medium without pictures is still listed, with its root as the folder.
  if (!FolderHasMediaOfType(FileTypePicture, folder, TRUE)) folder = root;

  CString volume = info->label.c_str();
  if (volume.IsEmpty()) GetDriveDefaultLabel(drive, volume);
  CString label;
  // A volume EOS on E: gives the label "EOS (E:)", the form GetShortName cuts; with no volume name
  // only "(E:)" remains.
  if (volume.IsEmpty()) label.Format("(%c:)", letter);
  else label.Format("%s (%c:)", static_cast<const char*>(volume), letter);
  CString prefix;
  if (!prefix.LoadString(kStorageMediaText)) prefix = "Storage media";
  CString name;
  name.Format("%s: %s", static_cast<const char*>(prefix), static_cast<const char*>(label));
  // Without a file system UUID the drive number names the medium.
  const DWORD serial = info->serialFromUuid ? info->serial : 0;
  return std::make_shared<CCameraInfoStorage>(name, folder, serial, label, serial == 0);
}
