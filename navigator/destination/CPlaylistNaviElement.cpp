#include "navigator/destination/CPlaylistNaviElement.h"

#include <cstdio>

#include "browser/items/CYVTessoItem.h"
#include "browser/lists/CPlaylistBox.h"
#include "foundation/text/ProgramText.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/controller/IAlbumOperations.h"
#include "app/skin/SurfaceIni.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/IBurnCommands.h"
#include "platform/base/CRT.h"
#include "platform/user/User.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "skin/core/templates/TreeListViewTemplate.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "skin/treelist/TreeListDefs.h"

namespace {

constexpr const char* kListName = "IDC_MYLIST_PLAYLIST";
// The album commands the main window carries out.
constexpr UINT kForwarded[] = {4106, 34213, 34214, 35282, 35045, 32586, 32800, 32801};
constexpr UINT kSaveAsCommand = 34234, kSaveEverythingCommand = 32685, kAddMusicCommand = 34241,
               kBurnAlbumCommand = 6397;
constexpr UINT kDropMessage = 0x4DE, kDropDoneMessage = 0x4DF, kPlaylistNaviElementHelpMessage = 0x4FC;

CWnd* PlaylistNaviElementMainWindow() {
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  return window && window->GetSafeHwnd() ? window : nullptr;
}

}  // namespace

CPlaylistNaviElement::CPlaylistNaviElement(CWnd* parent, UINT dialogId) : CNavigatorElement(dialogId, parent) {}

CPlaylistNaviElement::~CPlaylistNaviElement() {
  StopListening();
  ReleasePlaylistBox();
}

CSetupPlaylist* CPlaylistNaviElement::Album() {
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  return controller ? dynamic_cast<CSetupPlaylist*>(controller->GetSetupPlaylist(kListId)) : nullptr;
}

void CPlaylistNaviElement::RegisterControls() {
  RegisterControl(kListName, kListId, nullptr, this);
  RegisterControl("IDC_PLAYLIST_MENU", kMenuButton, nullptr, this);
  RegisterControl("IDC_DISP_CDTITEL", kTitleText, nullptr, this);
}

BOOL CPlaylistNaviElement::OnInitDialog() {
  const BOOL result = CNavigatorElement::OnInitDialog();
  if (CSetupPlaylist* album = Album()) {
    album->AddListener(this);
    m_listenedTo = album;
  }
  UpdateInfo();
  return result;
}

void CPlaylistNaviElement::StopListening() {
  // The controller goes at shutdown after the windows; a playlist it no
  // longer holds is not touched.
  if (m_listenedTo && Album() == m_listenedTo) m_listenedTo->RemoveListener(this);
  m_listenedTo = nullptr;
}

LRESULT CPlaylistNaviElement::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) StopListening();
  if (message == kPlaylistNaviElementHelpMessage || message == kDropMessage || message == kDropDoneMessage) {
    CWnd* main = PlaylistNaviElementMainWindow();
    return main ? main->SendMessage(message, wParam, lParam) : 0;
  }
  return CNavigatorElement::WindowProc(message, wParam, lParam);
}

BOOL CPlaylistNaviElement::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(static_cast<DWORD>(wParam));
  const UINT code = HIWORD(static_cast<DWORD>(wParam));
  if (id == static_cast<UINT>(kListId) && lParam) {
    // The album list's selection and double click are the main window's.
    if (CWnd* main = PlaylistNaviElementMainWindow()) main->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
  }
  if (code > 1) return CNavigatorElement::OnCommand(wParam, lParam);
  for (UINT forwarded : kForwarded)
    if (id == forwarded) {
      if (CWnd* main = PlaylistNaviElementMainWindow()) main->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
      return TRUE;
    }
  switch (id) {
    case kSaveAsCommand:
    case kSaveEverythingCommand:
      if (IAlbumOperations* albums = GetAlbumOperations()) albums->SaveAlbumAs(id == kSaveEverythingCommand);
      return TRUE;
    case kBurnAlbumCommand:
      if (IBurnCommands* burn = GetBurnCommands(); burn && Album()) burn->BurnAlbum(Album());
      return TRUE;
    case kMenuButton:
      if (CWnd* button = GetDlgItem(kMenuButton); button && m_list) {
        m_list->ShowButtonMenu(button);
        UpdateInfo();
      }
      return TRUE;
    case kAddMusicCommand:
      if (m_list) m_list->AddMusic();
      return TRUE;
    default:
      return CNavigatorElement::OnCommand(wParam, lParam);
  }
}

void CPlaylistNaviElement::OnCreateUnknownObject(const CRV_Sender&, std::string name, const RECT&, bool,
                                                 CWnd** control) {
  if (!control || name != kListName) return;
  *control = CreatePlaylistBox();
}

void CPlaylistNaviElement::OnCreateUnknownWindow(const CRV_Sender&, const std::string& name,
                                                 const std::string& templateName, const RECT& position, bool,
                                                 CWnd** window, int* id, CRVControlTemplateCacheEntry* templateFile) {
  if (name != kListName) return;
  m_templateName = templateName;
  AttachPlaylistBox(position, window, id, templateFile);
}

