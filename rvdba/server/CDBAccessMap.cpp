#include "rvdba/server/CDBAccessMap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <sstream>

#include "foundation/threads/ThreadDatabaseRelease.h"
#include "platform/base/CString.h"
#include "platform/base/NoCase.h"
#include "platform/files/FileApi.h"
#include "platform/files/LogFileStream.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/Time.h"
#include "platform/registry/RegistryApi.h"
#include "rvdba/client/FbClient.h"
#include "rvdba/client/FbDatabase.h"
#include "rvdba/client/FbEvents.h"
#include "rvdba/client/FbException.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/CIBPPExtensionException.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/CRetryFrame.h"
#include "rvdba/frame/CRetryState.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/schema/CCollations.h"
#include "rvdba/server/CDBAccess.h"
#include "rvdba/server/CDBInitLock.h"
#include "rvdba/server/CDBServerInstance.h"
#include "rvdba/server/CDBUserService.h"
#include "rvdba/server/CFirebirdRoot.h"
#include "rvdba/server/CStoredPasswords.h"
#include "rvdba/server/RVDBRegistry.h"

namespace rvdba {

namespace {

// Text is UTF-8 here; the collation that stands for it is the one the
// schema gives its text columns (every collation is Unicode
// case-insensitive, they differ only in name).
constexpr uint32_t kAnsiCodePage = 1252;
constexpr size_t kDBAccessMapPasswordBytes = 32;

std::string SpecialFolder(int csidl) {
  char path[MAX_PATH] = {};
  return SHGetSpecialFolderPath(nullptr, path, csidl, TRUE) ? std::string(path) : std::string();
}

// %NAME% references of a stored location: the Windows names of the special
// folders map to this platform's folders, any other name to the environment.
std::string ExpandLocation(const std::string& text) {
  static const struct {
    const char* name;
    int csidl;
  } kFolders[] = {{"APPDATA", CSIDL_APPDATA},
                  {"LOCALAPPDATA", CSIDL_LOCAL_APPDATA},
                  {"ALLUSERSPROFILE", CSIDL_COMMON_APPDATA},
                  {"PROGRAMDATA", CSIDL_COMMON_APPDATA},
                  {"USERPROFILE", CSIDL_PROFILE}};
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const size_t open = text.find('%', at);
    const size_t close = open == std::string::npos ? std::string::npos : text.find('%', open + 1);
    if (close == std::string::npos) {
      out += text.substr(at);
      break;
    }
    out += text.substr(at, open - at);
    const std::string name = text.substr(open + 1, close - open - 1);
    std::string value;
    bool known = false;
    for (const auto& folder : kFolders)
      if (ascii::EqualNoCase(name, folder.name)) value = SpecialFolder(folder.csidl), known = true;
    if (!known && !name.empty())
      if (const char* env = std::getenv(name.c_str())) value = env, known = true;
    out += known ? value : text.substr(open, close - open + 1);
    at = close + 1;
  }
  return out;
}

std::string WithBackslash(std::string folder) {
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

[[noreturn]] void Throw(const char* where, const std::string& message, uint32_t code) {
  throw CIBPPExtensionException(where, message, code);
}

std::string Hex(size_t value) {
  std::ostringstream text;
  text << std::hex << value;
  return text.str();
}

}  // namespace

CDBAccessMap& CDBAccessMap::Instance() {
  // Never destroyed: the client library's own exit handlers end the
  // attachments of a process that ends, after the library may be gone.
  static CDBAccessMap* map = [] {
    auto* made = new CDBAccessMap;
    // Named threads drop their connection when they end.
    SetThreadDatabaseRelease([] { return CDBAccessMap::Instance().Logout(); });
    return made;
  }();
  return *map;
}

CDBAccessMap::CDBAccessMap() = default;

CDBAccessMap::~CDBAccessMap() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  std::lock_guard<std::mutex> threads(accessesLock_);
  for (const auto& [thread, access] : accesses_)
    if (access && CRVDBTrace::Enabled(1))
      CRVDBTrace::Write(1, "CDBAccessMap::~CDBAccessMap() Thread with ID ",
                        std::to_string(thread) + " not called RVDBLogout! Crashes may occur");
  accesses_.clear();
  initLock_.reset();
  if (trace_) {
    CRVDBTrace::SetStream(nullptr);
    trace_.reset();
  }
}

