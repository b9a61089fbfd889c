/*
 * Lets the user edit a slideshow's display time, transition, fade, proportions and looping, in a
 * window that has to exist before Run is called. EditParameters copies a parameter set into the
 * members, ShowMembers puts the members into the controls, and ReadMembers takes them back. Run
 * then holds its caller in a window loop until EndRun raises m_ended. Parameter set and record are
 * held by pointer, and EndRun writes to them only when the result is not IDCANCEL, so both must
 * outlive the run.
 */
#include "playback/player/CKontextDlgSlideShow.h"

#include <algorithm>
#include <cstdio>

#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "platform/mfc/WindowLoop.h"
#include "playback/playlist/CSlideshowParameter.h"

namespace {

using lumira::user::ResourceTable;
constexpr int kGroupDisplay = 5891, kLengthLabel = 5668, kSecondsUnit = 5892, kGroupTransitions = 5271,
              kFadeLabel = 5272, kFadeUnit = 5273;

bool KontextDlgSlideShowChecked(HWND dialog, int id) { return ::SendMessage(::GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
void KontextDlgSlideShowCheck(HWND dialog, int id, bool on) {
  ::SendMessage(::GetDlgItem(dialog, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// A box that holds no whole number keeps the member's value.
void ReadNumber(HWND dialog, int id, int& member, int highest) {
  BOOL whole = FALSE;
  // An empty box, or a number too large for a UINT, leaves `whole` FALSE. The minimum is taken
  // unsigned, before the cast, so 4,000,000,000 becomes `highest` and not a negative int.
  const UINT value = ::GetDlgItemInt(dialog, id, &whole, FALSE);
  if (whole) member = static_cast<int>(std::min<UINT>(value, static_cast<UINT>(highest)));
}

std::string LoadedText(UINT id, const char* fallback) {
  CString text;
  return text.LoadString(id) ? std::string(text.GetString()) : std::string(fallback);
}

}  // namespace

CKontextDlgSlideShow::CKontextDlgSlideShow(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  SetHelpName("SlideShow_Settings");
}

void CKontextDlgSlideShow::LoadDefaults(CSlideshowParameter& defaults, bool loop) {
  // Defaults fill in only while no parameter set is attached; one that is already being edited
  // keeps its values, and just the loop flag is taken over.
  if (!m_parameters) EditParameters(&defaults, m_record);
  m_loop = loop;
}

void CKontextDlgSlideShow::StoreDefaults(CSlideshowParameter& defaults, bool& loop) const {
  // When the defaults themselves were edited, EndRun has already written into them, so there is
  // nothing to copy.
  if (m_parameters && m_parameters != &defaults) {
    defaults.DurationInSamples = m_parameters->DurationInSamples;
    defaults.SelectedCrossfadeID = m_parameters->SelectedCrossfadeID;
    defaults.FadeTime = m_parameters->FadeTime;
    defaults.KeepProportions = m_parameters->KeepProportions;
  }
  loop = m_loop;
}

void CKontextDlgSlideShow::EditParameters(CSlideshowParameter* parameters, Record* record) {
  m_parameters = parameters;
  m_record = record;
  if (parameters) {
    // Whole seconds only: at 44,100 samples a second, 330,750 samples (7.5 s) show as 7. Negative
    // durations count as 0, and the cap is applied in 64 bits, before the cast to int.
    m_seconds = static_cast<int>(
        std::min<int64_t>(std::max<int64_t>(parameters->DurationInSamples, 0) / CSlideshowParameter::kSamplesPerSecond,
                          kMaxSeconds));
    m_transitionId = parameters->SelectedCrossfadeID;
    // A FadeTime of 0 stands for no crossfade. The edit box then offers the default time, ready
    // for when the box is ticked.
    m_crossfade = parameters->FadeTime > 0;
    m_fadeMs = parameters->FadeTime > 0 ? parameters->FadeTime : kDefaultFadeMs;
    m_keepProportions = parameters->KeepProportions != 0;
  }
  // Before the window exists the members alone are set; OnInitDialog shows them later.
  if (!GetSafeHwnd()) return;
  if (m_singleFile && record) {
    char header[600] = {};
    std::snprintf(header, sizeof header, LoadedText(kSingleFileText, "Slideshow options for file \"%s\"").c_str(),
                  record->path.c_str());
    ::SetDlgItemText(m_hWnd, kHeader, header);
  }
  // The order matters: ApplyEnabling reads the controls back into the members, so stale controls
  // would overwrite the values just set.
  ShowMembers();
  ApplyEnabling();
}

void CKontextDlgSlideShow::SelectTransition(int id) {
  const HWND list = GetSafeHwnd() ? ::GetDlgItem(m_hWnd, kTransitionList) : nullptr;
  if (!list) return;
  const LRESULT count = ::SendMessage(list, CB_GETCOUNT, 0, 0);
  // The first entry is chosen beforehand, so an id that the list lacks ends up there.
  if (count <= 0) return;
  ::SendMessage(list, CB_SETCURSEL, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    if (static_cast<int>(::SendMessage(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == id) {
      ::SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return;
    }
}

BOOL CKontextDlgSlideShow::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  const HWND list = ::GetDlgItem(m_hWnd, kTransitionList);
  // Without the engine's transitions the list stays empty.
  if (!m_transitions.empty()) {
    auto add = [list](const std::string& name, int id) {
      const LRESULT index = ::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
      // The id goes to the index that the list returned, which stays right even if the list sorts
      // its entries.
      if (index >= 0) ::SendMessage(list, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(id));
    };
    add(LoadedText(kRandomText, "Random"), 0);
    for (const Transition& transition : m_transitions) add(transition.name, transition.id);
  }
  ::SendMessage(::GetDlgItem(m_hWnd, kSecondsEdit), EM_LIMITTEXT, 7, 0);
  ::SendMessage(::GetDlgItem(m_hWnd, kFadeTimeEdit), EM_LIMITTEXT, 6, 0);
  for (int id : {kApplyToAll, kNext, kPrevious})
    ::ShowWindow(::GetDlgItem(m_hWnd, id), m_singleFile ? SW_SHOW : SW_HIDE);
  ShowMembers();
  ApplyEnabling();
  return TRUE;
}

void CKontextDlgSlideShow::ShowMembers() {
  KontextDlgSlideShowCheck(m_hWnd, kFadeCheck, m_crossfade);
  KontextDlgSlideShowCheck(m_hWnd, kKeepProportions, m_keepProportions);
  ::SetDlgItemInt(m_hWnd, kFadeTimeEdit, static_cast<UINT>(m_fadeMs), FALSE);
  ::SetDlgItemInt(m_hWnd, kSecondsEdit, static_cast<UINT>(m_seconds), FALSE);
  KontextDlgSlideShowCheck(m_hWnd, kLoopCheck, m_loop);
  SelectTransition(m_transitionId);
}

void CKontextDlgSlideShow::ReadMembers() {
  const HWND list = ::GetDlgItem(m_hWnd, kTransitionList);
  const LRESULT chosen = ::SendMessage(list, CB_GETCURSEL, 0, 0);
  // Without a selection, as in an empty list, the id becomes 0, the one the random entry carries.
  m_transitionId = chosen >= 0 ? static_cast<int>(::SendMessage(list, CB_GETITEMDATA, static_cast<WPARAM>(chosen), 0))
                               : 0;
  m_crossfade = KontextDlgSlideShowChecked(m_hWnd, kFadeCheck);
  m_keepProportions = KontextDlgSlideShowChecked(m_hWnd, kKeepProportions);
  ReadNumber(m_hWnd, kFadeTimeEdit, m_fadeMs, 999999);
  ReadNumber(m_hWnd, kSecondsEdit, m_seconds, kMaxSeconds);
  m_loop = KontextDlgSlideShowChecked(m_hWnd, kLoopCheck);
}

void CKontextDlgSlideShow::ApplyEnabling() {
  ReadMembers();
  for (int id : {kFadeTimeEdit, kTransitionList}) ::EnableWindow(::GetDlgItem(m_hWnd, id), m_crossfade ? TRUE : FALSE);
}

void CKontextDlgSlideShow::EnableChain(BOOL enable) {
  // Walks from the given window up through its parents, so that the whole chain is locked during a
  // run and released after it. Without a window to disable it does nothing.
  for (HWND window = m_disabled ? m_disabled->GetSafeHwnd() : nullptr; window; window = ::GetParent(window))
    ::EnableWindow(window, enable);
}

int CKontextDlgSlideShow::Run(CSlideshowParameter* parameters, Record* record, CWnd* disable) {
  const HWND window = GetSafeHwnd();
  if (!window) return IDCANCEL;
  EditParameters(parameters, record);
  SelectTransition(m_transitionId);
  m_disabled = disable;
  EnableChain(FALSE);
  if (!::IsWindowVisible(window)) ShowWindow(SW_SHOW);
  const HWND seconds = ::GetDlgItem(window, kSecondsEdit);
  ::SetFocus(seconds);
  ::SendMessage(seconds, EM_SETSEL, 0, -1);
  // EndRun ignores calls unless this is set, so a button or a close outside a run changes nothing.
  m_running = true;
  m_ended = false;
  m_result = IDCANCEL;
  RunWindowLoop(window, m_ended);
  m_running = false;
  // Closed from outside: as Cancel.
  if (!m_ended) {
    // EndRun did not get to release the windows here, so the chain is enabled now, while
    // m_disabled still points to its start.
    EnableChain(TRUE);
    m_result = IDCANCEL;
  }
  m_disabled = nullptr;
  return m_result;
}

void CKontextDlgSlideShow::EndRun(int result) {
  if (!m_running) return;
  ReadMembers();
  if (result != IDCANCEL) {
    // 64 bits: display times above 48,695 s overflow 32-bit sample counts.
    const int64_t samples = static_cast<int64_t>(m_seconds) * CSlideshowParameter::kSamplesPerSecond;
    if (m_record) {
      m_record->displayMs = m_seconds * 1000;
      m_record->lengthSamples = samples;
      // A play end that is unset or lies beyond the new length moves to the new end; an earlier
      // one stays. With 5 s (220,500 samples), 441,000 becomes 220,500, while 100,000 is kept.
      if (m_record->playEnd == 0 || m_record->playEnd > samples) m_record->playEnd = samples;
    }
    if (m_parameters) {
      m_parameters->DurationInSamples = samples;
      m_parameters->SelectedCrossfadeID = m_transitionId;
      m_parameters->FadeTime = m_crossfade ? m_fadeMs : 0;
      m_parameters->KeepProportions = m_keepProportions ? 1 : 0;
    }
  }
  // The chain is enabled before its top window is activated, since a disabled window should not
  // become the active one.
  EnableChain(TRUE);
  if (m_disabled && m_disabled->GetSafeHwnd()) ::SetActiveWindow(::GetAncestor(m_disabled->GetSafeHwnd(), GA_ROOT));
  m_result = result;
  m_ended = true;
}

BOOL CKontextDlgSlideShow::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  const UINT code = HIWORD(static_cast<DWORD>(wParam));
  if (code == BN_CLICKED) {
    switch (id) {
      case kFadeCheck:
        ApplyEnabling();
        return TRUE;
      case kPrevious:
      case kNext:
      case kApplyToAll:
        // The button's id becomes Run's result, which tells the caller where to go next; as it is
        // not IDCANCEL, the values are stored first.
        EndRun(id);
        return TRUE;
      default:
        break;
    }
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

LRESULT CKontextDlgSlideShow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    // Closing counts as Cancel and does not reach the base class, so this message does not destroy
    // the window and Run can use it again.
    EndRun(IDCANCEL);
    return 0;
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}
