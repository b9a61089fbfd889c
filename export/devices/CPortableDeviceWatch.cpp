#include "export/devices/CPortableDeviceWatch.h"

#include <string>

#include "export/devices/CPortableDevices.h"
#include "export/devices/CRvPExtern.h"
#include "foundation/text/ProgramText.h"
#include "platform/devices/DeviceChange.h"
#include "platform/kernel/Errors.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

CPortableDeviceWatch* g_timerOwner = nullptr;

void ReportVersionConflict(const char* fileName) {
  CString text;
  text.Format(ProgramText(CRvPExtern::kVersionConflictMessage, "Version conflict when loading %s. Process aborted."),
              fileName);
  PostInfoMessageBox(text, CRvPExtern::kVersionConflictMessage, MB_OK | MB_ICONWARNING, nullptr, nullptr);
}

}  // namespace

CPortableDeviceWatch::CPortableDeviceWatch(std::unique_ptr<CPortableDevices> devices)
    : m_devices(std::move(devices)) {}

CPortableDeviceWatch::~CPortableDeviceWatch() {
  if (m_timer) KillTimer(nullptr, m_timer);
  if (g_timerOwner == this) g_timerOwner = nullptr;
}

CPortableDevices& CPortableDeviceWatch::GetDevices() {
  if (!m_devices) m_devices = std::make_unique<CPortableDevices>();
  return *m_devices;
}

void CPortableDeviceWatch::OnDeviceChange(WPARAM event, LPARAM) {
  if (event == DBT_DEVICEARRIVAL || event == DBT_DEVICEREMOVECOMPLETE || event == DBT_CONFIGCHANGED)
    ScheduleRescan();
}

void CPortableDeviceWatch::ScheduleRescan() {
  // Each event moves the rescan on: a burst ends in one reading.
  if (m_timer) KillTimer(nullptr, m_timer);
  g_timerOwner = this;
  m_timer = SetTimer(nullptr, 0, kSettleMilliseconds, OnTimer);
}

void CALLBACK CPortableDeviceWatch::OnTimer(HWND, UINT, UINT_PTR timer, DWORD) {
  CPortableDeviceWatch* self = g_timerOwner;
  if (!self || self->m_timer != timer) {
    KillTimer(nullptr, timer);
    return;
  }
  KillTimer(nullptr, timer);
  self->m_timer = 0;
  self->Rescan();
}

void CPortableDeviceWatch::Rescan() {
  ++m_rescans;
  CPortableDevices& devices = GetDevices();
  devices.Refresh();
  std::string line = "portable devices: " + std::to_string(devices.GetCount());
  for (const TPortableDeviceEntry& entry : devices.GetEntries()) line += "; " + entry.displayName;
  OutputDebugString((line + "\n").c_str());
}

void RegisterPortableDevices() {
  CRvPExtern::SetVersionConflictHandler(ReportVersionConflict);
  // Lives as long as the process: the timers and settings it would touch
  // when destroyed are gone before static objects are.
  static auto* watch = new CPortableDeviceWatch();
  SetPortableDeviceWatch(watch);
  watch->ScheduleRescan();
}
