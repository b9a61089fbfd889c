/*
 * Runs the design mode of a live dialog: switching it, editing the dialog and its controls, and
 * drawing frames over them. The designer and the window are reached by dynamic_cast from this same
 * object. An edit enters through HandleChangeRequest, is stored in a control entry or the dialog
 * data together with a state bit, and ApplyControlChanges or ApplyDialogChanges turns that bit
 * into window calls and clears it. Refresh then repaints and notifies the listeners. Selection and
 * marks live in the same state fields, so each step must clear just its own bits.
 */
#include "skin/core/dialogs/CRV_BeautyDialogDesignerMode.h"

#include "gfx/dib/CRVDCLayer.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "skin/core/dialogs/CRV_BeautyDialogDesigner.h"
#include "skin/core/dialogs/CRV_BeautyDialogDesignerInfo.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/core/templates/CRVControlTemplateCacheEntry.h"

namespace {

// Type name of an entry without a known class; HandleChangeRequest lets such an entry take on the
// class of whatever template it is given.
const char* const kUnknownClass = "unknown";

// Prefers the recorded handle, but only while Windows still knows it, and falls back to the
// control object's handle. Null means the entry has no window at present, and the selection and
// drawing code skips it.
HWND EntryWindow(const tagsRVBDDControlEntry& e) {
  if (e.window && ::IsWindow(e.window)) return e.window;
  if (e.control && e.control->GetSafeHwnd()) return e.control->GetSafeHwnd();
  return nullptr;
}

// Empty and inverted rectangles both fail: (10,10,10,40) has no width and is refused.
bool ValidRect(const RECT& r) { return r.left < r.right && r.top < r.bottom; }

void Frame(HDC dc, const RECT& r, HBRUSH brush) { ::FrameRect(dc, &r, brush); }

}  // namespace

CRV_BeautyDialogDesignerMode::CRV_BeautyDialogDesignerMode() = default;

CRV_BeautyDialogDesignerMode::~CRV_BeautyDialogDesignerMode() {
  ReleaseOverlay();
  // Not inside a handler of the info window here: it can go at once (and
  // leaves the designer's listeners itself).
  m_info.reset();
}

// Null when this object is not also a designer, so callers test the result before use.
CRV_BeautyDialogDesigner* CRV_BeautyDialogDesignerMode::Designer() {
  return dynamic_cast<CRV_BeautyDialogDesigner*>(this);
}

// Null as well while the window has no handle, which spares the callers a separate check.
CWnd* CRV_BeautyDialogDesignerMode::DialogWindow() {
  CWnd* window = dynamic_cast<CWnd*>(this);
  return window && window->GetSafeHwnd() ? window : nullptr;
}

// Returns the mode before the call, not whether the switch worked. Turning it on without a window
// returns false and leaves it off, the same value a successful switch from off returns.
bool CRV_BeautyDialogDesignerMode::SetDesignerMode(bool on) {
  const bool previous = m_on;
  if (on == m_on) return previous;
  CRV_BeautyDialogDesigner* designer = Designer();
  if (!designer || !DialogWindow()) return previous;
  // Set before the calls below because Refresh reads it: with the mode on it draws the frames,
  // with the mode off it stops after repainting the dialog, which wipes the old frames away.
  m_on = on;
  if (on) {
    designer->ReloadTemplateFiles();
    designer->CaptureDesign();
    OpenInfoDialog();
  } else {
    CloseInfoDialog();
  }
  Refresh(true);
  return previous;
}

// GetKeyState is negative while a key is down, so the test demands Ctrl and Shift held and Alt
// released. F12 then toggles the mode and S saves while it is on; true means the key was consumed,
// even if the save failed.
bool CRV_BeautyDialogDesignerMode::OnDesignerKey(UINT key) {
  if (::GetKeyState(VK_CONTROL) >= 0 || ::GetKeyState(VK_SHIFT) >= 0 || ::GetKeyState(VK_MENU) < 0) return false;
  if (key == VK_F12) {
    if (!Designer() || !DialogWindow()) return false;
    SetDesignerMode(!m_on);
    return true;
  }
  if (key == 'S' && m_on) {
    SaveDesign();
    return true;
  }
  return false;
}

