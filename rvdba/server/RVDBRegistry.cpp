/*
 * Reads, writes and deletes single values of the database settings in the registry. Each raw
 * function opens the key, does its one operation and closes the key again, so no handle outlives a
 * call. The typed helpers at the end go through the raw functions and add checks on size and
 * termination.
 */
#include "rvdba/server/RVDBRegistry.h"

#include <vector>

#include "platform/registry/RegistryApi.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBResult.h"

namespace rvdba {

namespace {

// Only a refusal keeps a code of its own; a missing key or value looks like any other failure to
// the caller.
uint32_t CodeOf(LONG error) { return error == ERROR_ACCESS_DENIED ? RVDB_E_REGISTRY_ACCESS : RVDB_E_FAIL; }

}  // namespace

uint32_t RegQueryValueDB(const char* valueName, void* buffer, DWORD* size, const char* keyPath, HKEY root) {
  if (CRVDBTrace::Enabled(3))
    CRVDBTrace::Write(3, "CDBAccess::RegQueryValueDB : ", std::string(valueName) + (keyPath ? keyPath : ""));
  HKEY key = nullptr;
  LONG error = RegOpenKeyEx(root, keyPath ? keyPath : kDBConfigKey, 0, KEY_READ, &key);
  if (error != ERROR_SUCCESS) return CodeOf(error);
  DWORD type = 0;
  error = RegQueryValueEx(key, valueName, nullptr, &type, static_cast<LPBYTE>(buffer), size);
  RegCloseKey(key);
  if (error != ERROR_SUCCESS) return CodeOf(error);
  CRVDBTrace::Write(3, "", "CDBAccess::RegQueryValueDB : successful");
  return RVDB_OK;
}

uint32_t RegSetValueDB(const char* valueName, DWORD type, const void* data, DWORD size, HKEY root) {
  HKEY key = nullptr;
  LONG error = RegOpenKeyEx(root, kDBConfigKey, 0, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, &key);
  if (error == ERROR_ACCESS_DENIED) return RVDB_E_REGISTRY_ACCESS;
  // Any failure other than a refusal is treated as a missing key: creation is tried, and its own
  // error is the one reported.
  if (error != ERROR_SUCCESS) {
    DWORD disposition = 0;
    error = RegCreateKeyEx(root, kDBConfigKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                           &disposition);
    if (error != ERROR_SUCCESS) return CodeOf(error);
  }
  error = RegSetValueEx(key, valueName, 0, type, static_cast<const BYTE*>(data), size);
  if (error == ERROR_SUCCESS) RegFlushKey(key);
  RegCloseKey(key);
  return error == ERROR_SUCCESS ? RVDB_OK : CodeOf(error);
}

uint32_t RegDeleteValueDB(const char* valueName, HKEY root) {
  HKEY key = nullptr;
  LONG error = RegOpenKeyEx(root, kDBConfigKey, 0, KEY_ALL_ACCESS, &key);
  if (error == ERROR_SUCCESS) {
    error = RegDeleteValue(key, valueName);
    if (error == ERROR_SUCCESS) RegFlushKey(key);
    RegCloseKey(key);
  }
  // RVDB_OK means that a value really was deleted; a value that did not exist ends in the trace
  // and RVDB_E_FAIL.
  if (error == ERROR_SUCCESS) return RVDB_OK;
  if (CRVDBTrace::Enabled(1))
    CRVDBTrace::Write(1, "Could not remove value: ",
                      std::string(valueName) + " last error " + std::to_string(static_cast<long>(error)));
  return RVDB_E_FAIL;
}

bool RegQueryStringDB(const char* valueName, std::string& value, HKEY root, DWORD maxBytes, const char* keyPath) {
  // The zero byte beyond `maxBytes` ends a value stored without its own terminator: with 260, up
  // to 260 bytes are read into 261.
  std::vector<char> buffer(maxBytes + 1, '\0');
  DWORD size = maxBytes;
  if (RegQueryValueDB(valueName, buffer.data(), &size, keyPath, root) != RVDB_OK) return false;
  value.assign(buffer.data());
  return true;
}

bool RegQueryDwordDB(const char* valueName, DWORD& value, HKEY root) {
  DWORD data = 0;
  DWORD size = sizeof data;
  // A value that is not exactly four bytes long is refused, and the caller's variable keeps what
  // it held.
  if (RegQueryValueDB(valueName, &data, &size, nullptr, root) != RVDB_OK || size != sizeof data) return false;
  value = data;
  return true;
}

uint32_t RegSetStringDB(const char* valueName, const std::string& value, HKEY root) {
  // The size counts the terminating zero, so "abc" is stored as 4 bytes.
  return RegSetValueDB(valueName, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1), root);
}

}  // namespace rvdba