CDBAccess* CDBAccessMap::GetOrCreateAccess(bool* attached) {
  std::lock_guard<std::mutex> guard(accessesLock_);
  auto& slot = accesses_[GetCurrentThreadId()];
  if (!slot) slot.reset(new (std::nothrow) CDBAccess(this));
  // Asked under the map's lock, which CloseAll takes to end connections.
  if (attached) *attached = slot && slot->IsAttached();
  return slot.get();
}

CDBAccess* CDBAccessMap::AttachedAccess() {
  std::lock_guard<std::mutex> guard(accessesLock_);
  const auto found = accesses_.find(GetCurrentThreadId());
  return found != accesses_.end() && found->second && found->second->IsAttached() ? found->second.get() : nullptr;
}

CDBAccess* CDBAccessMap::GetDBAccessPtr() {
  if (ended_) Throw("CDBAccessMap::GetDBAccessPtr", "the program is ending", RVDB_E_FAIL);
  // A thread that is attached never waits for another thread's attach,
  // which may wait for the start-up lock or retry for seconds.
  bool attached = false;
  CDBAccess* access = GetOrCreateAccess(&attached);
  if (attached) return access;
  if (!access) ThrowOutOfMemory("rvdba\\DBAccessMap", 169);
  std::lock_guard<std::recursive_mutex> guard(lock_);
  CFirebirdRoot::Prepare();
  CRetryState state;
  for (;;) {
    try {
      VerifyDBFolder();
      // The embedded engine checks no password; one is needed for a server.
      if (!host_.empty() && password_.empty()) {
        GetPassword();
        if (password_.empty()) Throw("CDBAccess::GetPasssword()", "empty", RVDB_E_FAIL);
      }
      const std::string openPath = DatabaseOpenPath();
      if (openPath.empty())
        Throw("CDBAccessMap::DatabaseOpenPath", "no local path for " + DatabaseFilePath(), RVDB_E_DB_FOLDER);
      access->Attach(openPath, host_, password_);
      CheckForInit(*access);
      return access;
    } catch (const fb::FbException& error) {
      if (access->HandleException_intern(error, state)) {
        if (state.flags & CDBAccess::kUseTcp) host_ = CDBServerInstance::LoopbackHost();
        if (state.counter < CRetryFrame::kMaxRetries) {
          ++state.counter;
          continue;
        }
      } else {
        access->CloseDatabase();
        access->SetLastErrorText(state);
      }
      Throw("Unhandled on Construction", state.text.str(), state.result);
    }
  }
}

int CDBAccessMap::Logout() {
  std::unique_ptr<CDBAccess> access;
  {
    std::lock_guard<std::mutex> guard(accessesLock_);
    const auto found = accesses_.find(GetCurrentThreadId());
    if (found == accesses_.end()) return 6;
    access = std::move(found->second);
    accesses_.erase(found);
  }
  // Detached before the others are told.
  access.reset();
  released_.notify_all();
  return 0;
}

void CDBAccessMap::CloseAll() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  std::map<DWORD, std::unique_ptr<CDBAccess>> closing;
  {
    std::lock_guard<std::mutex> threads(accessesLock_);
    closing.swap(accesses_);
  }
  closing.clear();
  released_.notify_all();
  initLock_.reset();
}

