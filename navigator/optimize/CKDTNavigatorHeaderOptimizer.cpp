/*
 * Runs the header strip: it turns button clicks into listener calls, mirrors the reported undo,
 * redo and bypass state in its controls, and manages the presets combo. OnCommand sends clicks out
 * through Notify, and the Refresh methods bring state back in, storing undo and redo counts and
 * texts that GetControlActionText later reads. The combo identifies its entries by item data
 * instead of by row: FillPresets writes that data, OnCommand reads it, and OnPresetChosen acts on
 * it. SavePreset loops over its dialogs until a name is accepted or the user cancels, then refills
 * the combo.
 */
#include "navigator/optimize/CKDTNavigatorHeaderOptimizer.h"

#include <memory>
#include <string_view>

#include "app/mode/CAppModeMgr.h"
#include "engine/executor/CVazazORShortcutManager.h"
#include "engine/presets/CJPXPresetItem.h"
#include "engine/thread/CVideoEngineThread.h"
#include "app/events/MainWindowMessages.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/IExplorerTab.h"
#include "foundation/text/ProgramText.h"
#include "navigator/optimize/OptimizeSettings.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShellExecute.h"
#include "platform/user/User.h"
#include "skin/controls/combo/CRV_ComboBox.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/names/CFilenameDlg.h"

namespace {

struct NamedControl {
  const char* name;
  UINT id;
};

constexpr NamedControl kControls[] = {
    {"IDC_BTN_HELP", CKDTNavigatorHeaderOptimizer::kHelp},
    {"IDC_BTN_MINIMIZE", CKDTNavigatorHeaderOptimizer::kMinimize},
    {"IDC_BTN_FULLSCREEN", CKDTNavigatorHeaderOptimizer::kFullscreen},
    {"ID_CLOSE", CKDTNavigatorHeaderOptimizer::kClose},
    {"IDC_CHK_BYPASS", CKDTNavigatorHeaderOptimizer::kBypass},
    {"IDC_COMBO_PRESETS", CKDTNavigatorHeaderOptimizer::kPresets},
    {"IDC_BTN_NON_DESTRUCTIVE", CKDTNavigatorHeaderOptimizer::kNonDestructive},
    {"IDC_TXT_UNDO", CKDTNavigatorHeaderOptimizer::kUndoText},
    {"IDC_BTN_UNDO", CKDTNavigatorHeaderOptimizer::kUndo},
    {"IDC_BTN_REDO", CKDTNavigatorHeaderOptimizer::kRedo},
};

struct OwnEntry {
  UINT text;
  const char* fallback;
};
// The order matters: FillPresets stores the index as item data, and OnPresetChosen compares that
// with PresetEntry. Entry 1 must stay the save entry and entry 2 the manage entry.
constexpr OwnEntry kOwnEntries[] = {
    {10059, "Please select a preset"},
    {10071, "Save current settings..."},
    {10072, "Manage presets"},
    {10073, "------------------------------"},
};

// Counts the bytes of the name alone, before the folder and ".jpx" are added: 200 pass, 201 are
// refused.
constexpr size_t kMaxPresetName = 200;



}  // namespace

CKDTNavigatorHeaderOptimizer::CKDTNavigatorHeaderOptimizer(CWnd* parent) : CNavigatorHeader(kDialogId, parent) {
  if (CAppModeMgr::HasInstance()) {
    CAppModeMgr::GetInstance()->AddListener(this);
    // Remembered so that the destructor removes only a registration that was really made.
    m_listeningToModes = true;
  }
}

CKDTNavigatorHeaderOptimizer::~CKDTNavigatorHeaderOptimizer() {
  if (m_listeningToModes && CAppModeMgr::HasInstance()) CAppModeMgr::GetInstance()->RemoveListener(this);
}

void CKDTNavigatorHeaderOptimizer::RegisterControls() {
  for (const NamedControl& control : kControls) RegisterControl(control.name, static_cast<int>(control.id), nullptr, this);
}