bool CRV_BeautyDialogDesignerMode::SaveDesign() {
  CRV_BeautyDialogDesigner* designer = Designer();
  if (!m_on || !designer) return false;
  std::string path;
  std::string backup;
  // WriteDesign fills both paths, which are used only in the success message. Without an info
  // window the outcome is known from the return value alone.
  const bool written = designer->WriteDesign(&path, &backup);
  if (m_info) {
    const std::string text = written ? "The design was written to " + path + "; the previous file is kept as " +
                                           backup + "."
                                     : std::string(kNotWrittenMessage);
    m_info->ShowMessage(text.c_str());
  }
  return written;
}

bool CRV_BeautyDialogDesignerMode::OpenInfoDialog() {
  CRV_BeautyDialogDesigner* designer = Designer();
  CWnd* dialog = DialogWindow();
  if (m_info || !designer || !dialog) return false;
  // Held locally until Create succeeds, so a failed attempt frees the object and m_info stays
  // null, ready for another try.
  auto info = std::make_unique<CRV_BeautyDialogDesignerInfo>();
  if (!info->Create(dialog)) return false;
  m_info = std::move(info);
  return true;
}

// release() empties m_info at once, so OpenInfoDialog can make a new window while the old one
// still waits to delete itself. A plain reset could destroy the window in the middle of its own
// handler.
void CRV_BeautyDialogDesignerMode::CloseInfoDialog() {
  if (!m_info) return;
  // The window leaves the designer's listeners now and deletes itself once the message being handled has returned.
  m_info.release()->DestroyLater();
}

// Looks up a template by name and reports its class; `className` may be null when only existence
// matters. Without the general template file the search fails at once, while a missing dialog
// template file is just skipped.
bool CRV_BeautyDialogDesignerMode::FindTemplateClass(const std::string& name, std::string* className) {
  CRV_BeautyDialogDesigner* designer = Designer();
  if (!designer || !designer->GetControlTemplates() || name.empty()) return false;
  // The general file comes first, so it wins when both files hold the same name.
  for (CRVControlTemplateCacheEntry* file : {designer->GetControlTemplates(), designer->GetDialogControlTemplates()}) {
    if (!file) continue;
    const int index = file->FindTemplate(name.c_str());
    if (index < 0) continue;
    if (className) *className = file->GetTemplate(index).className;
    return true;
  }
  return false;
}

