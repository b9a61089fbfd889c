/*
 * Turns a mask typed or built from token buttons into new names for a set of media files, shows
 * them while the user edits, and renames the files when the dialog is confirmed. Setup gives each
 * file one row that the list and the engine share. From then on every edit writes the mask,
 * counter or date source into the engine and redraws the list, which asks the engine for the names
 * again. Confirming gathers all old and new paths first and starts the file operation only if the
 * engine gets through every item.
 */
#include "fileinfo/rename/CMultiRenameDlg.h"

#include <cstdlib>
#include <string>

#include "fileinfo/rename/CAbbrevDlg.h"
#include "fileinfo/rename/CMRenameListboxItem.h"
#include "fileinfo/rename/CMultiRenameListbox.h"
#include "fileinfo/rename/CNewMNameDlg.h"
#include "fileinfo/rename/CPresetListDlg.h"
#include "fileinfo/rename/CRenameBatch.h"
#include "fileinfo/rename/CRenamePresets.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CQuestionBox.h"
#include "files/model/CFileInfo.h"
#include "files/ops/CMediaFileOperation.h"
#include "fileinfo/rename/RenameSettings.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "platform/mfc/CWaitCursor.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

namespace {


// Used when the settings cannot be opened or hold no mask yet.
constexpr const char* kDefaultMask = "[O_]-[N]-[T]";
constexpr UINT kMultiRenameUsageCategory = 15;
constexpr UINT kNameMissingText = 59742, kNotUniqueText = 59743, kRenameFailedText = 59744,
               kAddPresetText = 59751, kPhotoFolderText = 64208;
// Records of this type get no row, so they are never renamed.
constexpr int kFolderType = 25;
// The minimum applies only to the width the dialog starts with; the user may still set 1 by hand
// or with the spin button.
constexpr int kMinWidth = 2, kMaxWidth = 20;
// Both RestorePosition and WindowProc use these, so a restored window and a dragged one obey the
// same limit.
constexpr LONG kMinWindowWidth = 700, kMinWindowHeight = 400;
// The place of the preview in the layout; the list takes it over.
constexpr int kListPlaceId = 5898;
constexpr int kMaskLabelId = 5814, kPreviewLabelId = 5815, kCounterBoxId = 5821, kStartLabelId = 5822,
              kWidthLabelId = 5823, kHelp1Id = 5818, kHelp2Id = 5819, kSeparator1Id = 5828, kSeparator2Id = 5829;

struct TokenButton {
  int id;
  const char* name;
  const char* label;
};
// The ids are also the engine's: OnCommand asks GetTokenText whether a clicked id is a token and
// passes the same id on to InsertToken. An id changed here must be changed in the engine and the
// template as well.
constexpr TokenButton kTokenButtons[] = {
    {5807, "IDC_REN_FILENAME", "[N] Original name"}, {5808, "IDC_REN_TITEL", "[T] Title"},
    {5809, "IDC_REN_TRACK", "[R] Track number"},     {4436, "IDC_REN_YEAR", "[P] Year of release"},
    {5810, "IDC_REN_ARTIST", "[A] Author/Artist"},   {5811, "IDC_REN_ALBUM", "[B] Album"},
    {5812, "IDC_REN_GENRE", "[G] Genre"},            {5813, "IDC_REN_COUNTER", "[C] Counter"},
    {6056, "IDC_REN_CATEGORY", "[O] Category"},      {6057, "IDC_REN_ABBREV", "[K] Abbreviation"},
    {4437, "IDC_REN_DATE", "[YMD] Date"},            {4438, "IDC_REN_TIME", "[hms] Time"},
};
// These controls are registered like the others and only hidden once the dialog is set up.
constexpr int kHiddenButtons[] = {5810, 5809, 5812, 4436, 6057, CMultiRenameDlg::kAbbreviationListId};

// Length of the number in decimal, so 7 gives 1 and 150 gives 3.
int Digits(int n) { return static_cast<int>(std::to_string(n).size()); }

}  // namespace