void CDBAccessMap::EndOfProcess(std::chrono::milliseconds otherThreads) {
  // Not under lock_: an attach that waits for the start-up lock or retries
  // must not hold up the end; the engine's shutdown ends it.
  if (ended_.exchange(true)) return;
  Logout();
  // A thread that ends on its own may still be letting go of its
  // connection: the engine's stop pulled it from under that thread, which
  // crashed in the client library as the process ended.
  {
    std::unique_lock<std::mutex> guard(accessesLock_);
    const auto noneAttached = [this] {
      return std::none_of(accesses_.begin(), accesses_.end(),
                          [](const auto& entry) { return entry.second && entry.second->IsAttached(); });
    };
    if (!released_.wait_for(guard, otherThreads, noneAttached))
      CRVDBTrace::Write(1, "", "CDBAccessMap::EndOfProcess : other threads kept their connections");
  }
  // Only a library this run loaded has an engine to stop.
  if (const fb::FbClient* client = fb::FbClient::IfLoaded()) {
    if (client->fb_shutdown(0, fb_shutrsn_app_stopped) != 0)
      CRVDBTrace::Write(1, "", "CDBAccessMap::EndOfProcess : the client library's engine did not stop cleanly");
  }
}

void CDBAccessMap::ForgetUserIDs() {
  std::lock_guard<std::mutex> guard(accessesLock_);
  for (const auto& [thread, access] : accesses_)
    if (access) access->ForgetUserID();
}

std::string CDBAccessMap::InitLockFile() {
  if (!serverMode_) return databaseFolder_ + "tavik.init";
  std::string folder = platform::SpecialLinuxFolder(CSIDL_LOCAL_APPDATA);
  if (folder.empty()) folder = platform::TemporaryLinuxFolder();
  folder += "/lumira/firebird";
  CheckDirectory(platform::ToDrivePath(folder));
  return platform::ToDrivePath(folder + "/server-" + Hex(std::hash<std::string>()(host_ + "|" + databaseFilePath_)) +
                               ".init");
}

void CDBAccessMap::CancelCatalogueCreation() {
  std::lock_guard<std::mutex> guard(checkingLock_);
  if (initialised_) return;
  creationCancelled_ = true;
  if (checking_) checking_->GetDatabase().Cancel();
}

bool CDBAccessMap::IsCheckingCatalogue() {
  std::lock_guard<std::mutex> guard(checkingLock_);
  return checking_ != nullptr;
}

bool CDBAccessMap::IsCatalogueToBeMade() {
  {
    std::lock_guard<std::mutex> guard(checkingLock_);
    if (initialised_) return false;
    if (checking_) return true;
  }
  try {
    VerifyDBFolder();
  } catch (const fb::FbException&) {
    return false;
  }
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (serverMode_) return false;
  std::string path;
  return platform::ToLinuxPath(databaseFilePath_, path) &&
         GetFileAttributes(databaseFilePath_.c_str()) == INVALID_FILE_ATTRIBUTES;
}

void CDBAccessMap::CheckForInit(CDBAccess& access) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (initialised_) return;
  // The connection that runs the check, for a cancel from another thread.
  struct Checking {
    CDBAccessMap& map;
    Checking(CDBAccessMap& owner, CDBAccess& access) : map(owner) {
      std::lock_guard<std::mutex> lock(map.checkingLock_);
      map.checking_ = &access;
    }
    ~Checking() {
      std::lock_guard<std::mutex> lock(map.checkingLock_);
      map.checking_ = nullptr;
    }
  } checking(*this, access);
  if (creationCancelled_) Throw("CDBAccessMap::CheckForInit", "the program is ending", RVDB_E_FAIL);
  auto initLock = std::make_unique<CDBInitLock>();
  bool first = false;
  bool waited = false;
  const std::string lockFile = InitLockFile();
  if (initLock->Acquire(lockFile, kInitWaitMs, first, waited)) {
    // Waiting processes go on when this one is done, also after a failure.
    struct Release {
      CDBInitLock& lock;
      ~Release() { lock.ReleaseStartup(); }
    } release{*initLock};
    if (waited) CRVDBTrace::Write(1, "", "Unexpected error! Database was locked for more than 20 sec. for cleanup");
    if (first) access.CleanupDynamicObjects();
    access.VerifyDBObjects();
  } else {
    if (CRVDBTrace::Enabled(1))
      CRVDBTrace::Write(1, "CDBAccessMap::CheckForInit : Could not get global AccEvvent ",
                        "\"" + lockFile + "\" LastError: " + std::to_string(GetLastError()));
    initLock.reset();
    access.VerifyDBObjects();
  }
  if (initLock) {
    initLock->ReleaseStartup();
    if (!initLock_) initLock_ = std::move(initLock);
  }
  // Under both locks: a cancel from another thread reads it under the
  // checking lock alone.
  std::lock_guard<std::mutex> ready(checkingLock_);
  initialised_ = true;
}

