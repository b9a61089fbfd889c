#pragma once
// The few machine settings of the database layer, kept in the registry under
// "Software\Tavik\Common\Database\Config" (and the installation folder under
// "Software\Tavik\Common\Database"). Results are 0, RVDB_E_REGISTRY_ACCESS
// for a refused key or RVDB_E_FAIL for anything else, a missing value included.

#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"

namespace rvdba {

inline constexpr const char* kDBConfigKey = "Software\\Tavik\\Common\\Database\\Config";
inline constexpr const char* kDBInstanceKey = "Software\\Tavik\\Common\\Database";

// `keyPath` null means the Config key. `size` is the buffer size in, the
// value's size out.
uint32_t RegQueryValueDB(const char* valueName, void* buffer, DWORD* size, const char* keyPath, HKEY root);
// Creates the Config key when needed, sets the value and flushes.
uint32_t RegSetValueDB(const char* valueName, DWORD type, const void* data, DWORD size, HKEY root);
uint32_t RegDeleteValueDB(const char* valueName, HKEY root);

// Typed forms over the Config key. A text value is read up to `maxBytes`.
bool RegQueryStringDB(const char* valueName, std::string& value, HKEY root, DWORD maxBytes = 260,
                      const char* keyPath = nullptr);
bool RegQueryDwordDB(const char* valueName, DWORD& value, HKEY root);
uint32_t RegSetStringDB(const char* valueName, const std::string& value, HKEY root);

}  // namespace rvdba
