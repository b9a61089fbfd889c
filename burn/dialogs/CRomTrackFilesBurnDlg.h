#pragma once
// The program's own data-disc burn dialog for file selections: recorder,
// speed, folder layout, name form, disc name, simulation and finalising;
// "Burn disc" burns the list set through the recording engine, over
// several discs when it does not fit the disc in the recorder. Ends with
// IDOK once a disc was written; a failed burn or a simulation keeps it
// open with its message.

#include "burn/support/TBurnSettings.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "ui/dialogs/CTessoDlg.h"

class CBurnSupport;
class IBurnFilesIface;
class TAryOfBurnArrays;

class CRomTrackFilesBurnDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 24156;
  static constexpr int kRecorder = 4211, kSpeed = 4212, kMediaInfo = 4957, kDiscName = 5101, kNoSubdirs = 4379,
                       kHdSubdirs = 4380, kContentSubdirs = 4381, kSimpleSubdirs = 5102, kHdDirs = 5103,
                       kJoliet = 4359, kIso = 4360, kSimulate = 4216, kFinalise = 4219, kBackup = 5104;

  // A control of a burn dialog and the name its layout file binds it by.
  struct NamedControl {
    int id;
    const char* name;
  };

  CRomTrackFilesBurnDlg(TAryOfBurnArrays& lists, BOOL dvd, CWnd* parent, CBurnSupport* support,
                        UINT templateId = kTemplateId);
  ~CRomTrackFilesBurnDlg() override;

  const char* GetIniFileName() const override { return "Dialogs\\CRomTrackFilesBurnDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void SetDiscName(const char* name) { m_discName = name ? name : ""; }
  void SetBackupState(BOOL enabled, BOOL ticked) {
    m_backupEnabled = enabled;
    m_backupTicked = ticked;
  }
  BOOL IsBackupMarked() const { return m_backupTicked; }
  // The result of the last burn, -1 before one.
  int GetLastResult() const { return m_lastResult; }
  // Forgets the choices kept between dialogs of one run.
  static void ResetKeptChoices();
  // The recorder the last dialog of the run burned with (0 before one).
  static int GetKeptRecorder();
  // Burn: the user gave up before anything was written; no message.
  static constexpr int kBurnCancelled = -1;

 protected:
  virtual void FillSettings(TBurnSettings& settings, int speed);
  // The list set on the recorder, over several discs when asked.
  virtual int Burn(TBurnSettings& settings);
  // The choices handed from one dialog of a run to the next.
  virtual void KeepChoices(bool store);
  virtual void ReadControls();
  virtual void ShowControls();
  // The 8+3 names were chosen.
  virtual void OnShortNames();
  // The folder radios the template has; a mode whose radio it lacks is
  // shown as the nearest one it has.
  void ExchangeFolderMode(bool read);
  // Binds the controls both burn dialogs have, and `controls`, to their
  // layout names.
  void RegisterTemplateControls(const NamedControl* controls, size_t count);
  TAryOfBurnArrays& Lists() { return m_lists; }
  bool HasBinding() const { return m_support != nullptr; }

  int m_folderMode = 0;
  int m_nameForm = -1;
  CString m_discName = "Backup";

 private:
  // Without a recorder: offers to write the disc to an image file and, when
  // the user names one, makes it the recorder.
  bool OfferImageRecorder();
  // A list that burned while "Mark as backup in database" is ticked: its
  // copies become backup rows; a recording that fails is shown.
  // True when every entry was recorded; the reminder starts again only
  // with `lastDisc` (the last disc of a backup whose discs were all whole).
  bool UpdateBackupLinks(IBurnFilesIface& list, bool lastDisc = true);
  void RefreshRecorder(bool restore);
  void OnFolderRadio();
  void OnDeviceChange(WPARAM event, LPARAM data);
  // Files seven or more folder levels deep cannot keep their path on a disc.
  bool HasDeepEntries() const;

  TAryOfBurnArrays& m_lists;
  CBurnSupport* m_support;
  BOOL m_dvd;
  int m_recorderChoice = -1;
  int m_speedChoice = -1;
  BOOL m_simulateFirst = FALSE;
  CString m_mediaText;
  BOOL m_prepareForAudio = FALSE;
  BOOL m_backupEnabled = TRUE;
  BOOL m_backupTicked = FALSE;
  ULONGLONG m_capacity = 0;
  BOOL m_canSimulate = FALSE;
  int m_lastResult = -1;
  CString m_volumeName;
};
