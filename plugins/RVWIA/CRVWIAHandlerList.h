#pragma once
// The handlers the desktop has for a camera's arrival, as the module hands
// them out: each handler's texts and class id in parallel, owned by the
// list and valid while it lives.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "plugins/RVWIA/IRVWIA.h"
#include "platform/devices/MediaHandlers.h"

namespace rvwia {

class CRVWIAHandlerList final : public IRVWIAHandlerList {
 public:
  CRVWIAHandlerList(std::string deviceId, const std::vector<platform::MediaHandler>& handlers);

  void Release() override { delete this; }
  const char* GetDeviceId() override { return m_deviceId.c_str(); }
  LONG GetCount() override { return static_cast<LONG>(m_names.size()); }
  const char* GetName(LONG index) override { return m_names[static_cast<size_t>(index)].c_str(); }
  const char* GetDescription(LONG index) override { return m_descriptions[static_cast<size_t>(index)].c_str(); }
  const char* GetIcon(LONG index) override { return m_icons[static_cast<size_t>(index)].c_str(); }
  const char* GetCommandLine(LONG index) override { return m_commandLines[static_cast<size_t>(index)].c_str(); }
  const GUID* GetGuid(LONG index) override { return m_guids[static_cast<size_t>(index)].get(); }
  BOOL IsDefault(LONG index) override { return index == m_defaultIndex ? TRUE : FALSE; }

 private:
  std::string m_deviceId;
  LONG m_defaultIndex = -1;
  std::vector<std::string> m_names;
  std::vector<std::string> m_descriptions;
  std::vector<std::string> m_icons;
  std::vector<std::string> m_commandLines;
  // Desktop entries have no class id: every handler's is zero.
  std::vector<std::unique_ptr<GUID>> m_guids;
};

}  // namespace rvwia
