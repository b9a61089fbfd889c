#include "export/devices/CPortableDeviceWatch.h"

#include <map>
#include <string>

#include "export/devices/CPortableDevices.h"
#include "export/devices/CRemoveDeviceMap.h"
#include "export/devices/CRvPExtern.h"
#include "foundation/text/ProgramText.h"
#include "platform/devices/DeviceChange.h"
#include "platform/kernel/Errors.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// A thread timer's procedure gets no context: the watch whose settle timer
// fired is found by the timer's id. Timers tick on the GUI thread only.
std::map<UINT_PTR, CPortableDeviceWatch*>& SettleTimers() {
  static std::map<UINT_PTR, CPortableDeviceWatch*> timers;
  return timers;
}

void ReportVersionConflict(const char* fileName) {
  CString text;
  text.Format(ProgramText(CRvPExtern::kVersionConflictMessage, "Version conflict when loading %s. Process aborted."),
              fileName);
  PostInfoMessageBox(text, CRvPExtern::kVersionConflictMessage, MB_OK | MB_ICONWARNING, nullptr, nullptr);
}

}  // namespace

CPortableDeviceWatch::CPortableDeviceWatch(std::unique_ptr<CPortableDevices> devices)
    : m_devices(std::move(devices)) {}

CPortableDeviceWatch::~CPortableDeviceWatch() { StopTimer(); }

void CPortableDeviceWatch::StopTimer() {
  if (!m_timer) return;
  KillTimer(nullptr, m_timer);
  SettleTimers().erase(m_timer);
  m_timer = 0;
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
  StopTimer();
  m_timer = SetTimer(nullptr, 0, kSettleMilliseconds, OnTimer);
  if (m_timer) SettleTimers()[m_timer] = this;
}

void CALLBACK CPortableDeviceWatch::OnTimer(HWND, UINT, UINT_PTR timer, DWORD) {
  auto found = SettleTimers().find(timer);
  if (found == SettleTimers().end()) {
    KillTimer(nullptr, timer);
    return;
  }
  CPortableDeviceWatch* self = found->second;
  self->StopTimer();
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

namespace {
CPortableDeviceWatch* g_programWatch = nullptr;
}

void RegisterPortableDevices() {
  CRvPExtern::SetVersionConflictHandler(ReportVersionConflict);
  if (!g_programWatch) g_programWatch = new CPortableDeviceWatch();
  SetPortableDeviceWatch(g_programWatch);
  g_programWatch->ScheduleRescan();
}

void UnregisterPortableDevices() {
  SetPortableDeviceWatch(nullptr);
  // Gone while the settings and the timers still work: the list writes
  // its "Portable" settings and lets go of its plug-ins.
  delete g_programWatch;
  g_programWatch = nullptr;
  GetRemoveDeviceMap().EndOfProgram();
  CRvPExtern::SetVersionConflictHandler(nullptr);
}
