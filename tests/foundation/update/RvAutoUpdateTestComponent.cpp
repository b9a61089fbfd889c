// Answers as an update component would: reads the configuration, logs,
// asks for a restart and answers whether the update check is enabled.

#include <string>

#include "foundation/update/IUpdateConfiguration.h"

extern "C" __attribute__((visibility("default"))) BOOL DoAutoUpdate(IUpdateConfiguration* configuration) {
  LPCSTR name = nullptr;
  LPCSTR path = nullptr;
  configuration->GetApplication(&name, &path);
  configuration->Log("component", configuration->GetUpdateUrl(), 1);
  configuration->AddRestartItem((std::string("restart ") + name).c_str());
  return configuration->IsUpdateCheckEnabled();
}
