#pragma once
// The source list's performance meters (group "TessoSetup"), for the
// performance window: one per kind of source looked for, and one for the
// whole listing the import page asks for. Each keeps a running total.

class CAsynchPerformanceMeter;

enum class DeviceListMeter { Cameras, StorageMedia, PortableDevices, Total };

CAsynchPerformanceMeter& GetDeviceListMeter(DeviceListMeter meter);
// The card listing's meter "Lookup" (group "Explorer"): the time taken for
// each file record read from a card, reported every 25 records.
CAsynchPerformanceMeter& GetCardLookupMeter();

// Times its own life on one meter and marks the meter used.
class DeviceListTiming {
 public:
  explicit DeviceListTiming(DeviceListMeter meter);
  explicit DeviceListTiming(CAsynchPerformanceMeter& meter);
  ~DeviceListTiming();
  DeviceListTiming(const DeviceListTiming&) = delete;
  DeviceListTiming& operator=(const DeviceListTiming&) = delete;

 private:
  CAsynchPerformanceMeter& m_meter;
};
