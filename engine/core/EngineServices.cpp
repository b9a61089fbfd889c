#include "engine/core/EngineServices.h"

namespace engine {

namespace {

EngineServices& Services() {
  static EngineServices services;
  return services;
}

}  // namespace

void SetServices(EngineServices services) { Services() = std::move(services); }
const EngineServices& GetServices() { return Services(); }

}  // namespace engine