BOOL CKDTNavigatorHeaderOptimizer::OnInitDialog() {
  CNavigatorHeader::OnInitDialog();
  if (CWnd* text = GetDlgItem(static_cast<int>(kUndoText))) text->SetWindowText("");
  optimize::ShowControl(*this, kHelp, false);
  optimize::ShowControl(*this, kClose, true);
  optimize::ShowControl(*this, kFullscreen, true);
  FillPresets();
  // Starts from the empty state, with both buttons disabled and the "no undo" line shown, until a
  // report comes in.
  RefreshUndo(0, "", nullptr, nullptr, nullptr);
  RefreshRedo(0, "", nullptr, nullptr, nullptr);
  UpdateModeControls();
  return TRUE;
}

void CKDTNavigatorHeaderOptimizer::UpdateModeControls() {
  // The mode manager can call from the constructor on, before the window exists.
  if (!GetSafeHwnd()) return;
  const bool destructive = optimize::IsDestructive();
  if (GetDlgItem(static_cast<int>(kNonDestructive))) {
    // The switch is hidden only in easy mode, and only if the "OptiHdrHide" list holds its id.
    const bool hidden = optimize::AppMode() == eAppModeEasy &&
                        optimize::ModeListHolds("OptiHdrHide", static_cast<int>(kNonDestructive));
    optimize::ShowControl(*this, kNonDestructive, !hidden);
    if (GetUniButtonItem(static_cast<int>(kNonDestructive)))
      CheckUniButtonItem(static_cast<int>(kNonDestructive), destructive ? FALSE : TRUE, TRUE);
  }
  optimize::ShowControl(*this, kBypass, !destructive);
}

void CKDTNavigatorHeaderOptimizer::RefreshUndo(int count, const char* text, const char*, const char*, const char*) {
  // Count and text are stored before the window test, so they are kept even without a window. A
  // negative count becomes 0 and a null text becomes empty; the copy means the caller's buffer
  // need not outlive the call.
  m_undoCount = count < 1 ? 0 : count;
  m_undoText = text ? text : "";
  if (!GetSafeHwnd()) return;
  if (CWnd* line = GetDlgItem(static_cast<int>(kUndoText))) {
    const CString shown =
        m_undoCount == 0 ? ProgramText(kNoUndoText, "-- No \"undo\" available --") : CString(m_undoText.c_str());
    line->SetWindowText(shown);
    line->Invalidate(TRUE);
  }
  optimize::EnableControl(*this, kUndo, m_undoCount > 0);
}

void CKDTNavigatorHeaderOptimizer::RefreshRedo(int count, const char* text, const char*, const char*, const char*) {
  m_redoCount = count > 0 ? count : 0;
  m_redoText = text ? text : "";
  if (GetSafeHwnd()) optimize::EnableControl(*this, kRedo, m_redoCount > 0);
}

// The check is the reverse of the argument: it is set while the effects are active, so a bypass
// that is on clears it.
void CKDTNavigatorHeaderOptimizer::RefreshBypass(int on) {
  if (GetSafeHwnd() && GetUniButtonItem(static_cast<int>(kBypass)))
    CheckUniButtonItem(static_cast<int>(kBypass), on ? FALSE : TRUE, TRUE);
}

void CKDTNavigatorHeaderOptimizer::RefreshDestructiveMode(int) { UpdateModeControls(); }

void CKDTNavigatorHeaderOptimizer::OnAppModeChanged(CAppModeMgr*, eAppMode) { UpdateModeControls(); }

