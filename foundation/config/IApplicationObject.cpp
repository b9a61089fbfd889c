#include "foundation/config/IApplicationObject.h"

#include <atomic>

namespace {
std::atomic<IApplicationObject*> g_application{nullptr};
}

IApplicationObject::~IApplicationObject() {
  IApplicationObject* self = this;
  g_application.compare_exchange_strong(self, nullptr);
}

IApplicationObject* GetApplicationObject() { return g_application.load(); }

void SetApplicationObject(IApplicationObject* application) { g_application.store(application); }
