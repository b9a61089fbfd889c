/*
 * Runs the modal dialog that turns a PackJob into a program or screensaver file, and supplies the
 * screensaver folder and desktop entry text. RunCreateSlideshowDialog passes the job to the
 * dialog, which keeps the pointer in its window data; the controls write the chosen effect and
 * target into it. The start button runs MakeShow on the same thread, and its step callback pumps
 * messages, so the dialog procedure is entered again while the show is written. The job's making
 * and cancelled flags connect those two levels: closing during the writing only sets a flag, and
 * the dialog ends once MakeShow has returned.
 */
#include "programs/packshow/CreateSlideshowDialog.h"

#include <string>

#include "programs/packshow/PackJob.h"
#include "programs/packshow/PackStrings.h"
#include "programs/packshow/PackshowIcon.h"
#include "programs/packshow/ScreensaverRegistration.h"
#include "programs/packshow/SlideshowGenerator.h"
#include "programs/packshow/SlideshowTemplates.h"
#include "programs/packshow/StubPackaging.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ShownPath.h"
#include "platform/files/FileSecurity.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/ProcessControl.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/user/Controls.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/User.h"

namespace {

enum : int {
  kNoEffect = 4075,
  kCrossfades = 4080,
  kRandom = 4085,
  kTargetField = 4030,
  kBrowse = 4040,
  kTestRun = 4050,
  kInstall = 4060,
  kProgress = 4090,
  kInstallNote = 4095,
};

// Null until Initialise has stored the job, so messages that arrive before WM_INITDIALOG must
// allow for that.
PackJob* JobOf(HWND dialog) { return reinterpret_cast<PackJob*>(GetWindowLongPtr(dialog, DWLP_USER)); }

bool Checked(HWND dialog, int id) { return SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// Where the made file goes: a program at the target, a screensaver in
// this user's screensaver folder.
std::string MadePath(const PackJob& job) {
  if (job.mode != kPackScreensaver) return job.target;
  // A screensaver keeps only the file name of the target: "C:\Shows\Ann" becomes "\Ann" below the
  // screensaver folder. A target ending in a separator leaves no name, which MakeShow refuses.
  const size_t cut = job.target.find_last_of("\\/");
  return ScreensaverFolder() + "\\" + (cut == std::string::npos ? job.target : job.target.substr(cut + 1));
}

// Inside, the target keeps its drive form; the user reads it in the form
// the rest of the desktop shows (/home/ann/Show). The debug output names
// what the field holds.
void ShowTarget(HWND dialog, const std::string& drivePath) {
  SetDlgItemText(dialog, kTargetField, platform::ShownPath(drivePath).c_str());
  char shown[MAX_PATH * 4] = {};
  GetDlgItemText(dialog, kTargetField, shown, sizeof shown);
  OutputDebugString((std::string("packshow: the target shown is ") + shown + "\n").c_str());
}

void Start(const std::string& program, const std::vector<std::string>& arguments) {
  platform::ProcessControl::Start start;
  start.program = program;
  start.arguments = arguments;
  DWORD error = 0;
  // The result is dropped on purpose of the flow here: a test run or mailer that does not start
  // leaves the finished show a success.
  platform::ProcessControl::StartDetached(start, error);
}

// The dialog's own messages while the show is written, so that its
// progress is drawn and Cancel can be pressed; a quit request waits for the
// end of the writing.
void LetTheDialogRun(HWND dialog) {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Removing the quit message would lose it, so it is posted again for the outer loop. The
      // return is needed as well, because PeekMessage would otherwise fetch the same quit again
      // without end.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    // IsDialogMessage handles the keyboard, such as Tab and Escape; what it does not take is
    // dispatched normally. A click on the cancel button thus reaches the dialog procedure while
    // MakeShow is still running.
    if (!IsDialogMessage(dialog, &message)) {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
  }
}

// Where the installed saver went and how to choose it, or why it could not
// be installed.
void TellWhereTheSaverWent(HWND dialog, const std::string& linuxPath, const SaverRegistration& registration) {
  std::string text = "The screensaver was written to " + linuxPath + ".";
  if (!registration.registered.empty()) text += "\n\nIt is installed for:";
  for (const std::string& line : registration.registered) text += "\n" + line;
  for (const std::string& line : registration.refused) text += "\n\n" + line;
  MessageBox(dialog, text.c_str(), "Install screensaver", MB_OK | (registration.refused.empty() ? MB_ICONINFORMATION
                                                                                               : MB_ICONWARNING));
}

// Returns true for a finished show and also for a cancelled one, so the caller must look at
// job->cancelled before it trusts the result. False means that the mode or path was refused or
// that the writing failed.
bool MakeShow(HWND dialog, PackJob* job) {
  if (job->mode != kPackProgram && job->mode != kPackScreensaver) return false;
  const std::string path = MadePath(*job);
  if (path.empty() || path.back() == '\\') return false;
  int made = 0;
  // Each call counts one step and shows it against the job's line count, as in "3 / 12", then lets
  // waiting messages through. Without that the text would not be drawn and cancel could not be
  // noticed.
  const auto step = [&] {
    ++made;
    const std::string text = std::to_string(made) + " / " + std::to_string(job->lineCount);
    SetDlgItemText(dialog, kProgress, text.c_str());
    LetTheDialogRun(dialog);
  };
  const int number = job->mode == kPackProgram ? kProgramTemplate : kScreensaverTemplate;
  // The flag covers just the generation. While it is set, the dialog must not end, since the
  // generator's callback still uses its window.
  job->making = true;
  const HRESULT generated = GenerateSlideshow(step, job, path, number);
  job->making = false;
  std::string linuxPath;
  // Tested before the generator's result, so a cancelled run is not reported as an error, whatever
  // code it returned.
  if (job->cancelled) {
    // Cancel leaves nothing behind: no half-made show, no registration.
    DeleteFile(path.c_str());
    return true;
  }
  if (generated != S_OK) return false;
  // The installer, the test run and the mailer all take the Linux path, not the drive path used so
  // far.
  if (!platform::ResolveLinuxPath(path, linuxPath)) return false;
  if (job->mode == kPackScreensaver && Checked(dialog, kInstall)) {
    // MadePath joins folder and name with a backslash in this mode, so one is found and the rest
    // is the bare file name.
    const size_t cut = path.find_last_of('\\');
    SetDlgItemText(dialog, kProgress, "installing the screensaver...");
    TellWhereTheSaverWent(dialog, linuxPath,
                          RegisterScreensaver(FindSaverDaemons(), path.substr(cut + 1), linuxPath));
  }
  if (Checked(dialog, kTestRun)) Start(linuxPath, {});
  if (job->mode == kPackProgram && job->mail) {
    const std::string mailer = platform::ProcessControl::FindOnPath("xdg-email");
    // Without xdg-email on the path the mail step is skipped silently.
    if (!mailer.empty()) Start(mailer, {"--attach", linuxPath});
  }
  return true;
}

void Browse(HWND dialog, PackJob* job) {
  // FALSE makes this a save dialog, so a file that does not exist yet can be named, while its
  // folder must exist.
  CFileDialog chooser(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, "Executable Files|*||");
  chooser.m_ofn.hwndOwner = dialog;
  if (chooser.DoModal() != IDOK) return;
  const std::string chosen = chooser.GetPathName().GetString();
  if (chosen.empty()) return;
  job->target = chosen;
  ShowTarget(dialog, chosen);
}

void Initialise(HWND dialog, PackJob* job) {
  // This must come first: the WM_COMMAND sent further down comes straight back to the dialog
  // procedure, which finds the job through this pointer.
  SetWindowLongPtr(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(job));
  ShowTarget(dialog, MadePath(*job));
  const bool program = job->mode == kPackProgram;
  // A screensaver's folder is fixed, so only a program lets the user choose the target.
  EnableWindow(GetDlgItem(dialog, kBrowse), program);
  EnableWindow(GetDlgItem(dialog, kTestRun), program || job->mode == kPackScreensaver);
  EnableWindow(GetDlgItem(dialog, kInstall), !program);
  // A screensaver is installed by telling a screensaver program about it:
  // without one the box stays off, and the dialog says why.
  if (job->mode == kPackScreensaver && !FindSaverDaemons().Any()) {
    SendDlgItemMessage(dialog, kInstall, BM_SETCHECK, BST_UNCHECKED, 0);
    EnableWindow(GetDlgItem(dialog, kInstall), FALSE);
    SetDlgItemText(dialog, kInstallNote, NoSaverDaemonText());
  }
  const int effect = job->mode == kPackCalendar ? kNoEffect : kCrossfades;
  if (job->mode == kPackCalendar) {
    EnableWindow(GetDlgItem(dialog, kCrossfades), FALSE);
    EnableWindow(GetDlgItem(dialog, kRandom), FALSE);
  }
  SendDlgItemMessage(dialog, effect, BM_SETCHECK, BST_CHECKED, 0);
  // BM_SETCHECK changes the button without sending a click, so the click is sent by hand.
  // Otherwise job->effect would not match the button shown.
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(effect, BN_CLICKED), 0);
  SetDlgItemText(dialog, kProgress, ("0 / " + std::to_string(job->lineCount)).c_str());
}

}  // namespace