uint32_t CDBAccessMap::RunInRetryScope(const std::function<void()>& work) {
  CRetryState state;
  for (;;) {
    try {
      work();
      return RVDB_OK;
    } catch (const fb::FbException& error) {
      CDBAccess* access = GetOrCreateAccess();
      if (!access) return state.result ? state.result : RVDB_E_OUTOFMEMORY;
      if (access->HandleException_intern(error, state)) {
        if (state.counter < CRetryFrame::kMaxRetries) {
          ++state.counter;
          continue;
        }
        // A remedy may ask for another try without a code of its own: the
        // scope still failed.
        if (!state.result) state.result = RVDB_E_FAIL;
        access->SetLastErrorText(state);
        return state.result;
      }
      access->SetLastErrorText(state);
      return state.result;
    } catch (const std::bad_alloc&) {
      return RVDB_E_OUTOFMEMORY;
    }
  }
}

uint32_t CDBAccessMap::Login(int level, const char* tracePath, bool append) {
  CRVDBTrace::SetLevel(level);
  {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (!trace_) {
      // A path that names no file here leaves the trace off.
      trace_ = std::make_unique<platform::LogFileStream>(tracePath ? tracePath : "", append);
      CRVDBTrace::SetStream(trace_.get());
    } else {
      CRVDBTrace::Write(2, "", "CDBAccess::Login tracefile already exists");
    }
  }
  if (CRVDBTrace::Enabled(3)) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    CRVDBTrace::Write(3, "", "\n************************************************\n");
    CRVDBTrace::Write(3, "", "CDBAccess::Login\n");
    CRVDBTrace::Write(3, "Date: ",
                      std::to_string(now.wYear) + "/" + std::to_string(now.wMonth) + "/" + std::to_string(now.wDay) +
                          " " + std::to_string(now.wHour) + ":" + std::to_string(now.wMinute));
  }
  return RunInRetryScope([this] { GetDBAccessPtr(); });
}

uint32_t CDBAccessMap::DispatchEvents() {
  return RunInRetryScope([this] { GetDBAccessPtr()->Events().Dispatch(); });
}

uint32_t CDBAccessMap::DispatchPendingEvents() {
  {
    std::lock_guard<std::mutex> guard(accessesLock_);
    const auto found = accesses_.find(GetCurrentThreadId());
    if (found == accesses_.end() || !found->second || !found->second->IsAttached()) return RVDB_OK;
  }
  return DispatchEvents();
}

uint32_t CDBAccessMap::GetUserID(short& id) {
  try {
    id = GetDBAccessPtr()->GetUserID();
    return RVDB_OK;
  } catch (const fb::FbException& error) {
    CRVDBTrace::Write(1, "CDBAccessMap::GetUserID : ", error.ErrorMessage());
    return RVDB_E_FAIL;
  }
}

uint32_t CDBAccessMap::RVDBGetDatabaseLocation(CString& folder) {
  try {
    VerifyDBFolder();
    std::lock_guard<std::recursive_mutex> guard(lock_);
    std::string path = databaseFilePath_;
    const size_t cut = path.find_last_of(serverMode_ ? "\\/" : "\\");
    path = cut == std::string::npos ? std::string() : path.substr(0, cut);
    folder = CString(path);
    return RVDB_OK;
  } catch (const fb::FbException& error) {
    CRVDBTrace::Write(1, "CDBAccessMap::RVDBGetDatabaseLocation : ", error.ErrorMessage());
    return RVDB_E_FAIL;
  }
}

