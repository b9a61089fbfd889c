/*
 * Runs the burn dialog for data discs and serves as the base of the playlist variant.
 * Initialisation loads the burn support, lists the recorders, restores the choices kept from the
 * last dialog and reads the chosen recorder's speeds and capacity. Click handlers copy the
 * controls into members, settle choices that exclude each other and write the members back. OK
 * turns the members into burn settings, burns the lists whole or split over several discs, and
 * keeps the choices for the next dialog. The window is disabled during the burn, which also makes
 * it ignore device changes.
 */
#include "burn/dialogs/CRomTrackFilesBurnDlg.h"

#include <functional>
#include <iterator>
#include <memory>

#include "burn/backup/BackupRecords.h"
#include "burn/kinds/BurnResult.h"
#include "burn/kinds/TAryOfBurnArrays.h"
#include "burn/split/CSplittedBurnList.h"
#include "burn/support/CBurnRecorder.h"
#include "burn/support/CBurnSupport.h"
#include "burn/support/RecorderRecords.h"
#include "files/arrays/IBurnFilesIface.h"
#include "files/manager/CQuestionBox.h"
#include "files/model/CFileInfo.h"
#include "files/ops/IMainWindowProgress.h"
#include "foundation/progress/IProgressDlg.h"
#include "platform/devices/DeviceChange.h"
#include "platform/user/Controls.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/mfc/CWaitCursor.h"

namespace {

// The choices the dialogs of one run hand on to the next.
struct RomTrackFilesBurnKeptChoices {
  BOOL simulateFirst = FALSE;
  BOOL finalise = FALSE;
  int recorder = 0;
  // The speed value from the list's item data, not its position: another recorder or disc may list
  // its speeds in another order.
  int speed = 0;
  // 1 stands for 8+3 names, 0 for long names.
  int nameForm = 0;
  int folderMode = 0;
};
RomTrackFilesBurnKeptChoices g_romTrackFilesBurnKept;

using RomTrackFilesBurnItem = CRomTrackFilesBurnDlg::NamedControl;

// The controls both burn dialogs have.
const RomTrackFilesBurnItem kSharedControls[] = {
    {5830, "IDC_STC_TXT1"},
    {CRomTrackFilesBurnDlg::kRecorder, "IDC_RECORDER"},
    {5832, "IDC_STC_TXT2"},
    {CRomTrackFilesBurnDlg::kSpeed, "IDC_RECORD_SPEED"},
    {CRomTrackFilesBurnDlg::kMediaInfo, "IDC_MEDIA_INFO"},
    {5834, "IDC_STC_TXT3"},
    {CRomTrackFilesBurnDlg::kNoSubdirs, "IDC_NO_SUBDIRS"},
    {5835, "IDC_STC_TXT4"},
    {CRomTrackFilesBurnDlg::kJoliet, "IDC_JOLIET"},
    {5839, "IDC_STC_TXT7"},
    {CRomTrackFilesBurnDlg::kIso, "IDC_ISO"},
    {5840, "IDC_STC_TXT8"},
    {5836, "IDC_STC_TXT5"},
    {CRomTrackFilesBurnDlg::kDiscName, "IDC_PROJECTNAME_EDIT"},
    {5837, "IDC_STC_TXT6"},
    {CRomTrackFilesBurnDlg::kSimulate, "IDC_SIMULATE"},
    {CRomTrackFilesBurnDlg::kFinalise, "IDC_FINALISE"},
    {IDOK, "IDOK"},
    {IDCANCEL, "IDCANCEL"},
};

// The data disc's own: its folder choices and the backup mark.
const RomTrackFilesBurnItem kRomTrackFilesBurnItems[] = {
    {CRomTrackFilesBurnDlg::kSimpleSubdirs, "IDC_SIMPLE_SUBDIRS"},
    {CRomTrackFilesBurnDlg::kHdDirs, "IDC_HD_DIRS"},
    {CRomTrackFilesBurnDlg::kBackup, "IDC_BACKUP"},
};

// Folder levels below the drive root: a file's folder, a folder itself.
int FolderDepth(const CFileInfo& record) {
  const char* path = record.GetPath();
  if (!path) return 0;
  int separators = 0;
  for (const char* at = path; *at; ++at)
    if (*at == '\\') ++separators;
  return record.IsFolder() ? separators : separators - 1;
}

}  // namespace

