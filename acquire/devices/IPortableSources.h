#pragma once
// The phones and players that the device plug-ins serve, as the import sees
// them: their names, and for one opened device its media files and a copy
// of each into a local file. The program registers the device list that the
// device export keeps; without one no portable device is listed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct CardFile;
class CWnd;

// Answers of IPortableDevice::CopyToLocal.
enum class PortableCopy { Failed, Copied, NotSupported, NoTransfer };

class IPortableDevice {
 public:
  virtual ~IPortableDevice() = default;
  // The media files below the device's first folder, folders walked to
  // `maxDepth`; a device is outside input, so the walk stops at `maxFiles`
  // (`truncated` then). Each path is the file's folders and name joined
  // by '\'. `found` (may be empty) is told each file's path as it is found
  // and answers false to stop the walk there.
  virtual bool ListFiles(std::vector<CardFile>& files, int maxDepth, size_t maxFiles, bool& truncated,
                         const std::function<bool(const std::string&)>& found) = 0;
  // Copies the file `path` of ListFiles into the local file `target`,
  // which must not exist yet.
  virtual PortableCopy CopyToLocal(const std::string& path, const std::string& target) = 0;
  virtual bool Delete(const std::string& path) = 0;
  // What the list shows of the file `path`: the path of a local file that
  // holds it (a phone that is also a drive), else the picture the device
  // keeps of it (encoded, JPEG as a rule); false when it has neither.
  virtual bool GetPicture(const std::string& path, std::string& localFile, std::vector<uint8_t>& preview) {
    (void)path;
    localFile.clear();
    preview.clear();
    return false;
  }
};

class IPortableSources {
 public:
  virtual ~IPortableSources() = default;
  // Looks for the devices again.
  virtual void Refresh() = 0;
  virtual int GetCount() = 0;
  // False when the device at `index` has no readable name.
  virtual bool GetDeviceName(int index, std::string& name) = 0;
  // The drive letter a device's name ends in ("Player (E:)"), lower case;
  // 0 when it names none.
  virtual char DriveLetterOfName(const std::string& name) = 0;
  // The device at `index`, opened; null when it cannot be opened.
  virtual std::unique_ptr<IPortableDevice> Open(int index) = 0;
};

using PortableSourcesMaker = std::unique_ptr<IPortableSources> (*)();

// The program's device list; null (the default) lists no portable devices.
void SetPortableSourcesMaker(PortableSourcesMaker maker);
std::unique_ptr<IPortableSources> MakePortableSources();

// Asks the user for a phone that no device plug-in recognises and records
// it, so that the device list offers it; true when one was recorded.
using PortableDeviceAdder = bool (*)(CWnd* parent);
// The program's registration; null (the default) offers no such addition.
void SetPortableDeviceAdder(PortableDeviceAdder adder);
PortableDeviceAdder GetPortableDeviceAdder();
