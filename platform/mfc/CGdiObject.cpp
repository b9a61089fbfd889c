#include "platform/mfc/CGdiObject.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/mfc/CBitmap.h"
#include "platform/mfc/CFont.h"
#include "platform/mfc/CRgn.h"

namespace {

// Temporaries stand for handles owned elsewhere: they are detached before
// they go, so clearing the map deletes no drawing object.
struct DetachingDelete {
  void operator()(CGdiObject* object) const {
    object->Detach();
    delete object;
  }
};

thread_local std::map<HGDIOBJ, std::unique_ptr<CGdiObject, DetachingDelete>> t_temporaryGdiObjects;
// The objects that hold their handles, so that a handle handed back (the
// object a DC had selected) finds its own object.
// Never destroyed: objects with static storage may still leave at exit.
struct PermanentMap {
  std::mutex mutex;
  std::map<HGDIOBJ, CGdiObject*> objects;
};
PermanentMap& Permanent() {
  static auto* map = new PermanentMap;
  return *map;
}

CGdiObject* MakeFor(HGDIOBJ handle) {
  switch (::GetObjectType(handle)) {
    case OBJ_BITMAP: return new CBitmap;
    case OBJ_FONT: return new CFont;
    case OBJ_REGION: return new CRgn;
    default: return new CGdiObject;
  }
}

}  // namespace

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) {
  if (!object) return nullptr;
  {
    PermanentMap& permanent = Permanent();
    std::lock_guard lock(permanent.mutex);
    auto it = permanent.objects.find(object);
    if (it != permanent.objects.end()) return it->second;
  }
  auto& slot = t_temporaryGdiObjects[object];
  if (!slot) {
    slot.reset(MakeFor(object));
    slot->m_hObject = object;
  }
  return slot.get();
}

void CGdiObject::DeleteTempMap() { t_temporaryGdiObjects.clear(); }

BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (!object || m_hObject) return FALSE;
  m_hObject = object;
  PermanentMap& permanent = Permanent();
  std::lock_guard lock(permanent.mutex);
  permanent.objects[object] = this;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ object = m_hObject;
  m_hObject = nullptr;
  if (!object) return nullptr;
  PermanentMap& permanent = Permanent();
  std::lock_guard lock(permanent.mutex);
  auto it = permanent.objects.find(object);
  if (it != permanent.objects.end() && it->second == this) permanent.objects.erase(it);
  return object;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int size, LPVOID out) const { return ::GetObject(m_hObject, size, out); }

UINT CGdiObject::GetObjectType() const {
  return m_hObject ? static_cast<UINT>(::GetObjectType(m_hObject)) : 0;
}