void CDBAccessMap::VerifyDBFolder() {
  static const char* const where = "CDBAccessMap::VerifyDBFolder";
  CRVDBTrace::Write(3, "", "CDBAccessMap::VerifyDBFolder");
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (!databaseFilePath_.empty()) return;
  // Server mode: the collection lives on a Firebird server.
  std::string server;
  if (RegQueryStringDB("Server", server, HKEY_LOCAL_MACHINE) && !server.empty()) {
    std::string path;
    if (!RegQueryStringDB("ServerDatabase", path, HKEY_LOCAL_MACHINE) || path.empty())
      Throw(where, "No database path given for the server " + server, RVDB_E_FAIL);
    serverMode_ = true;
    host_ = server;
    databaseFilePath_ = path;
    return;
  }
  DWORD dependent = 0;
  userDependent_ = RegQueryDwordDB("UserDependantDB", dependent, HKEY_CURRENT_USER) && dependent != 0;
  if (userDependent_) {
    userName_ = CDBAccess::CurrentUserName().substr(0, 256);
    if (userName_.empty()) Throw(where, "Could not get user name!", RVDB_E_FAIL);
  }
  std::string folder;
  VerifyDBFolder(folder, userDependent_ ? userName_ : std::string());
  if (userDependent_) {
    std::string shared;
    VerifyDBFolder(shared, std::string());
    if (utf8::EqualNoCase(folder.substr(0, 260), shared.substr(0, 260)))
      Throw(where, "Could not create user dependant DB-File!", RVDB_E_FAIL);
  }
  databaseFolder_ = WithBackslash(folder);
  databaseFilePath_ = databaseFolder_ + kDatabaseFile;
}

int CDBAccessMap::VerifyDBFolder(std::string& folder, const std::string& userName) {
  const HKEY root = userName.empty() ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  bool found = false;
  std::string location;
  if (RegQueryStringDB("DBLocation", location, root, 260)) {
    folder = ExpandLocation(location);
    CRVDBTrace::Write(3, "CDBAccessMap::VerifyDBFolder got file: ", folder + " from registry");
    found = IsFolder(folder);
  }
  DWORD useLocalhost = 0;
  if (RegQueryDwordDB("UseLocalhost", useLocalhost, HKEY_LOCAL_MACHINE) && useLocalhost)
    host_ = CDBServerInstance::LoopbackHost();
  if (found) {
    folder = WithBackslash(folder);
    return RVDB_OK;
  }
  CRVDBTrace::Write(3, "", "going to create new DB-file");
  std::string base = SpecialFolder(userName.empty() ? CSIDL_COMMON_APPDATA : CSIDL_APPDATA);
  if (base.empty()) base = SpecialFolder(userName.empty() ? CSIDL_COMMON_DOCUMENTS : CSIDL_PERSONAL);
  if (base.empty()) Throw("VerifyDBFolder", "could not create directory path", RVDB_E_DB_FOLDER);
  if (const uint32_t code = CheckDirectory(base)) Throw("VerifyDBFolder", "could not create directory " + base, code);
  folder = WithBackslash(base) + "Tavik\\Common\\Database" + (userName.empty() ? "" : "." + userName) + "\\";
  if (const uint32_t code = CheckDirectory(folder))
    Throw("VerifyDBFolder", "could not create directory " + folder, code);
  return static_cast<int>(RegSetStringDB("DBLocation", folder, root));
}

