// A device plug-in made by the tests: one player, named from the
// environment, and a log of what the program did with the library, written
// to the file LUMIRA_TEST_PLUGIN_LOG names:
//   "init <host version>"  IRvPInitialize accepted the program
//   "exit <live objects>"  IRvPExit ran
//   "unload <live objects>" the library left the process
//   "properties"           the player was asked to show its properties
//   "dialog <answer>"      with LUMIRA_TEST_PLUGIN_DIALOG set, the program ran
//                          the player's properties dialog, closed with <answer>
// LUMIRA_TEST_PLUGIN_VERSION (hex) is the version it answers (0x50001),
// LUMIRA_TEST_PLUGIN_DRIVE the drive letter its player's name carries (none);
// with LUMIRA_TEST_PLUGIN_GONE set the player is listed but cannot be opened.
// Built without IRvPInitialize when TEST_PLUGIN_NO_INIT is defined.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "plugins/IRvP_WmDevice/CRvPIdentity.h"
#include "plugins/IRvP_WmDevice/CRvPInterface.h"
#include "plugins/IRvP_WmDevice/IRvPDeviceManager.h"
#include "plugins/IRvP_WmDevice/RvPDeviceName.h"
#include "platform/base/CUserInterfaceCallback.h"
#include "platform/base/HostedDialog.h"

#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

void LogLine(const std::string& line) {
  const char* path = std::getenv("LUMIRA_TEST_PLUGIN_LOG");
  if (!path || !*path) return;
  if (FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

__attribute__((destructor)) void OnUnload() { LogLine("unload " + std::to_string(CRvPInterface::LiveObjects())); }

IRvPAppInfo* g_host = nullptr;

class Identity : public CRvPIdentity {
 public:
  int32_t GetVersion(uint32_t* version, const char** name) override {
    const char* text = std::getenv("LUMIRA_TEST_PLUGIN_VERSION");
    *version = text && *text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 16)) : kRvPVersion;
    if (name) *name = kRvPIdentityName;
    return RVP_OK;
  }
};

class Player : public IRvPDevice, public IRvPLocalPath, public CRvPInterface {
 public:
  Player() {
    const char* drive = std::getenv("LUMIRA_TEST_PLUGIN_DRIVE");
    m_name = std::string("WMD2: Test player") + (drive && *drive ? std::string(" (") + drive[0] + ":)" : "");
  }
  HRESULT QueryInterface(const RvPInterfaceId* id, void** out) override {
    if (id && SameInterfaceId(*id, IID_IRvPLocalPath)) {
      AddRef();
      *out = static_cast<IRvPLocalPath*>(this);
      return 0;
    }
    return CRvPInterface::QueryInterface(id, out);
  }
  int32_t EnumObjects(IRvPObjectEnum**) override { return RVP_FAILED; }
  int32_t GetObject(IRvPObject**, const char*) override { return RVP_FAILED; }
  int32_t DeleteObject(const char*) override { return RVP_FAILED; }
  int32_t WriteFile(IRvPFileInfo*, int32_t) override { return RVP_FAILED; }
  int32_t GetCapabilities(IRvPDeviceCap**) override { return RVP_NOT_SUPPORTED; }
  int32_t GetNames(const char** display, const char** canonical) override {
    *display = m_name.c_str();
    *canonical = "test-player-1";
    return RVP_OK;
  }
  int32_t CanAcceptFile(IRvPFileInfo*) override { return RVP_OK; }
  int32_t GetSpace(uint64_t*, uint64_t*) override { return RVP_FAILED; }
  int32_t SetProgressCallback(CUserInterfaceCallback* progress) override {
    m_progress = progress;
    return RVP_OK;
  }
  int32_t QueryDeviceInfo() override { return RVP_OK; }
  int32_t ShowDeviceInfo() override {
    LogLine("properties");
    const char* dialog = std::getenv("LUMIRA_TEST_PLUGIN_DIALOG");
    if (!dialog || !*dialog || !m_progress) return RVP_OK;
    THostedDialog d;
    d.templateId = 2000;
    d.caption = "Device Properties";
    d.cx = 120, d.cy = 70;
    THostedDialogItem list;
    list.kind = THostedControl::ListBox;
    list.id = 2000;
    list.x = 7, list.y = 7, list.cx = 106, list.cy = 36;
    list.lines = {"plug-in facts"};
    THostedDialogItem ok;
    ok.kind = THostedControl::DefaultButton;
    ok.id = 1;
    ok.x = 35, ok.y = 50, ok.cx = 50, ok.cy = 14;
    ok.text = "OK";
    d.items = {list, ok};
    const INT_PTR answer = m_progress->RunHostedDialog(d);
    LogLine("dialog " + std::to_string(answer));
    return answer == 1 ? RVP_OK : RVP_FAILED;
  }
  int32_t GetLocalPath(char* letter) override { return RvPDriveLetterOfName(m_name.c_str(), letter); }

 private:
  std::string m_name;
  CUserInterfaceCallback* m_progress = nullptr;
};

class Players : public IRvPDeviceEnum, public CRvPInterface {
 public:
  int32_t First(IRvPDevice** out) override { return Reset() == RVP_OK ? Next(out) : RVP_FAILED; }
  int32_t Next(IRvPDevice** out) override {
    if (m_done) return RVP_FAILED;
    m_done = true;
    *out = new Player();
    return RVP_OK;
  }
  int32_t Reset() override {
    m_done = false;
    return RVP_OK;
  }

 private:
  bool m_done = false;
};

class Manager : public IRvPDeviceManager, public CRvPInterface {
 public:
  IRvPDeviceEnum* EnumDevices(int32_t) override { return new Players(); }
  int32_t GetDevice(IRvPDevice** out, const char* name) override {
    if (!name || std::string(name) != "test-player-1") return RVP_NOT_SUPPORTED;
    // Listed, then pulled out before it could be opened.
    if (std::getenv("LUMIRA_TEST_PLUGIN_GONE")) return RVP_FAILED;
    *out = new Player();
    return RVP_OK;
  }
};

}  // namespace

#ifndef TEST_PLUGIN_NO_INIT
PLUGIN_EXPORT int32_t IRvPInitialize(IRvPAppInfo** plugin, IRvPAppInfo* host) {
  if (!host || !plugin) return RVP_VERSION_REFUSED;
  uint32_t version = 0;
  const char* name = nullptr;
  host->GetVersion(&version, &name);
  if (!IsAcceptedHostVersion(version)) return RVP_VERSION_REFUSED;
  if (!g_host) {
    host->AddRef();
    g_host = host;
  }
  char text[32];
  std::snprintf(text, sizeof text, "init %x", version);
  LogLine(text);
  *plugin = new Identity();
  return RVP_OK;
}
#endif

PLUGIN_EXPORT int32_t GetDeviceManager(IRvPDeviceManager** manager) {
  *manager = new Manager();
  return RVP_OK;
}

PLUGIN_EXPORT int32_t IRvPCanUnloadNow() { return CRvPInterface::LiveObjects() == 0 ? 1 : 0; }

PLUGIN_EXPORT void IRvPExit() {
  if (g_host) {
    g_host->Release();
    g_host = nullptr;
  }
  LogLine("exit " + std::to_string(CRvPInterface::LiveObjects()));
}