CRomTrackFilesBurnDlg::CRomTrackFilesBurnDlg(TAryOfBurnArrays& lists, BOOL dvd, CWnd* parent, CBurnSupport* support,
                                             UINT templateId)
    : CTessoDlg(templateId, parent), m_lists(lists), m_support(support), m_dvd(dvd) {
  SetHelpName("Burning_Tracks");
}

// Registers the shared controls first and then the caller's own, so a derived dialog passes only
// what it adds.
void CRomTrackFilesBurnDlg::RegisterTemplateControls(const NamedControl* controls, size_t count) {
  for (const NamedControl& control : kSharedControls) RegisterControl(control.name, control.id, nullptr, this);
  for (size_t i = 0; i < count; ++i) RegisterControl(controls[i].name, controls[i].id, nullptr, this);
}

CRomTrackFilesBurnDlg::~CRomTrackFilesBurnDlg() = default;

void CRomTrackFilesBurnDlg::ResetKeptChoices() { g_romTrackFilesBurnKept = RomTrackFilesBurnKeptChoices(); }

int CRomTrackFilesBurnDlg::GetKeptRecorder() { return g_romTrackFilesBurnKept.recorder; }

void CRomTrackFilesBurnDlg::RegisterControls() { RegisterTemplateControls(kRomTrackFilesBurnItems, std::size(kRomTrackFilesBurnItems)); }

// One routine for both directions, so that a new choice is added to both branches together. The
// speed is missing here on purpose of the flow: OnOK stores it and RefreshRecorder looks it up.
void CRomTrackFilesBurnDlg::KeepChoices(bool store) {
  if (store) {
    g_romTrackFilesBurnKept.simulateFirst = m_simulateFirst;
    // The kept flag is the reverse of the member. Its default FALSE therefore makes the first
    // dialog of a run start with m_prepareForAudio set.
    g_romTrackFilesBurnKept.finalise = !m_prepareForAudio;
    g_romTrackFilesBurnKept.recorder = m_recorderChoice;
    g_romTrackFilesBurnKept.nameForm = m_nameForm;
    g_romTrackFilesBurnKept.folderMode = m_folderMode;
  } else {
    m_simulateFirst = g_romTrackFilesBurnKept.simulateFirst;
    m_prepareForAudio = !g_romTrackFilesBurnKept.finalise;
    m_recorderChoice = g_romTrackFilesBurnKept.recorder;
    m_nameForm = g_romTrackFilesBurnKept.nameForm;
    m_folderMode = g_romTrackFilesBurnKept.folderMode;
  }
}

BOOL CRomTrackFilesBurnDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  if (CWnd* backup = GetDlgItem(kBackup)) backup->EnableWindow(m_backupEnabled);
  SetWindowText(m_dvd ? ResourceText(62376, "Burning DVD/CD...") : ResourceText(62381, "Burning CD..."));
  if (m_dvd)
    if (CWnd* finalise = GetDlgItem(kFinalise)) finalise->EnableWindow(FALSE);
  if (!m_support) {
    EndDialog(-1);
    return TRUE;
  }
  // Only a missing recorder leads to the offer of an image file, and the support is then loaded a
  // second time. If the offer is declined, the first result stands and is reported below before
  // the dialog ends with -1.
  int loaded = m_support->LoadSupport();
  if (loaded == BURN_ERR_NO_RECORDER && OfferImageRecorder()) loaded = m_support->LoadSupport();
  if (loaded != 0) {
    AskQuestion(BurnResultText(loaded), MB_OK | MB_ICONERROR);
    EndDialog(-1);
    return TRUE;
  }
  for (int i = 0; i < m_support->GetRecorderCount(); ++i) {
    CString name;
    m_support->GetRecorderName(i, name);
    SendDlgItemMessage(kRecorder, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString()));
  }
  // The kept choices must be in place before the recorder is read: RefreshRecorder opens the
  // restored recorder and ends by showing the members.
  KeepChoices(false);
  // The kept index may be -1 or lie past the end if fewer recorders are found now than in the last
  // dialog.
  if (m_recorderChoice < 0 || m_recorderChoice >= m_support->GetRecorderCount()) m_recorderChoice = 0;
  RefreshRecorder(true);
  return TRUE;
}

