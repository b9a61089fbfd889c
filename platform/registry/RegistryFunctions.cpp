/*
 * Serves the registry calls from two ini files, one per stored hive, through handles that hold
 * only a hive and a path. A call turns its HKEY into a KeyRef with Resolve, then either loads a
 * document to read or passes a change to RegistryFunctionsUpdate. A handle does not keep its key
 * in existence, so most calls check BaseExists on that document before they go on. SubKeys and
 * Values derive the listings from section and key names, and the enumeration and info calls share
 * them, so counts and indexes agree. Errors come back as return codes, not through the last error.
 */
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/FoldCase.h"
#include "platform/base/NoCase.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/HandleTable.h"
#include "platform/kernel/KernelObject.h"
#include "platform/registry/IniDocument.h"
#include "platform/registry/PendingSettings.h"
#include "platform/registry/RegistryApi.h"
#include "platform/registry/RegistryCodec.h"

using namespace platform;

namespace {

// kEmpty stands for the roots that hold nothing: it reads as an empty document and refuses
// changes.
enum class Hive { kEmpty, kCurrentUser, kLocalMachine };

// An open key: its hive and its path there.
class RegistryKey : public KernelObject {
 public:
  RegistryKey(Hive keyHive, std::string keyPath) : hive(keyHive), path(std::move(keyPath)) {}
  // Neither field changes after construction, so threads sharing a handle can read them without a
  // lock.
  const Hive hive;
  const std::string path;
};

// What Resolve makes of an HKEY, so that the calls treat predefined roots and opened handles
// alike.
struct KeyRef {
  Hive hive = Hive::kEmpty;
  std::string path;
  bool predefined = false;  // a root, which exists even before anything is stored under it
};

// Expects one of the two stored hives. Anything but kCurrentUser gives the local machine's file,
// so callers must deal with kEmpty first.
std::string HiveFile(Hive hive) {
  if (hive == Hive::kCurrentUser) return SpecialLinuxFolder(CSIDL_APPDATA) + "/lumira/registry/current_user.ini";
  return SpecialLinuxFolder(CSIDL_COMMON_APPDATA) + "/registry/local_machine.ini";
}

// The path's components without empty ones: "A\\B\" is "A\B".
std::string Normalised(std::string_view path) {
  std::string out;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find('\\', i);
    if (j == std::string_view::npos) j = path.size();
    if (j > i) {
      if (!out.empty()) out += '\\';
      out += path.substr(i, j - i);
    }
    i = j + 1;
  }
  return out;
}

// A null or empty `sub` gives the base itself, and an empty base adds no leading backslash. Only
// the tail is normalised, because the bases come from Resolve, whose paths are already in that
// form.
std::string Join(const std::string& base, LPCSTR sub) {
  const std::string tail = Normalised(sub ? sub : "");
  if (base.empty()) return tail;
  return tail.empty() ? base : base + "\\" + tail;
}

// HKEY_CLASSES_ROOT is not a hive of its own but a path in the user's hive, so ".txt" under it and
// "Software\Classes\.txt" under HKEY_CURRENT_USER name the same section. A key that is not
// predefined must be a handle made by NewHandle; callers report false as ERROR_INVALID_HANDLE.
bool Resolve(HKEY key, KeyRef& ref) {
  if (key == HKEY_CURRENT_USER) {
    ref = {Hive::kCurrentUser, "", true};
  } else if (key == HKEY_LOCAL_MACHINE) {
    ref = {Hive::kLocalMachine, "", true};
  } else if (key == HKEY_CLASSES_ROOT) {
    ref = {Hive::kCurrentUser, "Software\\Classes", true};
  } else if (key == HKEY_USERS || key == HKEY_PERFORMANCE_DATA || key == HKEY_CURRENT_CONFIG || key == HKEY_DYN_DATA) {
    ref = {Hive::kEmpty, "", true};
  } else {
    auto object = HandleTable::LookupAs<RegistryKey>(reinterpret_cast<HANDLE>(key));
    if (!object) return false;
    ref = {object->hive, object->path, false};
  }
  return true;
}

