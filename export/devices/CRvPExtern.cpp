#include "export/devices/CRvPExtern.h"

#include <string>

#include "export/devices/CRemoveDeviceMap.h"
#include "export/devices/CRvPAppInfo.h"
#include "platform/kernel/Errors.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/Modules.h"
#include "platform/user/User.h"

namespace {

std::atomic<CRvPExtern::VersionConflictHandler> g_conflictHandler{nullptr};

void Log(const std::string& text) { OutputDebugString(("device plug-ins: " + text + "\n").c_str()); }

// A plug-in runs with the program's rights: it is taken only from the
// program's own folder, never by a name that could point elsewhere.
bool IsBareFileName(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/:") == std::string::npos && name != "." && name != "..";
}

template <typename Function>
Function Export(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(GetProcAddress(library, name));
}

void CALLBACK RemovalTimerProc(HWND, UINT, UINT_PTR timer, DWORD) {
  if (CRvPExtern* record = GetRemoveDeviceMap().FindByTimer(timer)) record->OnRemovalTimer();
}

}  // namespace

std::string CRvPExtern::ProgramFolder() { return platform::GetProgramModuleFolder() + "\\"; }

void CRvPExtern::SetVersionConflictHandler(VersionConflictHandler handler) { g_conflictHandler = handler; }

CRvPExtern::CRvPExtern(const char* fileName) : m_fileName(fileName ? fileName : "") { Load(); }

CRvPExtern::~CRvPExtern() {
  GetRemoveDeviceMap().RemoveRecord(this, false);
  if (m_removalTimer) {
    KillTimer(nullptr, m_removalTimer);
    m_removalTimer = 0;
  }
  ReleaseManager(true);
}

void CRvPExtern::Load() {
  if (m_fileName.empty()) return;
  if (!IsBareFileName(m_fileName)) {
    Log("refused the plug-in name \"" + m_fileName + "\": not a file of the program's folder");
    return;
  }
  if (!m_library) {
    const std::string folder = ProgramFolder();
    if (folder.empty()) return;
    m_library = LoadLibrary((folder + m_fileName).c_str());
    if (!m_library) {
      Log(m_fileName + " does not load");
      return;
    }
  }
  auto initialize = Export<IRvPInitializeFunction>(m_library, kIRvPInitializeExport);
  if (!initialize) {
    Log(m_fileName + " lacks " + kIRvPInitializeExport);
    FailLoad();
    return;
  }
  auto* host = new CRvPAppInfo();
  IRvPAppInfo* plugin = nullptr;
  if (initialize(&plugin, host) != RVP_OK || !plugin) {
    host->Release();
    Log(m_fileName + " refused the program's version");
    FailLoad();
    return;
  }
  uint32_t version = 0;
  const char* name = nullptr;
  const bool accepted = plugin->GetVersion(&version, &name) == RVP_OK && IsAcceptedPluginVersion(version);
  plugin->Release();
  host->Release();
  if (!accepted) {
    Log(m_fileName + " answers a version the program does not take");
    // The plug-in took the program's identity object: it lets go of it in
    // its exit, and a plug-in that still holds objects stays mapped.
    ReleaseManager(true);
    FailLoad();
    return;
  }
  if (m_manager) return;
  if (auto getManager = Export<GetDeviceManagerFunction>(m_library, kGetDeviceManagerExport)) {
    if (getManager(&m_manager) != RVP_OK) m_manager = nullptr;
  }
  if (!m_manager) Log(m_fileName + " has no device manager");
}

void CRvPExtern::FailLoad() {
  // Whatever the plug-in made during a refused handshake is gone by now,
  // so the library can go at once.
  if (m_library) FreeLibrary(m_library);
  m_library = nullptr;
  if (VersionConflictHandler handler = g_conflictHandler.load()) handler(m_fileName.c_str());
}

LONG CRvPExtern::AddRef() { return m_references.fetch_add(1) + 1; }

LONG CRvPExtern::Release() {
  const LONG count = m_references.fetch_sub(1) - 1;
  if (count > 0) return count;
  ReleaseManager(false);
  GetRemoveDeviceMap().Park(this);
  if (Unload())
    delete this;
  else
    StartRemovalTimer();
  return 0;
}

HRESULT CRvPExtern::QueryInterface(const RvPInterfaceId*, void**) { return kRvPNoInterface; }

IRvPDeviceEnum* CRvPExtern::EnumDevices(int32_t flags) { return m_manager ? m_manager->EnumDevices(flags) : nullptr; }

int32_t CRvPExtern::GetDevice(IRvPDevice** out, const char* canonicalName) {
  return m_manager ? m_manager->GetDevice(out, canonicalName) : RVP_NOT_SUPPORTED;
}

int CRvPExtern::Unload() {
  if (!m_library) return 1;
  auto canUnload = Export<IRvPCanUnloadNowFunction>(m_library, kIRvPCanUnloadNowExport);
  if (canUnload) {
    if (!canUnload()) return 0;
    if (auto exitPlugin = Export<IRvPExitFunction>(m_library, kIRvPExitExport)) exitPlugin();
  }
  FreeLibrary(m_library);
  m_library = nullptr;
  return 1;
}

void CRvPExtern::ReleaseManager(bool unload) {
  if (m_manager) {
    m_manager->Release();
    m_manager = nullptr;
  }
  if (unload && m_library && !Unload()) {
    Log(m_fileName + " still has live objects: it stays loaded");
    m_library = nullptr;
  }
}

void CRvPExtern::StartRemovalTimer() {
  if (!m_removalTimer) m_removalTimer = SetTimer(nullptr, 0, kRemovalPeriodMilliseconds, RemovalTimerProc);
}

void CRvPExtern::OnRemovalTimer() {
  if (!Unload()) return;
  if (m_removalTimer) {
    KillTimer(nullptr, m_removalTimer);
    m_removalTimer = 0;
  }
  GetRemoveDeviceMap().RemoveRecord(this, true);
}
