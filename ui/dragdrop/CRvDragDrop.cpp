/*
 * Translates OLE's drag calls into drop-data objects and hands them to the derived class's
 * handlers. DragEnter reads the data object and keeps the result in m_data, DragOver passes that
 * on without reading again, DragLeave lets it go, and Drop reads afresh. The data left after a
 * drop stays held until the next enter, leave or destruction. Both reference counts start at 0, so
 * a new object needs an AddRef from its first holder, and the Release that returns to 0 deletes
 * it.
 */
#include "ui/dragdrop/CRvDragDrop.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/base/Utf8.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/DropFiles.h"
#include "platform/user/User.h"

namespace {

// A block read under its lock, never past its size.
class LockedMedium {
 public:
  // Any answer but S_OK leaves the object empty. A medium that is not global memory is still
  // remembered in m_got, so that the destructor releases it, but Data() stays null.
  explicit LockedMedium(IDataObject* object, CLIPFORMAT format) {
    FORMATETC description{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    if (object->GetData(&description, &m_medium) != S_OK) return;
    m_got = true;
    if (m_medium.tymed == TYMED_HGLOBAL && m_medium.hGlobal) {
      m_data = static_cast<const BYTE*>(GlobalLock(m_medium.hGlobal));
      m_size = m_data ? GlobalSize(m_medium.hGlobal) : 0;
    }
  }
  // Unlocking comes first, since ReleaseStgMedium may free the block.
  ~LockedMedium() {
    if (m_data) GlobalUnlock(m_medium.hGlobal);
    if (m_got) ReleaseStgMedium(&m_medium);
  }
  LockedMedium(const LockedMedium&) = delete;
  LockedMedium& operator=(const LockedMedium&) = delete;

  // Whether the data object gave a global-memory block.
  bool Global() const { return m_got && m_medium.tymed == TYMED_HGLOBAL; }
  HGLOBAL Handle() const { return m_medium.hGlobal; }
  const BYTE* Data() const { return m_data; }
  size_t Size() const { return m_size; }

 private:
  STGMEDIUM m_medium{};
  bool m_got = false;
  const BYTE* m_data = nullptr;
  size_t m_size = 0;
};

}  // namespace

LONG CRvDragDrop::IDropData::Release() {
  // The new count is kept in a local, because no member may be read after the delete.
  const LONG left = --m_references;
  if (left == 0) delete this;
  return left;
}

CRvDragDrop::~CRvDragDrop() {
  if (m_data) m_data->Release();
}

// A successful registration takes a reference on this object, which keeps it alive until Revoke.
HRESULT CRvDragDrop::Register(HWND window) {
  m_window = window;
  return RegisterDragDrop(window, this);
}

HRESULT CRvDragDrop::Revoke(HWND window) {
  // Cleared before the call below, as no member may be touched after it.
  m_window = nullptr;
  // Revoking drops the registration's reference, which may delete this.
  return RevokeDragDrop(window);
}

HRESULT CRvDragDrop::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_NOINTERFACE;
  if (iid == IID_IDropTarget || iid == IID_IUnknown) {
    *object = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG CRvDragDrop::AddRef() { return static_cast<ULONG>(++m_references); }

ULONG CRvDragDrop::Release() {
  const LONG left = --m_references;
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT CRvDragDrop::DragEnter(IDataObject* data, DWORD keyState, POINTL, DWORD* effect) {
  if (!data) return E_INVALIDARG;
  if (effect) *effect = DROPEFFECT_NONE;
  HRESULT result = E_FAIL;
  // With no readable data the handler is not asked, and the result is E_FAIL with no effect. The
  // handler's effect reaches the source only when its result is a success code.
  if (ExtractDropData(data, m_data)) {
    DWORD local = DROPEFFECT_NONE;
    result = OnDragEnterData(keyState, m_data, &local);
    if (result >= 0 && effect) *effect = local;
  }
  return result;
}

HRESULT CRvDragDrop::DragOver(DWORD keyState, POINTL point, DWORD* effect) {
  if (!effect) return E_INVALIDARG;
  *effect = DROPEFFECT_NONE;
  const HRESULT result = m_data ? OnDragOverData(keyState, point.x, point.y, effect, m_data) : E_FAIL;
  // Kept in screen coordinates for Drop, which hands this point to the handler and ignores its own
  // argument.
  m_lastPoint = POINT{point.x, point.y};
  return result;
}

HRESULT CRvDragDrop::DragLeave() {
  if (m_data) m_data->Release();
  m_data = nullptr;
  return S_OK;
}

HRESULT CRvDragDrop::Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) {
  if (data && ExtractDropData(data, m_data)) OnDropData(m_data, m_lastPoint);
  // Whatever the handler did, the source is told that nothing happened, so
  // that a move from another program never deletes its originals.
  if (effect) *effect = DROPEFFECT_NONE;
  return S_OK;
}

// `data` goes in and out: its old reference is given up first, and on return it is either null or
// holds one reference that the caller must release. Callers pass m_data itself.
BOOL CRvDragDrop::ExtractDropData(IDataObject* object, IDropData*& data) {
  if (data) data->Release();
  data = nullptr;
  if (!object) return FALSE;
  {
    LockedMedium files(object, CF_HDROP);
    // Once the source gives a global block for CF_HDROP, the answer is settled in this branch and
    // the text formats are not tried.
    if (files.Global()) {
      CDroppedFiles* dropped = nullptr;
      if (files.Data()) {
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        const UINT count = DragQueryFile(static_cast<HDROP>(files.Handle()), 0xFFFFFFFFu, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
          // The length leaves out the closing zero, so a 12-byte path needs a 13-byte buffer.
          const UINT length = DragQueryFile(static_cast<HDROP>(files.Handle()), i, nullptr, 0);
          if (length == 0) continue;
          std::vector<char> name(length + 1, '\0');
          if (!DragQueryFile(static_cast<HDROP>(files.Handle()), i, name.data(), length + 1)) continue;
          // Made only at the first readable name, so a list without one leaves `data` null.
          if (!dropped) {
            dropped = new (std::nothrow) CDroppedFiles();
            if (!dropped) break;
            dropped->AddRef();
            data = dropped;
          }
          dropped->Add(CString(name.data()));
        }
      }
      // A file drop without a readable name is no drop of text either.
      return data != nullptr;
    }
  }
  {
    LockedMedium text(object, CF_TEXT);
    if (text.Global()) {
      // A block that cannot be locked ends the search here; an empty text, however, still makes an
      // object.
      if (!text.Data()) return FALSE;
      // Text from another program need not end inside its block.
      const char* chars = reinterpret_cast<const char*>(text.Data());
      const std::string value(chars, strnlen(chars, text.Size()));
      auto* dropped = new (std::nothrow) CDroppedText(CString(value.c_str()));
      if (!dropped) return FALSE;
      dropped->AddRef();
      data = dropped;
      return TRUE;
    }
  }
  LockedMedium wide(object, CF_UNICODETEXT);
  if (!wide.Global() || !wide.Data()) return FALSE;
  std::u16string units;
  // An odd last byte is left out: a block of 5 bytes is read as the units at 0 and 2.
  for (size_t i = 0; i + 1 < wide.Size(); i += 2) {
    // Put together low byte first, so the bytes E9 00 give U+00E9. The text ends at a zero unit or
    // with the block.
    const char16_t c = static_cast<char16_t>(wide.Data()[i] | wide.Data()[i + 1] << 8);
    if (!c) break;
    units += c;
  }
  auto* dropped = new (std::nothrow) CDroppedText(CString(utf8::FromUtf16(units.data(), units.size()).c_str()));
  if (!dropped) return FALSE;
  dropped->AddRef();
  data = dropped;
  return TRUE;
}
