// The module's export: the factory of its one class, the MPEG reader. The
// host knows the class by its identifier and loads the module from the
// program's folder; the module count tells whether it may be let go.

#include <atomic>
#include <new>

#include "plugins/RVMpeg2/CRVMpegReader.h"
#include "plugins/RVMpeg2/ModuleCount.h"

namespace rvmpeg2 {

namespace {

std::atomic<long> g_moduleCount{0};

constexpr IID kUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

class ReaderFactory final : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!(iid == IID_IClassFactory) && !(iid == kUnknown)) return E_NOINTERFACE;
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  // The factory is one object for the module's life; its first reference
  // holds the module, its last lets it go.
  ULONG AddRef() override {
    if (m_references++ == 0) LockModule();
    return static_cast<ULONG>(m_references.load());
  }
  ULONG Release() override {
    const long left = --m_references;
    if (left == 0) UnlockModule();
    return static_cast<ULONG>(left);
  }
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* reader = new (std::nothrow) CRVMpegReader;
    if (!reader) return E_OUTOFMEMORY;
    reader->AddRef();
    const HRESULT result = reader->QueryInterface(iid, object);
    reader->Release();
    return result;
  }
  HRESULT LockServer(BOOL lock) override {
    if (lock) LockModule();
    else UnlockModule();
    return S_OK;
  }

 private:
  std::atomic<long> m_references{0};
};

ReaderFactory& Factory() {
  static ReaderFactory factory;
  return factory;
}

}  // namespace

void LockModule() { ++g_moduleCount; }
void UnlockModule() { --g_moduleCount; }
long ModuleCount() { return g_moduleCount.load(); }

HRESULT GetClassObject(REFCLSID classId, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!(classId == CLSID_RVMpegReader)) return CLASS_E_CLASSNOTAVAILABLE;
  return Factory().QueryInterface(iid, object);
}

}  // namespace rvmpeg2

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID classId, REFIID iid,
                                                                              void** object) {
  return rvmpeg2::GetClassObject(classId, iid, object);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
  return rvmpeg2::ModuleCount() == 0 ? S_OK : S_FALSE;
}
