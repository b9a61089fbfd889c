/*
 * Turns raw device facts into the values a dialog shows. Initialise must run after SetPower and
 * SetSpace and before Text or Describe, since those two read the public lists, texts and bars it
 * fills and not the facts themselves. Bit tables supply the list lines, and small helpers build
 * the controls of a fixed layout.
 */
#include "plugins/IRvP_WmDevice/COptionsDlg.h"

#include <cinttypes>
#include <cstdio>

namespace {

struct BitText {
  uint32_t bit;
  const char* text;
};

constexpr BitText kDeviceBits[] = {
    {0x1, "audio playback"},  {0x2, "audio recording"},       {0x4, "audio format decoding"},
    {0x8, "audio format encoding"}, {0x10, "on-board storage"}, {0x20, "not a physical device"},
    {0x40, "accepts SDMI-protected content"}, {0x80, "accept non-SDMI content"},
};
constexpr BitText kStorageBits[] = {
    {0x1, "Folder in root"}, {0x2, "Files in root"}, {0x4, "Folder in Folder"},
    {0x8, "Files in Folder"}, {0x10, "Folder limit"}, {0x20, "File limit"},
};
constexpr BitText kStatusBits[] = {
    {0x1, "ready state"},          {0x2, "busy"},
    {0x4, "not connected"},        {0x100, "media not present"},
    {0x200, "formatting media"},   {0x400, "medium is broken"},
    {0x800, "medium not supported"}, {0x1000, "medium not formatted"},
    {0x2000, "WMDMStorageControl::Insert"}, {0x4000, "The WMDMStorageControl::Delete"},
    {0x10000, "WMDMStorageControl::Move"},  {0x20000, "WMDMStorageControl::Read"},
};

// Texts come out in table order, and bits without a row are dropped: device bits 0x11 give "audio
// playback" and "on-board storage".
template <size_t N>
std::vector<std::string> TextsOf(uint32_t bits, const BitText (&table)[N]) {
  std::vector<std::string> texts;
  for (const BitText& row : table)
    if (bits & row.bit) texts.push_back(row.text);
  return texts;
}

// Whole megabytes, rounded down: 1572864 bytes read "1 MByte", and a positive count below 1048576
// reads "0 MByte".
std::string MegaBytes(int64_t bytes) {
  char text[48];
  std::snprintf(text, sizeof text, "%" PRId64 " MByte", bytes / 1048576);
  return text;
}

void Append(std::string& text, const char* title, const std::vector<std::string>& list) {
  text += title;
  for (const std::string& line : list) text += "\n  " + line;
  text += "\n";
}

THostedDialogItem Control(THostedControl kind, int id, short x, short y, short cx, short cy, const char* text = "") {
  THostedDialogItem item;
  item.kind = kind;
  item.id = id;
  item.x = x, item.y = y, item.cx = cx, item.cy = cy;
  item.text = text;
  return item;
}

// The three lists share one row and one size, so only id, left edge and lines vary.
THostedDialogItem List(int id, short x, const std::vector<std::string>& lines) {
  THostedDialogItem item = Control(THostedControl::ListBox, id, x, 19, 97, 59);
  item.lines = lines;
  return item;
}

THostedDialogItem Check(int id, short x, short cx, const char* text, bool checked) {
  THostedDialogItem item = Control(THostedControl::CheckBox, id, x, 144, cx, 10, text);
  item.checked = checked;
  return item;
}

THostedDialogItem Bar(int id, short y, int high, int position, bool enabled) {
  THostedDialogItem item = Control(THostedControl::ProgressBar, id, 15, y, 281, 11);
  item.rangeLow = 0;
  item.rangeHigh = high;
  item.position = position;
  item.enabled = enabled;
  return item;
}

}  // namespace

// Id -1 goes to group boxes and to labels whose text is fixed; 3002 and 3003 are the labels that
// show values. The bar ranges, 1000 and 100, must match the scales Initialise uses for spaceBar
// and batteryBar.
THostedDialog COptionsDlg::Describe() const {
  using K = THostedControl;
  THostedDialog d;
  d.templateId = kTemplateId;
  d.caption = "Device Properties";
  d.cx = 311, d.cy = 214;
  d.items = {
      Control(K::DefaultButton, kOkButton, 131, 193, 50, 14, "OK"),
      Control(K::Label, -1, 7, 7, 24, 8, "Device"),
      List(2000, 7, deviceList),
      Control(K::Label, -1, 107, 7, 43, 8, "Root Storage"),
      List(2001, 107, storageList),
      Control(K::Label, -1, 208, 7, 21, 8, "Status"),
      List(2002, 207, statusList),
      Control(K::GroupBox, -1, 7, 84, 297, 43, "Space"),
      Control(K::Label, -1, 15, 96, 21, 8, "Total :"),
      Control(K::Label, 3003, 37, 96, 64, 8, totalText.c_str()),
      Control(K::Label, -1, 109, 96, 19, 8, "Free :"),
      Control(K::Label, 3002, 131, 96, 64, 8, freeText.c_str()),
      Bar(3000, 110, 1000, spaceBar, spaceBarEnabled),
      Control(K::GroupBox, -1, 7, 131, 297, 50, "Battery"),
      Check(3004, 15, 68, "Battery available", batteryAvailable),
      Check(3005, 107, 93, "External power available", externalPowerAvailable),
      Check(3006, 207, 82, "Using external power", usingExternalPower),
      Bar(3001, 163, 100, batteryBar, batteryBarEnabled),
  };
  return d;
}

void COptionsDlg::Initialise() {
  deviceList = TextsOf(m_deviceKind, kDeviceBits);
  storageList = TextsOf(m_storageCapabilities, kStorageBits);
  statusList = TextsOf(m_status, kStatusBits);

  batteryAvailable = m_powerFlags & 0x1;
  externalPowerAvailable = m_powerFlags & 0x2;
  usingExternalPower = m_powerFlags & 0x8;
  // Both 0x1 and 0x10 must be set before the percentage counts. Flags 0x11 with 40 percent give an
  // enabled bar at 40; flags 0x1 alone give a full but disabled bar.
  const bool percentKnown = (m_powerFlags & 0x11) == 0x11;
  batteryBar = percentKnown ? static_cast<int>(m_batteryPercent > 100 ? 100 : m_batteryPercent) : 100;
  batteryBarEnabled = percentKnown;

  // A total that was never set is still 0 and lands here, which also keeps the division below from
  // dividing by zero.
  if (m_total <= 0) {
    totalText = freeText = "not available";
    spaceBar = 1000;
    spaceBarEnabled = false;
  } else {
    totalText = MegaBytes(m_total);
    freeText = MegaBytes(m_free);
    // Used space in thousandths. Multiplying before dividing keeps the fraction: 3000 used of 4000
    // gives 750, where dividing first would give 0.
    spaceBar = static_cast<int>((m_total - m_free) * 1000 / m_total);
    spaceBarEnabled = true;
  }
}

// Flags become lines only when set, and the battery line appears only when the percentage is
// known, so the placeholder value 100 is never printed as a charge.
std::string COptionsDlg::Text() const {
  std::string text = "Device Properties\n";
  Append(text, "Device", deviceList);
  Append(text, "Root Storage", storageList);
  Append(text, "Status", statusList);
  text += "Total : " + totalText + "\nFree : " + freeText + "\n";
  if (batteryAvailable) text += "Battery available\n";
  if (externalPowerAvailable) text += "External power available\n";
  if (usingExternalPower) text += "Using external power\n";
  if (batteryBarEnabled) text += "Battery : " + std::to_string(batteryBar) + " %\n";
  return text;
}
