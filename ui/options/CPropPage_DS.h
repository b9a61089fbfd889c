#pragma once
// The Audio page of the options: the output device of the play engine and
// its output buffer, latency and hard-disk read buffer, shown in
// milliseconds through the output format's bytes per second. The engine
// itself is changed by the options routine after OK.

#include <functional>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/mfc/CSliderCtrl.h"
#include "ui/dialogs/CTessoPropertyPage.h"

// One output device the audio layer offers; without an identifier it is the
// primary (default) device.
struct TAudioOutputDevice {
  CString name;
  bool hasId = false;
  GUID id{};
};

class CPropPage_DS : public CTessoPropertyPage {
 public:
  static constexpr UINT kTemplateId = 274;
  enum : int {
    kMasterCombo = 1002,
    kHeadphoneCombo = 1003,
    kSyncMidiCheck = 1583,
    kLatencySlider = 1810,
    kLatencyText = 1811,
    kDiskBufferEdit = 1815,
    kDiskPlus = 1816,
    kDiskMinus = 1817,
    kBufferEdit = 1818,
    kBufferPlus = 1819,
    kBufferMinus = 1820,
    kStandardButton = 1886,
    kAutomaticButton = 1888,
    kMasterDetails = 4136,
    kHeadphoneDetails = 4137,
    kHeadphonesCheck = 4424,
    kHeadphoneGroup = 4904,
  };
  static constexpr UINT kBufferStep = 352800;
  static constexpr UINT kMinBuffer = 352800;
  static constexpr UINT kMaxBuffer = 1411200;
  static constexpr UINT kMinDiskBuffer = 0x8000;
  // The largest buffer doubling reaches inside 32 bits.
  static constexpr UINT kMaxDiskBuffer = 0x80000000u;
  static constexpr UINT kStandardLatency = 88200;
  static constexpr UINT kStandardDiskBuffer = 0x40000;

  CPropPage_DS();

  UINT GetHelpId() const override { return kTemplateId; }
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Given by the options routine: the output devices, the engine's number
  // of output units, the average bytes per second of play unit 0's output
  // format, and what "Details" shows for a unit (nothing when unset).
  std::vector<TAudioOutputDevice> m_devices;
  int m_outputUnits = 1;
  UINT m_bytesPerSecond = 176400;
  std::function<void(int unit)> m_showDetails;

  // The page values.
  GUID* m_pDevice = nullptr;
  CString m_deviceName;
  int m_syncMidi = 0;
  int m_headphones = 0;
  int m_changed = 0;
  UINT m_bufferSize = 0;
  UINT m_latency = 0;
  UINT m_diskBuffer = 0;

  // The hard-disk buffer's buttons, clamped to the page's limits.
  static UINT HalvedDiskBuffer(UINT buffer, UINT latency);
  static UINT DoubledDiskBuffer(UINT buffer);
  // Doubled until it is not below the latency.
  static UINT DiskBufferForLatency(UINT buffer, UINT latency);

 protected:
  // Tells the user that no output device exists; a plain message box.
  virtual void ShowNoDevice();

 private:
  UINT BytesPerSecond() const { return m_bytesPerSecond ? m_bytesPerSecond : 176400; }
  void Refresh();
  void ShowDiskBuffer();
  void OnSlider(int code);
  void EnableHeadphoneControls(bool enable);

  CSliderCtrl m_slider;
};
