/*
 * Holds one choice of display and mode for exclusive full-screen output, taken from the settings,
 * the two dialogs or explicit values. Create loads the settings, turns the device text into an
 * identifier and that into a display index; AcquireDirectDraw runs it when no display is open,
 * then hands out mode and index. The device text is the lasting form of the choice: Reset drops
 * the identifier, the open display and the lists but not the text, from which LoadSettings
 * rebuilds the identifier. EnumerateDevices begins with Reset, so listing the displays also
 * forgets the one opened before.
 */
#include "video/exclusive/CZTDirectDraw.h"

#include "foundation/settings/CRegCString.h"
#include "foundation/settings/CRegInt.h"
#include "foundation/text/ProgramText.h"
#include "playback/service/IPlaybackWindow.h"
#include "platform/user/DisplayModes.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"
#include "video/exclusive/CDisplayModeDialog.h"

namespace {

constexpr UINT kInitFailedText = 59230;
constexpr UINT kInFullscreenText = 59232;
// The program's settings file, as every full-screen value.
constexpr DWORD kProgramSettings = 0;

int ReadInt(const char* section, const char* key, int defaultValue) {
  CRegInt setting(section, key, defaultValue, kProgramSettings);
  setting.Load();
  return setting;
}

CString ReadText(const char* section, const char* key) {
  CRegCString setting(section, key, "", kProgramSettings);
  setting.Load();
  return setting;
}

// "Opening" a display: it must exist.
int OpenDisplay(int display) {
  // The names are fetched afresh, so an index from an earlier list is checked against the displays
  // present now.
  const int count = static_cast<int>(lumira::user::DisplayNames().size());
  return display >= 0 && display < count ? display : -1;
}

}  // namespace

void ShowDirectDrawError(long code, int step) {
  CString text;
  if (!text.LoadString(kInitFailedText)) text = "Initializing DirectDraw Exclusive mode failed";
  CString detail;
  // The second number is the low 16 bits of the code: -1 ends in 65535.
  detail.Format("\r\nError Code: %lx - %li \n line %i", code, code & 0xFFFF, step);
  ::MessageBox(nullptr, text + detail, "", MB_OK);
}

CZTDirectDraw::CZTDirectDraw(bool useChosenDevice, int group)
    : m_group(group), m_ignoreDeviceChoice(!useChosenDevice) {
  Create();
}

void CZTDirectDraw::Reset() {
  m_modes.clear();
  m_devices.clear();
  m_deviceGuid.reset();
  m_display = -1;
  m_created = false;
  m_modeValid = false;
}

void CZTDirectDraw::LoadSettings() {
  m_deviceGuid.reset();
  // The explicit group reads no settings, so the values stored by SetMode stand and only the
  // identifier is worked out.
  if (m_group == kSetupGroup || m_group == kSlideshowGroup) {
    const bool setup = m_group == kSetupGroup;
    const char* section = setup ? "Setup" : "Slideshow";
    const lumira::user::DisplayMode desktop = lumira::user::DesktopMode(0);
    // With nothing stored, setup gets 320 x 240 and the slideshow the desktop size of display 0,
    // both at 24 bits.
    m_width = setup ? ReadInt(section, "DDExclSurfaceWidth", 320) : ReadInt(section, "DDWidth", desktop.width);
    m_height = setup ? ReadInt(section, "DDExclSurfaceHeight", 240) : ReadInt(section, "DDHeight", desktop.height);
    m_bitsPerPixel = ReadInt(section, setup ? "DDExclSurfaceBpp" : "DDBpp", 24);
    m_useDesktopMode = ReadInt(section, "UseWindowsResolution", setup ? 0 : 1);
    const CString device = ReadText(section, "DDDeviceGUID");
    if (!device.IsEmpty()) m_deviceText = device;
  }
  if (!m_deviceText.IsEmpty()) {
    DeviceGuid guid{};
    // Parsed into a local, so text without five readable fields leaves the identifier unset, which
    // DisplayOf takes as display 0.
    if (GuidFromDeviceText(m_deviceText, &guid)) m_deviceGuid = guid;
  }
  m_modeValid = true;
}

int CZTDirectDraw::DisplayOf(const std::optional<DeviceGuid>& guid) const {
  if (!guid) return 0;
  const std::vector<std::string> names = lumira::user::DisplayNames();
  // Index 0 is left out because the primary display carries no identifier. The others are hashes
  // that cannot be turned back into names, so each name is hashed and compared; a display no
  // longer listed gives -1, which Create reports as a failure.
  for (size_t i = 1; i < names.size(); ++i)
    if (GuidForDisplayName(names[i]) == *guid) return static_cast<int>(i);
  return -1;
}

bool CZTDirectDraw::Create() {
  LoadSettings();
  const int display = OpenDisplay(m_ignoreDeviceChoice ? 0 : DisplayOf(m_deviceGuid));
  if (display < 0) {
    ShowDirectDrawError(-1, 1299);
    m_display = -1;
    m_modeValid = false;
    return false;
  }
  m_display = display;
  m_created = true;
  return true;
}