// Checks one edit request, records it in the design data and applies it at once. False means it
// was refused or changed nothing. Where a kind suits both targets, a selected control takes
// precedence and the dialog is edited only if no control is selected and the low byte of `applyTo`
// names the dialog.
bool CRV_BeautyDialogDesignerMode::HandleChangeRequest(const tagsRVBDDChangeRequest* request, DWORD applyTo) {
  CRV_BeautyDialogDesigner* designer = Designer();
  if (!designer || !DialogWindow() || !m_info || !request) return false;
  const bool dialogRequest = (applyTo & 0xFF) == RVBDD_APPLY_DIALOG;
  tagsRVBDDDialogInfo& dialog = designer->GetDialogData();
  int selected = -1;
  // Leaves `selected` at -1 when nothing is selected, and the code below relies on GetEntry
  // answering null for that index.
  FindSelectedControl(&selected);
  tagsRVBDDControlEntry* entry = designer->GetEntry(selected);
  bool changed = false;

  switch (request->kind) {
    case RVBDD_CHANGE_CREATE: {
      std::string className;
      // A new control needs a known template, a name not yet in use (GetControlId gives -1), a
      // nonzero style and a rectangle with an area. The checks come before the append, so a
      // refused request leaves no entry behind.
      if (!FindTemplateClass(request->templateName, &className) || request->name.empty() ||
          designer->GetControlId(request->name.c_str()) != -1 || request->style == 0 || !ValidRect(request->rect)) {
        return false;
      }
      tagsRVBDDControlEntry e;
      e.type = className;
      e.name = request->name;
      e.templateName = request->templateName;
      e.text = request->text;
      e.position = request->rect;
      e.style = request->style;
      e.exStyle = request->exStyle;
      e.create = true;
      e.valid = true;
      // This bit makes ApplyControlChanges build the object and its window and select the new
      // control.
      e.state = RVBDD_STATE_CREATE;
      changed = ApplyControlChanges(designer->AppendControlEntry(e));
      break;
    }
    case RVBDD_CHANGE_POSITION:
    case RVBDD_CHANGE_TEXT: {
      const bool position = request->kind == RVBDD_CHANGE_POSITION;
      const DWORD bit = position ? RVBDD_STATE_POSITION : RVBDD_STATE_TEXT;
      if (entry) {
        if (position) {
          entry->position = request->rect;
        } else {
          entry->text = request->text;
        }
        // Added with |= so that the selection, the marks and any work still pending for the entry
        // survive.
        entry->state |= bit;
        changed = ApplyControlChanges(selected);
      } else if (dialogRequest) {
        if (position) {
          dialog.position = request->rect;
        } else {
          dialog.text = request->text;
        }
        dialog.state |= bit;
        changed = ApplyDialogChanges();
      }
      break;
    }
    case RVBDD_CHANGE_TEMPLATE: {
      std::string className;
      if (!FindTemplateClass(request->templateName, &className)) return false;
      if (entry) {
        // An entry that is not owned keeps its class: it accepts a template of the same class, or
        // any template while its type is still "unknown". An owned entry may change class freely.
        if (!entry->owned && entry->type != className && entry->type != kUnknownClass) return false;
        entry->type = className;
        entry->templateName = request->templateName;
        entry->valid = true;
        entry->state |= RVBDD_STATE_TEMPLATE;
        changed = ApplyControlChanges(selected);
      } else if (dialogRequest) {
        dialog.templateName = request->templateName;
        dialog.state |= RVBDD_STATE_TEMPLATE;
        changed = ApplyDialogChanges();
      }
      break;
    }
    case RVBDD_CHANGE_STYLE:
    case RVBDD_CHANGE_EXSTYLE:
      if (!entry) return false;
      if (request->kind == RVBDD_CHANGE_STYLE) {
        entry->style = request->style;
        entry->state |= RVBDD_STATE_STYLE;
      } else {
        entry->exStyle = request->exStyle;
        entry->state |= RVBDD_STATE_EXSTYLE;
      }
      changed = ApplyControlChanges(selected);
      break;
    case RVBDD_CHANGE_GENERAL_TEMPLATES:
      // Loaded first and recorded afterwards, so a file that cannot be loaded leaves the old name
      // in the dialog data. This kind and the two below look at neither the selection nor
      // `applyTo`.
      if (!designer->LoadControlTemplates(request->generalTemplates.c_str())) return false;
      dialog.controlTemplateFile = request->generalTemplates;
      dialog.state |= RVBDD_STATE_GENERAL_TEMPLATES;
      changed = ApplyDialogChanges();
      break;
    case RVBDD_CHANGE_DIALOG_TEMPLATES:
      if (!designer->LoadDialogControlTemplates(request->dialogTemplates.c_str())) return false;
      dialog.dialogControlTemplateFile = request->dialogTemplates;
      dialog.state |= RVBDD_STATE_DIALOG_TEMPLATES;
      changed = ApplyDialogChanges();
      break;
    case RVBDD_CHANGE_GENERAL_CONTROLS:
      dialog.generalControlsFile = request->generalControls;
      dialog.state |= RVBDD_STATE_GENERAL_CONTROLS;
      changed = ApplyDialogChanges();
      break;
    default:
      return false;
  }
  if (changed) Refresh(true);
  return changed;
}

