/*
 * Splits the handler records into parallel vectors that share one index per handler.
 */
#include "plugins/RVWIA/CRVWIAHandlerList.h"

namespace rvwia {

CRVWIAHandlerList::CRVWIAHandlerList(std::string deviceId, const std::vector<platform::MediaHandler>& handlers)
    : m_deviceId(std::move(deviceId)) {
  for (const platform::MediaHandler& handler : handlers) {
    // Taken before the push, the size is this handler's own index; the first default wins.
    if (handler.isDefault && m_defaultIndex < 0) m_defaultIndex = static_cast<LONG>(m_names.size());
    m_names.push_back(handler.name);
    m_descriptions.push_back(handler.description);
    m_icons.push_back(handler.icon);
    m_commandLines.push_back(handler.commandLine);
    m_guids.push_back(std::make_unique<GUID>());
  }
}

}  // namespace rvwia
