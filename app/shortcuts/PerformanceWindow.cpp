#include <atomic>
#include <memory>

#include "app/shortcuts/IPerformanceWindow.h"
#include "foundation/config/CSingletonFactory.h"
#include "foundation/config/IApplicationObject.h"

namespace {

struct Holder {
  std::atomic<IPerformanceWindow*> window{nullptr};
  ~Holder() { delete window.load(); }
};

Holder& Instance() {
  static Holder holder;
  return holder;
}

}  // namespace

IPerformanceWindow* GetPerformanceDialog() {
  Holder& holder = Instance();
  if (IPerformanceWindow* window = holder.window.load()) return window;
  IPerformanceWindow* fresh = nullptr;
  if (auto* factory = dynamic_cast<CSingletonFactory<IPerformanceWindow>*>(GetApplicationObject()))
    factory->CreateInstance(&fresh);
  if (!fresh) return nullptr;
  IPerformanceWindow* expected = nullptr;
  if (holder.window.compare_exchange_strong(expected, fresh)) return fresh;
  delete fresh;
  return expected;
}
