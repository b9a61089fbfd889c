#pragma once
// The choice of display and display mode for the exclusive full-screen
// output: read from the "Setup" or "Slideshow" settings or given
// explicitly, with the list of displays and of their modes and the two
// choice dialogs that adjust it. The "DirectDraw object" here is the
// display that was opened: its index, -1 while none is.

#include <optional>
#include <vector>

#include "platform/base/CString.h"
#include "video/exclusive/DeviceText.h"

class CWnd;

struct DisplayModeEntry {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
};

struct DirectDrawDeviceEntry {
  std::optional<DeviceGuid> guid;  // none for the primary display
  CString description;
  CString driverName;
  int display = 0;
};

struct DirectDrawModeInfo {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int useDesktopMode = 0;
  CString device;
};

// Shows string 59230 with the failing step; `code` is the display's error
// number.
void ShowDirectDrawError(long code, int step);

class CZTDirectDraw {
 public:
  enum Group { kSetupGroup = 0, kSlideshowGroup = 1, kExplicitGroup = 2 };

  CZTDirectDraw(bool useChosenDevice, int group);
  virtual ~CZTDirectDraw() = default;

  void Reset();
  void LoadSettings();
  bool Create();
  void EnumerateDevices();
  // The two dialogs over `parent`; true when a mode was chosen.
  bool ChooseDeviceAndMode(CWnd* parent);
  void SetMode(const DirectDrawModeInfo& info);
  bool GetModeAndDeviceName(int* width, int* height, int* bitsPerPixel, CString* name);
  // The display opened (Create first when none is), -1 when none could be.
  int AcquireDirectDraw(DirectDrawModeInfo* info);
  // Switches to the "Slideshow" keys (reset, group 1, load).
  void UseSlideshowGroup();

  // The five values as they stand.
  DirectDrawModeInfo GetModeInfo() const {
    return {m_width, m_height, m_bitsPerPixel, m_useDesktopMode, m_deviceText};
  }
  const std::vector<DirectDrawDeviceEntry>& Devices() const { return m_devices; }
  const std::vector<DisplayModeEntry>& Modes() const { return m_modes; }
  int GetGroup() const { return m_group; }
  bool IsModeValid() const { return m_modeValid; }

 protected:
  // The dialogs' answers: the chosen row, -1 for Cancel. Tests and other
  // front ends may choose without them.
  virtual int ChooseDevice(CWnd* parent);
  virtual int ChooseMode(CWnd* parent);

 private:
  // The display a device identifier names; -1 for none.
  int DisplayOf(const std::optional<DeviceGuid>& guid) const;
  void EnumerateModes(int display);

  int m_width = 0;
  int m_height = 0;
  int m_bitsPerPixel = 0;
  int m_useDesktopMode = 0;
  CString m_deviceText;
  int m_display = -1;
  std::optional<DeviceGuid> m_deviceGuid;
  std::vector<DisplayModeEntry> m_modes;
  std::vector<DirectDrawDeviceEntry> m_devices;
  int m_group;
  bool m_created = false;
  bool m_modeValid = false;
  bool m_ignoreDeviceChoice;
};