IniDocument RegistryFunctionsLoad(Hive hive) {
  return hive == Hive::kEmpty ? IniDocument::Parse("") : pending_settings::Read(HiveFile(hive));
}

// Runs `change` on the hive under its lock (or on the thread's batch); the
// change returns a registry code.
LONG RegistryFunctionsUpdate(Hive hive, const std::function<LONG(IniDocument&)>& change) {
  // Creating, setting or deleting under a root that holds nothing is refused here, before HiveFile
  // could pick a file for it.
  if (hive == Hive::kEmpty) return ERROR_ACCESS_DENIED;
  LONG result = ERROR_SUCCESS;
  DWORD error = 0;
  const bool ok = pending_settings::Update(
      HiveFile(hive), true,
      [&](IniDocument& doc) {
        // The registry code is kept outside the lambda because pending_settings::Update takes only
        // a bool. Any code but ERROR_SUCCESS becomes false, which is how a change says that
        // nothing is to be written.
        result = change(doc);
        return result == ERROR_SUCCESS;
      },
      error);
  // A failure of the update itself takes precedence over the code the change returned.
  return ok ? result : static_cast<LONG>(error);
}

// The empty path is the root of a hive, which needs no section of its own.
bool KeyExists(const IniDocument& doc, const std::string& path) {
  return path.empty() || doc.HasSection(RegistryCodec::EncodeKeyPath(path));
}

// An open key may have been deleted since it was opened.
bool BaseExists(const IniDocument& doc, const KeyRef& ref) { return ref.predefined || KeyExists(doc, ref.path); }

// The direct subkeys of `path`, in case-insensitive order.
std::vector<std::string> SubKeys(const IniDocument& doc, const std::string& path) {
  // The closing backslash keeps neighbours apart: for the path "App", the section "App\Fonts"
  // matches but "Apple" does not. An empty path gives an empty prefix, which every section
  // matches.
  const std::string prefix = path.empty() ? std::string() : FoldCase(RegistryCodec::EncodeKeyPath(path)) + "\\";
  std::vector<std::string> names;
  for (const std::string& section : doc.SectionNames()) {
    // Values set directly on a root are stored in a section with an empty name, which is not a
    // subkey.
    if (section.empty()) continue;
    const std::string folded = FoldCase(section);
    if (folded.compare(0, prefix.size(), prefix) != 0 || folded.size() == prefix.size()) continue;
    // The comparison above uses the escaped spelling, but the name is cut after decoding, so the
    // unescaped path gives the length to drop.
    const std::string rest = RegistryCodec::DecodeKeyPath(section).substr(path.empty() ? 0 : path.size() + 1);
    // Deeper keys are left out, so a lone section "A\B\C" would not make B appear under A.
    // RegCreateKeyEx therefore adds a section for each step of a path.
    if (rest.find('\\') != std::string::npos) continue;
    // Sections that differ only in case count as one subkey, listed in the spelling that comes
    // first in the file.
    if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return utf8::EqualNoCase(n, rest); }))
      names.push_back(rest);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return FoldCase(a) < FoldCase(b); });
  return names;
}

