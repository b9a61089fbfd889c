/*
 * Decides where the face database lives, reads the installation's face options and obtains
 * face-library objects through factories looked up at run time. A folder chosen by the user is
 * kept as a full file path in one process-wide setting, which SetMirvoDatabaseFolder writes and
 * both path getters read. To open a database, LoadMirvoSystemData runs first and its container,
 * possibly null, goes to CreateMirvoFaceDatabase, which may drop it. Failures come back as null or
 * false, and nothing here throws on purpose.
 */
#include "faces/binding/MirvoBinding.h"

#include <cstring>

#include "app/startup/IApplicationCalls.h"
#include "faces/binding/CCBFileStream.h"
#include "libs/detect/IGXRDetector.h"
#include "foundation/settings/CRegCString.h"
#include "libs/lentix/IGXRManager.h"
#include "platform/files/CacheFolder.h"
#include "platform/files/FileApi.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Modules.h"

namespace {

// A full file path, not a folder; empty until the user picks a folder.
CRegCString& MirvoDBPath() {
  static CRegCString setting("QHSonvex", "MirvoDBPath", "", 0);
  // Initialising this static runs Load once, on the first call; later calls see the same object
  // with whatever SetMirvoDatabaseFolder has put into it.
  static const bool loaded = (setting.Load(), true);
  (void)loaded;
  return setting;
}

std::string WithoutTrailingBackslashes(std::string folder) {
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder;
}

// "D:\faces\a.GXRB" gives "D:\faces"; a path without a backslash gives an empty string.
std::string FolderOf(const std::string& path) {
  const size_t cut = path.find_last_of('\\');
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

int InstallInt(const char* key, int defaultValue) {
  const CString text = ApplicationCalls().GetInstallSetting("MIRVO", key, std::to_string(defaultValue).c_str());
  char* end = nullptr;
  const long value = std::strtol(text.GetString(), &end, 10);
  // When strtol consumes no digits, as with "" or "abc", the default is returned; "2x" still
  // counts as 2.
  return end == text.GetString() ? defaultValue : static_cast<int>(value);
}

using GetManagerFunction = EGXRReturn (*)(IGXRManager*&);
using GetDetectorFunction = EGXRReturn (*)(IGXRDetector*&, int);

// Loaded once and kept for the run: objects handed out live in them.
template <typename Function>
Function Factory(const char* library, const char* name) {
  HMODULE module = LoadLibrary(library);
  return module ? reinterpret_cast<Function>(GetProcAddress(module, name)) : nullptr;
}

}  // namespace

void GetFaceDetectorAndManager(IGXRDetector** detector, IGXRManager** manager) {
  // The static keeps a failed lookup too, so a library that is missing at the first call is not
  // tried again during the run.
  if (detector) {
    // The detector's factory is a C++ function; its export carries the
    // mangled name.
    static const GetDetectorFunction factory =
        Factory<GetDetectorFunction>("detect.so", "_Z15GetFaceDetectorRP12IGXRDetectori");
    // The pointer is cleared after a failed call as well, so callers can test it alone.
    if (!factory || factory(*detector, 1) != GXR_Ok) *detector = nullptr;
  }
  if (manager) {
    static const GetManagerFunction factory = Factory<GetManagerFunction>("lentix.so", "GetMirvoManager");
    if (!factory || factory(*manager) != GXR_Ok) *manager = nullptr;
  }
}

std::string GetMirvoDatabasePath() {
  const std::string chosen = MirvoDBPath().GetString();
  if (!chosen.empty()) {
    // The setting holds the file itself, so the folder to create is the part before the last
    // backslash.
    platform::CreatePrivateFolderPath(FolderOf(chosen).c_str());
    return chosen;
  }
  std::string data;
  // A call that succeeds but yields an empty string is treated like a failure; otherwise the path
  // would start at "\lumira".
  if (!ApplicationCalls().GetSpecialFolder(CSIDL_LOCAL_APPDATA, data) || data.empty())
    data = platform::GetProgramDataFolder();
  // The base folder may or may not end in a backslash: "D:\data\" and "D:\data" both give
  // "D:\data\lumira\faces".
  const std::string folder = WithoutTrailingBackslashes(data) + "\\lumira\\faces";
  platform::CreatePrivateFolderPath(folder.c_str());
  return folder + "\\" + kMirvoDatabaseName;
}

void GetMirvoDatabasePath(char* buffer, int size) {
  if (!buffer || size <= 0) return;
  const std::string path = GetMirvoDatabasePath();
  std::strncpy(buffer, path.c_str(), static_cast<size_t>(size));
  // strncpy writes no terminator when the path fills the buffer. With size 4, "C:\faces" becomes
  // "C:\".
  buffer[size - 1] = 0;
}

void SetMirvoDatabaseFolder(const char* folder) {
  CRegCString& setting = MirvoDBPath();
  // Trimming comes before the empty test, so a folder of backslashes alone also restores the
  // default. "D:\faces\" is stored as "D:\faces\" plus the database name.
  const std::string trimmed = WithoutTrailingBackslashes(folder ? folder : "");
  if (trimmed.empty())
    setting = "";
  else
    setting = (trimmed + "\\" + kMirvoDatabaseName).c_str();
  setting.Save();
}

// Asking for the folder also creates it, because GetMirvoDatabasePath does.
std::string GetMirvoDatabaseFolder() { return FolderOf(GetMirvoDatabasePath()); }

std::string GetMirvoDataFile(const char* name) { return platform::GetProgramDataFolder() + "\\" + name; }

bool LoadMirvoSystemData(IGXRManager& manager, MirvoRef<IGXRContainer>& out) {
  out.reset();
  const std::string path = GetMirvoDataFile("sys.afp");
  if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
  IGXRContainer* container = nullptr;
  if (manager.CreateContainer(container) != GXR_Ok || !container) return false;
  // The local reference releases the container if opening or loading fails; `out` receives it only
  // after a complete load.
  MirvoRef<IGXRContainer> loaded(container);
  CCBFileStream stream(path.c_str(), false);
  if (!stream.IsOpen() || container->Load(stream) != GXR_Ok) return false;
  out = std::move(loaded);
  return true;
}

IGXRDatabase* CreateMirvoFaceDatabase(IGXRManager& manager, MirvoRef<IGXRContainer>& system) {
  const auto type = static_cast<IGXRManager::E_GXR_Type>(GetMirvoDBType());
  IGXRDatabase* database = nullptr;
  // GXR_Ok with a null database counts as a failure too.
  if (manager.CreateDatabase(type, database, 500, system.get(), GetMirvoDBParam()) == GXR_Ok && database)
    return database;
  if (!system) return nullptr;
  OutputDebugString("faces: the system data holds no face entries; the face database uses its built-in data\n");
  // `system` is the caller's own reference, so after this fallback the caller holds null as well.
  system.reset();
  database = nullptr;
  return manager.CreateDatabase(type, database, 500, nullptr, GetMirvoDBParam()) == GXR_Ok ? database : nullptr;
}

int GetMirvoDBType() { return InstallInt("DBType", 0) == 1 ? 2 : 0; }

int GetMirvoDBParam() { return InstallInt("DBParam", 2) == 1 ? 1 : 2; }

bool GetMirvoNotGoodNotify() { return InstallInt("NotGoodNotify", 0) != 0; }

bool GetMirvoSFFaceInsert() { return InstallInt("SFFaceInsert", 0) != 0; }

int GetMirvoPruningMode(bool redEye) {
  const int mode = InstallInt(redEye ? "REPruning" : "Pruning", 0);
  // An absent or non-numeric setting gives the default 0, while a stored 7 or -1 gives 3.
  return mode >= 0 && mode <= 2 ? mode : 3;
}