void CPlaylistNaviElement::OnDestroyUnknownObject(const CRV_Sender&, const std::string& name, const RECT&, bool) {
  if (name != kListName || !m_list) return;
  m_list->SaveListState(nullptr, nullptr);
  ReleasePlaylistBox();
}

CPlaylistBox* CPlaylistNaviElement::CreatePlaylistBox() {
  auto* made = new CPlaylistBox;
  made->AddRef();
  ReleasePlaylistBox();
  m_list = made;
  return made;
}

void CPlaylistNaviElement::ReleasePlaylistBox() {
  if (!m_list) return;
  CPlaylistBox* old = m_list;
  m_list = nullptr;
  if (CSetupPlaylist* album = Album(); album && album->GetListbox() == old) album->SetListbox(nullptr);
  if (old->GetSafeHwnd()) old->DestroyWindow();
  old->Release();
}

// A list without a window leaves the element without a visible list, and
// the designer goes on with the other controls.
bool CPlaylistNaviElement::AttachPlaylistBox(const RECT& rect, CWnd** window, int* id,
                                             CRVControlTemplateCacheEntry* templateFile) {
  if (!m_list || m_list->CreateWithView(this, static_cast<UINT>(kListId), rect, 1, 0, 0) != 0) return true;
  // The layout places the box over its tree control and the box passes the
  // place on; presses and the wheel go through the box to the control.
  m_list->ModifyStyleEx(0, WS_EX_TRANSPARENT);
  m_list->ShowWindow(SW_SHOW);
  if (window) *window = m_list;
  if (id) *id = kListId;
  // Without its view template the list keeps the toolkit's look; the album
  // is shown in it all the same.
  if (templateFile) ApplyTreeListViewTemplate(m_list, templateFile, m_templateName.c_str());
  m_list->SetImageList(0);
  if (CRV_RVTLCView* view = m_list->GetView()) view->SetExpandButtonIcons(false, nullptr);
  m_list->LoadListState(nullptr, nullptr);
  m_list->SetViewStyle(0);
  m_list->SetBackgroundColour(
      GetSurfaceColor("LISTBOX_2951", "BackgroundColor", GetSurfaceColor("LISTBOX_2950", "BackgroundColor", RGB(255, 255, 255))));
  if (CSetupPlaylist* album = Album()) {
    album->SetListbox(m_list);
    album->UpdateListbox();
  }
  // The panel's dialog keeps its keys from the main window's shortcuts, so
  // the control takes them itself: Delete takes the chosen songs out of the
  // album, the arrows move.
  if (CRV_RVTLCView* view = m_list->GetView()) view->AddControlStyle(TLCS_WANTKEYS);
  UpdateInfo();
  return true;
}

CRV_RVTLCBaseListbox* CPlaylistNaviElement::GetListbox(int listId) { return listId == kListId ? m_list : nullptr; }

CRV_RVTLCBaseListbox* CPlaylistNaviElement::ActivateList(int listId, int, int flag) {
  if (flag && listId == kListId && m_list && GetSafeHwnd()) {
    SendMessage(WM_SETREDRAW, 0, 0);
    RECT place{0, 0, 0, 0};
    if (CWnd* control = m_list->GetControlWindow(); control && control->GetSafeHwnd()) {
      control->GetWindowRect(&place);
      ScreenToClient(&place);
    }
    CreatePlaylistBox();
    AttachPlaylistBox(place, nullptr, nullptr, nullptr);
    SendMessage(WM_SETREDRAW, 1, 0);
    InvalidateRect(nullptr, FALSE);
    if (m_list) m_list->RedrawItem(nullptr);
  }
  return GetListbox(listId);
}

void CPlaylistNaviElement::OnPlaylistChanged(CSetupPlaylist*) { UpdateInfo(); }

void CPlaylistNaviElement::SetControlText(int id, const char* text) {
  if (!GetSafeHwnd()) return;
  if (CWnd* control = GetDlgItem(id)) {
    control->SetWindowText(text ? text : "");
    control->Invalidate();
  }
}

void CPlaylistNaviElement::UpdateInfo() {
  if (!m_list) return;
  CSetupPlaylist* album = Album();
  // The album's name: a saved album's is the name its file was given
  // (its folder is no title, and in drive form no text for a user); one
  // not saved yet has only the name it was made with.
  m_title = CString();
  if (album && album->GetListbox() == m_list) {
    if (album->IsLoaded()) {
      char name[MAX_PATH] = {};
      _splitpath(album->GetOwnFile().GetPath(), nullptr, nullptr, name, nullptr);
      m_title = name;
    } else {
      m_title = album->GetOwnFile().GetAlbum();
    }
  }
  SetControlText(kTitleText, m_title);
  if (album && GetSafeHwnd() && GetDlgItem(kLengthAndSizeText)) {
    CString size;
    FormatFileSize(static_cast<ULONGLONG>(album->GetTotalFileSize()), size);
    const INT64 seconds = album->GetTotalLength() / 10000000;
    char length[32];
    std::snprintf(length, sizeof length, "%d:%02d", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
    const CString format = ProgramText(64569, "%s / %s");
    char line[128];
    std::snprintf(line, sizeof line, format.GetString(), length, size.GetString());
    SetControlText(kLengthAndSizeText, line);
  }
}