// Treats the entry's state bits as a list of pending work, done in a fixed order, each bit cleared
// after its step. Returns true if at least one step ran.
bool CRV_BeautyDialogDesignerMode::ApplyControlChanges(int index) {
  CRV_BeautyDialogDesigner* designer = Designer();
  if (!designer || !designer->GetEntry(index)) return false;
  bool any = false;
  // Creation comes first because the later steps need a window. SelectControl also clears the
  // selection and marks everywhere else, so the new control ends up as the single selected one.
  if (designer->GetEntry(index)->state & RVBDD_STATE_CREATE) {
    designer->CreateControlObject(index);
    designer->CreateControl(index);
    SelectControl(index, true, false);
    designer->GetEntry(index)->state &= ~RVBDD_STATE_CREATE;
    any = true;
  }
  tagsRVBDDControlEntry* e = designer->GetEntry(index);
  const HWND window = EntryWindow(*e);
  // Without a window the remaining bits stay set and can be applied by a later call.
  if (!window) return any;
  if (e->state & RVBDD_STATE_RELEASE) {
    if (e->control) {
      // The flag passed to DestroyControlObject is the opposite of `create`: false for controls
      // the design creates, true for items that existed already. The window of the latter outlives
      // its control object, so its handle is written back.
      if (e->create) {
        designer->DestroyControlObject(index, false);
      } else {
        designer->DestroyControlObject(index, true);
        e = designer->GetEntry(index);
        e->window = window;  // the plain dialog item stays recorded
      }
    }
    e->state &= ~RVBDD_STATE_RELEASE;
    any = true;
  }
  if (e->state & RVBDD_STATE_VISIBILITY) {
    ::ShowWindow(window, (e->style & WS_VISIBLE) ? SW_SHOW : SW_HIDE);
    e->state &= ~RVBDD_STATE_VISIBILITY;
    any = true;
  }
  if (e->state & RVBDD_STATE_POSITION) {
    // The rectangle holds edges while SetWindowPos wants a size: (10,20,110,45) becomes position
    // 10,20 with width 100 and height 25.
    const RECT& r = e->position;
    ::SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE | SWP_NOZORDER);
    e->state &= ~RVBDD_STATE_POSITION;
    any = true;
  }
  if (e->state & RVBDD_STATE_TEXT) {
    ::SetWindowText(window, e->text.c_str());
    e->state &= ~RVBDD_STATE_TEXT;
    any = true;
  }
  if (e->state & RVBDD_STATE_TEMPLATE) {
    // A template change cannot be applied to an existing object, so it is torn down and built
    // again from the entry's new type and template.
    if (e->control) designer->DestroyControlObject(index, !e->create);
    designer->CreateControlObject(index);
    designer->CreateControl(index);
    e = designer->GetEntry(index);
    e->state &= ~RVBDD_STATE_TEMPLATE;
    any = true;
  }
  // Looked up again because the rebuild above may have given the entry another window; `window`
  // could be a stale handle by now.
  const HWND live = EntryWindow(*e);
  if ((e->state & RVBDD_STATE_STYLE) && live) {
    const DWORD current = static_cast<DWORD>(::GetWindowLong(live, GWL_STYLE));
    // Passes only the differences: bits set now but not wanted are removed, wanted bits not yet
    // set are added. With current 0x6 and wanted 0x3 it removes 0x4 and adds 0x1. SWP_FRAMECHANGED
    // makes Windows recalculate the frame, which a style change alone does not do.
    CWnd::FromHandle(live)->ModifyStyle(current & ~e->style, e->style & ~current, SWP_FRAMECHANGED);
    e->state &= ~RVBDD_STATE_STYLE;
    any = true;
  }
  if ((e->state & RVBDD_STATE_EXSTYLE) && live) {
    const DWORD current = static_cast<DWORD>(::GetWindowLong(live, GWL_EXSTYLE));
    CWnd::FromHandle(live)->ModifyStyleEx(current & ~e->exStyle, e->exStyle & ~current, SWP_FRAMECHANGED);
    e->state &= ~RVBDD_STATE_EXSTYLE;
    any = true;
  }
  return any;
}

