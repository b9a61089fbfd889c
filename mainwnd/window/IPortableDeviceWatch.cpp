/*
 * Keeps the one registered watch in an atomic pointer, so setting and looking it up need no lock.
 */
#include "mainwnd/window/IPortableDeviceWatch.h"

#include <atomic>

namespace {
std::atomic<IPortableDeviceWatch*> g_portableDeviceWatch{nullptr};
}  // namespace

IPortableDeviceWatch* GetPortableDeviceWatch() { return g_portableDeviceWatch.load(); }
void SetPortableDeviceWatch(IPortableDeviceWatch* watch) { g_portableDeviceWatch = watch; }
