#pragma once
// The sound output and capture devices of the machine and the user's
// choice among them. Each list holds at most kMaxDevices entries; a system
// that reports more keeps the first ones (the enumeration is ended there),
// and a name is kept to kMaxName bytes, cut at a character boundary. Each
// choice is kept in the application object's slot (or the manager's own
// without one) and saved in the user settings when the manager is deleted.
// The output list is made once, the capture list afresh at every call.
//
// An output choice stored by earlier versions of the program (section
// "DSound", "DeviceGuid0" and "DeviceName0") is read while the settings
// hold none under the manager's own keys.

#include <string>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/media/DirectSound.h"

class CKestruneApp;

struct DSDriverEntry {
  GUID guid{};
  CString name;
};

class CDSDeviceManager {
 public:
  static constexpr int kMaxDevices = 127;
  static constexpr int kMaxName = 255;
  using Enumerator = HRESULT (*)(LPDSENUMCALLBACKA callback, void* context);

  // `app`: the settings and the selection slot; null in tests (the
  // manager's own slot, nothing saved). `enumerate`: the system's capture
  // device list (tests hand their own).
  explicit CDSDeviceManager(CKestruneApp* app, Enumerator enumerate = nullptr, Enumerator enumerateOutput = nullptr);
  virtual ~CDSDeviceManager();
  CDSDeviceManager(const CDSDeviceManager&) = delete;
  CDSDeviceManager& operator=(const CDSDeviceManager&) = delete;

  // Lists the output devices once; FALSE (message 12125, empty list, the
  // next call tries again) when the system cannot.
  BOOL EnumerateOutput();
  // The count after EnumerateOutput, which it calls; 0 when that fails.
  int GetOutputCount();
  CString GetOutputName(int index);
  const DSDriverEntry* GetOutputEntry(int index);
  BOOL AddOutputDevice(const GUID* guid, LPCSTR description);

  // Lists afresh; FALSE (message 12125, empty list) when the system cannot.
  BOOL EnumerateCapture();
  int GetCaptureCount() const { return m_captureCount; }
  CString GetCaptureName(int index) const;
  const DSDriverEntry* GetCaptureEntry(int index) const;
  // FALSE once the list is full, which ends the enumeration.
  BOOL AddCaptureDevice(const GUID* guid, LPCSTR description);

  void LoadOutputSelection();
  void LoadCaptureSelection();
  void SaveSelections();
  void SaveOutputSelection();
  GUID& GetSelectedGuid();
  char* GetSelectedName();
  GUID& GetSelectedOutputGuid();
  char* GetSelectedOutputName();

  // Bytes of `text` that fit `limit` without splitting a UTF-8 character.
  static std::string CutName(const char* text, size_t limit);

 private:
  // One entry more in `list` (of `count`); FALSE once it is full.
  static BOOL Append(DSDriverEntry* list, int& count, const GUID* guid, LPCSTR description);

  CKestruneApp* m_app;
  Enumerator m_enumerate;
  Enumerator m_enumerateOutput;
  DSDriverEntry m_capture[kMaxDevices];
  int m_captureCount = 0;
  DSDriverEntry m_output[kMaxDevices];
  int m_outputCount = 0;
  BOOL m_outputEnumerated = FALSE;
  GUID m_ownGuid{};
  char m_ownName[kMaxName + 1] = {};
  GUID m_ownOutputGuid{};
  char m_ownOutputName[kMaxName + 1] = {};
};

// TRUE when the first four bytes are zero: the default device.
BOOL IsDefaultDeviceGuid(const GUID& guid);