// The counterpart of ApplyControlChanges for the dialog itself, using the same bits in the dialog
// data.
bool CRV_BeautyDialogDesignerMode::ApplyDialogChanges() {
  CRV_BeautyDialogDesigner* designer = Designer();
  CWnd* window = DialogWindow();
  if (!designer || !window) return false;
  tagsRVBDDDialogInfo& d = designer->GetDialogData();
  bool any = false;
  if (d.state & RVBDD_STATE_POSITION) {
    // Only the size is taken over, as SWP_NOMOVE ignores the 0,0: a position of (100,100,500,400)
    // gives 400 by 300 wherever the dialog stands. The client rectangle is read afterwards so that
    // it matches the new size.
    window->SetWindowPos(nullptr, 0, 0, d.position.right - d.position.left, d.position.bottom - d.position.top,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    window->GetClientRect(&d.clientPosition);
    d.state &= ~RVBDD_STATE_POSITION;
    any = true;
  }
  if (d.state & RVBDD_STATE_TEXT) {
    window->SetWindowText(d.text.c_str());
    d.state &= ~RVBDD_STATE_TEXT;
    any = true;
  }
  if (d.state & RVBDD_STATE_TEMPLATE) {
    designer->ApplyDialogTemplate();
    d.state &= ~RVBDD_STATE_TEMPLATE;
    any = true;
  }
  // HandleChangeRequest has already loaded the files, so what remains is to clear the bits and
  // report a change.
  if (d.state & (RVBDD_STATE_GENERAL_TEMPLATES | RVBDD_STATE_DIALOG_TEMPLATES)) {
    d.state &= ~(RVBDD_STATE_GENERAL_TEMPLATES | RVBDD_STATE_DIALOG_TEMPLATES);
    any = true;
  }
  if (d.state & RVBDD_STATE_GENERAL_CONTROLS) {
    // Cleared before the message box, which dispatches messages while it is open; a nested call
    // would otherwise find the bit and show the box again.
    d.state &= ~RVBDD_STATE_GENERAL_CONTROLS;
    ::MessageBox(window->GetSafeHwnd(), kControlsChangedMessage, d.name.c_str(), MB_OK);
    any = true;
  }
  return any;
}

bool CRV_BeautyDialogDesignerMode::EntryHasWindow(int index) {
  CRV_BeautyDialogDesigner* designer = Designer();
  const tagsRVBDDControlEntry* e = designer ? designer->GetEntry(index) : nullptr;
  return e && EntryWindow(*e);
}

// Writes -1 before anything else, so a caller can use `index` without testing the result. Entries
// without a window are passed over even if their selected bit is set.
bool CRV_BeautyDialogDesignerMode::FindSelectedControl(int* index) {
  CRV_BeautyDialogDesigner* designer = Designer();
  if (index) *index = -1;
  if (!designer) return false;
  for (int i = 0; i < designer->GetControlEntryCount(); ++i) {
    if (EntryHasWindow(i) && (designer->GetEntry(i)->state & RVBDD_STATE_SELECTED)) {
      if (index) *index = i;
      return true;
    }
  }
  return false;
}

// `position` is both start and result, so a caller walks the marks by passing the last hit plus
// one. With marks at 1 and 4, starting at 0 gives 1, at 2 gives 4, and at 5 gives false with
// `position` unchanged.
bool CRV_BeautyDialogDesignerMode::FindMarkedControl(int* position) {
  CRV_BeautyDialogDesigner* designer = Designer();
  if (!designer || !position) return false;
  for (int i = *position < 0 ? 0 : *position; i < designer->GetControlEntryCount(); ++i) {
    if (EntryHasWindow(i) && (designer->GetEntry(i)->state & RVBDD_STATE_MARKED)) {
      *position = i;
      return true;
    }
  }
  return false;
}

// Maintains one selected item among any number of marked ones; the selected item is marked too.
// This changes state bits only, and a caller needs Refresh to show the result.
bool CRV_BeautyDialogDesignerMode::SelectControl(int index, bool select, bool keepMarks) {
  CRV_BeautyDialogDesigner* designer = Designer();
  tagsRVBDDControlEntry* target = designer ? designer->GetEntry(index) : nullptr;
  if (!target) return false;
  tagsRVBDDDialogInfo& dialog = designer->GetDialogData();
  if (select) {
    // The selected bit is cleared everywhere, the dialog included, before the target gets it.
    // Marks go too unless `keepMarks` is set, which is how a multiple selection grows.
    const DWORD clear = RVBDD_STATE_SELECTED | (keepMarks ? 0 : RVBDD_STATE_MARKED);
    dialog.state &= ~clear;
    for (int i = 0; i < designer->GetControlEntryCount(); ++i) designer->GetEntry(i)->state &= ~clear;
    target->state |= RVBDD_STATE_SELECTED | RVBDD_STATE_MARKED;
    return true;
  }
  // `keepMarks` plays no part when deselecting. If no control is selected afterwards, the first
  // marked one in index order takes over, else the dialog if it is marked: with 1 and 3 marked and
  // 3 deselected, 1 becomes the selected one.
  target->state &= ~(RVBDD_STATE_SELECTED | RVBDD_STATE_MARKED);
  int selected = -1;
  if (FindSelectedControl(&selected)) return true;
  int marked = 0;
  if (FindMarkedControl(&marked)) {
    designer->GetEntry(marked)->state |= RVBDD_STATE_SELECTED;
  } else if (dialog.state & RVBDD_STATE_MARKED) {
    dialog.state |= RVBDD_STATE_SELECTED;
  }
  return true;
}

// ---- overlay ---------------------------------------------------------------------

void CRV_BeautyDialogDesignerMode::Refresh(bool redraw) {
  CWnd* window = DialogWindow();
  CRV_BeautyDialogDesigner* designer = Designer();
  if (!window || !designer) return;
  // The overlay is the picture the frames are drawn on. It is dropped and the dialog and its
  // direct children are painted at once, so that the next overlay is taken from a finished image
  // without old frames. Without `redraw` the existing overlay is reused, which is enough when only
  // the frames change.
  if (redraw) {
    ReleaseOverlay();
    window->Invalidate(TRUE);
    window->UpdateWindow();
    for (HWND child = ::GetWindow(window->GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      ::UpdateWindow(child);
    }
  }
  // With the mode off the repaint was all that was needed: no frames are drawn and no event is
  // sent.
  if (!m_on) return;
  CDC* dc = window->GetWindowDC();
  if (dc) {
    RECT client;
    window->GetClientRect(&client);
    if (!m_overlay) CreateOverlay(dc, client);
    // The picture is composed in this second layer and copied to the screen in one blit, so the
    // frames do not flicker while they are drawn.
    CRVDCLayer layer(dc->GetSafeHdc(), client, true);
    CDC layerDC;
    if (layer.IsValid() && layerDC.Attach(layer.GetSafeHdc())) {
      DrawOverlay(&layerDC, client);
      // The DC belongs to `layer`; detaching keeps layerDC's destructor from deleting it before
      // the blit below.
      layerDC.Detach();
      HDC target = dc->GetSafeHdc();
      layer.BlitTo(&target, &client);
    }
    window->ReleaseDC(dc);
  }
  // Tells the listeners that the design display is up to date again, after the drawing and even if
  // no DC could be had.
  designer->OnNotifyValue(CRV_Sender(designer), CRV_BeautyDialogDesignerInfo::kRefreshEvent);
}

bool CRV_BeautyDialogDesignerMode::CreateOverlay(CDC* dc, const RECT& client) {
  if (!dc) return false;
  // Replaces any layer held before; the return value tells whether the new one is usable.
  m_overlay = std::make_unique<CRVDCLayer>(dc->GetSafeHdc(), client, true);
  return m_overlay->IsValid();
}

bool CRV_BeautyDialogDesignerMode::ReleaseOverlay() {
  // Remembered before the reset so the caller learns whether there was an overlay; calling it
  // without one is harmless.
  const bool had = m_overlay != nullptr;
  m_overlay.reset();
  return had;
}

// Starts from the saved picture on every call, so frames from an earlier selection do not pile up.
void CRV_BeautyDialogDesignerMode::DrawOverlay(CDC* dc, const RECT& client) {
  if (!dc || !m_overlay) return;
  HDC target = dc->GetSafeHdc();
  m_overlay->BlitTo(&target, &client);
  CRV_BeautyDialogDesigner* designer = Designer();
  if (!m_on || !designer) return;
  // Created after the early returns and deleted at the end; a return added in between would leak
  // all three GDI brushes.
  HBRUSH normal = ::CreateSolidBrush(RGB(16, 16, 128));
  HBRUSH selected = ::CreateSolidBrush(RGB(240, 0, 0));
  HBRUSH marked = ::CreateSolidBrush(RGB(240, 128, 64));
  auto brushOf = [&](DWORD state) {
    // Tested first because a selected item normally carries the marked bit too and would otherwise
    // show in the marked colour.
    if (state & RVBDD_STATE_SELECTED) return selected;
    if (state & RVBDD_STATE_MARKED) return marked;
    return normal;
  };
  Frame(target, client, brushOf(designer->GetDialogData().state));
  // Not a rectangle but four sizes: left and right are the widths of the handles on those sides,
  // top and bottom their heights.
  const RECT& h = m_handleSizes;
  for (int i = 0; i < designer->GetControlEntryCount(); ++i) {
    if (!EntryHasWindow(i)) continue;
    const tagsRVBDDControlEntry& e = *designer->GetEntry(i);
    const RECT& r = e.position;
    HBRUSH brush = brushOf(e.state);
    Frame(target, r, brush);
    // Four corner handles drawn inside the control's frame. With all sizes 5 and a control at
    // (10,20,110,60), the top left one is (10,20,15,25) and the bottom right one (105,55,110,60).
    Frame(target, RECT{r.left, r.top, r.left + h.left, r.top + h.top}, brush);
    Frame(target, RECT{r.right - h.right, r.top, r.right, r.top + h.top}, brush);
    Frame(target, RECT{r.left, r.bottom - h.bottom, r.left + h.left, r.bottom}, brush);
    Frame(target, RECT{r.right - h.right, r.bottom - h.bottom, r.right, r.bottom}, brush);
  }
  ::DeleteObject(normal);
  ::DeleteObject(selected);
  ::DeleteObject(marked);
}