uint32_t CDBAccessMap::CheckDirectory(const std::string& path) {
  std::string folder = path;
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  while (!folder.empty() && folder.back() == ' ') folder.pop_back();
  if (folder.size() <= 3) {
    CRVDBTrace::Write(2, "CDBAccessMap::CheckDirectory Error called witch:", "\"" + path + "\"");
    return GetDriveType(WithBackslash(folder).c_str()) == DRIVE_FIXED ? RVDB_OK : RVDB_E_FAIL;
  }
  CRVDBTrace::Write(3, "CDBAccessMap::CheckDirectory going to find directory: ", folder);
  if (IsFolder(folder)) return RVDB_OK;
  uint32_t noted = 0;
  if (!CreateDirectory(folder.c_str(), nullptr)) {
    const size_t cut = folder.find_last_of('\\');
    if (cut != std::string::npos && cut > 0 && CheckDirectory(folder.substr(0, cut)) == RVDB_OK &&
        !CreateDirectory(folder.c_str(), nullptr) && !IsFolder(folder)) {
      const DWORD error = GetLastError();
      if (CRVDBTrace::Enabled(1))
        CRVDBTrace::Write(1, "CreateDirectory ", folder + " failed (second try), last error: " + std::to_string(error));
      noted = error == ERROR_ACCESS_DENIED ? RVDB_E_FOLDER_ACCESS : RVDB_E_DB_FOLDER;
    }
  }
  if (IsFolder(folder)) return RVDB_OK;
  CRVDBTrace::Write(3, "CDBAccessMap::CheckDirectory could not create or find: ", folder);
  return noted ? noted : RVDB_E_FAIL;
}

std::string CDBAccessMap::DatabaseFilePath() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return databaseFilePath_;
}

std::string CDBAccessMap::DatabaseOpenPath() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (serverMode_) return databaseFilePath_;
  std::string path;
  // A drive path that names no local file is never handed on as it stands.
  return platform::ToLinuxPath(databaseFilePath_, path) ? path : std::string();
}

std::string CDBAccessMap::Host() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return host_;
}

bool CDBAccessMap::IsInitialised() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return initialised_;
}

std::string CDBAccessMap::DefaultAdminPassword() {
  std::string password;
  if (RegQueryStringDB("DefaultAdminPassword", password, HKEY_LOCAL_MACHINE, 64) && !password.empty()) return password;
  return kDefaultAdminPassword;
}

void CDBAccessMap::ForgetPassword() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  std::fill(password_.begin(), password_.end(), '\0');
  password_.clear();
}

void CDBAccessMap::GeneratePassword(char buffer[32]) {
  static std::mt19937 random{std::random_device()()};
  bool used[128] = {};
  for (char c : {' ', '"', '\'', '-', '?'}) used[static_cast<unsigned char>(c)] = true;
  std::uniform_int_distribution<int> pick(33, 126);
  for (int position = 30; position >= 0; --position) {
    int c = pick(random);
    while (used[c]) c = pick(random);
    used[c] = true;
    buffer[position] = static_cast<char>(c);
  }
  buffer[31] = '\0';
}

void CDBAccessMap::GetPassword() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  std::string stored;
  if (CStoredPasswords::Read("Password", stored) && !stored.empty()) {
    password_ = stored;
    return;
  }
  std::string admin;
  const std::string adminPassword = CStoredPasswords::Read("Returnvalue", admin) ? admin : DefaultAdminPassword();
  CDBUserService service(host_, "SYSDBA", adminPassword);
  service.Connect();
  char newUser[kDBAccessMapPasswordBytes] = {};
  char newAdmin[kDBAccessMapPasswordBytes] = {};
  GeneratePassword(newUser);
  GeneratePassword(newAdmin);
  // A password the store cannot give back would lock the program out.
  const auto keep = [](const char* name, const char* password) {
    std::string back;
    return CStoredPasswords::Write(name, password) && CStoredPasswords::Read(name, back) && back == password;
  };
  if (!keep("Returnvalue", newAdmin)) {
    CStoredPasswords::Remove("Returnvalue");
    Throw("GetDBAccessPtr", "The one who returned was not the one who had been gone", RVDB_E_FAIL);
  }
  try {
    service.ModifyUser("SYSDBA", newAdmin);
  } catch (...) {
    CStoredPasswords::Remove("Returnvalue");
    throw;
  }
  service.Disconnect();
  CDBUserService adminService(host_, "SYSDBA", newAdmin);
  adminService.Connect();
  if (!keep("Password", newUser)) {
    CStoredPasswords::Remove("Password");
    Throw("GetDBAccessPtr", "The one who returned was not the one who had been gone", RVDB_E_FAIL);
  }
  try {
    try {
      adminService.AddUser(CDBAccess::UserName(host_), newUser);
    } catch (const fb::FbException&) {
      // A user registered by an earlier generation gets the new password.
      adminService.ModifyUser(CDBAccess::UserName(host_), newUser);
    }
  } catch (...) {
    CStoredPasswords::Remove("Password");
    throw;
  }
  password_ = newUser;
}

