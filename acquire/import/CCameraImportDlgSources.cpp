// The card import window's devices and sources: cameras and cards that
// come and go, the list of sources, and files deleted from a device.

#include "acquire/import/CCameraImportDlg.h"
#include "acquire/import/CCameraImportDlgShared.h"

#include <algorithm>
#include <cstdio>

#include "acquire/devices/DeviceListMeters.h"
#include "acquire/import/CCameraListBox.h"
#include "acquire/import/ImportNames.h"
#include "files/drives/DriveFolderHelpers.h"
#include "files/paths/PathTexts.h"
#include "files/ops/IMainWindowProgress.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShellPath.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Time.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

using namespace camera_import;

// For progress lParam is a percentage; for codes 1 (arrived) and 2 (gone) it points to the
// device's identifier text. Well-formed arrivals and removals are answered with 1, even if nothing
// changed. CCameraListBox::OnDeviceEvent takes such a nonzero answer from its notify window as
// handled and does nothing more itself.
LRESULT CCameraImportDlg::OnDeviceEvent(WPARAM wParam, LPARAM lParam) {
  if (wParam == RVWIA_NOTIFY_PROGRESS) {
    // A transfer from the camera tells how far its file is; the file is
    // the one the job is at when the word comes.
    if (m_job && dynamic_cast<CCameraInfoWia*>(m_source.get())) {
      m_filePercent = static_cast<int>(std::clamp<LPARAM>(lParam, 0, 100));
      m_percentFile = m_job->FilesHandled();
      OnProgress();
    }
    return 0;
  }
  const char* id = reinterpret_cast<const char*>(lParam);
  if (!id || !*id || (wParam != 1 && wParam != 2)) return 0;
  // A null source never matches, so the test can be used on m_source as well as on the entries of
  // the list.
  const auto same = [id](const CCameraInfoPtr& source) {
    CString sourceId;
    if (source) source->GetId(sourceId);
    return source && sourceId == id;
  };
  if (wParam == 1) {
    // A camera that came is shown unless an import is running.
    if (Busy() || same(m_source)) return 1;
    CCameraInfoPtr arrived = m_devices.FindById(id);
    if (!arrived) return 1;
    int index = -1;
    // A camera that is still listed from before is selected again instead of being added a second
    // time.
    for (size_t i = 0; i < m_sources.size() && index < 0; ++i)
      if (same(m_sources[i])) index = static_cast<int>(i);
    if (index < 0) {
      m_sources.push_back(arrived);
      index = static_cast<int>(m_sources.size()) - 1;
    }
    // The box is refilled before the selection, because refilling empties it and the index must
    // match the new entries.
    FillDevices();
    SelectSource(index);
    return 1;
  }
  // Losing a device that is not the one shown changes nothing here; its entry stays in the list.
  if (!same(m_source)) return 1;
  if (Busy()) {
    // The running transfers fail from here; the list follows afterwards.
    Ask(this,
        ProgramText(62129, "The connection with the device was disturbed. (camera or storage media)"),
        MB_OK | MB_ICONINFORMATION);
    return 1;
  }
  m_sources.erase(std::remove_if(m_sources.begin(), m_sources.end(), same), m_sources.end());
  FillDevices();
  SelectSource(-1);
  return 1;
}

// m_progress doubles as the mark that listening is on, so a repeated call with the same value does
// nothing.
void CCameraImportDlg::ListenToTransfers(bool listen) {
  if (listen == (m_progress != nullptr)) return;
  if (!listen) {
    // The module was given a bare pointer to the sink, so it is taken away before m_progressSink
    // is destroyed. The release matches the reference gained through QueryInterface.
    m_progress->SetProgressSink(nullptr);
    m_progress->Release();
    m_progress = nullptr;
    m_progressSink.reset();
    return;
  }
  IRVWIA* module = m_devices.Module().Get();
  // The page's own module object has no event sink (the program's arrivals
  // keep an object of their own), so asking it for none hands over its
  // callback without changing it.
  IRVWiaEventCallback* callback = module ? module->SetEventSink(nullptr) : nullptr;
  void* progress = nullptr;
  if (!callback || FAILED(callback->QueryInterface(IID_IRVWiaProgress, &progress)) || !progress) return;
  m_progress = static_cast<IRVWiaProgress*>(progress);
  m_progressSink = std::make_unique<CameraImportTransferProgress>(m_hWnd);
  m_progress->SetProgressSink(m_progressSink.get());
}