// The records are kept by reference and read in OnInitDialog, so the caller's array must outlive
// the opening of the dialog.
CMultiRenameDlg::CMultiRenameDlg(const CFileInfoArray& records, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_records(records) {
  SetHelpName("Rename_MultiRename");
  CRVIniFile settings;
  m_mask = kDefaultMask;
  if (OpenRenameUserSettings(settings)) m_mask = settings.GetString("Setup", "MultiRenameMask", kDefaultMask);
}

// The list is null if the dialog was never opened. Its window goes first and the dialog's
// reference after it. The engine is a member and is destroyed after this body, so rows that point
// to it can still reach it while the list is taken down.
CMultiRenameDlg::~CMultiRenameDlg() {
  if (m_list) {
    if (m_list->GetSafeHwnd()) m_list->DestroyWindow();
    m_list->Release();
  }
}

// The token buttons come from their table, so a new entry there is registered without a line here.
void CMultiRenameDlg::RegisterControls() {
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
  RegisterControl("ID_HELP", 57670, nullptr, nullptr);
  RegisterControl("IDC_REN_INPUT_MASK", kMaskEditId, nullptr, nullptr);
  RegisterControl("IDC_TXT_MASK", kMaskLabelId, nullptr, nullptr);
  RegisterControl("IDC_TXT_PREVIEW", kPreviewLabelId, nullptr, nullptr);
  for (const TokenButton& button : kTokenButtons) RegisterControl(button.name, button.id, nullptr, nullptr);
  RegisterControl("IDC_REN_LIST_ABBREV", kAbbreviationListId, nullptr, nullptr);
  RegisterControl("IDC_REN_RAD_CREATE_TIME", kCreationDateId, nullptr, nullptr);
  RegisterControl("IDC_REN_RAD_MODIFY_TIME", kLastAccessedId, nullptr, nullptr);
  RegisterControl("IDC_TXT_CNT_SETTING", kCounterBoxId, nullptr, nullptr);
  RegisterControl("IDC_TXT_CNT_START", kStartLabelId, nullptr, nullptr);
  RegisterControl("IDC_CNT_START", kCounterStartId, nullptr, nullptr);
  RegisterControl("IDC_CNT_SPIN_START", kStartSpinId, nullptr, nullptr);
  RegisterControl("IDC_TXT_CNT_STOP", kWidthLabelId, nullptr, nullptr);
  RegisterControl("IDC_CNT_STOP", kCounterWidthId, nullptr, nullptr);
  RegisterControl("IDC_CNT_SPIN_STOP", kWidthSpinId, nullptr, nullptr);
  RegisterControl("IDC_REN_PRESETS", kPresetsId, nullptr, nullptr);
  RegisterControl("IDC_REN_PLIST", kEditPresetsId, nullptr, nullptr);
  RegisterControl("IDC_TXT_HELP1", kHelp1Id, nullptr, nullptr);
  RegisterControl("IDC_TXT_HELP2", kHelp2Id, nullptr, nullptr);
  RegisterControl("IDC_STC_VERTICAL1", kSeparator1Id, nullptr, nullptr);
  RegisterControl("IDC_STC_VERTICAL2", kSeparator2Id, nullptr, nullptr);
}

BOOL CMultiRenameDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  // Static, so all openings of the dialog in one run share a single counter.
  static CCRMInt opened(kMultiRenameUsageCategory, "MultiRename");
  ++opened;
  // The engine sends its abbreviation requests to this window, so the owner can be set only now
  // that the handle exists.
  m_engine.SetOwner(GetSafeHwnd(), kAbbreviationMessage);
  m_engine.SetMask(m_mask);
  m_engine.m_counterStart = 1;

  m_list = new CMultiRenameListbox;
  m_list->AddRef();
  // Used as it stands if the template has no placeholder; otherwise the placeholder's rectangle
  // replaces it, turned from screen into client coordinates because the list is a child window.
  CRect place(7, 67, 340, 262);
  if (CWnd* placeholder = GetDlgItem(kListPlaceId)) {
    placeholder->GetWindowRect(&place);
    ScreenToClient(&place);
  }
  if (m_list->CreateWithView(this, kListId, place, 0, 0, 0) == 0) m_list->SetupColumns();
  m_list->SetEngine(&m_engine);
  for (int i = 0; i < m_records.GetCount(); ++i) {
    CFileInfo* record = m_records.GetAt(i);
    if (!record || record->GetType() == kFolderType) continue;
    auto* row = new CMRenameListboxItem(&m_engine, *record);
    // One reference for each holder. The engine gives its own back through the callback's Release,
    // which releases the row.
    row->AddRef();  // the list's
    row->AddRef();  // the engine's
    row->SetIndex(i);
    row->SetText(record->GetDisplayName());
    m_engine.AddItem(row->GetRenameCB());
    // If the list has no window or refuses the row, only the list's reference is dropped; the
    // engine keeps the row and still renames its file.
    if (!m_list->GetSafeHwnd() || !m_list->AddItem(row)) row->Release();
  }

  // Wide enough for the highest number needed: 150 records give 3 digits, while 7 records give 1
  // and are raised to the minimum of 2.
  const int width = std::max(Digits(m_records.GetCount()), kMinWidth);
  m_engine.m_counterWidth = width;
  m_counterWidth.Format("%d", width);
  if (m_creationDate) {
    CheckRadioButton(kCreationDateId, kLastAccessedId, kCreationDateId);
    m_engine.m_dateSource = 1;
  } else {
    CheckRadioButton(kCreationDateId, kLastAccessedId, kLastAccessedId);
  }
  for (int spin : {kStartSpinId, kWidthSpinId}) {
    // The low word is the upper limit 10, the high word the lower limit 0. The spin handlers use
    // only the direction of a click and work on the number in the edit box, so this range does not
    // limit the counter values.
    SendDlgItemMessage(spin, UDM_SETRANGE, 0, MAKELPARAM(10, 0));
    SendDlgItemMessage(spin, UDM_SETPOS, 0, 0);
  }
  SetDlgItemText(5811, ProgramText(kPhotoFolderText, "[B] Photo folder"));
  for (int id : kHiddenButtons)
    if (CWnd* button = GetDlgItem(id)) button->ShowWindow(SW_HIDE);

  // Setting the text of an edit box sends EN_CHANGE at once. Without the flag, filling in the
  // start value would run OnCounterEdit while the width box does not have its value yet, and the
  // width worked out above would be overwritten.
  m_updating = true;
  SetDlgItemText(kMaskEditId, m_mask);
  SetDlgItemText(kCounterStartId, m_counterStart);
  SetDlgItemText(kCounterWidthId, m_counterWidth);
  m_updating = false;
  RedrawList();
  RestorePosition();
  FadeIn(300);
  // The mask is what the user changes first: typing replaces it.
  if (CWnd* mask = GetDlgItem(kMaskEditId)) {
    mask->SetFocus();
    SendDlgItemMessage(kMaskEditId, EM_SETSEL, 0, -1);
  }
  // FALSE tells the dialog manager to leave the focus on the mask, where it was just set.
  return FALSE;
}

