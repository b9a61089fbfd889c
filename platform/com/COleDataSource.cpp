/*
 * Lets a data source be dragged out and read through an IDataObject that gives copies of its
 * blocks. DoDragDrop wraps the source and its drop source in two adapters, passes them to the
 * global function of the same name and cuts the data object off afterwards. While the drag runs,
 * GetData looks in the source's cache first and has a missing format rendered into it. Cached
 * blocks therefore stay with the source, and readers own just their copies.
 */
#include "platform/com/COleDataSource.h"

#include <algorithm>
#include <atomic>

#include "platform/com/COleDropSource.h"
#include "platform/com/DragDrop.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/User.h"

namespace {

// Forwards the drag loop's questions to the class library's drop source.
class CDropSourceLink final : public IDropSource {
 public:
  explicit CDropSourceLink(COleDropSource& source) : m_source(source) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_INVALIDARG;
    if (iid == IID_IUnknown || iid == IID_IDropSource) {
      *object = static_cast<IDropSource*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Lives on the caller's stack for the one drag.
  ULONG AddRef() override { return 2; }
  // A constant, as no count is kept: releasing must not delete an object that sits on the stack.
  ULONG Release() override { return 1; }
  HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState) override {
    return m_source.QueryContinueDrag(escapePressed, keyState);
  }
  HRESULT GiveFeedback(DWORD effect) override { return m_source.GiveFeedback(effect); }

 private:
  COleDropSource& m_source;
};

HGLOBAL CopyOfBlock(HGLOBAL block) {
  const SIZE_T size = GlobalSize(block);
  // An empty block still asks for one byte, because a movable allocation of size 0 yields a
  // discarded block on Windows.
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
  const BYTE* from = static_cast<const BYTE*>(GlobalLock(block));
  BYTE* to = copy ? static_cast<BYTE*>(GlobalLock(copy)) : nullptr;
  if (from && to) std::copy(from, from + size, to);
  if (to) GlobalUnlock(copy);
  if (from) GlobalUnlock(block);
  // Either lock may have failed; the half-made copy is freed so that the caller sees a filled
  // block or null.
  if (copy && (!from || !to)) {
    GlobalFree(copy);
    copy = nullptr;
  }
  return copy;
}

// What a drop target reads: copies of the source's blocks; a delayed
// format is made by the source at the first request and kept for the
// later ones.
class CSourceDataObject final : public lumira::com::CDataObjectBase {
 public:
  explicit CSourceDataObject(COleDataSource& source) : m_source(&source) {}
  HRESULT QueryGetData(FORMATETC* format) override {
    if (!format) return E_INVALIDARG;
    // `tymed` is a set of bits, so a request that lists global memory among other media is
    // accepted.
    if (!(format->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
    return m_source && m_source->Offers(format->cfFormat) ? S_OK : DV_E_FORMATETC;
  }
  HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (!format || !medium) return E_INVALIDARG;
    // Also answers for a detached object, which is why `m_source` can be used below without
    // another test.
    const HRESULT available = QueryGetData(format);
    if (available != S_OK) return available;
    HGLOBAL held = m_source->GetCachedData(format->cfFormat);
    if (!held) {
      HGLOBAL made = nullptr;
      // The renderer works on a copy, so changes it makes to the description do not reach the
      // caller's request.
      FORMATETC wanted = *format;
      if (!m_source->OnRenderGlobalData(&wanted, &made) || !made) return DV_E_FORMATETC;
      // Hands ownership to the cache; the next request for this format finds the block and renders
      // nothing.
      m_source->CacheGlobalData(format->cfFormat, made);
      held = made;
    }
    HGLOBAL copy = CopyOfBlock(held);
    if (!copy) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = copy;
    // Null tells ReleaseStgMedium to free the block itself, which is right because the reader owns
    // this copy.
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  // The source is done with the drag: later requests get nothing.
  void Detach() { m_source = nullptr; }

 private:
  ~CSourceDataObject() override = default;
  COleDataSource* m_source;
};

}  // namespace

COleDataSource::~COleDataSource() { Empty(); }

// Takes ownership of `block`. When it replaces another, handles obtained earlier from
// GetCachedData for that format are no longer valid.
void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block, FORMATETC* description) {
  (void)description;  // every block is content, index -1, global memory
  for (auto& [f, cached] : m_cache) {
    if (f != format) continue;
    // Caching the same handle again must not free it, or the cache would hold a dead block.
    if (cached != block) GlobalFree(cached);
    cached = block;
    return;
  }
  m_cache.emplace_back(format, block);
}

void COleDataSource::Empty() {
  for (auto& [format, block] : m_cache) GlobalFree(block);
  m_cache.clear();
}

HGLOBAL COleDataSource::GetCachedData(CLIPFORMAT format) const {
  for (const auto& [f, block] : m_cache)
    if (f == format) return block;
  return nullptr;
}

void COleDataSource::DelayRenderData(CLIPFORMAT format, FORMATETC* description) {
  (void)description;  // every block is content, index -1, global memory
  // A format is listed once however often it is offered.
  if (std::find(m_delayed.begin(), m_delayed.end(), format) == m_delayed.end()) m_delayed.push_back(format);
}

bool COleDataSource::Offers(CLIPFORMAT format) const {
  return GetCachedData(format) || std::find(m_delayed.begin(), m_delayed.end(), format) != m_delayed.end();
}

// The base class renders nothing, so a delayed format needs an override; without one GetData
// answers DV_E_FORMATETC.
BOOL COleDataSource::OnRenderGlobalData(FORMATETC* format, HGLOBAL* block) {
  (void)format;
  if (block) *block = nullptr;
  return FALSE;
}

IDataObject* COleDataSource::GetDataObject() { return new CSourceDataObject(*this); }

DROPEFFECT COleDataSource::DoDragDrop(DWORD effects, LPCRECT startRect, COleDropSource* dropSource) {
  (void)startRect;
  auto* data = new CSourceDataObject(*this);
  DWORD buttons = 0;
  // A negative result has the top bit set, which means the button is down now. The state is taken
  // before the drag starts, since letting go of these buttons is what drops; with none down
  // SetStartButtons assumes the left one.
  if (GetAsyncKeyState(VK_LBUTTON) < 0) buttons |= MK_LBUTTON;
  if (GetAsyncKeyState(VK_RBUTTON) < 0) buttons |= MK_RBUTTON;
  if (GetAsyncKeyState(VK_MBUTTON) < 0) buttons |= MK_MBUTTON;
  // Declared before the link, which keeps a reference to it, and alive until the drag has
  // returned.
  COleDropSource standard;
  COleDropSource& source = dropSource ? *dropSource : standard;
  source.SetStartButtons(buttons);
  CDropSourceLink link(source);
  DWORD effect = DROPEFFECT_NONE;
  ::DoDragDrop(data, &link, effects, &effect);
  // A target that keeps the object gets nothing more of this source.
  data->Detach();
  // Comes after Detach because this may delete the object; a target with its own reference keeps
  // it alive, cut off from the source.
  data->Release();
  return effect;
}
