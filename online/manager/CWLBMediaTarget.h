#pragma once
// The album tree's drop target. Media dragged out of the manager must not
// land in the tree (nor in a target of the windows around it): every drag
// over it is answered "no effect", so nothing is downloaded for it. It
// knows the data source of a media drag the manager runs, for the length of
// that drag.

#include <atomic>

#include "platform/com/Ole.h"

class CWLBMediaSource;

class CWLBMediaTarget final : public IDropTarget {
 public:
  // One reference for the maker.
  static CWLBMediaTarget* Create() { return new CWLBMediaTarget(); }

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override { return ++m_references; }
  ULONG Release() override;

  HRESULT DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
  HRESULT DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
  HRESULT DragLeave() override { return S_OK; }
  HRESULT Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

  // The source of the running media drag; null once it ended.
  void SetDragSource(CWLBMediaSource* source) { m_source = source; }
  CWLBMediaSource* GetDragSource() const { return m_source; }

 private:
  CWLBMediaTarget() = default;
  ~CWLBMediaTarget() = default;

  std::atomic<ULONG> m_references{1};
  CWLBMediaSource* m_source = nullptr;
};
