/*
 * Keeps two registered function pointers, the maker of the device list and the adder of unknown
 * phones, in atomics that start as null.
 */
#include "acquire/devices/IPortableSources.h"

#include <atomic>

namespace {

std::atomic<PortableSourcesMaker> g_maker{nullptr};
std::atomic<PortableDeviceAdder> g_adder{nullptr};

}  // namespace

void SetPortableSourcesMaker(PortableSourcesMaker maker) { g_maker = maker; }

std::unique_ptr<IPortableSources> MakePortableSources() {
  // Loaded once, so the pointer tested is the pointer called even if another thread registers
  // meanwhile.
  const PortableSourcesMaker maker = g_maker.load();
  return maker ? maker() : nullptr;
}

void SetPortableDeviceAdder(PortableDeviceAdder adder) { g_adder = adder; }

PortableDeviceAdder GetPortableDeviceAdder() { return g_adder.load(); }