void CZTDirectDraw::EnumerateDevices() {
  Reset();
  const std::vector<std::string> names = lumira::user::DisplayNames();
  for (size_t i = 0; i < names.size(); ++i) {
    DirectDrawDeviceEntry entry;
    if (i > 0) entry.guid = GuidForDisplayName(names[i]);
    entry.description = names[i].c_str();
    entry.driverName = "display";
    entry.display = static_cast<int>(i);
    m_devices.push_back(entry);
  }
}

void CZTDirectDraw::EnumerateModes(int display) {
  m_modes.clear();
  // Drops modes of 8 bits and less; 15 and 16 bits pass.
  for (const lumira::user::DisplayMode& mode : lumira::user::DisplayModes(display))
    if (mode.bitsPerPixel > 14) m_modes.push_back({mode.width, mode.height, mode.bitsPerPixel});
}

int CZTDirectDraw::ChooseDevice(CWnd* parent) {
  CDeviceDialog dialog(m_devices, parent);
  if (dialog.DoModal() != IDOK) return -1;
  // OK without a selected row counts as the first display; -1 is kept for Cancel alone.
  return dialog.GetChosenRow() < 0 ? 0 : dialog.GetChosenRow();
}

int CZTDirectDraw::ChooseMode(CWnd* parent) {
  CDisplayModeDialog dialog(m_modes, parent);
  if (dialog.DoModal() != IDOK) return -1;
  // Rows 0 and 1 both give the first mode and row 2 gives index 1, so the result indexes m_modes
  // directly.
  return dialog.GetChosenRow() <= 0 ? 0 : dialog.GetChosenRow() - 1;
}

bool CZTDirectDraw::ChooseDeviceAndMode(CWnd* parent) {
  // The display the view covers cannot change its mode under it.
  if (IPlaybackWindow* main = playback::GetWindow(); main && main->IsFullscreen()) {
    InfoMessageBox(ProgramText(kInFullscreenText,
                               "Can't change fullscreen options while in fullscreen mode.\nPlease switch off "
                               "fullscreen video mode and try again."),
                   0, MB_OK | MB_ICONINFORMATION, -1, parent, nullptr);
    return false;
  }
  EnumerateDevices();
  if (m_devices.empty()) return false;
  int device = 0;
  if (m_devices.size() > 1) {
    device = ChooseDevice(parent);
    if (device < 0) return false;
    if (device >= static_cast<int>(m_devices.size())) device = 0;
  }
  // The reference stays good to the end because EnumerateModes refills m_modes only; a call to
  // EnumerateDevices or Reset here would leave it dangling.
  const DirectDrawDeviceEntry& entry = m_devices[device];
  m_deviceGuid = entry.guid;
  const int display = OpenDisplay(entry.display);
  if (display < 0) {
    ShowDirectDrawError(-1, 1561);
    m_modeValid = false;
    return false;
  }
  m_display = display;
  m_created = true;
  EnumerateModes(display);
  if (m_modes.empty()) return false;
  int row = ChooseMode(parent);
  if (row < 0) return false;
  if (row >= static_cast<int>(m_modes.size())) row = 0;
  m_width = m_modes[row].width;
  m_height = m_modes[row].height;
  m_bitsPerPixel = m_modes[row].bitsPerPixel;
  m_modeValid = true;
  // Written only after both dialogs were answered, so cancelling either keeps the earlier device
  // text.
  m_deviceText = entry.guid ? DeviceTextFromGuid(*entry.guid) : CString();
  return true;
}

void CZTDirectDraw::SetMode(const DirectDrawModeInfo& info) {
  // Clears m_created, so the next AcquireDirectDraw goes through Create and opens the display
  // named by the new text.
  Reset();
  m_group = kExplicitGroup;
  m_width = info.width;
  m_height = info.height;
  m_bitsPerPixel = info.bitsPerPixel;
  m_useDesktopMode = info.useDesktopMode;
  m_deviceText = info.device;
}

bool CZTDirectDraw::GetModeAndDeviceName(int* width, int* height, int* bitsPerPixel, CString* name) {
  // Must come before LoadSettings: listing the displays resets the identifier, which LoadSettings
  // then restores for the comparison below.
  if (m_devices.empty()) EnumerateDevices();
  LoadSettings();
  *width = m_width;
  *height = m_height;
  *bitsPerPixel = m_bitsPerPixel;
  if (!m_deviceGuid) {
    *name = "- default -";
    return true;
  }
  for (const DirectDrawDeviceEntry& device : m_devices)
    if (device.guid && *device.guid == *m_deviceGuid) {
      *name = device.description;
      return true;
    }
  // The identifier matches no listed display: the three numbers are already filled in, the name is
  // untouched.
  return false;
}

int CZTDirectDraw::AcquireDirectDraw(DirectDrawModeInfo* info) {
  if (!m_created) Create();
  if (!m_created) {
    *info = DirectDrawModeInfo{};
    return -1;
  }
  info->width = m_width;
  info->height = m_height;
  info->bitsPerPixel = m_bitsPerPixel;
  info->useDesktopMode = m_useDesktopMode;
  info->device = m_deviceText;
  return m_display;
}

void CZTDirectDraw::UseSlideshowGroup() {
  Reset();
  m_group = kSlideshowGroup;
  LoadSettings();
}