std::string ScreensaverFolder() {
  const std::string folder =
      platform::ToDrivePath(platform::SpecialLinuxFolder(CSIDL_LOCAL_APPDATA) + "/lumira/screensavers");
  // The folder is created whenever its path is asked for, even when the dialog only shows the
  // target of a screensaver.
  platform::CreateFolderTree(folder);
  return folder;
}

std::string ScreensaverDesktopEntry(const std::string& name, const std::string& linuxPath) {
  // The Exec value is quoted, with the characters that quoting reserves
  // escaped; '%' is doubled so no field code is read into a path.
  std::string exec = "\"";
  for (const char c : linuxPath) {
    // Exec values are unescaped twice, first as a desktop entry string and then as a quoted
    // argument. One backslash in the path therefore needs four in the file, and a quote, backtick
    // or dollar sign needs two in front: a$b is written as a\\$b. A percent sign becomes %%.
    if (c == '\\') exec += "\\\\\\\\";
    if (c == '\\') continue;
    if (c == '"' || c == '`' || c == '$') exec += "\\\\";
    if (c == '%') exec += '%';
    exec += c;
  }
  exec += '"';
  std::string shown;
  // A line break would end the Name line and turn the rest of the name into a line of its own.
  for (const char c : name) shown += (c == '\n' || c == '\r') ? ' ' : c;
  // The -root argument stands outside the quotes, so it stays separate from the program path.
  return "[Desktop Entry]\nType=Application\nName=" + shown + "\nComment=Slideshow screensaver\nExec=" + exec +
         " -root\nTerminal=false\nNoDisplay=true\n";
}

