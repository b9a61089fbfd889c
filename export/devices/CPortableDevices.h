#pragma once
// The one place that knows which portable devices are there: the devices
// of the plug-ins beside the program, the removable drives and the drives
// that the special-portables definitions name, each listed once. The list
// is a snapshot, built on first use and again by Refresh; devices opened
// from it stay valid after it changes.

#include <string>
#include <vector>

#include "audio/encoders/TEncoderSettings.h"
#include "export/devices/CSpecialPortableList.h"

class CRvPExtern;
class IRvPDevice;
class IDriveFacts;

struct TPortableDeviceEntry {
  // A hand-added phone's `drive` is its folder.
  enum Kind { kPlugin = 0, kDrive = 1, kSpecialDrive = 2, kHandAdded = 3 };
  int pluginNumber = 0;
  std::string displayName;
  int kind = kPlugin;
  std::string pluginFile;
  std::string drive;
  std::string canonicalName;
  char driveLetter = 0;
};

class CPortableDevices {
 public:
  static constexpr const char* kSection = "Portable";
  static constexpr const char* kPluginPattern = "IRvP_*.so";

  CPortableDevices();
  // `drives` and `specialPortables` (a file path) for tests; the program
  // passes the machine's drives and the data folder's file.
  CPortableDevices(IDriveFacts& drives, std::string specialPortables);
  ~CPortableDevices();
  CPortableDevices(const CPortableDevices&) = delete;
  CPortableDevices& operator=(const CPortableDevices&) = delete;

  void Refresh();
  int GetCount();
  int GetDeviceName(int index, std::string& name);
  // 1 with a device the caller owns (one reference).
  int OpenDevice(IRvPDevice** out, int index);
  void Reset();
  bool IsPortableDrive(int drive);

  const std::vector<TPortableDeviceEntry>& GetEntries();
  // The plug-in files beside the program, in load order.
  static std::vector<std::string> FindPluginFiles();

  void SetListOnlyOnce(bool once) { m_listOnlyOnce = once; }
  // How music a device does not take is converted for it ("EncSet",
  // "EncBitRate" of the device-export context).
  const TEncoderSettings& GetEncoderSettings() const { return m_encoder; }
  // The file of the phones registered by hand; the user's own by default.
  void SetHandAddedFile(std::string path) { m_handAddedFile = std::move(path); }

 private:
  void BuildList();
  void AddPluginDevices(const std::string& file, int number, std::vector<TPortableDeviceEntry>& collection,
                        bool (&taken)[26]);
  void PrepareDevice(IRvPDevice* device);
  void LoadSettings();
  void SaveSettings();

  IDriveFacts& m_drives;
  std::vector<TPortableDeviceEntry> m_entries;
  bool m_built = false;
  CRvPExtern* m_current = nullptr;
  TEncoderSettings m_encoder;
  unsigned int m_convertType = 1;
  unsigned int m_deviceNumber = 0;
  bool m_listOnlyOnce = true;
  std::string m_handAddedFile;
  CSpecialPortableList m_special;
};
