/*
 * Lets the user choose the output device and tune the playback latency, the sound buffer and the
 * disk buffer. Sizes are kept in bytes, while the slider and the sound buffer field show
 * milliseconds, converted with BytesPerSecond. Refresh brings latency, slider and texts into line
 * after the sound buffer changes, and OnSlider goes the other way, from slider position to bytes.
 * The device choice stays in the combo box until OnOK writes it to the page's results.
 */
#include "ui/options/CPropPage_DS.h"

#include <algorithm>
#include <cstring>

#include "platform/mfc/DataExchange.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "ui/options/OptionsText.h"

namespace {


constexpr UINT kNoDriverText = 12110;

}  // namespace

CPropPage_DS::CPropPage_DS() : CTessoPropertyPage(kTemplateId, 0) {
  SetHelpName("PropertyPage_DirectSound");
}

// Does not go below the latency: 65536 halves to 32768, but with a latency of 40000 it is doubled
// back to 65536, limits permitting.
UINT CPropPage_DS::HalvedDiskBuffer(UINT buffer, UINT latency) {
  buffer /= 2;
  if (buffer == 0) buffer = 1;
  return DiskBufferForLatency(buffer, latency);
}

UINT CPropPage_DS::DoubledDiskBuffer(UINT buffer) {
  // Doubling past the limit would wrap to a tiny or a 4 GiB buffer.
  buffer = buffer >= kMaxDiskBuffer / 2 ? kMaxDiskBuffer : buffer * 2;
  // Lifts small results to the minimum, including 0, which doubling leaves at 0.
  return std::max(buffer, kMinDiskBuffer);
}

// Doubles until the latency is covered: 3 with a latency of 20 goes 6, 12, 24 before the limits
// apply. Starting from 0 would never grow, hence the 1, and reaching kMaxDiskBuffer ends the loop
// even if the latency is larger.
UINT CPropPage_DS::DiskBufferForLatency(UINT buffer, UINT latency) {
  if (buffer == 0) buffer = 1;
  while (buffer < latency && buffer < kMaxDiskBuffer)
    buffer = buffer >= kMaxDiskBuffer / 2 ? kMaxDiskBuffer : buffer * 2;
  return std::clamp(buffer, kMinDiskBuffer, kMaxDiskBuffer);
}

void CPropPage_DS::ShowNoDevice() {
  const CString text = OptionsString(kNoDriverText, "No sound driver available.");
  ::MessageBox(m_hWnd, text, "", MB_OK);
}

void CPropPage_DS::EnableHeadphoneControls(bool enable) {
  for (int id : {kHeadphoneCombo, kHeadphoneDetails, kHeadphoneGroup})
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enable ? TRUE : FALSE);
}

BOOL CPropPage_DS::OnInitDialog() {
  CTessoPropertyPage::OnInitDialog();
  for (int id : {kHeadphoneCombo, kHeadphoneDetails, kHeadphoneGroup, kHeadphonesCheck})
    if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
  // The headphone setting is derived from the number of output units, replacing whatever
  // m_headphones held before.
  if (m_outputUnits < 2) {
    EnableHeadphoneControls(false);
    m_headphones = 0;
  } else {
    m_headphones = 1;
  }
  for (size_t i = 0; i < m_devices.size(); ++i) {
    const TAudioOutputDevice& device = m_devices[i];
    // Uses the index the combo box returns, since a sorted list may insert the name somewhere else
    // than at the end.
    const int item = static_cast<int>(
        SendDlgItemMessage(kMasterCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(device.name.GetString())));
    // The item data points into m_devices, so that vector must not grow or be replaced while the
    // page is open. A null pointer marks a device without an identifier.
    SendDlgItemMessage(kMasterCombo, CB_SETITEMDATA, item,
                       device.hasId ? reinterpret_cast<LPARAM>(&m_devices[i].id) : 0);
    // The primary device stands for the all-zero identifier.
    const GUID zero{};
    const GUID& id = device.hasId ? device.id : zero;
    // Without a configured device the entry that has no identifier is selected.
    const bool configured = m_pDevice ? std::memcmp(&id, m_pDevice, sizeof(GUID)) == 0 : !device.hasId;
    if (configured) SendDlgItemMessage(kMasterCombo, CB_SETCURSEL, item, 0);
  }
  // With nothing to choose from, the user is told and the surrounding sheet is closed; the
  // controls below are not set up.
  if (m_devices.empty()) {
    m_pDevice = nullptr;
    ShowNoDevice();
    if (auto* sheet = dynamic_cast<CDialog*>(GetParent())) sheet->EndDialog(0);
    return TRUE;
  }
  Refresh();
  ShowDiskBuffer();
  if (CWnd* automatic = GetDlgItem(kAutomaticButton)) automatic->ShowWindow(SW_HIDE);
  // Shows m_headphones, which was set after the base class had done its exchange.
  UpdateData(FALSE);
  return TRUE;
}

void CPropPage_DS::DoDataExchange(CDataExchange* dx) {
  CTessoPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kLatencySlider, m_slider);
  DDX_Check(dx, kSyncMidiCheck, m_syncMidi);
  DDX_Check(dx, kHeadphonesCheck, m_headphones);
}