// Runs from both OnOK and OnCancel, before the base class ends the dialog, because the rectangle
// has to be read while the window still exists.
void CMultiRenameDlg::SavePosition() {
  CRVIniFile settings;
  if (!GetSafeHwnd() || !OpenRenameUserSettings(settings)) return;
  CRect rect;
  GetWindowRect(&rect);
  settings.WriteRect("MultiRenameDlg", "Position", rect);
  settings.Flush();
}

void CMultiRenameDlg::RestorePosition() {
  CRVIniFile settings;
  RECT rect{};
  if (!OpenRenameUserSettings(settings) || !settings.GetRect("MultiRenameDlg", "Position", rect)) return;
  // An empty or inverted rectangle is ignored and the dialog stays where it opened.
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  // The settings file may hold any rectangle; the dialog never gets smaller
  // than its minimum.
  const LONG width = std::max<LONG>(rect.right - rect.left, kMinWindowWidth);
  // A stored size of 400 by 300 becomes 700 by 400, with the top left corner unchanged.
  const LONG height = std::max<LONG>(rect.bottom - rect.top, kMinWindowHeight);
  MoveWindow(rect.left, rect.top, width, height, TRUE);
}

// Each call also makes the list search all names for clashes, so every keystroke in the mask costs
// one such search.
void CMultiRenameDlg::RedrawList() {
  if (m_list && m_list->GetSafeHwnd()) m_list->RedrawAllRows();
}

