/*
 * Hands out the performance meters of the source and card listings and times a scope on one of
 * them: DeviceListTiming starts its meter when built and stops it when destroyed, so early returns
 * are timed too. The meters are function statics, built on the first call.
 */
#include "acquire/devices/DeviceListMeters.h"

#include "app/perf/CAsynchPerformanceMeter.h"

CAsynchPerformanceMeter& GetDeviceListMeter(DeviceListMeter meter) {
  // The meters hold their units without owning them; both live as long as
  // the program.
  static CPerformanceMeter::CStatTotal totals[4];
  // The order must follow DeviceListMeter, because the enum value is the index: PortableDevices is
  // 2 and gives meters[2]. The assertions below compare counts, not order.
  static CAsynchPerformanceMeter meters[] = {
      {"IterateForWiaDevices", 1, "TessoSetup", &totals[0], 0},
      {"IterateForStorageDevices", 1, "TessoSetup", &totals[1], 0},
      {"IterateForPortableDevices", 1, "TessoSetup", &totals[2], 0},
      {"IterateTotal", 1, "TessoSetup", &totals[3], 0},
  };
  static_assert(sizeof(meters) / sizeof(meters[0]) == static_cast<size_t>(DeviceListMeter::Total) + 1,
                "one meter for each listing");
  static_assert(sizeof(totals) / sizeof(totals[0]) == sizeof(meters) / sizeof(meters[0]), "one unit per meter");
  return meters[static_cast<size_t>(meter)];
}

CAsynchPerformanceMeter& GetCardLookupMeter() {
  static CAsynchPerformanceMeter meter("Lookup", 25, "Explorer", nullptr, 0);
  return meter;
}

DeviceListTiming::DeviceListTiming(DeviceListMeter meter) : DeviceListTiming(GetDeviceListMeter(meter)) {}

DeviceListTiming::DeviceListTiming(CAsynchPerformanceMeter& meter) : m_meter(meter) { m_meter.Start(); }

DeviceListTiming::~DeviceListTiming() { m_meter.Stop(); }