struct Value {
  std::string name;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

// A line that DecodeData rejects is left out and takes no index, so enumeration has no gaps.
std::vector<Value> Values(const IniDocument& doc, const std::string& path) {
  std::vector<Value> values;
  const std::string section = RegistryCodec::EncodeKeyPath(path);
  for (const std::string& key : doc.Keys(section)) {
    Value v;
    v.name = RegistryCodec::DecodeValueName(key);
    if (RegistryCodec::DecodeData(doc.Value(section, key).value_or(""), v.type, v.data)) values.push_back(std::move(v));
  }
  return values;
}

// Copies value data with the registry's size rules.
LONG CopyData(const std::vector<BYTE>& data, LPBYTE out, LPDWORD size) {
  if (!size) return out ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  // Saved before `*size` is overwritten with the size needed, which the caller learns even when
  // the call ends in ERROR_MORE_DATA.
  const DWORD room = *size;
  *size = static_cast<DWORD>(data.size());
  if (!out) return ERROR_SUCCESS;
  if (room < data.size()) return ERROR_MORE_DATA;
  if (!data.empty()) std::memcpy(out, data.data(), data.size());
  return ERROR_SUCCESS;
}

// Copies a name into a buffer of `*length` characters; `*length` becomes the
// name's length without the NUL.
LONG CopyName(const std::string& name, LPSTR out, LPDWORD length) {
  if (!out || !length) return ERROR_INVALID_PARAMETER;
  // The NUL needs room too: "Font" wants a length of at least 5 and comes back as 4. When the
  // buffer is too short, `*length` keeps the caller's value, unlike the size in CopyData.
  if (*length <= name.size()) return ERROR_MORE_DATA;
  std::memcpy(out, name.c_str(), name.size() + 1);
  *length = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// The handle table holds the key as a shared object, and Resolve finds it again through the same
// cast. RegCloseKey takes it out of the table.
HKEY NewHandle(Hive hive, std::string path) {
  return reinterpret_cast<HKEY>(HandleTable::Insert(std::make_shared<RegistryKey>(hive, std::move(path))));
}

}  // namespace

// Options and access rights are ignored. `*result` is nulled first, so a failed open leaves no
// stale handle behind. Opening an existing key with a null or empty `subKey` gives another handle
// to it, which is closed separately.
LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  KeyRef ref;
  if (!Resolve(key, ref)) return ERROR_INVALID_HANDLE;
  const std::string path = Join(ref.path, subKey);
  const IniDocument doc = RegistryFunctionsLoad(ref.hive);
  // Separates a base key deleted since it was opened from a subkey that is simply not there.
  if (!BaseExists(doc, ref)) return ERROR_KEY_DELETED;
  if (!KeyExists(doc, path) || (ref.hive == Hive::kEmpty && !path.empty())) return ERROR_FILE_NOT_FOUND;
  *result = NewHandle(ref.hive, path);
  return ERROR_SUCCESS;
}

LONG RegOpenKey(HKEY key, LPCSTR subKey, PHKEY result) { return RegOpenKeyEx(key, subKey, 0, KEY_ALL_ACCESS, result); }

// Class, options, access rights and security attributes are ignored, so a key asked for as
// volatile is stored like any other. The handle is made only after the update has succeeded; until
// then `*result` stays null.
LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES, PHKEY result,
                    LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  KeyRef ref;
  if (!Resolve(key, ref)) return ERROR_INVALID_HANDLE;
  const std::string path = Join(ref.path, subKey);
  bool created = false;
  const LONG status = RegistryFunctionsUpdate(ref.hive, [&](IniDocument& doc) -> LONG {
    if (!BaseExists(doc, ref)) return ERROR_KEY_DELETED;
    // Every key on the way exists as a section of its own, so that it is listed.
    for (size_t cut = path.find('\\'); ; cut = path.find('\\', cut + 1)) {
      // For "A\B\C" the steps are "A", "A\B" and "A\B\C". In the last one `cut` is npos, so substr
      // takes the whole path. An empty path makes a single pass and finds the root already there.
      const std::string step = path.substr(0, cut);
      if (!KeyExists(doc, step)) {
        doc.AddSection(RegistryCodec::EncodeKeyPath(step));
        created = true;
      }
      if (cut == std::string::npos) break;
    }
    // Nothing new: the file need not be written.
    return created ? ERROR_SUCCESS : ERROR_ALREADY_EXISTS;
  });
  // ERROR_ALREADY_EXISTS is only the change's sign that nothing was added, so it counts as
  // success, and `created` decides the disposition.
  if (status != ERROR_SUCCESS && status != static_cast<LONG>(ERROR_ALREADY_EXISTS)) return status;
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = NewHandle(ref.hive, path);
  return ERROR_SUCCESS;
}

LONG RegCreateKey(HKEY key, LPCSTR subKey, PHKEY result) {
  return RegCreateKeyEx(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, result, nullptr);
}

LONG RegCloseKey(HKEY key) {
  KeyRef ref;
  if (!Resolve(key, ref)) return ERROR_INVALID_HANDLE;
  // The predefined roots are never closed.
  if (HandleTable::LookupAs<RegistryKey>(reinterpret_cast<HANDLE>(key))) HandleTable::Remove(reinterpret_cast<HANDLE>(key));
  return ERROR_SUCCESS;
}