std::string CDBAccessMap::GetCollation_intern(int index) {
  static const char* const where = "CDBAccessMap::GetCollation_intern";
  if (index <= 0 || index > 1) return {};
  std::lock_guard<std::recursive_mutex> guard(lock_);
  std::string& entry = collationCache_[index];
  if (!entry.empty()) return entry;
  const std::string valueName = "Collation " + std::to_string(index);
  std::string stored;
  const bool fromRegistry = RegQueryStringDB(valueName.c_str(), stored, HKEY_LOCAL_MACHINE, 256) && !stored.empty();
  if (!fromRegistry)
    CRVDBTrace::Write(3, "CDBAccessMap::GetCollation_intern could not find collation", valueName + " in registry!");
  CCollations collations;
  const CCollation& byCodePage = collations.GetByACP(kAnsiCodePage);
  if (fromRegistry) {
    const std::string clause = " COLLATE " + stored + " ";
    if (!ascii::EqualNoCase(stored, byCodePage.Name()))
      Throw(where,
            "Datatbase cannot hold information in different codepages!\n\nCollation from registry " + clause +
                " does not match current codepage " + std::to_string(kAnsiCodePage) + " leading to collation " +
                byCodePage.Name(),
            RVDB_E_COLLATION_NOT_FOUND);
    return entry = clause;
  }
  CDBAccess* access = GetOrCreateAccess();
  if (!access || !access->IsAttached()) Throw(where, "unexpected! nodatabase handle!", RVDB_E_FAIL);
  std::string name;
  {
    // The engine numbers collations itself; the name of the file-name
    // column's collation is what identifies it.
    fb::FbTransaction transaction(access->GetDatabase(), fb::TAM::amRead, fb::TIL::ilConcurrency, fb::TLR::lrNoWait);
    transaction.Start();
    fb::FbStatement statement(
        access->GetDatabase(), transaction,
        "SELECT c.RDB$COLLATION_NAME FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON "
        "f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE JOIN RDB$COLLATIONS c ON c.RDB$CHARACTER_SET_ID = "
        "f.RDB$CHARACTER_SET_ID AND c.RDB$COLLATION_ID = COALESCE(rf.RDB$COLLATION_ID, f.RDB$COLLATION_ID) WHERE "
        "rf.RDB$RELATION_NAME = 'T_FILENAME' AND rf.RDB$FIELD_NAME = 'C_FILENAME'");
    statement.Execute();
    if (statement.Fetch() && statement.Get(1, name)) {
      while (!name.empty() && name.back() == ' ') name.pop_back();
      // File names keep the binary collation here (case-sensitive unique
      // names); the comparisons then take the code page's collation.
      if (name.rfind("RV_", 0) != 0) name.clear();
    }
  }
  if (name.empty()) name = byCodePage.Name();
  entry = " COLLATE " + name + " ";
  if (!ascii::EqualNoCase(name, "RV_WIN1252_FS_NOCASE")) {
    if (const uint32_t code = RegSetStringDB(valueName.c_str(), name, HKEY_LOCAL_MACHINE))
      Throw(where, "Could not write collation from T_Filename to registry", code);
  }
  return entry;
}

}  // namespace rvdba
