#pragma once
// The class library's drawing object over a GDI handle (bitmap, font, region
// ...). An object deletes the handle it holds when it goes; a temporary one
// made by FromHandle for a handle owned elsewhere never does.

#include "platform/base/CObject.h"
#include "platform/gdi/Gdi.h"

class CGdiObject : public CObject {
 public:
  CGdiObject() = default;
  ~CGdiObject() override;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  HGDIOBJ m_hObject = nullptr;

  // A temporary object of the handle's own class (CBitmap for a bitmap,
  // CFont for a font, CRgn for a region), kept until the thread is next idle.
  static CGdiObject* FromHandle(HGDIOBJ object);
  static void DeleteTempMap();
  BOOL Attach(HGDIOBJ object);
  HGDIOBJ Detach();
  BOOL DeleteObject();
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }  // NOLINT
  int GetObject(int size, LPVOID out) const;
  UINT GetObjectType() const;
};
