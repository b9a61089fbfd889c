/*
 * Runs a data burn from the checked settings to the closed project and turns result codes into
 * messages. BurnProjectOnRecorder wraps BurnProject in log lines; BurnProject fills the project
 * and hands it to RunBurn, which has CheckDisc settle the disc question with the user before it
 * locks and writes. The open state of the disc, the overburn choice and the speed index travel
 * between these two by reference, so RunBurn closes the disc according to what CheckDisc left
 * behind. PrepareBlankDisc uses the same check without a project.
 */
#include "burn/support/CBurnSupport.h"


#include <cstdio>

#include "app/core/CKestruneApp.h"
#include "burn/dialogs/CBurnWaitDlg.h"
#include "burn/kinds/BurnResult.h"
#include "burn/kinds/TAryOfBurnArrays.h"
#include "burn/project/CBurnProject.h"
#include "files/drives/CDriveManager_Tesso.h"
#include "files/manager/CQuestionBox.h"
#include "foundation/trace/BurnLog.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/UserAccounts.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWinThread.h"
#include "platform/user/UserTypes.h"

namespace {

// The application's own temporary folder comes first and the system's is only the fallback. The
// separator is added when missing, so both forms of a base path give the same result.
CString DefaultTemporaryFolder() {
  std::string base;
  if (auto* app = dynamic_cast<CKestruneApp*>(AfxGetApp())) base = app->GetTempFolder();
  if (base.empty()) {
    char path[MAX_PATH] = "";
    if (GetTempPathA(MAX_PATH, path)) base = path;
  }
  if (!base.empty() && base.back() != '\\') base += '\\';
  return CString((base + "My BurnData").c_str());
}

// The volume's name, the logon name of the user who burns it and the
// program's name.
CBurnProject::VolumeData BurnVolumeData(const char* volumeName) {
  CBurnProject::VolumeData volume(volumeName);
  char logon[64] = "";
  DWORD size = sizeof logon;
  // When the name cannot be read, the logon name stays empty, which the volume data treats as
  // unknown.
  if (GetUserName(logon, &size)) volume.logonName = logon;
  if (auto* app = dynamic_cast<CKestruneApp*>(AfxGetApp())) volume.programName = app->GetProductName();
  return volume;
}

}  // namespace

CString BurnResultText(int code) {
  // The position in this table is the result code, from 0 to 17, so entries must keep their order
  // and a new one must match its code. They serve as fallback texts for the resource strings.
  static const char* const texts[] = {"Operation successful",
                                      "Error while writing to recorder",
                                      "Processing of the CD images failed",
                                      "Cannot mount the CD-R",
                                      "Setting of the finalization options failed",
                                      "JukeBox not found",
                                      "Cannot create folder on CD-R.",
                                      "Cannot add files to CD-R",
                                      "Creating file on hard disk failed",
                                      "Internal error",
                                      "Cannot set up CD project",
                                      "Error while processing the playlist",
                                      "No recorder hardware found",
                                      "Error while initialising",
                                      "No free memory available",
                                      "Cannot export recorder information",
                                      "Cannot open the recorder.",
                                      "Cannot set speed and burning options on the recorder."};
  const int id = GetBurnErrorMessageId(code);
  if (id == 0) return CString();
  const char* fallback = code >= 0 && code < 18 ? texts[code]
                                                : "The burn support cannot load, the installation is incorrect.";
  return ResourceText(static_cast<UINT>(id), fallback);
}

// The closing log lines sit here rather than in BurnProject, so its early returns are bracketed in
// the log as well.
int CBurnSupport::BurnProjectOnRecorder(CBurnProject* project, CBurnRecorder* recorder, const TAryOfBurnArrays& lists,
                                        TBurnSettings& settings) {
  WriteBurnLog("\n#################### start burning ####################");
  WriteBurnLogTime();
  const int result = BurnProject(project, recorder, lists, settings);
  WriteBurnLogTime();
  WriteBurnLog("#################### end burning ####################");
  return result;
}