// The files are copied out of the selection first, so removing rows during the loop does not
// disturb it. A file that could not be deleted keeps its row and is counted for the closing
// message.
void CCameraImportDlg::DeleteSelectedFromDevice() {
  if (Busy() || !m_source || !m_cameraList) return;
  const std::vector<CardFile> chosen = m_cameraList->GetSelectedFiles();
  if (chosen.empty()) return;
  if (Ask(this, ProgramText(kDeleteQuestionText, "Do you really want to delete the selected files?"),
          MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // The acquisition module is passed on only when the source is one of its cameras; for other
  // sources the pointer is null.
  IRVWIA* camera = dynamic_cast<CCameraInfoWia*>(m_source.get()) ? m_devices.Module().Get() : nullptr;
  IMainWindowProgress* window = GetMainWindowProgress();
  IProgressDlg* box = window ? window->ShowProgressMessageText(ProgramText(kDeletingText, "Deleting files..."),
                                                               kCameraImportOneBarBox, TRUE)
                             : nullptr;
  int failed = 0;
  for (size_t i = 0; i < chosen.size(); ++i) {
    if (box) {
      // The bar shows the share of files already dealt with: four files give 0, 25, 50 and 75.
      box->SetPos(static_cast<int>(i * 100 / chosen.size()));
      box->PumpMessages();
      // Cancelling keeps what was already deleted; the remaining files are left alone and do not
      // count as failed.
      if (box->IsCancelled()) break;
    }
    const CardFile& file = chosen[i];
    if (!DeleteCardFile(file, camera, m_cameraList->GetPortableDevice())) {
      ++failed;
      continue;
    }
    if (CRV_RVTLCViewItem* row = m_cameraList->FindItemByPath(file.path.c_str(), nullptr)) m_cameraList->DeleteItem(row);
  }
  if (box) window->CloseProgressMessage();
  UpdateStatus();
  if (failed > 0) {
    char text[160];
    std::snprintf(text, sizeof text, "%d file(s) could not be deleted; they stay on the device.", failed);
    Ask(this, text, MB_OK | MB_ICONWARNING);
  }
}

// The entries are the sources in the order of m_sources, then the adding entry if it is offered,
// then the one for no device. SelectSource uses source indexes as box indexes, so the sources must
// stay first.
void CCameraImportDlg::FillDevices() {
  SendDlgItemMessage(kDevices, CB_RESETCONTENT);
  for (const CCameraInfoPtr& source : m_sources) {
    std::string text = source->name.GetString();
    if (auto* storage = dynamic_cast<CCameraInfoStorage*>(source.get()))
      text += " (" + LastPathComponent(storage->folder.GetString()) + ")";
    SendDlgItemMessage(kDevices, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  if (m_offersAdding) {
    const CString adding = ProgramText(kAddDeviceText, "Add unknown device...");
    SendDlgItemMessage(kDevices, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(adding.GetString()));
  }
  const CString none = ProgramText(kNoDeviceText, "-- No external device is selected --");
  SendDlgItemMessage(kDevices, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(none.GetString()));
}

// Must agree with the order in FillDevices: two sources and the adding entry take 0 to 2, so no
// device is entry 3.
int CCameraImportDlg::NoDeviceEntry() const { return static_cast<int>(m_sources.size()) + (m_offersAdding ? 1 : 0); }

// An index out of range, such as -1, means no device. Setting the selection by message raises no
// change notice, so ShowSource is called directly.
void CCameraImportDlg::SelectSource(int index) {
  const bool valid = index >= 0 && index < static_cast<int>(m_sources.size());
  m_source = valid ? m_sources[static_cast<size_t>(index)] : nullptr;
  SendDlgItemMessage(kDevices, CB_SETCURSEL, valid ? index : NoDeviceEntry());
  ShowSource(m_source);
}

// The selection leaves the adding entry at once, so the box also reads right when the user
// cancels. After relisting it is set again, because the box was refilled.
void CCameraImportDlg::AddUnknownDevice() {
  SelectSource(-1);
  PortableDeviceAdder adder = GetPortableDeviceAdder();
  if (!adder || !adder(this)) return;
  // The phone recorded just now is listed from here on.
  RelistSources();
  SelectSource(-1);
}

// The drive counts from 0 for A to 25 for Z. The device list is marked incomplete before the
// checks, so this happens during an import too.
LRESULT CCameraImportDlg::OnDriveEvent(WPARAM drive, LPARAM arrived) {
  m_devices.SetComplete(false);
  // A running import keeps its list; a medium taken away fails its copies,
  // and the list follows when the import ends.
  if (drive >= 26 || Busy()) return 0;
  if (arrived) {
    CCameraInfoPtr medium = GetStorageMediumInfo(static_cast<int>(drive));
    // A new medium does not push aside a connected camera, and the medium already shown is not
    // loaded again.
    if (!medium || (m_source && (m_source->IsSame(*medium) || dynamic_cast<CCameraInfoWia*>(m_source.get()))))
      return 0;
    RelistSources();
    int index = -1;
    for (size_t i = 0; i < m_sources.size() && index < 0; ++i)
      if (m_sources[i]->IsSame(*medium)) index = static_cast<int>(i);
    SelectSource(index);
    return 0;
  }
  // A removed medium matters only if the shown source lies on that drive; then all sources on the
  // drive leave the list together.
  const auto onDrive = [drive](const CCameraInfoPtr& source) {
    const auto* storage = dynamic_cast<const CCameraInfoStorage*>(source.get());
    return storage && storage->DriveNumber() == static_cast<int>(drive);
  };
  if (!m_source || !onDrive(m_source)) return 0;
  m_sources.erase(std::remove_if(m_sources.begin(), m_sources.end(), onDrive), m_sources.end());
  FillDevices();
  SelectSource(-1);
  return 0;
}

// Sources that m_devices does not hold are kept and placed first, the rest are replaced by a new
// enumeration. With A, B and C listed and only A and C in m_devices, B stays and the devices found
// now follow it. m_source is left alone and the box loses its selection, so callers select
// afterwards.
void CCameraImportDlg::RelistSources() {
  std::vector<CCameraInfoPtr> sources;
  // This comparison has to come before Enumerate, while m_devices still holds the entries the
  // present list was built from.
  for (const CCameraInfoPtr& source : m_sources) {
    bool listed = false;
    for (int i = 0; i < m_devices.GetCount() && !listed; ++i) listed = m_devices.GetAt(i) == source;
    if (!listed) sources.push_back(source);
  }
  m_devices.SetComplete(false);
  {
    DeviceListTiming timing(DeviceListMeter::Total);
    m_devices.Enumerate(true);
  }
  for (int i = 0; i < m_devices.GetCount(); ++i)
    if (CCameraInfoPtr device = m_devices.GetAt(i)) sources.push_back(device);
  m_sources = std::move(sources);
  FillDevices();
}
