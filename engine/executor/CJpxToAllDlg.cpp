/*
 * Offers a list of pictures and copies the ticked groups of edits from one source picture's side
 * file to those selected. OnInitDialog restores the ticks and builds the list in the placeholder's
 * place, and each change of selection refreshes the count. OnOK stores the ticks, gathers the
 * selected paths and hands them to CopyGroups, which needs no dialog and does the writing. The
 * ticks live in one static record shared by all instances, whereas the list object belongs to the
 * dialog from constructor to destructor.
 */
#include "engine/executor/CJpxToAllDlg.h"

#include "browser/items/CYVFileItem.h"
#include "browser/work/CYVListboxAsyncWork.h"
#include "engine/core/CVideoEngine.h"
#include "engine/thread/CVideoEngineThread.h"
#include "files/manager/FileChangeNotification.h"
#include "files/model/CFileInfo.h"
#include "files/model/EditSideFilePath.h"
#include "files/model/MediaTypes.h"
#include "foundation/ini/CWriteProtHandler.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/text/ProgramText.h"
#include "imaging/sidefile/CJpxFile.h"
#include "app/skin/SurfaceIni.h"
#include "mediadb/tags/CWriteProtHandlerTessoUI.h"
#include "platform/base/CRT.h"
#include "platform/mfc/CWaitCursor.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "platform/files/PathConversion.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/progress/CProgressMessageDlg.h"

