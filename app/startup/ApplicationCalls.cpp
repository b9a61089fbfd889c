// The answers of an application object that does not give them itself.
#include <cstring>
#include <string>

#include "app/core/CKestruneApp.h"
#include "app/startup/IApplicationCalls.h"
#include "foundation/config/IApplicationObject.h"
#include "platform/base/ProgramFile.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/Synch.h"

namespace {

// Stands in when the registered application object does not implement IApplicationCalls. Each
// setting, name or message box still goes to that object if it is a CKestruneApp; only without one
// do the fixed answers apply.
class CDefaultApplicationCalls final : public IApplicationCalls {
 public:
  CDefaultApplicationCalls() { InitializeCriticalSection(&m_videoLock); }
  ~CDefaultApplicationCalls() override { DeleteCriticalSection(&m_videoLock); }

  std::string GetSkinFolderPath() override {
    // The application's choice once its settings are loaded.
    if (CKestruneApp* app = Application(); app && !app->GetSkinFolder().empty()) return app->GetSkinFolder();
    const std::string folder = platform::ProgramDataLinuxFolder();
    // Without this check an unknown program folder would yield the path of a "/Skins/Default" at
    // the root.
    if (folder.empty()) return {};
    return platform::ToDrivePath(folder + "/Skins/Default") + "\\";
  }

  bool GetSpecialFolder(int csidl, std::string& folder) override {
    char path[MAX_PATH] = {};
    // The media folders are made on demand, as the application makes them.
    const BOOL create = csidl == CSIDL_MYMUSIC || csidl == CSIDL_MYPICTURES || csidl == CSIDL_MYVIDEO;
    if (!SHGetSpecialFolderPath(nullptr, path, csidl, create)) return false;
    folder = path;
    return !folder.empty();
  }

  CString GetProductName() override {
    if (CKestruneApp* app = Application()) return app->GetProductName();
    return "Lumira";
  }

  CString GetInstallSetting(LPCSTR section, LPCSTR key, LPCSTR defaultValue) override {
    if (CKestruneApp* app = Application()) return app->GetInstallSetting(section, key, defaultValue);
    // A null default becomes an empty string, so callers get a valid CString either way.
    return defaultValue ? defaultValue : "";
  }

  bool GetInstallSettingBool(LPCSTR section, LPCSTR key, bool defaultValue) override {
    // The flag travels as text and is read as a number: "1" and "2" are true, while "0", an empty
    // value and "true" are false, even with a default of true.
    const CString value = GetInstallSetting(section, key, defaultValue ? "1" : "0");
    return std::atoi(value.GetString()) != 0;
  }

  int GetSettingInt(LPCSTR section, LPCSTR key, int defaultValue) override {
    if (CKestruneApp* app = Application()) return app->GetSettingInt(section, key, defaultValue);
    return defaultValue;
  }

  int DoMessageBox(LPCSTR text, UINT type, int unanswered) override {
    if (CKestruneApp* app = Application()) return app->DoMessageBox(text, type, unanswered);
    return unanswered;
  }

  CRITICAL_SECTION& GetVideoWindowLock() override { return m_videoLock; }

 private:
  // Looked up afresh on each call, so an application object registered later is picked up; null
  // when there is none or it is of another type.
  static CKestruneApp* Application() { return dynamic_cast<CKestruneApp*>(GetApplicationObject()); }

  CRITICAL_SECTION m_videoLock{};
};

}  // namespace

IApplicationCalls& ApplicationCalls() {
  if (auto* calls = dynamic_cast<IApplicationCalls*>(GetApplicationObject())) return *calls;
  // Built on the first call that needs it and kept until the process ends, so the reference and
  // its video lock stay valid between calls.
  static CDefaultApplicationCalls defaults;
  return defaults;
}