// The latency may take at most half the sound buffer. At 176400 bytes per second, a buffer of
// 70560 bytes allows 35280, so the slider ends at 200 ms with a page step of 10, and the buffer
// field shows 400. The 64-bit products keep large sizes from overflowing, and BytesPerSecond must
// not be 0.
void CPropPage_DS::Refresh() {
  const UINT64 perSecond = BytesPerSecond();
  if (m_latency > m_bufferSize / 2) m_latency = m_bufferSize / 2;
  const int maximum = static_cast<int>(static_cast<UINT64>(m_bufferSize / 2) * 1000 / perSecond);
  if (m_slider.m_hWnd) {
    m_slider.SetRange(5, maximum, TRUE);
    m_slider.SetPageSize(maximum / 20);
    m_slider.SetPos(static_cast<int>(static_cast<UINT64>(m_latency) * 1000 / perSecond));
  }
  CString text;
  // Reads the position back from the slider, which holds it within its range: a latency worth 2 ms
  // is shown as 5.
  text.Format("%d ms", m_slider.m_hWnd ? m_slider.GetPos() : 0);
  SetDlgItemText(kLatencyText, text);
  text.Format("%d", static_cast<int>(static_cast<UINT64>(m_bufferSize) * 1000 / perSecond));
  SetDlgItemText(kBufferEdit, text);
}

void CPropPage_DS::ShowDiskBuffer() {
  CString text;
  text.Format("%u", m_diskBuffer);
  SetDlgItemText(kDiskBufferEdit, text);
}

void CPropPage_DS::OnSlider(int code) {
  const int position = m_slider.GetPos();
  CString text;
  text.Format("%d ms", position);
  SetDlgItemText(kLatencyText, text);
  // The reverse of the conversion in Refresh: at 176400 bytes per second, 50 ms become 8820 bytes.
  m_latency = static_cast<UINT>(static_cast<double>(static_cast<UINT64>(position) * BytesPerSecond()) * 0.001);
  m_changed = 1;
  // The disk buffer is grown when the thumb is released, not at each step of a drag, and a lower
  // latency does not shrink it.
  if (code == SB_THUMBPOSITION && m_diskBuffer < m_latency) {
    m_diskBuffer = DiskBufferForLatency(m_diskBuffer, m_latency);
    ShowDiskBuffer();
  }
}

LRESULT CPropPage_DS::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The handle in lParam tells this slider's messages from those of other scrolling controls,
  // which go to the base class.
  if (message == WM_HSCROLL && m_slider.m_hWnd && reinterpret_cast<HWND>(lParam) == m_slider.m_hWnd) {
    OnSlider(LOWORD(wParam));
    return 0;
  }
  return CTessoPropertyPage::WindowProc(message, wParam, lParam);
}

BOOL CPropPage_DS::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int code = HIWORD(wParam);
  switch (LOWORD(wParam)) {
    case kBufferMinus:
      // Compares before subtracting, because the sizes are unsigned and would wrap below zero.
      m_bufferSize = m_bufferSize >= kMinBuffer + kBufferStep ? m_bufferSize - kBufferStep : kMinBuffer;
      m_changed = 1;
      Refresh();
      return TRUE;
    case kBufferPlus:
      m_bufferSize = std::min(m_bufferSize + kBufferStep, kMaxBuffer);
      m_changed = 1;
      Refresh();
      return TRUE;
    case kDiskMinus:
      m_diskBuffer = HalvedDiskBuffer(m_diskBuffer, m_latency);
      ShowDiskBuffer();
      return TRUE;
    case kDiskPlus:
      m_diskBuffer = DoubledDiskBuffer(m_diskBuffer);
      ShowDiskBuffer();
      return TRUE;
    case kStandardButton:
      m_bufferSize = kMinBuffer;
      m_latency = kStandardLatency;
      // Comes after both assignments, since it limits the latency by the new buffer size and then
      // displays the two.
      Refresh();
      m_diskBuffer = kStandardDiskBuffer;
      ShowDiskBuffer();
      m_changed = 1;
      return TRUE;
    case kMasterCombo:
    case kHeadphoneCombo:
      if (code == CBN_SELCHANGE) m_changed = 1;
      return TRUE;
    case kMasterDetails:
    case kHeadphoneDetails:
      // The callback gets 0 for the master device and 1 for the headphones.
      if (code == BN_CLICKED && m_showDetails) m_showDetails(LOWORD(wParam) == kMasterDetails ? 0 : 1);
      return TRUE;
    case kHeadphonesCheck:
      if (code == BN_CLICKED) {
        // Brings the new state of the box into m_headphones, which decides whether the headphone
        // controls are enabled.
        UpdateData(TRUE);
        EnableHeadphoneControls(m_headphones == 1);
        m_changed = 1;
      }
      return TRUE;
    default:
      return CTessoPropertyPage::OnCommand(wParam, lParam);
  }
}

void CPropPage_DS::OnOK() {
  const int item = static_cast<int>(SendDlgItemMessage(kMasterCombo, CB_GETCURSEL, 0, 0));
  // With no selection the index is negative, and device and name stay as they were.
  if (item >= 0) {
    const auto* id = reinterpret_cast<const GUID*>(SendDlgItemMessage(kMasterCombo, CB_GETITEMDATA, item, 0));
    // The identifier is copied into the memory m_pDevice points to. Choosing the entry without one
    // sets the pointer itself to null, so it has to be checked before use once the page has
    // closed.
    if (id && m_pDevice)
      std::memcpy(m_pDevice, id, sizeof(GUID));
    else if (!id)
      m_pDevice = nullptr;
    CString name;
    const int length = static_cast<int>(SendDlgItemMessage(kMasterCombo, CB_GETLBTEXTLEN, item, 0));
    if (length >= 0) {
      // The reported length leaves out the terminating zero, hence the extra byte.
      std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
      SendDlgItemMessage(kMasterCombo, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(buffer.data()));
      name = buffer.data();
    }
    m_deviceName = name.Left(255);
  }
  CTessoPropertyPage::OnOK();
}