int CBurnSupport::BurnProject(CBurnProject* project, CBurnRecorder* recorder, const TAryOfBurnArrays& lists,
                              TBurnSettings& settings) {
  if (!project || !recorder || lists.empty()) {
    WriteBurnLog("!!! BurnProjectOnRecorder() - wrong paramter !!!\n");
    return BURN_ERR_INTERNAL;
  }
  if (settings.recorder < 0 || settings.recorder >= GetRecorderCount()) {
    WriteBurnLog("!!! BurnProjectOnRecorder() - wrong recorder number !!!\n");
    return BURN_ERR_INTERNAL;
  }
  // This writes into the caller's settings, which therefore carry the drive letter after the call.
  settings.recorderDriveLetter = GetRecorderDriveLetter(settings.recorder);

  CBurnProject::Settings options;
  options.eightThreeNames = settings.eightThreeNames;
  options.folderMode = settings.folderMode;
  options.recordTargetNames = settings.recordTargetNames;
  options.burnSideFiles = settings.burnSideFiles;
  options.encoderSettings = settings.encoderSettings;
  options.conversionTarget = settings.conversionTarget;
  // The recorder reports lower case and the project gets upper case: 'e' becomes 'E'. A letter of
  // 0 falls back to 'D'.
  options.driveLetter = settings.recorderDriveLetter ? static_cast<char>(settings.recorderDriveLetter - 'a' + 'A') : 'D';
  const CString temporary = m_temporaryFolder.IsEmpty() ? DefaultTemporaryFolder() : m_temporaryFolder;
  WriteBurnLog("-> open burn project");
  if (!project->OpenProject(options, temporary, BurnVolumeData(settings.volumeName))) {
    WriteBurnLog("OpenProject() failed\n");
    // The project is closed even after a failed opening, so whatever the attempt had already set
    // up is given back.
    project->CloseProject();
    return BURN_ERR_PROJECT;
  }
  WriteBurnLog("...done");
  WriteBurnLog("-> insert playlists");
  int result;
  // The order matters: a failed insertion skips both the jukebox and the burn, and the jukebox has
  // to be in the project before RunBurn asks for its size.
  if (!project->InsertPlaylists(lists, settings.convertAll))
    result = BURN_ERR_PLAYLIST;
  else if (settings.addJukebox && !project->InsertJukebox())
    result = BURN_ERR_JUKEBOX;
  else
    result = RunBurn(project, recorder, settings);
  // Copies and list files go on every way out.
  WriteBurnLog("-> close project");
  project->CloseProject();
  WriteBurnLog("...done");
  return result;
}

// Each pass asks at most one question about the disc. A yes sets a flag that keeps the same
// question from coming up again, and the next pass judges the disc afresh; only a pass that needs
// no question sets ready. A no leaves askForDisc set and leads to the request for another disc.
BOOL CBurnSupport::CheckDisc(CBurnRecorder& recorder, int recorderIndex, ULONGLONG projectSize, bool sizeCheck,
                             BOOL& opened, BOOL& overburn, int speed, int& speedIndex) {
  BOOL erased = FALSE;
  BOOL overwrite = FALSE;
  ULONGLONG freeBytes = recorder.GetFreeBytes();
  for (;;) {
    bool ready = false;
    bool askForDisc = true;
    if (!sizeCheck || recorder.IsWritableMedium()) {
      // The size is compared with the capacity only for a disc that can be used whole, and only
      // until the user has agreed to overburn.
      if (sizeCheck && recorder.HasDiscInfo() && (recorder.IsWholeDiscUsable() || recorder.IsDvdPlusRw()) &&
          projectSize > recorder.GetCapacityBytes() && !overburn) {
        const double megabytes = static_cast<double>(projectSize) / 1048576.0;
        // One second stands for 153600 bytes here: a project of 734003200 bytes is shown as
        // "700.00 MB/ 79:38 min".
        const ULONGLONG seconds = projectSize / 153600;
        char size[64];
        std::snprintf(size, sizeof size, "%.2f MB/ %.2d:%.2d min", megabytes, static_cast<int>(seconds / 60),
                      static_cast<int>(seconds % 60));
        CString text = ResourceText(62313,
                                    "Your project is larger than the blank CD capacity registered by the burner "
                                    "(%s).\nDo you wish to use the overburn function of the burner and burn the "
                                    "files to disc anyway?");
        char question[1024];
        std::snprintf(question, sizeof question, text.GetString(), size);
        if (AskQuestion(question, MB_YESNO | MB_ICONQUESTION) == IDYES) {
          overburn = TRUE;
          askForDisc = false;
        }
      } else if (freeBytes < recorder.GetCapacityBytes() && recorder.IsErasableMedium() && !erased) {
        if (AskQuestion(ResourceText(62312, "You want to erase all data from the currently inserted RW media?"),
                        MB_YESNO | MB_ICONQUESTION) == IDYES) {
          BOOL erasedWell = FALSE;
          {
            // The inner block ends the wait dialog's life before a failure message can appear.
            CBurnWaitDlg wait(AfxGetMainWnd());
            erasedWell = recorder.EraseDisc(TRUE);
          }
          erased = TRUE;
          recorder.CloseDisc();
          // The disc was closed just above, so opened must turn false when erasing or reopening
          // fails; otherwise the branch below would close it a second time.
          opened = erasedWell && recorder.OpenDisc(recorderIndex);
          if (opened) {
            askForDisc = false;
          } else {
            AskQuestion(ResourceText(62314, "Erasing the RW-media failed."), MB_OK);
          }
        }
      } else if (recorder.IsDvdPlusRw() && !overwrite) {
        if (AskQuestion(ResourceText(62317, "Is the data on the DVD+RW supposed to be overwritten?"),
                        MB_YESNO | MB_ICONQUESTION) == IDYES) {
          overwrite = TRUE;
          askForDisc = false;
        }
      } else if (opened && (recorder.GetFreeBytes() > 0 || overwrite)) {
        // A DVD+RW without free bytes is accepted once the user has agreed to overwrite it.
        ready = true;
        askForDisc = false;
      }
    }
    if (askForDisc) {
      // Consent given for the previous disc does not carry over to the next one.
      overburn = FALSE;
      erased = FALSE;
      overwrite = FALSE;
      if (opened) recorder.CloseDisc();
      OpenRecorderTray(recorderIndex);
      const int answer = AskQuestion(ResourceText(33144, "Please insert blank CD/DVD into your burner"), MB_OKCANCEL);
      CloseRecorderTray(recorderIndex);
      // The disc is opened even when the user cancels, so that opened is accurate on return and
      // the caller knows whether to close it.
      opened = recorder.OpenDisc(recorderIndex);
      if (answer != IDOK) return FALSE;
    }
    // Both values are read again before a return with TRUE, because the disc may have been erased
    // or exchanged; the caller gets the speed index for the accepted disc.
    speedIndex = recorder.FindSpeedIndex(speed);
    freeBytes = recorder.GetFreeBytes();
    if (ready) return TRUE;
  }
}

