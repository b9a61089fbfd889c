/*
 * Keeps named passwords in the current user's secret store and falls back to the machine settings
 * for values still held there. Read tries the store first and moves an old value over through
 * Write; Remove clears both places.
 */
#include "rvdba/server/CStoredPasswords.h"

#include <cstring>

#include "platform/registry/RegistryApi.h"
#include "platform/secrets/SecretStore.h"
#include "rvdba/frame/CScrambleKey.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/server/RVDBRegistry.h"

namespace rvdba {

namespace {

constexpr size_t kPasswordBytes = 32;

std::string SecretName(const char* name) { return std::string("database ") + name; }

bool ReadOldSetting(const char* name, std::string& password) {
  uint8_t buffer[kPasswordBytes] = {};
  DWORD size = sizeof buffer;
  // The old value is a scrambled block of exactly 32 bytes; any other length is refused before
  // unscrambling.
  if (RegQueryValueDB(name, buffer, &size, nullptr, HKEY_LOCAL_MACHINE) != RVDB_OK || size != sizeof buffer)
    return false;
  CScrambleKey key = CScrambleKey::Default();
  if (!UnscrambleBuffer(buffer, sizeof buffer, &key)) return false;
  // The last byte is forced to zero, so at most 31 characters are taken and the conversion below
  // ends inside the buffer.
  buffer[kPasswordBytes - 1] = 0;
  password = reinterpret_cast<const char*>(buffer);
  std::memset(buffer, 0, sizeof buffer);
  return true;
}

}  // namespace

bool CStoredPasswords::Read(const char* name, std::string& password) {
  if (platform::SecretStore::User().Lookup(SecretName(name), password)) return true;
  if (!ReadOldSetting(name, password)) return false;
  // Moved, not copied: the settings value is dropped once the store has it.
  if (Write(name, password)) RegDeleteValueDB(name, HKEY_LOCAL_MACHINE);
  // A failed move still counts as a read: the old value stays and the next Read tries again.
  return true;
}

bool CStoredPasswords::Write(const char* name, const std::string& password) {
  return platform::SecretStore::User().Store(SecretName(name), password);
}

bool CStoredPasswords::Remove(const char* name) {
  std::string ignored;
  const bool stored = platform::SecretStore::User().Lookup(SecretName(name), ignored);
  const bool removed = stored && platform::SecretStore::User().Remove(SecretName(name));
  // Deleted whatever the store answered, else a later Read would bring the old value back.
  const bool old = RegDeleteValueDB(name, HKEY_LOCAL_MACHINE) == RVDB_OK;
  return removed || old;
}

}  // namespace rvdba