BOOL CKDTNavigatorHeaderOptimizer::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(static_cast<DWORD>(wParam));
  const UINT code = HIWORD(static_cast<DWORD>(wParam));
  // The combo comes before the click test, because CBN_SELCHANGE is not a click code and would go
  // to the base class. Its other notifications are swallowed here.
  if (id == kPresets) {
    if (code == CBN_SELCHANGE) {
      CRV_ComboBox* combo = Presets();
      const int index = combo ? combo->CComboBox::GetCurSel() : -1;
      if (index >= 0) OnPresetChosen(static_cast<int>(combo->GetItemData(index)));
    }
    return TRUE;
  }
  if (code != 0 && code != BN_CLICKED) return CNavigatorHeader::OnCommand(wParam, lParam);
  switch (id) {
    case kBypass:
      Notify([](IKDTNaviHdrOptiListener& l) { l.ToggleBypass(); });
      if (CWnd* text = GetDlgItem(static_cast<int>(kBypassText)))
        text->SetWindowText(ProgramText(kEffectsActiveText, "Effects active"));
      return TRUE;
    case kNonDestructive: {
      // Checked means the edits stay beside the photo.
      const int destructive = IsUniButtonItemChecked(static_cast<int>(kNonDestructive)) ? 0 : 1;
      Notify([destructive](IKDTNaviHdrOptiListener& l) { l.SetDestructiveMode(destructive); });
      return TRUE;
    }
    case kUndo:
      Notify([](IKDTNaviHdrOptiListener& l) { l.Undo(); });
      return TRUE;
    case kRedo:
      Notify([](IKDTNaviHdrOptiListener& l) { l.Redo(); });
      return TRUE;
    case kFullscreen:
      if (CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance()) hub->ToggleFullscreenOutput();
      return TRUE;
    case kMinimize:
      // Leaving the full-screen view goes on optimising in the photo tab.
      if (CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance()) hub->ToggleFullscreenOutput();
      // ToggleOptimizeMode would also switch the mode off, so it is called only when the tab is
      // not optimising yet.
      if (CKestruneDlg* window = CKestruneDlg::GetMainDlg())
        if (IExplorerTab* tab = window->GetMainTab(); tab && !tab->IsOptimizeMode()) tab->ToggleOptimizeMode();
      return TRUE;
    default:
      // Close, help and the rest are the navigator's.
      return CNavigatorHeader::OnCommand(wParam, lParam);
  }
}

LRESULT CKDTNavigatorHeaderOptimizer::HandleKeyMessage(const MSG& message) {
  // Escape acts on release and ends here; the base class does not see it.
  if (message.message == WM_KEYUP && message.wParam == VK_ESCAPE) {
    m_escape.ForEachLocked([](IOptimizationDlg* listener) { listener->OnEscapePressed(); });
    return 1;
  }
  return CNavigatorHeader::HandleKeyMessage(message);
}

BOOL CKDTNavigatorHeaderOptimizer::PreTranslateMessage(MSG* message) {
  // The move is only copied to the full-screen side; normal handling still follows.
  if (message && message->message == WM_MOUSEMOVE) ForwardMouseMessage(*message);
  return CNavigatorHeader::PreTranslateMessage(message);
}

// The stored text fills the %s of the format, so with "Contrast" as the last action and the
// fallback format the result is "Contrast", a line break and "undo". A translated format must
// likewise take exactly one string. Ids other than undo and redo give an empty text.
CString CKDTNavigatorHeaderOptimizer::GetControlActionText(UINT controlId) const {
  CString text;
  if (controlId == kUndo) {
    if (m_undoCount == 0) return ProgramText(kNoUndoText, "-- No \"undo\" available --");
    text.Format(ProgramText(kUndoActionText, "%s\nundo").GetString(), m_undoText.c_str());
  } else if (controlId == kRedo) {
    if (m_redoCount == 0) return ProgramText(kNoRedoText, "-- No restore possible --");
    text.Format(ProgramText(kRedoActionText, "%s\nrepeat").GetString(), m_redoText.c_str());
  }
  return text;
}

LRESULT CKDTNavigatorHeaderOptimizer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == mainmsg::kLinkAction) {
    // A link of the skin's markup text is the main window's to follow.
    if (CKestruneDlg* window = CKestruneDlg::GetMainDlg(); window && window->GetSafeHwnd())
      window->SendMessage(message, wParam, lParam);
    // The message ends here even when there is no main window to take it.
    return 0;
  }
  return CNavigatorHeader::WindowProc(message, wParam, lParam);
}

// ---- presets ------------------------------------------------------------------

CRV_ComboBox* CKDTNavigatorHeaderOptimizer::Presets() const {
  return GetSafeHwnd() ? GetComboBoxItem(static_cast<int>(kPresets)) : nullptr;
}

// Reloads the list even if there is no combo yet. Presets are added first and the four own entries
// are then inserted at rows 0 to 3, which pushes the presets down: with two presets, they end up
// in rows 4 and 5. InsertString does not sort, so the own entries stay on top even in a sorted
// combo.
void CKDTNavigatorHeaderOptimizer::FillPresets() {
  m_presets.Load();
  CRV_ComboBox* combo = Presets();
  if (!combo) return;
  combo->ResetContent();
  for (const auto& preset : m_presets.Items()) {
    const int index = combo->AddString(preset->GetName().c_str());
    if (index >= 0) combo->SetItemData(index, static_cast<DWORD_PTR>(preset->GetId()));
  }
  for (int i = 0; i < 4; ++i) {
    const int index = combo->InsertString(i, ProgramText(kOwnEntries[i].text, kOwnEntries[i].fallback));
    if (index >= 0) combo->SetItemData(index, static_cast<DWORD_PTR>(i));
  }
  // Setting the selection from code sends no CBN_SELCHANGE, so refilling never triggers an entry's
  // action.
  combo->CComboBox::SetCurSel(0);
}