int CBurnSupport::RunBurn(CBurnProject* project, CBurnRecorder* recorder, TBurnSettings& settings) {
  // This value is what the caller receives when the user gives up during the disc checks.
  int result = BURN_ERR_WRITE;
  WriteBurnLog("...done");
  const ULONGLONG projectSize = project->GetProjectSize();
  BOOL overburn = FALSE;
  BOOL opened = recorder->OpenDisc(settings.recorder);
  int speedIndex = settings.speedIndex;
  WriteBurnLog("-> beginning pre burn checks");
  const BOOL ready =
      CheckDisc(*recorder, settings.recorder, projectSize, true, opened, overburn, settings.speed, speedIndex);
  WriteBurnLog("-> finished pre burn checks");
  if (ready) {
    // Simulation with overburn gives 0x1 | 0xA = 0xB; clearing the simulation bit later leaves
    // 0xA, so the overburn choice survives into the real burn.
    int writeMode = settings.simulateFirst ? CBurnRecorder::kWriteSimulate : 0;
    if (overburn) writeMode |= CBurnRecorder::kWriteOverburn;
    const CString address = GetRecorderAddress(settings.recorder);
    WriteBurnLog("-> lock disc");
    // The loop runs at most twice, once as a simulation and once for real. The disc is unlocked in
    // between because the write mode is handed over when locking.
    for (;;) {
      if (!recorder->LockDisc(speedIndex, writeMode)) {
        result = BURN_ERR_SPEED;
        break;
      }
      const bool simulation = (writeMode & CBurnRecorder::kWriteSimulate) != 0;
      WriteBurnLog("...done");
      WriteBurnLog("\n-> start burning");
      WriteBurnLogTime();
      result = project->BurnOnRecorder(address, settings.finalise, simulation ? TRUE : FALSE);
      WriteBurnLogTime();
      WriteBurnLog("-> end burning\n");
      WriteBurnLog("-> unlock disc");
      recorder->UnlockDisc();
      WriteBurnLog("...done");
      if (!simulation) break;
      // A good simulation must come back from BurnOnRecorder as BURN_SIMULATION_ONLY; any other
      // code counts as failed and ends the loop without a real burn.
      if (result != BURN_SIMULATION_ONLY) {
        AskQuestion(ResourceText(62375, "The simulation has failed.\n") + BurnResultText(result), MB_OK | MB_ICONERROR);
        break;
      }
      // A simulation that is not followed by the real burn stays a
      // simulation: it never counts as a written disc.
      if (AskQuestion(ResourceText(33511, "The burn simulation was completed successfully!\nDo you now want to "
                                          "burn without simulation?"),
                      MB_YESNO | MB_ICONINFORMATION) != IDYES)
        break;
      writeMode &= ~CBurnRecorder::kWriteSimulate;
    }
  }
  // CheckDisc may have closed, exchanged or reopened the disc, so its updated flag decides here,
  // not the result of the first OpenDisc.
  if (opened) {
    WriteBurnLog("-> close disc");
    recorder->CloseDisc();
    WriteBurnLog("...done");
  }
  // The disc in the recorder changed: the drives' records are read anew.
  if (CDriveManager_Tesso* drives = GetCDDriveManager()) drives->InvalidateCDDrives();
  return result;
}

BOOL CBurnSupport::PrepareBlankDisc(TBurnSettings& settings) {
  std::unique_ptr<CBurnRecorder> recorder = CreateRecorder();
  if (!recorder) return FALSE;
  WriteBurnLog("...done");
  BOOL opened = recorder->OpenDisc(settings.recorder);
  BOOL overburn = FALSE;
  int speedIndex = recorder->FindSpeedIndex(settings.speed);
  // With the size check off, the size of 0 is not looked at and neither the writable test nor the
  // overburn question takes place; the erase and overwrite questions remain. The overburn flag and
  // speed index only satisfy the signature and are dropped.
  const BOOL ready = CheckDisc(*recorder, settings.recorder, 0, false, opened, overburn, settings.speed, speedIndex);
  if (opened) recorder->CloseDisc();
  return ready;
}
