/*
 * Implements the shared half of a video stream: one object answers for both component interfaces
 * and deletes itself when its last reference goes. The module texts are malloc copies, so
 * FillModuleInfo and FreeVideoModuleInfo must stay a matched pair. Derived streams use the two
 * protected helpers for the answers that need no open file.
 */
#include "video/streams/VideoStream.h"

#include <cstdlib>
#include <cstring>

void FreeVideoModuleInfo(RVVideoModuleInfo& info) {
  std::free(info.description);
  std::free(info.extensions);
  std::free(info.name);
  // Cleared so that a second call frees nothing.
  info.description = info.extensions = info.name = nullptr;
}

// `text` must not be null; the size counts the closing zero.
char* CopyVideoModuleText(const char* text) {
  const size_t size = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(size));
  if (copy) std::memcpy(copy, text, size);
  return copy;
}

HRESULT VideoStream::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // IUnknown is answered through the stream interface, so callers comparing identities get one
  // pointer whichever interface they ask from. Each cast matters: the two bases sit at different
  // addresses in the object.
  if (iid == IID_IRVVideoStream || iid == IID_IUnknown) {
    *object = static_cast<IRVVideoStream*>(this);
  } else if (iid == IID_IRVVideoImportPlugIn) {
    *object = static_cast<IRVVideoImportPlugIn*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG VideoStream::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_refCount)); }

ULONG VideoStream::Release() {
  // Kept in a local because m_refCount is gone once the object is deleted.
  const LONG count = InterlockedDecrement(&m_refCount);
  if (count == 0) delete this;
  return static_cast<ULONG>(count);
}

// The record is overwritten, not freed, so texts it held before must be released first.
// `description` stays null.
HRESULT VideoStream::FillModuleInfo(RVVideoModuleInfo* info, const CLSID& classId, const char* extensions,
                                    const char* name) {
  if (!info) return E_POINTER;
  *info = RVVideoModuleInfo();
  info->classId = classId;
  info->flags = 1;
  info->extensions = CopyVideoModuleText(extensions);
  info->name = CopyVideoModuleText(name);
  if (!info->extensions || !info->name) {
    // One of the two copies may have succeeded; freeing the null one does nothing.
    FreeVideoModuleInfo(*info);
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT VideoStream::AnswerLengthRequest(int which, int units, LONGLONG* value) {
  if (!value) return E_POINTER;
  if (units != kVideoUnitsMs) return VIDEO_E_UNITS;
  if (which == 1) {
    *value = 0;
    return S_OK;
  }
  // S_FALSE leaves `value` untouched: the derived stream still has to fill in the length.
  return which == 2 ? S_FALSE : E_FAIL;
}