// A missing line and one that cannot be decoded both give ERROR_FILE_NOT_FOUND. The type is stored
// before the data is copied, so it is filled in even when the buffer proves too small.
LONG RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  KeyRef ref;
  if (!Resolve(key, ref)) return ERROR_INVALID_HANDLE;
  const IniDocument doc = RegistryFunctionsLoad(ref.hive);
  if (!BaseExists(doc, ref)) return ERROR_KEY_DELETED;
  const std::string section = RegistryCodec::EncodeKeyPath(ref.path);
  const auto text = doc.Value(section, RegistryCodec::EncodeValueName(valueName ? valueName : ""));
  Value v;
  if (!text || !RegistryCodec::DecodeData(*text, v.type, v.data)) return ERROR_FILE_NOT_FOUND;
  if (type) *type = v.type;
  return CopyData(v.data, data, dataSize);
}

// Null data is accepted only with a size of 0 and stores an empty value. The data is encoded
// before the update starts, so the change only has to check the key and set the line.
LONG RegSetValueEx(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
  if (!data && dataSize) return ERROR_INVALID_PARAMETER;
  KeyRef ref;
  if (!Resolve(key, ref)) return ERROR_INVALID_HANDLE;
  const std::string encoded = RegistryCodec::EncodeData(type, data, data ? dataSize : 0);
  return RegistryFunctionsUpdate(ref.hive, [&](IniDocument& doc) -> LONG {
    // Checked on the very document being changed, so no other writer can delete the key between
    // the check and the write.
    if (!BaseExists(doc, ref)) return ERROR_KEY_DELETED;
    doc.Set(RegistryCodec::EncodeKeyPath(ref.path), RegistryCodec::EncodeValueName(valueName ? valueName : ""), encoded);
    return ERROR_SUCCESS;
  });
}

// The name is copied first, and one that does not fit ends the call before type or data size is
// told. The hive is read again on each call, so indexes move when values change in between: after
// value 0 is deleted, the former value 1 answers to index 0.
LONG RegEnumValue(HKEY key, DWORD index, LPSTR valueName, LPDWORD nameLength, LPDWORD, LPDWORD type, LPBYTE data,
                  LPDWORD dataSize) {
  KeyRef ref;
  if (!Resolve(key, ref)) return ERROR_INVALID_HANDLE;
  const IniDocument doc = RegistryFunctionsLoad(ref.hive);
  if (!BaseExists(doc, ref)) return ERROR_KEY_DELETED;
  const auto values = Values(doc, ref.path);
  if (index >= values.size()) return ERROR_NO_MORE_ITEMS;
  const Value& v = values[index];
  const LONG nameStatus = CopyName(v.name, valueName, nameLength);
  if (nameStatus != ERROR_SUCCESS) return nameStatus;
  if (type) *type = v.type;
  return CopyData(v.data, data, dataSize);
}

// Neither classes nor write times are stored, so the class comes back empty and the time as zero.
// These outputs are filled only once the name has been copied.
LONG RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD, LPSTR keyClass, LPDWORD classLength,
                  FILETIME* lastWriteTime) {
  KeyRef ref;
  if (!Resolve(key, ref)) return ERROR_INVALID_HANDLE;
  const IniDocument doc = RegistryFunctionsLoad(ref.hive);
  if (!BaseExists(doc, ref)) return ERROR_KEY_DELETED;
  const auto names = SubKeys(doc, ref.path);
  if (index >= names.size()) return ERROR_NO_MORE_ITEMS;
  const LONG status = CopyName(names[index], name, nameLength);
  if (status != ERROR_SUCCESS) return status;
  if (keyClass && classLength && *classLength) keyClass[0] = '\0';
  if (classLength) *classLength = 0;
  if (lastWriteTime) *lastWriteTime = FILETIME{0, 0};
  return ERROR_SUCCESS;
}

// `nameLength` is this function's own copy, so the length that RegEnumKeyEx writes back is
// dropped; the caller relies on the NUL.
LONG RegEnumKey(HKEY key, DWORD index, LPSTR name, DWORD nameLength) {
  return RegEnumKeyEx(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr);
}