void CKDTNavigatorHeaderOptimizer::OnPresetChosen(int data) {
  // Values 0 to 10 are reserved for own entries and the rest are taken as preset ids: 12 is looked
  // up in the list, and an id not found is ignored. Of the reserved values only 1 and 2 act, so
  // choosing the prompt or the dashed line does nothing.
  if (data < 0 || data > kLastOwnEntry) {
    if (CJPXPresetItem* preset = m_presets.FindById(data)) preset->ApplyToCurrent(CVideoEngineThread::GetEngine());
    return;
  }
  if (data == kSavePreset)
    SavePreset();
  else if (data == kManagePresets)
    OpenFolder(CJPXPresetList::GetPresetsFolder());
}

// Folder "C:\P" and name "Warm" give "C:\P\Warm.jpx", with the backslash added only if the folder
// lacks one. "a/b", ".." and "Warm." give an empty string, which SavePreset takes as a refusal.
std::string CKDTNavigatorHeaderOptimizer::PresetPathOf(const std::string& folder, const std::string& name) {
  // One plain name inside the folder: nothing that climbs out of it or
  // names another folder or drive.
  if (name.empty() || name.size() > kMaxPresetName || name == "." || name == "..") return {};
  // The bytes are read as unsigned because a signed char above 0x7F would be negative, and
  // accented letters would then fail the control character test.
  for (unsigned char c : name)
    if (c < 0x20 || std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) return {};
  if (name.back() == ' ' || name.back() == '.') return {};
  std::string path = folder;
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path + name + ".jpx";
}

bool CKDTNavigatorHeaderOptimizer::SavePreset() {
  std::string name = ProgramText(10076, "My Effects").GetString();
  // The name lives outside the loop, so after a refused name or a declined overwrite the dialog
  // opens again with what was typed last.
  for (;;) {
    if (!AskPresetName(name)) return false;
    const std::string path = PresetPathOf(CJPXPresetList::GetPresetsFolder(), name);
    if (path.empty()) {
      TellNotOneName();
      continue;
    }
    // Attributes exist for a folder as well as a file, so either one under this name brings up the
    // question.
    if (GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES && !AskOverwrite()) continue;
    CJPXPresetItem item(0, name, path);
    item.CreateFromCurrent(CVideoEngineThread::GetEngine());
    // Reloading puts the new preset in the combo; it also moves the selection back to the first
    // entry.
    FillPresets();
    return true;
  }
}

bool CKDTNavigatorHeaderOptimizer::AskPresetName(std::string& name) {
  CFilenameDlg dialog(name.c_str(), this, false);
  dialog.SetCaption(ProgramText(10074, "Save preset"));
  dialog.SetPrompt(ProgramText(10075, "Please enter the name of the preset:"));
  // On cancel the caller's name is left untouched.
  if (dialog.DoModal() != IDOK) return false;
  name = dialog.GetFileNameString().GetString();
  return true;
}

bool CKDTNavigatorHeaderOptimizer::AskOverwrite() {
  const CString question = ProgramText(
      10077, "A preset with that name already exists. Do you want to overwrite it with the current settings?");
  // Any answer but yes counts as no, which sends SavePreset back to the name dialog.
  return InfoMessageBox(question, 0, MB_YESNO | MB_ICONQUESTION, -1, this, nullptr) == IDYES;
}

void CKDTNavigatorHeaderOptimizer::TellNotOneName() {
  InfoMessageBox(ProgramText(kNotOneNameText, "Please enter a name without \\ / : * ? \" < > |"), 0,
                 MB_OK | MB_ICONINFORMATION, -1, this, nullptr);
}

void CKDTNavigatorHeaderOptimizer::OpenFolder(const std::string& folder) {
  ShellExecute(nullptr, "open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
