#include "programs/player/ScriptPlaces.h"

#include <cctype>
#include <vector>

#include "platform/files/ContainedPath.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "programs/player/AttributeStore.h"
#include "programs/player/Player.h"
#include "programs/player/PresentationClasses.h"
#include "programs/player/ScriptInternals.h"

namespace script {
namespace {

bool IsRelative(const std::string& name) {
  return !name.empty() && name.rfind("\\\\", 0) != 0 && name.find(':') == std::string::npos && name[0] != '/';
}

std::string PresentationFolder(const Player* player) {
  const size_t cut = player->sourcePath.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : player->sourcePath.substr(0, cut);
}

std::string Joined(const std::string& folder, std::string name) {
  for (char& c : name) {
    if (c == '/') c = '\\';
  }
  return folder + "\\" + name;
}

std::string LinuxForm(const std::string& drivePath) {
  std::string linux;
  return platform::ResolveLinuxPath(drivePath, linux) ? linux : std::string();
}

bool Exists(const std::string& drivePath) { return platform::EntryExists(drivePath); }

// The folder's name: the presentation's own name, else its file's.
std::string FolderName(const Player* player) {
  std::string name = BlobText(GetAttr(player->rootRecord(), 6));
  if (name.find_first_not_of(' ') == std::string::npos) {
    const size_t cut = player->sourcePath.find_last_of("\\/");
    name = player->sourcePath.substr(cut == std::string::npos ? 0 : cut + 1);
  }
  std::string safe = SafeFileName(name);
  if (safe.find_first_not_of(" _") == std::string::npos) return {};
  return safe;
}

}  // namespace

std::string ScriptDataFolder(Player* player, bool make) {
  if (player == nullptr || player->sourcePath.empty()) return {};
  const std::string name = FolderName(player);
  if (name.empty()) return {};
  std::string folder = PlayerSettingsFolder(make);
  if (folder.empty()) return {};
  for (const std::string& step : {std::string("data"), name}) {
    folder += "\\" + step;
    if (make) CreateDirectory(folder.c_str(), nullptr);
  }
  return folder;
}

std::string ReadablePlace(Run& run, const std::string& name) {
  if (run.player == nullptr || name.empty()) return {};
  const std::string data = ScriptDataFolder(run.player, false);
  const std::string own = PresentationFolder(run.player);
  const std::string wanted = ResolveFileName(run.player, name.c_str());
  std::string resolved;
  const bool inOwn = platform::PathVisibleInsideFolders(wanted, {own, data}, resolved);
  if (inOwn && (!IsRelative(name) || Exists(resolved) || data.empty())) return resolved;
  std::string inData;
  if (IsRelative(name) && !data.empty() &&
      platform::PathVisibleInsideFolders(Joined(data, name), {data}, inData) && Exists(inData)) {
    return inData;
  }
  if (inOwn) return resolved;
  return run.context->grantedReads.count(wanted) != 0 ? wanted : std::string();
}

std::string WritablePlace(Run& run, const std::string& name) {
  if (run.player == nullptr || name.empty()) return {};
  const std::string data = ScriptDataFolder(run.player, true);
  const std::string path = IsRelative(name) ? (data.empty() ? std::string() : Joined(data, name))
                                            : ResolveFileName(run.player, name.c_str());
  std::string resolved;
  if (!data.empty() && platform::PathInsideFolders(path, {data}, resolved)) return resolved;
  const std::string target = platform::ResolvedLinuxPath(path);
  if (target.empty()) return {};
  const std::string drive = platform::ToDrivePath(target);
  if (run.context->grantedWrites.count(target) != 0) return drive;
  // A screensaver runs unattended, and a file that is there already may be
  // the user's own: neither is put to the viewer.
  if (run.context->screensaver || Exists(drive)) return {};
  const std::string question = "The presentation wants to create the new file \"" + target +
                               "\" outside its own folder. Allow it?";
  if (!AskViewer(run, question)) return {};
  run.context->grantedWrites.insert(target);
  return drive;
}

std::string ShownPath(const std::string& drivePath) {
  const std::string linux = LinuxForm(drivePath);
  return linux.empty() ? drivePath : linux;
}

void GrantRead(Run& run, const std::string& drivePath) {
  if (!drivePath.empty()) run.context->grantedReads.insert(drivePath);
}

}  // namespace script
