#pragma once
// The sound capture devices of the machine and the user's choice among
// them. The list holds at most kMaxDevices entries; a system that reports
// more keeps the first ones (the enumeration is ended there), and a name is
// kept to kMaxName bytes, cut at a character boundary. The choice is kept in
// the application object's slot (or the manager's own without one) and
// saved in the user settings when the manager is deleted.
//
// The output devices are listed by the playback service, which opens them.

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
  explicit CDSDeviceManager(CKestruneApp* app, Enumerator enumerate = nullptr);
  virtual ~CDSDeviceManager();
  CDSDeviceManager(const CDSDeviceManager&) = delete;
  CDSDeviceManager& operator=(const CDSDeviceManager&) = delete;

  // Lists afresh; FALSE (message 12125, empty list) when the system cannot.
  BOOL EnumerateCapture();
  int GetCaptureCount() const { return m_captureCount; }
  CString GetCaptureName(int index) const;
  const DSDriverEntry* GetCaptureEntry(int index) const;
  // FALSE once the list is full, which ends the enumeration.
  BOOL AddCaptureDevice(const GUID* guid, LPCSTR description);

  void LoadCaptureSelection();
  void SaveSelections();
  GUID& GetSelectedGuid();
  char* GetSelectedName();

  // Bytes of `text` that fit `limit` without splitting a UTF-8 character.
  static std::string CutName(const char* text, size_t limit);

 private:
  CKestruneApp* m_app;
  Enumerator m_enumerate;
  DSDriverEntry m_capture[kMaxDevices];
  int m_captureCount = 0;
  GUID m_ownGuid{};
  char m_ownName[kMaxName + 1] = {};
};

// TRUE when the first four bytes are zero: the default device.
BOOL IsDefaultDeviceGuid(const GUID& guid);