// Replaces the whole mask. The updating flag stays off, so the edit box's change notice also runs
// OnMaskChanged, which reads the same text back.
void CMultiRenameDlg::SetMaskText(const CString& mask) {
  m_mask = mask;
  SetDlgItemText(kMaskEditId, mask);
  m_engine.SetMask(mask);
  RedrawList();
}

// Gives the end of the selection, so a token is inserted behind selected text and does not replace
// it. Right after opening, the default mask is selected from 0 to 12, and a token button adds its
// token at position 12.
int CMultiRenameDlg::CaretPosition() const {
  DWORD start = 0, end = 0;
  SendDlgItemMessage(kMaskEditId, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(end);
}

// Handles what the user types; text set by the dialog under the updating flag is already known and
// is skipped.
void CMultiRenameDlg::OnMaskChanged() {
  if (m_updating) return;
  GetDlgItemText(kMaskEditId, m_mask);
  m_engine.SetMask(m_mask);
  RedrawList();
}

// Reads both boxes whichever one changed. Text that is not a number counts as 0, which is accepted
// as a start value but becomes 1 as a width.
void CMultiRenameDlg::OnCounterEdit() {
  if (m_updating) return;
  GetDlgItemText(kCounterStartId, m_counterStart);
  GetDlgItemText(kCounterWidthId, m_counterWidth);
  m_engine.m_counterStart = static_cast<int>(std::atol(m_counterStart.GetString()));
  const long width = std::atol(m_counterWidth.GetString());
  const int clamped = static_cast<int>(std::clamp<long>(width, 1, kMaxWidth));
  // The box is rewritten only when the width was out of range, such as 0 to 1 or 25 to 20, so the
  // caret does not jump while a valid number is typed.
  if (clamped != width) {
    m_counterWidth.Format("%d", clamped);
    m_updating = true;
    SetDlgItemText(kCounterWidthId, m_counterWidth);
    m_updating = false;
  }
  m_engine.m_counterWidth = clamped;
  RedrawList();
}

// One click moves the start by exactly 1, whatever the size of the delta, and there is no lower
// limit: from 0 a step down gives -1.
void CMultiRenameDlg::OnStartSpin(int delta) {
  GetDlgItemText(kCounterStartId, m_counterStart);
  const long value = std::atol(m_counterStart.GetString()) + (delta > 0 ? 1 : -1);
  m_counterStart.Format("%d", static_cast<int>(value));
  m_updating = true;
  SetDlgItemText(kCounterStartId, m_counterStart);
  m_updating = false;
  m_engine.m_counterStart = static_cast<int>(value);
  RedrawList();
}

// Steps like the start value but stops at both ends: a step up from 20 stays 20 and a step down
// from 1 stays 1.
void CMultiRenameDlg::OnWidthSpin(int delta) {
  GetDlgItemText(kCounterWidthId, m_counterWidth);
  const long value = std::clamp<long>(std::atol(m_counterWidth.GetString()) + (delta > 0 ? 1 : -1), 1, kMaxWidth);
  m_counterWidth.Format("%d", static_cast<int>(value));
  m_updating = true;
  SetDlgItemText(kCounterWidthId, m_counterWidth);
  m_updating = false;
  m_engine.m_counterWidth = static_cast<int>(value);
  RedrawList();
}

void CMultiRenameDlg::OnCreationDate() {
  m_creationDate = 1;
  m_engine.m_dateSource = 1;
  RedrawList();
}

void CMultiRenameDlg::OnLastAccessed() {
  m_creationDate = 0;
  m_engine.m_dateSource = 0;
  RedrawList();
}

// The engine builds the new mask text itself, and the flag keeps OnMaskChanged from handing that
// text back to it.
void CMultiRenameDlg::OnTokenButton(UINT id) {
  const CString mask = m_engine.InsertToken(id, CaretPosition());
  m_updating = true;
  m_mask = mask;
  SetDlgItemText(kMaskEditId, mask);
  m_updating = false;
  RedrawList();
}

// Puts a question mark into the abbreviation token. If nothing is selected or the token's position
// is not inside the mask, the token is first inserted as its button would do, and the method gives
// up if that does not help.
void CMultiRenameDlg::OnAbbreviationChoose() {
  const auto inside = [this] {
    const int at = m_engine.GetAbbreviationTokenPos();
    return at >= 0 && at < m_mask.GetLength();
  };
  if (m_engine.GetAbbreviationSelection().IsEmpty() || !inside()) OnTokenButton(6057);
  if (m_engine.GetAbbreviationSelection().IsEmpty() || !inside()) return;
  std::string mask = m_mask.str();
  // Two characters on is just behind the "[K": with the token at 4, "[N]-[K]" becomes "[N]-[K?]".
  mask.insert(static_cast<size_t>(m_engine.GetAbbreviationTokenPos()) + 2, "?");
  SetMaskText(mask.c_str());
}

// Serves two requests. With wParam 0 and lParam set, it lets the user pick abbreviations into the
// array at lParam and returns how many were picked, or -1 on cancel. With wParam set, it is a text
// to put into the token that starts at position lParam of the mask.
LRESULT CMultiRenameDlg::OnAbbreviationMessage(WPARAM wParam, LPARAM lParam) {
  if (wParam == 0 && lParam != 0) {
    int count = 0;
    auto& abbreviations = m_engine.GetAbbreviations(count);
    CAbbrevDlg dialog(abbreviations, reinterpret_cast<DWORD*>(lParam), this);
    if (dialog.DoModal() != IDOK) return -1;
    if (dialog.IsChanged()) m_engine.SetAbbreviationsChanged();
    return dialog.GetAnswerCount();
  }
  if (wParam == 0) return 0;
  // The text now belongs to this method and is freed with delete[] on every path, so the sender
  // must allocate it with new[] and not touch it afterwards.
  std::unique_ptr<char[]> text(reinterpret_cast<char*>(wParam));
  const std::string mask = m_mask.str();
  const auto at = static_cast<size_t>(lParam);
  // A negative position, one past the end or a token without its closing bracket leaves the mask
  // unchanged.
  const size_t close = lParam >= 0 ? mask.find(']', at) : std::string::npos;
  if (close == std::string::npos) return 0;
  const std::string token = mask.substr(at, close - at + 1);
  std::string changed = mask;
  if (*text.get()) {
    const std::string replacement = std::string("[K") + text.get() + "]";
    // Every copy of the token is replaced: with the text "ab", "[K?]_[N]_[K?]" becomes
    // "[Kab]_[N]_[Kab]". The search goes on behind each replacement, since a replacement equal to
    // the token would otherwise be found again without end.
    for (size_t from = 0; (from = changed.find(token, from)) != std::string::npos; from += replacement.size())
      changed.replace(from, token.size(), replacement);
  } else {
    // An empty text only takes the question mark out, so "[K?]" becomes "[K]". A question mark
    // behind the closing bracket is left alone.
    const size_t question = changed.find('?', at);
    if (question != std::string::npos && question < close) changed.erase(question, 1);
  }
  SetMaskText(changed.c_str());
  return 0;
}

// Builds the menu anew at each click, so presets edited in the meantime show up. Preset ids count
// up from the first preset command, and the save command lies just below them, so the two cannot
// collide.
void CMultiRenameDlg::OnPresetButton() {
  CRenamePresets presets;
  presets.Open();
  m_presetMasks.clear();
  HMENU menu = ::CreatePopupMenu();
  CString name, mask;
  UINT id = kFirstPresetCommand;
  for (bool more = presets.GetFirst(name, mask); more; more = presets.GetNext(name, mask), ++id) {
    ::AppendMenu(menu, MF_STRING, id, name);
    m_presetMasks[id] = mask;
  }
  if (!m_presetMasks.empty()) ::AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenu(menu, MF_STRING, kSavePresetCommand, ProgramText(kAddPresetText, "Add mask to the preset list"));
  presets.Close();
  CRect rect;
  if (CWnd* button = GetDlgItem(kPresetsId)) button->GetWindowRect(&rect);
  // With TPM_RETURNCMD the choice comes back as the result and no command message is sent. A menu
  // closed without a choice gives 0, which matches neither branch below.
  const int chosen =
      ::TrackPopupMenu(menu, TPM_LEFTBUTTON | TPM_RETURNCMD, rect.left + 5, rect.top + 5, 0, GetSafeHwnd(), nullptr);
  ::DestroyMenu(menu);
  if (chosen == static_cast<int>(kSavePresetCommand))
    OnSaveMask();
  else if (chosen >= static_cast<int>(kFirstPresetCommand))
    OnPresetCommand(static_cast<UINT>(chosen));
}

void CMultiRenameDlg::OnPresetCommand(UINT id) {
  const auto found = m_presetMasks.find(id);
  if (found != m_presetMasks.end()) SetMaskText(found->second);
}

void CMultiRenameDlg::OnSaveMask() {
  CNewMNameDlg ask(this);
  // The mask itself is offered as the name, and the presets are opened only after the user
  // confirms.
  ask.m_name = m_mask;
  if (ask.DoModal() != IDOK) return;
  CRenamePresets presets;
  presets.Open();
  presets.Set(ask.m_name, m_mask);
  presets.Close();
}

void CMultiRenameDlg::OnEditPresets() {
  CPresetListDlg dialog(this);
  dialog.DoModal();
}

// The search for clashes runs only if the new names already differ from one another.
bool CMultiRenameDlg::NamesAreFree() { return m_engine.CheckUnique() && m_engine.FindClashes().empty(); }

// Brings the engine up to date with the boxes, checks the names, collects the path pairs and then
// renames. It returns without closing when the user declines the question or a name is missing.
void CMultiRenameDlg::OnOK() {
  CWaitCursor wait;
  SavePosition();
  GetDlgItemText(kMaskEditId, m_mask);
  m_engine.SetMask(m_mask);
  OnCounterEdit();
  // -1 means no extra counter. If the user accepts clashing names it starts at 1 and grows with
  // each file, so the third file gets 3.
  int counter = -1;
  if (!NamesAreFree()) {
    const CString question = ProgramText(
        kNotUniqueText,
        "The file names do not differ from one another.\n\nDo you still wish to continue the process?\nHere, a "
        "counter is automatically added to every filename.");
    if (AskQuestion(question, MB_YESNO | MB_DEFBUTTON2) != IDYES) return;
    counter = 1;
  }
  static CCRMInt renamedFiles(kMultiRenameUsageCategory, "MultiRenameFiles");
  CRenameBatch batch;
  CString newPath, oldPath;
  int result = CRenameEx::kDone;
  // Starts again at the first item, which matters when an earlier attempt stopped partway and left
  // the dialog open.
  m_engine.ResetIteration();
  while ((result = m_engine.GetNextNameWithPath(nullptr, newPath, oldPath, counter)) == CRenameEx::kDone) {
    batch.Add(oldPath, newPath);
    ++renamedFiles;
    if (counter > 0) ++counter;
  }
  // Running out of items is the normal end; any other result means a name could not be made and
  // the batch is dropped unused.
  if (result == CRenameEx::kNoItemLeft) {
    CRVIniFile settings;
    if (OpenRenameUserSettings(settings)) {
      settings.WriteString("Setup", "MultiRenameMask", m_mask);
      settings.Flush();
    }
    // A backslash after the first character means the names contain folders, as in "[B]\[N]", and
    // these may have to be created. One at the very start does not count.
    const bool folders = m_mask.str().find('\\', 1) != std::string::npos;
    batch.Execute(folders ? CMediaFileOperation::MakeFolders : 0);
    // The text outlives the window, so the caller can still read it through GetFailureText once
    // the dialog has closed.
    m_failures = batch.DescribeFailures();
    if (!m_failures.IsEmpty()) AskQuestion(m_failures, MB_OK | MB_ICONEXCLAMATION);
    CTessoDlg::OnOK();
    return;
  }
  // Nothing is renamed: a name made only of its extension asks for one;
  // anything else ends the dialog.
  const std::string name = newPath.str().substr(newPath.str().rfind('\\') == std::string::npos
                                                    ? 0
                                                    : newPath.str().rfind('\\') + 1);
  // For example, a path ending in "\.jpg" leaves ".jpg" here, and the dialog stays open for
  // another try.
  if (!name.empty() && name[0] == '.') {
    AskQuestion(ProgramText(kNameMissingText, "Please enter the file name."), MB_OK);
    return;
  }
  AskQuestion(ProgramText(kRenameFailedText, "Rename failed."), MB_OK);
  CTessoDlg::OnCancel();
}

void CMultiRenameDlg::OnCancel() {
  SavePosition();
  CTessoDlg::OnCancel();
}

BOOL CMultiRenameDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // Change notices end here whichever edit box sent them; the base class does not see them.
  if (code == EN_CHANGE) {
    if (id == kMaskEditId) OnMaskChanged();
    if (id == kCounterStartId || id == kCounterWidthId) OnCounterEdit();
    return TRUE;
  }
  if (code == BN_CLICKED) {
    // Token buttons are recognised by the engine and not listed in the switch. Other clicks, OK
    // and Cancel among them, go on to the base class.
    if (m_engine.GetTokenText(id)) {
      OnTokenButton(id);
      return TRUE;
    }
    switch (id) {
      case kCreationDateId:
        OnCreationDate();
        return TRUE;
      case kLastAccessedId:
        OnLastAccessed();
        return TRUE;
      case kAbbreviationListId:
        OnAbbreviationChoose();
        return TRUE;
      case kPresetsId:
        OnPresetButton();
        return TRUE;
      case kEditPresetsId:
        OnEditPresets();
        return TRUE;
      default:
        break;
    }
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

BOOL CMultiRenameDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->code == UDN_DELTAPOS && (header->idFrom == kStartSpinId || header->idFrom == kWidthSpinId)) {
    const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
    if (header->idFrom == kStartSpinId)
      OnStartSpin(change->iDelta);
    else
      OnWidthSpin(change->iDelta);
    // A result of 0 lets the spin control go on with its own change of position.
    if (result) *result = 0;
    return TRUE;
  }
  return CTessoDlg::OnNotify(wParam, lParam, result);
}

LRESULT CMultiRenameDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kAbbreviationMessage) return OnAbbreviationMessage(wParam, lParam);
  if (message == WM_GETMINMAXINFO) {
    // The base class fills in its limits first; taking the larger value afterwards keeps a
    // stricter minimum if it has set one.
    const LRESULT result = CTessoDlg::WindowProc(message, wParam, lParam);
    if (auto* info = reinterpret_cast<MINMAXINFO*>(lParam)) {
      info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, kMinWindowWidth);
      info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, kMinWindowHeight);
    }
    return result;
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}