// A null or empty name removes the default value, stored as "@". For a missing value,
// ERROR_FILE_NOT_FOUND is both the answer and the sign that the file need not be written.
LONG RegDeleteValue(HKEY key, LPCSTR valueName) {
  KeyRef ref;
  if (!Resolve(key, ref)) return ERROR_INVALID_HANDLE;
  return RegistryFunctionsUpdate(ref.hive, [&](IniDocument& doc) -> LONG {
    if (!BaseExists(doc, ref)) return ERROR_KEY_DELETED;
    return doc.RemoveKey(RegistryCodec::EncodeKeyPath(ref.path), RegistryCodec::EncodeValueName(valueName ? valueName : ""))
               ? ERROR_SUCCESS
               : ERROR_FILE_NOT_FOUND;
  });
}

LONG RegDeleteKey(HKEY key, LPCSTR subKey) {
  KeyRef ref;
  if (!Resolve(key, ref)) return ERROR_INVALID_HANDLE;
  const std::string path = Join(ref.path, subKey);
  // The paths are equal when `subKey` is empty or made only of backslashes. Refusing this keeps
  // the call from deleting the open key itself.
  if (!subKey || path == ref.path) return ERROR_INVALID_PARAMETER;
  return RegistryFunctionsUpdate(ref.hive, [&](IniDocument& doc) -> LONG {
    // Both tests and the removal work on one document, so no other writer can add a subkey in
    // between and leave it without its parent.
    if (!KeyExists(doc, path)) return ERROR_FILE_NOT_FOUND;
    if (!SubKeys(doc, path).empty()) return ERROR_ACCESS_DENIED;
    doc.RemoveSection(RegistryCodec::EncodeKeyPath(path));
    return ERROR_SUCCESS;
  });
}

// Each output pointer may be null. Name lengths leave out the NUL: if the longest value name is
// "Font" the answer is 4, and RegEnumValue then needs a length of 5. Data lengths count the
// decoded bytes, not the text in the file.
LONG RegQueryInfoKey(HKEY key, LPSTR keyClass, LPDWORD classLength, LPDWORD, LPDWORD subKeys, LPDWORD maxSubKeyLength,
                     LPDWORD maxClassLength, LPDWORD values, LPDWORD maxValueNameLength, LPDWORD maxValueLength,
                     LPDWORD securityDescriptor, FILETIME* lastWriteTime) {
  KeyRef ref;
  if (!Resolve(key, ref)) return ERROR_INVALID_HANDLE;
  const IniDocument doc = RegistryFunctionsLoad(ref.hive);
  if (!BaseExists(doc, ref)) return ERROR_KEY_DELETED;
  const auto names = SubKeys(doc, ref.path);
  const auto vals = Values(doc, ref.path);
  // An empty range gives 0, so a key without subkeys or values needs no special case.
  const auto longest = [](auto begin, auto end, auto size) {
    DWORD m = 0;
    for (auto it = begin; it != end; ++it) m = std::max<DWORD>(m, static_cast<DWORD>(size(*it)));
    return m;
  };
  if (keyClass && classLength && *classLength) keyClass[0] = '\0';
  if (classLength) *classLength = 0;
  if (subKeys) *subKeys = static_cast<DWORD>(names.size());
  if (maxSubKeyLength) *maxSubKeyLength = longest(names.begin(), names.end(), [](const std::string& n) { return n.size(); });
  if (maxClassLength) *maxClassLength = 0;
  if (values) *values = static_cast<DWORD>(vals.size());
  if (maxValueNameLength) *maxValueNameLength = longest(vals.begin(), vals.end(), [](const Value& v) { return v.name.size(); });
  if (maxValueLength) *maxValueLength = longest(vals.begin(), vals.end(), [](const Value& v) { return v.data.size(); });
  if (securityDescriptor) *securityDescriptor = 0;
  if (lastWriteTime) *lastWriteTime = FILETIME{0, 0};
  return ERROR_SUCCESS;
}

// Only checks the handle; no change is held back in this call's reach that it would have to write.
LONG RegFlushKey(HKEY key) {
  KeyRef ref;
  return Resolve(key, ref) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
