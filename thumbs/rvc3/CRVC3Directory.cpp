/*
 * Walks the entries of one folder's cache and points a caller's target object at one after
 * another. BeginEnumeration takes the order and has to come before Next; the position is kept in
 * the shared CRVC3Files pair, not in this object.
 */
#include "thumbs/rvc3/CRVC3Directory.h"

#include "thumbs/rvc3/CRVC3File.h"
#include "thumbs/rvc3/CRVC3Files.h"

CRVC3Directory::CRVC3Directory(const RvOSAL::RvPath& folder, int kind, UINT driveType, DWORD serial)
    : CRVC3EntryBase(folder, kind, driveType, serial) {}

int CRVC3Directory::BeginEnumeration() { return HasFiles() ? GetFiles()->BeginEnumeration(GetKind()) : 0; }

int CRVC3Directory::Next(CRVC3EntryBase& target) {
  if (!HasFiles()) return CRVC3File::kNotUsable;
  RvOSAL::RvPath key;
  const int result = GetFiles()->NextEntry(key);
  if (result != CRVC3File::kOk || key.IsEmpty()) return result == CRVC3File::kOk ? CRVC3File::kNoMoreEntries : result;
  // Rebind takes over a reference without adding one, so it is added here first for the target to
  // release.
  GetFiles()->AddRef();
  CString folder = GetPath().GetFolder();
  const RvOSAL::RvPath path(folder + key.GetFileName());
  target.Rebind(path, GetKind(), GetDriveType(), GetSerial(), GetFiles());
  return CRVC3File::kOk;
}

int CRVC3Directory::RemoveMissingEntries() {
  return HasFiles() ? GetFiles()->RemoveMissingEntries(RvOSAL::RvPath(GetPath().GetFolder())) : 0;
}

int CRVC3Directory::SetDisabled(bool disabled) { return HasFiles() ? GetFiles()->SetDisabled(disabled) : 0; }
