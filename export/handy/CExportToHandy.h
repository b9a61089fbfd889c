#pragma once
// "Export to removable devices": the devices the plug-ins report and the
// removable drives, a folder on the chosen one, and whether pictures are
// shrunk (size, quality), their effects applied and the files made an
// album. The choices are kept in the settings ("CameraImport", Handy*);
// Run closes the dialog and the caller sends the files.

#include <memory>
#include <string>

#include "export/devices/CPortableDevices.h"
#include "export/handy/CHandyExportRun.h"
#include "ui/dialogs/CTessoDlg.h"

class CProgressMessageDlg;

class CExportToHandy : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 32550;
  static constexpr int kDevicesLabel = 5895, kDeviceCombo = 5127, kPathLabel = 5132, kPathText = 5133,
                       kChooseFolder = 5134, kAlbumCheck = 5137, kEffectsGroup = 5896, kEffectsCheck = 5138,
                       kShrinkCheck = 5139, kWidthEdit = 5140, kXLabel = 5897, kHeightEdit = 4239,
                       kQualityFader = 5141, kQualityLabel = 5898, kNoDialogCheck = 5128, kRescan = 5143,
                       kProperties = 5144, kWidthSpin = 1913, kHeightSpin = 4243;
  static constexpr int kSmallestSide = 32, kLargestSide = 10000;
  static constexpr int kBluetoothData = -3, kAddDeviceData = -2, kNoDeviceData = -1;
  // Posted to itself: look for devices again; tell that none is there.
  static constexpr UINT kRescanMessage = 1025, kNoDeviceMessage = 1026;
  static constexpr UINT kNoDeviceText = 62941;

  explicit CExportToHandy(CWnd* parent, bool playlistExport = false);
  ~CExportToHandy() override;

  const char* GetIniFileName() const override { return "Dialogs\\ExportToHandy.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // After Run: the chosen device of the list (kBluetoothData: send by
  // Bluetooth), the folder on it and the choices.
  CPortableDevices& GetDevices() { return m_devices; }
  int GetChosenDevice() const { return m_chosen; }
  const std::string& GetTargetPath() const { return m_path; }
  const THandyExportSettings& GetSettings() const { return m_settings; }
  // Settings as saved; the effects choice is on at every start.
  static THandyExportSettings LoadSettings();
  // The searching or opening box over the dialog while it is there.
  CProgressMessageDlg* GetProgressOverlay() const { return m_overlay.get(); }

 private:
  void FillDeviceList(bool withAddEntry);
  // The "Update" button and the rescan after device changes.
  void OnRescan();
  void OnNoDeviceMessage();
  void OnSelChangeDevice();
  void OnChooseFolder();
  // The chosen player's or phone's own properties, where it has any.
  void OnDeviceProperties();
  void EnableResolutionControls();
  // Looking for or opening devices may take long (a phone over Bluetooth
  // asks its user first): the box says so meanwhile.
  void ShowProgressOverlay(UINT layout, bool withSecondLine);
  void CloseProgressOverlay();
  int SelectedData();
  void ReadControls();
  void SaveSettings();

  CPortableDevices m_devices;
  THandyExportSettings m_settings;
  bool m_playlistExport;
  std::string m_savedEntry;
  std::string m_path;
  std::string m_chosenText;
  int m_chosen = -1;
  // A rescan is posted and has not run yet: a burst of changes makes one.
  bool m_rescanPending = false;
  // "Don't show this dialog again" was chosen: the run starts at once with
  // the choices of last time.
  bool m_runAtOnce = false;
  std::string m_savedPath;
  std::unique_ptr<CProgressMessageDlg> m_overlay;
};
