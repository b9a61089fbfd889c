/*
 * A COM drop target that counts its own references and answers each drag over it, and each drop,
 * with DROPEFFECT_NONE, leaving the data object unread.
 */
#include "online/manager/CWLBMediaTarget.h"

HRESULT CWLBMediaTarget::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IDropTarget || iid == IID_IUnknown) {
    *object = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG CWLBMediaTarget::Release() {
  // Kept in a local, since no member may be read after `delete this`.
  const ULONG left = --m_references;
  if (left == 0) delete this;
  return left;
}

HRESULT CWLBMediaTarget::DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) {
  if (effect) *effect = DROPEFFECT_NONE;
  return S_OK;
}

HRESULT CWLBMediaTarget::DragOver(DWORD, POINTL, DWORD* effect) {
  if (effect) *effect = DROPEFFECT_NONE;
  return S_OK;
}

HRESULT CWLBMediaTarget::Drop(IDataObject*, DWORD, POINTL, DWORD* effect) {
  if (effect) *effect = DROPEFFECT_NONE;
  return S_OK;
}