// True only if the user agrees, picks a file and the support accepts it as a recorder; the caller
// must then load the support again.
bool CRomTrackFilesBurnDlg::OfferImageRecorder() {
  const CString question = BurnResultText(BURN_ERR_NO_RECORDER) +
                           "\n\nDo you want to write the disc to an image file instead? It can be burned later or "
                           "opened as a drive.";
  if (AskQuestion(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  CFileDialog chooser(FALSE, "iso", m_volumeName.IsEmpty() ? "Disc.iso" : m_volumeName + ".iso",
                      OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Disc images (*.iso)|*.iso||", this);
  // lpstrTitle holds just a pointer, so the string has to live until DoModal returns.
  const CString title = "Write to an image file";
  chooser.m_ofn.lpstrTitle = title;
  return chooser.DoModal() == IDOK && m_support->AddImageRecorder(chooser.GetPathName());
}

// Reads speeds, simulation ability, media text and capacity afresh for m_recorderChoice. With
// restore the kept speed is looked up, otherwise the fastest one is chosen. It ends in
// ShowControls, which overwrites the controls, so unsaved input has to be fetched with
// ReadControls first.
void CRomTrackFilesBurnDlg::RefreshRecorder(bool restore) {
  SendDlgItemMessage(kSpeed, CB_RESETCONTENT);
  // Reset before opening: a recorder that can't be opened leaves capacity 0, and Burn then skips
  // the question about splitting.
  m_capacity = 0;
  m_canSimulate = FALSE;
  std::unique_ptr<CBurnRecorder> recorder = m_support ? m_support->CreateRecorder() : nullptr;
  bool opened = recorder && recorder->OpenDisc(m_recorderChoice);
  int added = 0;
  if (opened) {
    int fastest = 0;
    UINT fastestValue = 0;
    for (int i = 0; i < recorder->GetSpeedCount(); ++i) {
      UINT value = 0;
      CString text;
      if (!recorder->GetSpeed(i, value, text)) continue;
      const LRESULT at = SendDlgItemMessage(kSpeed, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
      // The value travels with the entry, and OnOK reads it back from there.
      SendDlgItemMessage(kSpeed, CB_SETITEMDATA, static_cast<WPARAM>(at), value);
      // Counts entries actually added, since unreadable speeds are skipped. Of equal speeds the
      // first one stays chosen.
      if (value > fastestValue) fastestValue = value, fastest = added;
      ++added;
    }
    if (added > 0)
      m_speedChoice = restore && g_romTrackFilesBurnKept.speed >= 0 ? recorder->FindSpeedIndex(g_romTrackFilesBurnKept.speed) : fastest;
    RecorderInfoRecord info;
    // Bit 0 of the capabilities is the one the recorder info dialog shows as "Simulation".
    if (recorder->FillRecorderInfo(info)) m_canSimulate = (info.capabilities & 1) ? TRUE : FALSE;
    recorder->GetMediaText(m_mediaText);
    // A disc that can be used whole counts with its full capacity, any other just with its free
    // bytes.
    m_capacity = recorder->IsWholeDiscUsable() ? recorder->GetCapacityBytes() : recorder->GetFreeBytes();
    recorder->CloseDisc();
  } else {
    m_mediaText = ResourceText(62327, "Not a blank CD");
  }
  // The list is never left empty. This entry gets no item data, so OnOK reads the speed 0 for it.
  if (added == 0) {
    SendDlgItemMessage(kSpeed, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("1x"));
    m_speedChoice = 0;
  }
  // Without real speeds only index 0, the placeholder, is valid.
  if (m_speedChoice < 0 || m_speedChoice >= (added ? added : 1)) m_speedChoice = 0;
  // Drops a tick carried over from a recorder that could simulate.
  if (!m_canSimulate) m_simulateFirst = FALSE;
  if (CWnd* simulate = GetDlgItem(kSimulate)) simulate->EnableWindow(m_canSimulate);
  ShowControls();
}

// Copies the controls into the members. Handlers call it before they change a member, because
// ShowControls would otherwise undo what the user has just entered.
void CRomTrackFilesBurnDlg::ReadControls() {
  m_recorderChoice = static_cast<int>(SendDlgItemMessage(kRecorder, CB_GETCURSEL));
  m_speedChoice = static_cast<int>(SendDlgItemMessage(kSpeed, CB_GETCURSEL));
  m_simulateFirst = IsDlgButtonChecked(kSimulate) == BST_CHECKED;
  // On a DVD the box is disabled and shown unticked, so reading it would lose the choice kept for
  // the next CD.
  if (!m_dvd) m_prepareForAudio = IsDlgButtonChecked(kFinalise) == BST_CHECKED;
  m_nameForm = IsDlgButtonChecked(kIso) == BST_CHECKED ? 1 : 0;
  GetDlgItemText(kDiscName, m_discName);
  ExchangeFolderMode(true);
  // A template without the box leaves the mark as it was set.
  if (GetDlgItem(kBackup)) m_backupTicked = IsDlgButtonChecked(kBackup) == BST_CHECKED;
}

void CRomTrackFilesBurnDlg::ShowControls() {
  SendDlgItemMessage(kRecorder, CB_SETCURSEL, static_cast<WPARAM>(m_recorderChoice));
  SendDlgItemMessage(kSpeed, CB_SETCURSEL, static_cast<WPARAM>(m_speedChoice));
  CheckDlgButton(kSimulate, m_simulateFirst ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kFinalise, m_prepareForAudio && !m_dvd ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kJoliet, m_nameForm == 1 ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(kIso, m_nameForm == 1 ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(kMediaInfo, m_mediaText);
  SetDlgItemText(kDiscName, m_discName);
  ExchangeFolderMode(false);
  if (GetDlgItem(kBackup)) CheckDlgButton(kBackup, m_backupTicked ? BST_CHECKED : BST_UNCHECKED);
}

// Translates between the radio buttons and m_folderMode. Reading with no button ticked keeps the
// mode. Showing may change the mode itself, when the template has no button for it.
void CRomTrackFilesBurnDlg::ExchangeFolderMode(bool read) {
  struct Radio {
    int id;
    int mode;
  };
  static constexpr Radio kRadios[] = {
      {kNoSubdirs, 0}, {kHdSubdirs, 1}, {kContentSubdirs, 2}, {kSimpleSubdirs, 3}, {kHdDirs, 4}};
  if (read) {
    for (const Radio& radio : kRadios)
      if (GetDlgItem(radio.id) && IsDlgButtonChecked(radio.id) == BST_CHECKED) m_folderMode = radio.mode;
    return;
  }
  // For example, a mode 2 kept from the playlist dialog becomes 4 in the files dialog, and a 3 or
  // 4 kept from the files dialog becomes 1 in the playlist dialog.
  const auto lacks = [this](int id) { return GetDlgItem(id) == nullptr; };
  // In this order: the files dialog shows "Like hard disk" for both of the
  // playlist dialog's layouts, the playlist dialog its own for the files
  // dialog's two.
  if (lacks(kHdDirs) && m_folderMode == 4) m_folderMode = 1;
  if (lacks(kNoSubdirs) && m_folderMode == 0) m_folderMode = 1;
  if (lacks(kHdSubdirs) && m_folderMode == 1) m_folderMode = 4;
  if (lacks(kContentSubdirs) && m_folderMode == 2) m_folderMode = 4;
  if (lacks(kSimpleSubdirs) && m_folderMode == 3) m_folderMode = 1;
  for (const Radio& radio : kRadios)
    if (!lacks(radio.id)) CheckDlgButton(radio.id, m_folderMode == radio.mode ? BST_CHECKED : BST_UNCHECKED);
}

// Also runs for a click on the long names button, where the name form is 0 already.
void CRomTrackFilesBurnDlg::OnFolderRadio() {
  ReadControls();
  // Folder layouts need long names.
  if (m_folderMode >= 3) m_nameForm = 0;
  ShowControls();
}

// The other side of OnFolderRadio: here the names win, and modes 3 and 4 fall back to 0. Modes 1
// and 2 go together with 8+3 names and stay.
void CRomTrackFilesBurnDlg::OnShortNames() {
  ReadControls();
  if (m_folderMode >= 3) m_folderMode = 0;
  ShowControls();
}

// A file in "C:\1\2\3\4\5\6\7\" has eight backslashes and so depth 7, which is the first depth
// that counts as deep. Null lists and null records are skipped.
bool CRomTrackFilesBurnDlg::HasDeepEntries() const {
  for (IBurnFilesIface* list : m_lists) {
    if (!list) continue;
    for (int i = 0; i < list->GetCount(); ++i)
      if (const CFileInfo* record = list->GetFileInfo(i); record && FolderDepth(*record) >= 7) return true;
  }
  return false;
}

// Sets the added choices of derived dialogs to neutral values; an override calls this first and
// then puts in its own.
void CRomTrackFilesBurnDlg::FillSettings(TBurnSettings& settings, int speed) {
  settings.recorder = m_recorderChoice;
  settings.speedIndex = m_speedChoice;
  settings.speed = speed;
  settings.simulateFirst = m_simulateFirst;
  // Audio tracks follow only on a CD: a DVD is always closed.
  settings.finalise = m_prepareForAudio && !m_dvd ? 0 : 1;
  settings.addJukebox = 0;
  settings.convertAll = 0;
  settings.burnSideFiles = 0;
  settings.eightThreeNames = m_nameForm == 1 ? 1 : 0;
  settings.folderMode = m_folderMode;
  // m_volumeName is a working copy: Burn changes it to the name of each part, and the backup links
  // are recorded under it, while m_discName keeps what the user typed.
  m_volumeName = m_discName;
  settings.volumeName = m_volumeName;
  settings.recordTargetNames = 1;
  settings.conversionTarget = nullptr;
}

// Returns the support's result, or kBurnCancelled if the user backs out of the split or the parts
// can't be burned. Splitting is considered just for a single list without the player; the order of
// the tests means that PrepareBlankDisc runs only then.
int CRomTrackFilesBurnDlg::Burn(TBurnSettings& settings) {
  if (!settings.addJukebox && m_lists.size() == 1 && m_support->PrepareBlankDisc(settings)) {
    // Preparing the disc may change its free space, so the recorder is read again. That selects
    // the fastest speed, hence the user's choice is saved and put back.
    const int chosenSpeed = m_speedChoice;
    RefreshRecorder(false);
    m_speedChoice = chosenSpeed;
    ShowControls();
    if (m_capacity > 0) {
      CSplittedBurnList split(m_lists.front(), m_capacity);
      const int parts = split.GetCount();
      if (parts > 1) {
        CString question;
        // Sizes are shown in whole MB: 734003200 bytes divided by 1048576 give 700.
        question.Format(ResourceText(62475, "There may be insufficient space on the target medium for all files. "
                                            "(%i MB on %i MB)\nDo you want to split them up automatically and burn "
                                            "them to %i blank CDs?")
                            .GetString(),
                        static_cast<int>(split.GetTotalSize() / 1048576), static_cast<int>(m_capacity / 1048576),
                        parts);
        const int answer = AskQuestion(question, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) return kBurnCancelled;
        // "No" falls through to the plain burn of the whole list below.
        if (answer == IDYES) {
          CString why;
          // Checked before the first part, so that no disc is written for a split that can't be
          // completed.
          if (!split.CheckBurnable(why)) {
            AskQuestion(why, MB_OK | MB_ICONERROR);
            return kBurnCancelled;
          }
          // Part names are built from this copy, since m_volumeName is overwritten in each round.
          const CString base = m_volumeName;
          int result = 0;
          bool allRecorded = true;
          for (int i = 0; i < parts && result == 0; ++i) {
            m_volumeName = CSplittedBurnList::PartVolumeName(base, i, parts);
            settings.volumeName = m_volumeName;
            TAryOfBurnArrays one{split.GetPart(i)};
            result = m_support->BurnPlaylist(one, settings);
            // The last disc is marked as such only if the links of all earlier parts were
            // recorded: of three parts, the third passes true only after two successes. The call
            // stands before the &&, so later parts are still recorded after a failure.
            if (result == BURN_OK)
              allRecorded = UpdateBackupLinks(*split.GetPart(i), allRecorded && i + 1 == parts) && allRecorded;
            if (result != 0 || i + 1 == parts) break;
            m_support->OpenRecorderTray(settings.recorder);
            CString next;
            next.Format(ResourceText(62953, "Combination of multiple CD/DVD\nNo. %i of %i burned.\nPlease insert the "
                                            "next blank CD into the recorder.")
                            .GetString(),
                        i + 1, parts);
            if (AskQuestion(next, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) break;
          }
          return result;
        }
      }
    }
  }
  const int result = m_support->BurnPlaylist(m_lists, settings);
  if (result == BURN_OK)
    for (IBurnFilesIface* list : m_lists)
      if (list) UpdateBackupLinks(*list);
  return result;
}

// True also when no backup is wanted, so the caller's tally isn't spoiled. A failure brings a
// warning but doesn't change the result of the burn.
bool CRomTrackFilesBurnDlg::UpdateBackupLinks(IBurnFilesIface& list, bool lastDisc) {
  if (!m_backupTicked) return true;
  constexpr UINT kLinksTemplate = 3094;
  IMainWindowProgress* window = GetMainWindowProgress();
  IProgressDlg* box =
      window ? window->ShowProgressMessageText(ResourceText(62473, "Updating backup copy links..."), kLinksTemplate,
                                               FALSE)
             : nullptr;
  // Stays empty without a progress box, for instance when there is no main window.
  std::function<void(int)> progress;
  if (box)
    progress = [box](int percent) {
      box->SetPos(percent);
      box->PumpMessages();
    };
  const BackupRecordOutcome outcome = RecordBurnedBackup(list, progress, m_volumeName, lastDisc);
  if (box) window->CloseProgressMessage();
  if (!outcome.complete) AskQuestion(outcome.error, MB_OK | MB_ICONWARNING);
  return outcome.complete;
}

// Closes the dialog only after a real, successful burn. After a simulation, an error or a
// cancelled split it stays open for another try.
void CRomTrackFilesBurnDlg::OnOK() {
  ReadControls();
  const LRESULT speed = SendDlgItemMessage(kSpeed, CB_GETITEMDATA, static_cast<WPARAM>(m_speedChoice));
  // Deep trees can't keep mode 4, so they are burned with mode 3, which needs long names.
  if (m_folderMode == 4 && HasDeepEntries()) {
    m_folderMode = 3;
    m_nameForm = 0;
  }
  TBurnSettings settings;
  // A failed lookup, as with no speed selected, becomes speed 0.
  FillSettings(settings, speed == CB_ERR ? 0 : static_cast<int>(speed));
  // Blocks a second click on OK while the burn pumps messages; it must be enabled again before the
  // result is shown.
  EnableWindow(FALSE);
  int result;
  {
    CWaitCursor wait;
    result = Burn(settings);
    // The disc comes out for the user to take or to give the next one.
    m_support->OpenRecorderTray(settings.recorder);
  }
  EnableWindow(TRUE);
  m_lastResult = result;
  // Choices are kept whatever the result, and derived dialogs store theirs through the override.
  KeepChoices(true);
  g_romTrackFilesBurnKept.speed = settings.speed;
  if (result == BURN_OK) {
    AskQuestion(ResourceText(59324, "CD/DVD burning successful"), MB_OK | MB_ICONINFORMATION);
    EndDialog(IDOK);
  } else if (result == BURN_SIMULATION_ONLY) {
    AskQuestion(ResourceText(62377, "The simulation was successful. Nothing was written to the disc."),
                MB_OK | MB_ICONINFORMATION);
  } else if (result != kBurnCancelled) {
    AskQuestion(ResourceText(59325, "Error burning CD/DVD\n") + BurnResultText(result), MB_OK | MB_ICONERROR);
  }
}

// Handles a drive's disc being inserted or removed: the recorder's own drive is read again, while
// a removed source disc of the list brings a question.
void CRomTrackFilesBurnDlg::OnDeviceChange(WPARAM event, LPARAM data) {
  const auto* volume = reinterpret_cast<const DEV_BROADCAST_VOLUME*>(data);
  // While a burn runs the window is disabled: the tray it opens itself
  // between the discs of a split list must not change the running burn.
  if ((event != DBT_DEVICEARRIVAL && event != DBT_DEVICEREMOVECOMPLETE) || !volume ||
      volume->dbcv_devicetype != DBT_DEVTYP_VOLUME || !m_support || !IsWindowEnabled())
    return;
  // RefreshRecorder rewrites the controls, so a disc name being typed is saved first.
  ReadControls();
  const char recorder = m_support->GetRecorderDriveLetter(m_recorderChoice);
  bool refreshed = false;
  // Bit 0 of the mask is drive A. For a recorder at 'D', (0x44 | 0x20) - 'a' gives 3, which
  // matches the mask 0x8.
  for (int drive = 0; drive < 26; ++drive) {
    if (!(volume->dbcv_unitmask & (1u << drive))) continue;
    if (recorder && drive == (recorder | 0x20) - 'a') {
      if (!refreshed) RefreshRecorder(false);
      refreshed = true;
      continue;
    }
    // An arriving disc takes no files away, so only removal matters here.
    if (event != DBT_DEVICEREMOVECOMPLETE || !m_lists.IsAnyFileOnDrive(drive)) continue;
    const int answer = AskQuestion(
        ResourceText(64123, "Note! The burn list contains files that were found on the CD/DVD that was just removed. "
                            "Please re-insert the source disc.\nTo view, burn or copy pictures in the album, copy "
                            "them to your hard disk first. Once this is done, the source disc can be ejected."),
        MB_OKCANCEL | MB_ICONWARNING);
    if (answer == IDCANCEL) EndDialog(IDCANCEL);
    // One question is enough however many of the list's drives went.
    break;
  }
}

LRESULT CRomTrackFilesBurnDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kRecorder && code == CBN_SELENDOK) {
      const int before = m_recorderChoice;
      ReadControls();
      // Picking the same recorder again must not reset the chosen speed to the fastest.
      if (m_recorderChoice != before) RefreshRecorder(false);
      return 0;
    }
    if ((id == kNoSubdirs || id == kHdSubdirs || id == kContentSubdirs || id == kSimpleSubdirs || id == kHdDirs ||
         id == kJoliet) &&
        code == BN_CLICKED) {
      OnFolderRadio();
      return 0;
    }
    if (id == kIso && code == BN_CLICKED) {
      OnShortNames();
      return 0;
    }
  }
  if (message == WM_DEVICECHANGE) {
    OnDeviceChange(wParam, lParam);
    return TRUE;
  }
  // Done on destruction, so OK, Cancel and a failed start share this one place.
  if (message == WM_DESTROY && m_support) m_support->UnloadSupport();
  return CTessoDlg::WindowProc(message, wParam, lParam);
}