std::vector<BYTE> SlideshowDialogTemplate() {
  lumira::user::DialogDescription d;
  d.style = 0x10C800C0 | DS_SETFONT;
  d.x = 20, d.y = 40, d.cx = 219, d.cy = 204;
  d.title = "Create Tavik slideshow";
  d.pointSize = 8;
  d.face = "Helv";
  // Positions and sizes are in dialog units, which scale with the font set above. The order of the
  // calls is also the order in which Tab moves through the controls.
  auto item = [&](const char* cls, DWORD style, short x, short y, short cx, short cy, int id, const char* text) {
    lumira::user::DialogItemDescription i;
    i.className = cls;
    i.style = WS_CHILD | WS_VISIBLE | style;
    i.x = x, i.y = y, i.cx = cx, i.cy = cy;
    i.id = static_cast<DWORD>(id);
    i.title = text;
    d.items.push_back(i);
  };
  item("Button", BS_GROUPBOX, 9, 4, 197, 60, -1, "effect");
  // WS_GROUP starts the group within which the automatic radio buttons clear one another.
  item("Button", BS_AUTORADIOBUTTON | WS_GROUP, 19, 14, 81, 15, kNoEffect, "no effect");
  item("Button", BS_AUTORADIOBUTTON, 19, 30, 83, 14, kCrossfades, "Crossfades");
  item("Button", BS_AUTORADIOBUTTON, 19, 47, 81, 14, kRandom, "random");
  item("Button", BS_GROUPBOX, 10, 66, 197, 34, -1, "Target path");
  // The field is disabled because it shows the path in its desktop form, not the drive form the
  // job holds; the target changes through the browse button.
  item("Edit", WS_DISABLED | WS_BORDER | ES_AUTOHSCROLL, 17, 78, 156, 14, kTargetField, "");
  item("Button", WS_TABSTOP, 177, 78, 24, 14, kBrowse, "...");
  item("Button", BS_GROUPBOX, 10, 100, 197, 48, -1, "options");
  item("Button", BS_AUTOCHECKBOX | WS_TABSTOP, 17, 112, 143, 13, kTestRun, "test after creation");
  item("Button", BS_AUTOCHECKBOX | WS_TABSTOP, 17, 128, 143, 13, kInstall, "install on this computer");
  item("Static", SS_CENTER, 10, 152, 197, 10, kProgress, "");
  item("Static", SS_CENTER, 10, 163, 197, 18, kInstallNote, "");
  item("Button", BS_DEFPUSHBUTTON | WS_TABSTOP, 76, 183, 64, 14, IDOK, "start");
  item("Button", WS_TABSTOP, 144, 183, 64, 14, IDCANCEL, "close");
  return d.Build();
}

