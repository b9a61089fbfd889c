// The dialog base's set-up from the skin: key handler, fading, skin images,
// layout file, background, caption buttons, tooltips and remembered place.

#include <cstdlib>

#include "foundation/paths/RvPath.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "ui/dialogs/CRVTessoDialog.h"
#include "ui/dialogs/CRVTessoImageList.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/dialogs/IDialogKeyHandler.h"
#include "ui/dialogs/SkinFunctions.h"

namespace {

constexpr char kMinimizeName[] = "IDC_GENERALCONTROLS_BTN_MINIMIZE";
constexpr char kMaximizeName[] = "IDC_GENERALCONTROLS_BTN_MAXIMIZE";
constexpr char kRestoreName[] = "IDC_GENERALCONTROLS_BTN_RESTORE";

// The path of a skin image: a name without a root is a file of the skin's
// image folder (any folder part dropped).
CString SkinImagePath(const char* name, const char* subfolder) {
  const RvOSAL::RvPath path(name);
  if (!path.IsRelative()) return path.GetFullPath();
  CString full = GetSkinFilePath(subfolder);
  if (!full.IsEmpty() && full.Right(1) != "\\") full += "\\";
  return full + path.GetFileName();
}

void SetCaptionButton(CWnd* button, bool enable, bool show) {
  if (!button) return;
  button->EnableWindow(enable);
  button->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

}  // namespace

CString GetSkinFilePath(const char* relative) {
  IDialogApplication* application = GetDialogApplication();
  if (!application) return CString();
  RvOSAL::RvPath path(application->GetSkinFolderPath());
  if (relative && *relative) path.AppendFolderText(relative);
  return path.GetFullPath();
}

BOOL CRVTessoDialog::OnInitDialog() {
  if (auto* handler = dynamic_cast<IDialogKeyHandler*>(this)) {
    m_keyHandler = handler;
    handler->SetTargetWindow(m_hWnd);
    handler->LoadShortcuts(nullptr);
  }
  // Hidden until the first fade shows it.
  if (m_fadingEnabled && DialogAnimationSetting()) {
    ModifyStyleEx(0, WS_EX_LAYERED);
    ShowWindow(SW_HIDE);
  }
  CRV_BeautyDialog::OnInitDialog();
  LoadSkinImages();
  if (const char* layout = GetIniFileName()) {
    RegisterControls();
    // A missing or broken layout leaves the template's controls.
    LoadDesign(GetSkinFilePath(GetSkinSubfolder()), layout, this);
  }
  ApplySkinBackground();
  FindCaptionButtons();
  OnInitSkinDialog();
  EnableToolTips(TRUE);
  if (m_rememberWindowState) {
    LoadWindowState();
    RestoreWindowPlacement();
  }
  ShowCursor(TRUE);
  m_cursorShown = true;
  return TRUE;
}

void CRVTessoDialog::LoadSkinImages() {
  const char* names[kSkinImageCount] = {GetBackgroundImageName(), GetExtraImageName1(), GetExtraImageName2(),
                                        GetExtraImageName3()};
  for (int i = 0; i < kSkinImageCount; ++i) {
    if (!names[i] || !*names[i]) continue;
    m_skinImages[i] = CRVTessoImageList::Instance().Get(SkinImagePath(names[i], GetSkinSubfolder()));
  }
}

CRV_DIB* CRVTessoDialog::GetSkinImage(int index) const {
  return index >= 0 && index < kSkinImageCount ? m_skinImages[index] : nullptr;
}

void CRVTessoDialog::ApplySkinBackground() {
  CRV_DIB* image = m_skinImages[0];
  const char* section = GetBackgroundSection();
  const char* rectKey = GetBackgroundRectKey();
  const char* stretchKey = GetBackgroundStretchKey();
  if (!image || !section || !rectKey || !stretchKey) return;
  if (SizeToBackground()) {
    CRect window;
    GetWindowRect(&window);
    MoveWindow(window.left, window.top, image->GetWidth(), std::abs(image->GetHeight()), TRUE);
  }
  int part[4], stretch[4];
  if (!SkinGetSurfaceInts(section, rectKey, part) || !SkinGetSurfaceInts(section, stretchKey, stretch)) return;
  tagsRVGUIGenericOptions options;
  options.borders = {stretch[0], stretch[1], stretch[2], stretch[3]};
  options.left = options.top = options.right = options.bottom = RVDIB_IMG_STRETCH;
  options.center = RVDIB_IMG_STRETCH;
  options.quality = 1;
  options.centerColor = 0;
  int colour[4];
  if (const char* colourKey = GetBackgroundCenterColorKey(); colourKey && SkinGetSurfaceInts(section, colourKey, colour))
    options.centerColor = RGB(colour[0] & 0xFF, colour[1] & 0xFF, colour[2] & 0xFF);
  SetBackgroundGenericOptions(&options);
  const RECT placement{part[0], part[1], part[2], part[3]};
  SetBackgroundDIB(image, &placement);
}

void CRVTessoDialog::FindCaptionButtons() {
  auto find = [this](const char* name) -> CWnd* {
    const int id = GetControlId(name);
    return id == -1 ? nullptr : GetDlgItem(id);
  };
  m_captionMinimize = find(kMinimizeName);
  m_captionMaximize = find(kMaximizeName);
  m_captionRestore = find(kRestoreName);
  if (!m_captionMinimize || !m_captionRestore) return;
  const DWORD style = GetStyle();
  if (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) {
    const bool maximizable = (style & WS_MAXIMIZEBOX) != 0;
    const bool maximized = (style & WS_MAXIMIZE) != 0;
    SetCaptionButton(m_captionMinimize, (style & WS_MINIMIZEBOX) != 0, true);
    SetCaptionButton(m_captionMaximize, maximizable, !maximized);
    SetCaptionButton(m_captionRestore, maximizable, maximized);
  } else {
    for (CWnd* button : {m_captionMinimize, m_captionMaximize, m_captionRestore})
      if (button) button->ShowWindow(SW_HIDE);
  }
  for (CWnd* button : {m_captionMaximize, m_captionRestore, m_captionMinimize})
    if (auto* skinned = dynamic_cast<CRV_UniButton*>(button)) skinned->CRV_UniButtonListenerAccu::RegisterListener(static_cast<CRV_UniButtonListener*>(this), 0);
}

void CRVTessoDialog::OnButtonClicked(const CRV_Sender& sender, UINT flags, const CPoint& point) {
  auto* button = static_cast<CRV_UniButton*>(sender.GetSender());
  CWnd* window = dynamic_cast<CWnd*>(button);
  if (window && window == m_captionMaximize) {
    if (m_captionRestore) m_captionRestore->SetFocus();
    m_captionMaximize->ShowWindow(SW_HIDE);
    if (m_captionRestore) m_captionRestore->ShowWindow(SW_SHOW);
    SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  } else if (window && window == m_captionRestore) {
    if (m_captionMaximize) m_captionMaximize->SetFocus();
    m_captionRestore->ShowWindow(SW_HIDE);
    if (m_captionMaximize) m_captionMaximize->ShowWindow(SW_SHOW);
    SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
  } else if (window && window == m_captionMinimize) {
    SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
  } else {
    CRV_BeautyDialog::OnButtonClicked(sender, flags, point);
  }
}

void CRVTessoDialog::OnSized(UINT type) {
  if (!m_captionMaximize || !m_captionRestore) return;
  CWnd* hide = nullptr;
  CWnd* show = nullptr;
  if (type == SIZE_MAXIMIZED) hide = m_captionMaximize, show = m_captionRestore;
  else if (type == SIZE_RESTORED) hide = m_captionRestore, show = m_captionMaximize;
  else return;
  if (CWnd::GetFocus() == hide) show->SetFocus();
  hide->ShowWindow(SW_HIDE);
  show->ShowWindow(SW_SHOW);
}