namespace {

using lumira::user::ResourceTable;
using Dlg = CJpxToAllDlg;

constexpr UINT kProgressTemplate = 3094;
constexpr UINT kCountFormat = 62157;

struct GroupBox {
  int id;
  bool Dlg::Groups::*member;
};
// Pairs each check box with its flag, so that OnInitDialog and OnOK share one loop body for all
// boxes. A further group needs a flag in Groups, a row here and a branch in CopyGroups.
constexpr GroupBox kBoxes[] = {{Dlg::kTextLook, &Dlg::Groups::textLook},   {Dlg::kRotation, &Dlg::Groups::rotation},
                               {Dlg::kCrop, &Dlg::Groups::crop},           {Dlg::kColours, &Dlg::Groups::colours},
                               {Dlg::kAutoLevel, &Dlg::Groups::autoLevel}, {Dlg::kBlurSharp, &Dlg::Groups::blurSharp}};

constexpr UINT kPictureListId = 5044;
constexpr int kThumbnailView = 2;

// A record for a picture the caller knows only by its path.
CFileInfo* RecordOf(const CJpxToAllDlg::Picture& picture) {
  // A new record is made in either case, so the row never holds the caller's borrowed pointer
  // itself.
  if (picture.record) return new CFileInfo(*picture.record);
  auto* record = new CFileInfo();
  record->SetPath(picture.path.c_str());
  record->SetType(GetFileTypeOfExtension(picture.path.c_str()));
  return record;
}

// "C:\Photos\a.jpg" gives "a.jpg"; a path without a backslash comes back whole.
std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Returns a reference to the one static record, which OnOK writes through. At the first opening no
// box is ticked, and Cancel leaves the record as it was.
CJpxToAllDlg::Groups& CJpxToAllDlg::RememberedGroups() {
  static Groups groups;
  return groups;
}

CJpxToAllDlg::CJpxToAllDlg(std::string source, std::vector<Picture> pictures, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_source(std::move(source)), m_pictures(std::move(pictures)) {
  SetHelpName("JPXToAll");
  // The list object exists from here on, but its window comes only with MakePictureList. The
  // reference taken here is given back in the destructor.
  m_list = new COwnListbox(*this);
  m_list->AddRef();
}

// The order matters: the window goes first, while the list object is still held, and the font
// last, because the list's control may be using it. m_listFont is set only when this dialog
// created the font, so the dialog's own font is never deleted here.
CJpxToAllDlg::~CJpxToAllDlg() {
  if (m_list->GetSafeHwnd()) m_list->DestroyWindow();
  m_list->Release();
  if (m_listFont) ::DeleteObject(m_listFont);
}

bool CJpxToAllDlg::COwnListbox::PrepareThumbnails() {
  return InstallItemAsyncWork(this, new CYVListboxAsyncWork(this),
                              [] { return new CYVFileItem(static_cast<CFileInfo*>(nullptr)); });
}

void CJpxToAllDlg::COwnListbox::OnSelectionChanged(int cause) {
  CTessoBaseListbox::OnSelectionChanged(cause);
  m_owner.ShowCount();
}

BOOL CJpxToAllDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  const std::string format = ProgramText(
      kTextId, "Please choose the effects settings of \"%s\" that you want to transfer to other pictures.\nNow "
               "choose the files that should get these effects and confirm with \"OK\".").GetString();
  std::string text = format;
  const size_t at = text.find("%s");
  // The path is put in by a plain search and replace, not by a format call, so percent signs in
  // the path or the text do no harm. A text without the mark is shown unchanged.
  if (at != std::string::npos) text.replace(at, 2, m_source);
  SetDlgItemText(kTextId, text.c_str());
  const Groups& groups = RememberedGroups();
  for (const GroupBox& box : kBoxes) CheckDlgButton(box.id, groups.*box.member ? BST_CHECKED : BST_UNCHECKED);
  if (!MakePictureList()) {
    // Without a list there is nothing to choose from, so the dialog closes as if cancelled.
    EndDialog(IDCANCEL);
    return TRUE;
  }
  ShowCount();
  if (CVideoEngine* engine = CVideoEngineThread::GetEngine()) engine->WaitForRender();
  return TRUE;
}

// The list takes the placeholder's place; its rows are the pictures, those
// chosen in the browser chosen already.
bool CJpxToAllDlg::MakePictureList() {
  CWnd* placeholder = GetDlgItem(kList);
  if (!placeholder) return false;
  RECT place{};
  placeholder->GetWindowRect(&place);
  // GetWindowRect gives screen coordinates, while a child window is placed in its parent's client
  // coordinates.
  ScreenToClient(&place);
  if (m_list->CreateWithView(this, kPictureListId, place, 0, 0, 0) != 0) return false;
  m_list->PrepareThumbnails();
  m_list->SetViewType(kThumbnailView);
  if (CWnd* control = m_list->GetControlWindow()) {
    HFONT font = GetFont();
    if (!font) {
      // A dialog without a font of its own lists in the skin's main font.
      LOGFONT main = GetSkinFont("MAIN");
      main.lfWeight = 400;
      // Kept in m_listFont as well, since the control does not own a font given by WM_SETFONT and
      // the destructor has to delete it.
      font = m_listFont = ::CreateFontIndirect(&main);
    }
    if (font) control->SetFont(font, FALSE);
    // Changes only the z-order, putting the control directly behind the placeholder; the zeros for
    // place and size are ignored.
    control->SetWindowPos(placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  for (const Picture& picture : m_pictures) {
    auto* row = new CYVFileItem(RecordOf(picture));
    row->AddRef();  // the list's
    row->SetText(NameOf(picture.path).c_str());
    // A row the list refuses gives back the list's reference and is left out, and must not be
    // touched afterwards, so the selection step is skipped.
    if (!m_list->AddItem(row)) {
      row->Release();
      continue;
    }
    if (picture.selected) m_list->SetItemSelected(row, true, true);
  }
  return true;
}

// m_list itself is set from the constructor on, so the window handle is what tells whether the
// list can be used.
CJpxToAllDlg::COwnListbox* CJpxToAllDlg::GetPictureList() const { return m_list->GetSafeHwnd() ? m_list : nullptr; }

// Gives an empty result before the list has its window. Rows of another item class or without a
// record are passed over.
std::vector<std::string> CJpxToAllDlg::SelectedPaths() const {
  std::vector<std::string> paths;
  if (!GetPictureList()) return paths;
  for (CRV_RVTLCViewItem* row = m_list->GetFirstSelectedItem(); row; row = m_list->GetNextSelectedItem(row))
    if (auto* item = dynamic_cast<CYVTessoItem*>(row))
      if (CFileInfo* record = item->GetFileInfo(TRUE)) paths.emplace_back(record->GetPath());
  return paths;
}

void CJpxToAllDlg::ShowCount() {
  if (!GetSafeHwnd()) return;
  // -1 stands for "no list yet", as distinct from a list with nothing selected, which shows 0.
  int n = -1;
  if (GetPictureList()) {
    n = 0;
    for (CRV_RVTLCViewItem* row = m_list->GetFirstSelectedItem(); row; row = m_list->GetNextSelectedItem(row)) ++n;
  }
  std::string text = ProgramText(kCountFormat, "%i file(s)").GetString();
  const size_t at = text.find("%i");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(n));
  SetDlgItemText(kCountText, text.c_str());
}

void CJpxToAllDlg::SelectAll(bool on) {
  if (GetPictureList()) m_list->SelectAll(on);
  // Counts again here, so the text is right whether or not the list reports the change itself.
  ShowCount();
}

BOOL CJpxToAllDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id == kAll || id == kNone) {
    SelectAll(id == kAll);
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

void CJpxToAllDlg::OnOK() {
  Groups& groups = RememberedGroups();
  // The ticks are stored before the targets are looked at, so they are remembered even when no
  // picture is selected.
  for (const GroupBox& box : kBoxes) groups.*box.member = IsDlgButtonChecked(box.id) == BST_CHECKED;
  const std::vector<std::string> targets = SelectedPaths();
  if (!targets.empty()) {
    CWaitCursor wait;
    CWriteProtHandlerTessoUI questions;
    CWriteProtHandler protection(targets.size() > 1 ? TRUE : FALSE, &questions);
    // The progress sits on the list's rows.
    CProgressMessageDlg* progress = GetPictureList() ? m_list->ShowProgressMessage(kProgressTemplate, 0, TRUE) : nullptr;
    std::vector<std::string> unwritten;
    m_changed = CopyGroups(m_source, targets, groups, &protection, progress, &unwritten);
    // The progress goes away before the message box below can open. The pointer is not used after
    // this.
    if (progress) m_list->CloseProgressMessage();
    if (!unwritten.empty()) {
      std::string text = "The effect settings could not be saved for:";
      for (const std::string& path : unwritten) text += "\n" + path;
      InfoMessageBox(text.c_str(), 0, MB_OK | MB_ICONWARNING, -1, this, nullptr);
    }
  }
  // The dialog closes with OK even if some files could not be written; GetChanged tells how many
  // were.
  CTessoDlg::OnOK();
}

int CJpxToAllDlg::CopyGroups(const std::string& source, const std::vector<std::string>& targets, const Groups& groups,
                             CWriteProtHandler* protection, IProgressDlg* progress,
                             std::vector<std::string>* unwritten) {
  // The source is opened once and serves all targets.
  CJpxFile from(source.c_str());
  int changed = 0;
  const int n = static_cast<int>(targets.size());
  for (int k = 0; k < n; ++k) {
    // Asked before each target, so a stop chosen in a question for one file keeps the following
    // ones from being started.
    if (protection && protection->IsStopped()) break;
    const std::string& path = targets[size_t(k)];
    const bool picture = GetMediaClassOfType(GetFileTypeOfExtension(path.c_str())) == MediaClassPicture;
    // Skipped targets count neither as changed nor as unwritten, but they still move the progress
    // on below.
    if (picture && !platform::IsSameResolvedPath(path, source)) {
      bool written = true;
      // The question concerns the side file, not the photo, because the side file is what gets
      // written.
      if (protection && !protection->PrepareWrite(EditSideFilePath(path.c_str()).c_str())) written = false;
      if (written) {
        CJpxFile to(path.c_str());
        if (groups.crop) to.CopyCropFrom(from);
        if (groups.rotation) to.CopyRotationFrom(from);
        if (groups.colours) to.CopyColorsFrom(from);
        if (groups.autoLevel) to.CopyAutoLevelFrom(from, path.c_str());
        if (groups.textLook) to.CopyDescriptionFrom(from);
        if (groups.blurSharp) to.CopyBlurSharpFrom(from);
        // The copies above change only the object; a target counts as changed when Flush reports
        // success.
        written = to.Flush();
      }
      if (written) {
        ++changed;
        PostFileChangeNotification(path.c_str(), path.c_str(), 0);
      } else if (unwritten && !(protection && protection->IsStopped())) {
        // The file at which the user stopped the questions is not listed, as that was a choice and
        // not a failure.
        unwritten->push_back(path);
      }
    }
    if (progress) {
      // Counts finished files in whole percent: three targets show 33, 66 and 100. n can't be zero
      // inside the loop.
      progress->SetPos(100 * (k + 1) / n);
      progress->SetText(NameOf(path).c_str());
      progress->PumpMessages();
      // Looked at after the messages were pumped, so that a click on Cancel has been handled.
      // Files written before it stay written.
      if (progress->IsCancelled()) break;
    }
  }
  return changed;
}