INT_PTR CALLBACK CreateSlideshowDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SendMessage(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(PackshowIcon()));
      Initialise(dialog, reinterpret_cast<PackJob*>(lParam));
      return TRUE;
    case WM_CLOSE:
      // While the show is being written, closing only marks the job; the IDOK branch below ends
      // the dialog after MakeShow returns.
      if (PackJob* job = JobOf(dialog); job && job->making)
        job->cancelled = true;
      else
        EndDialog(dialog, kDialogClosed);
      return TRUE;
    case WM_COMMAND: {
      PackJob* job = JobOf(dialog);
      if (job == nullptr) return FALSE;
      switch (LOWORD(wParam)) {
        case kNoEffect: job->effect = kEffectNone; return TRUE;
        case kCrossfades: job->effect = kEffectCrossfade; return TRUE;
        case kRandom: job->effect = kEffectRandom; return TRUE;
        case kBrowse: Browse(dialog, job); return TRUE;
        case IDCANCEL:
          if (job->making)
            job->cancelled = true;
          else
            EndDialog(dialog, kDialogClosed);
          return TRUE;
        case IDOK: {
          job->readPosition = 0;
          // Messages are handled during the writing, so a second press of start would begin
          // another MakeShow inside the first. The button is not enabled again, as all three
          // outcomes end the dialog.
          EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
          HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
          const bool made = MakeShow(dialog, job);
          SetCursor(previous);
          // Cancelled comes first because MakeShow returns true in that case, which would
          // otherwise count as made.
          if (job->cancelled) {
            EndDialog(dialog, kDialogClosed);
          } else if (!made) {
            MessageBox(dialog, PackString(kGeneralErrorText), PackString(kErrorCaption), MB_OK);
            EndDialog(dialog, kDialogFailed);
          } else {
            EndDialog(dialog, kDialogMade);
          }
          return TRUE;
        }
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}

// The job must outlive this call, which blocks until the dialog ends. The result is the code given
// to EndDialog, or -1 when the dialog could not be created.
int RunCreateSlideshowDialog(PackJob* job) {
  const std::vector<BYTE> dialogTemplate = SlideshowDialogTemplate();
  return static_cast<int>(DialogBoxIndirectParam(nullptr, dialogTemplate.data(), nullptr, CreateSlideshowDialogProc,
                                                 reinterpret_cast<LPARAM>(job)));
}
