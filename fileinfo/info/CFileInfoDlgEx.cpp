/*
 * Runs a modal dialog over one record: ShowFile stores the record and selection and enters
 * DoModal, OnInitDialog completes the controls, and LoadFile fills the tabs and pages that fit.
 * The pages share the dialog's own child controls, so changing a tab only shows and hides controls
 * by id. TakeValues reads the controls back into the pages and passes their values to the record
 * through ApplyToFile, which a caller can use again for further records. The media class of
 * m_record and m_severalFiles choose the page in each of these steps. m_currentPage outlives a
 * run, so the next file can open on the same tab.
 */
#include "fileinfo/info/CFileInfoDlgEx.h"

#include <algorithm>
#include <cstring>

#include "app/shell/CShellIcon.h"
#include "app/shell/ShellIconCache.h"
#include "browser/categories/CCategoryListbox.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/text/ProgramText.h"
#include "mediadb/tags/CWriteContentInfo.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/Monitors.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/NavigationTips.h"
#include "ui/dialogs/TabItemParams.h"
#include "ui/dialogs/PathField.h"

namespace {

using lumira::user::ResourceTable;

constexpr DWORD kFileInfoDlgExFolderType = 25;
constexpr short kLabel = 14, kField = 62, kFieldWidth = 150, kReplace = 218;

// The controls each page shows; every other page control is hidden.
constexpr int kImageControls[] = {5414, 1859, 5612, 1860, 4562, 5388, 1862, 4563, 5396, 1866, 4565, 5415, 5032, 5033, 5041,
                                  5793, 5795, 5796, 5797, 5798, 5799, 5804, 5794, 5052, 34256, 5042, 2956, 5040};
// Where the category list of the image page lies, in dialog units.
constexpr RECT kCategoryArea{kField, 190, kField + 86, 244};
// The lists overlap on purpose of the shared controls: 5612, for instance, serves the image, the
// ID3 and the multi page. Visibility is therefore decided per page and id, not per list.
constexpr int kId3Controls[] = {5414, 1859, 5612, 1860, 4562, 5388, 1862, 4563, 5613, 1876, 4564, 5614, 1864,
                                5806, 4625, 4567, 5396, 1866, 4565, 5793, 5795, 5796, 5797, 5798, 5799, 5804,
                                5794, 4478, 5801, 5800, 5803, 5873, 5802};
// Each id here is also in kId3Controls. ShowPage relies on that, as it walks the ID3, image and
// general lists but not this one: an id added only here would be neither shown nor hidden.
constexpr int kMultiControls[] = {5612, 1860, 4562, 5388, 1862, 4563, 5613, 1876, 4564, 5614, 1864,
                                  5806, 4625, 4567, 5396, 1866, 4565, 4478};
constexpr int kGeneralControls[] = {5419, 5046, 5425, 5047, 5420, 5048, 5421, 5049, 5422, 5050};
// A part of kId3Controls that needs a second condition: the ID3 page must also report that its
// picture is shown.
constexpr int kFileInfoDlgExPictureControls[] = {5801, 5800, 5803, 5873, 5802};
// LoadFile enables or disables these together, according to whether the record may be edited.
constexpr int kReplaceButtons[] = {4562, 4563, 4564, 4565, 4567, 5041, 5042, 5794, 5802};

template <size_t N>
bool HasControl(const int (&ids)[N], int id) {
  return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

bool WriteBlocked(const CFileInfo* record) { return record && (record->m_stateB & CFileInfo::B1_Fixed); }

// The tags the entries do not share are cleared from the merged record.
void KeepCommonTags(CFileInfo* merged, const CFileInfoArray& selection) {
  // Each entry narrows the merged record further, so what is left at the end is shared by all
  // entries. Null entries are skipped.
  for (int i = 0; i < selection.GetCount(); ++i)
    if (const CFileInfo* entry = selection.GetAt(i)) merged->KeepCommonTags(*entry);
}

}  // namespace

CFileInfoDlgEx::CFileInfoDlgEx(CWnd* parent) : CFilePropertiesBase(kTemplateId, parent) {
  SetHelpName("FileInfoEx");
  m_fadingEnabled = false;
  m_imagePage.SetWindow(this);
  m_id3Page.SetWindow(this);
  m_multiPage.SetWindow(this);
  m_exifPage.SetWindow(this);
  m_generalPage.SetWindow(this);
  // The box borrows a pointer into m_id3Page. That page is declared before the box, so it is
  // destroyed after it and the pointer stays valid for the box's whole life.
  m_pictureBox.SetHolder(&m_id3Page.Picture());
}

void CFileInfoDlgEx::RegisterControls() {
  RegisterControl("IDC_INFO_ICON", kIcon, nullptr, nullptr);
  RegisterControl("IDC_FILENAME", kName, nullptr, nullptr);
  RegisterControl("IDC_TAB", kTab, nullptr, nullptr);
  RegisterControl("IDC_PREV_FILE", kPreviousFile, nullptr, nullptr);
  RegisterControl("IDC_NEXT_FILE", kNextFile, nullptr, nullptr);
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
  RegisterControl("IDC_PATH", kPath, nullptr, nullptr);
}

bool CFileInfoDlgEx::IsPicture() const { return m_record && m_record->GetMediaClass() == MediaClassPicture; }

// Decides about the two extension tabs: an MP3 that lies in a container or has its tags locked
// does not get them.
bool CFileInfoDlgEx::PlainMp3() const {
  return m_record && m_record->GetType() == FileTypeMp3 &&
         !(m_record->m_stateA & (CFileInfo::A14_InContainer | CFileInfo::A15_TagsLocked));
}

// Prepares the record for a selection, then runs the dialog and returns the command that ended it.
// The record itself is changed here, which is why several files need a copy. A null record ends as
// a cancel without opening a window.
int CFileInfoDlgEx::ShowFile(CFileInfo* record, CWnd* parent, CFileInfoArray* selection) {
  if (!record) return IDCANCEL;
  if (selection) {
    std::string common = record->GetPath();
    for (int i = 0; i < selection->GetCount(); ++i) {
      const CFileInfo* entry = selection->GetAt(i);
      if (!entry) continue;
      // One entry of another media class is enough to reset the type; the test after the loop then
      // takes the selection as mixed.
      if (entry->GetMediaClass() != record->GetMediaClass()) record->SetType(0);
      const char* path = entry->GetPath();
      // The comparison also stops at the end of the entry's path: its terminating zero differs
      // from every character left in common, so nothing behind it is read.
      size_t same = 0;
      while (same < common.size() && path[same] == common[same]) ++same;
      common.resize(same);
    }
    // A mixed selection stands at the folder all its files share.
    if (record->GetMediaClass() == 0) {
      // The shared text may end inside a name and is cut back to the last backslash:
      // "D:\Pics\Sea.jpg" and "D:\Pics\Sun.mp3" share "D:\Pics\S", which becomes "D:\Pics\". Paths
      // on different drives share nothing and give an empty path.
      const size_t slash = common.rfind('\\');
      if (slash != std::string::npos) common.resize(slash + 1);
      record->SetPath(common.c_str());
    } else {
      // With one media class the record keeps its own path and loses only the tags that differ.
      KeepCommonTags(record, *selection);
    }
  }
  // Kept as pointers, not copies. m_record stays set after DoModal returns because ApplyToFile
  // still chooses its page by it, so the record has to outlive those later calls.
  m_record = record;
  m_selection = selection;
  m_pParentWnd = parent;
  m_modified = FALSE;
  return static_cast<int>(DoModal());
}

void CFileInfoDlgEx::LoadFile(CFileInfo* record, CFileInfoArray* selection) {
  m_severalFiles = FALSE;
  if (selection) {
    int folders = 0, files = 0;
    for (int i = 0; i < selection->GetCount(); ++i) {
      const CFileInfo* entry = selection->GetAt(i);
      if (entry && entry->GetType() == kFileInfoDlgExFolderType)
        ++folders;
      else
        ++files;
    }
    m_name.Format(ProgramText(62418, "%i files, %i folder(s)"), files, folders);
    // A folder counts as several files even alone: 1 folder and 0 files give TRUE, as do 0 folders
    // and 2 files.
    m_severalFiles = folders > 0 || files > 1;
    if (m_severalFiles) m_folder = record->GetPath();
  } else {
    m_name = record->GetDisplayName();
    const std::string path = record->GetPath();
    const size_t slash = path.rfind('\\');
    // The trailing backslash is kept, so that TakeValues can join folder and name directly:
    // "D:\Pics\a.jpg" is split into "D:\Pics\" and "a.jpg".
    m_folder = slash == std::string::npos ? CString() : CString(path.substr(0, slash + 1).c_str());
  }
  // Comes after the counting above, since m_severalFiles decides which tabs exist.
  BuildTabs();
  m_generalPage.LoadFromFile(record, selection);
  if (IsPicture()) {
    m_imagePage.LoadFromFile(record);
    if (!m_severalFiles) m_exifPage.FillExifList(record->GetPath());
  } else if (m_severalFiles) {
    m_multiPage.LoadFromFile(record);
  } else {
    m_id3Page.LoadFromFile(record);
  }
  const bool container = record->m_stateA & CFileInfo::A14_InContainer;
  if (HWND name = ::GetDlgItem(m_hWnd, kName))
    ::SendMessage(name, EM_SETREADONLY, (m_severalFiles || container || WriteBlocked(record)) ? TRUE : FALSE, 0);
  // Several files lock the name field but not the Replace buttons: a common tag can be replaced in
  // all of them, while a name belongs to one file.
  m_editable = !container && !WriteBlocked(record);
  for (int id : kReplaceButtons)
    if (HWND button = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(button, m_editable);
  ShowNavigationButtons(!m_severalFiles);
  ShowIcon();
  SetDlgItemText(kName, m_name);
  SetPathField(m_hWnd, kPath, m_folder.GetString());
}

BOOL CFileInfoDlgEx::OnInitDialog() {
  CFilePropertiesBase::OnInitDialog();
  if (m_startSet) {
    // The position asked for, moved so that the whole dialog stays on the
    // work area (clear of the desktop's panels).
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    RECT area = m_workArea;
    if (!m_workAreaSet) {
      MONITORINFO monitor{};
      GetMonitorInfoAtPoint(POINT{m_startX, m_startY}, MONITOR_DEFAULTTONEAREST, &monitor);
      area = monitor.rcWork;
    }
    // The start position plus the window's present size. A window 400 wide that starts at 1800
    // asks for 1800 to 2200 and would overhang an area ending at 1920.
    const RECT wanted{m_startX, m_startY, m_startX + window.right - window.left, m_startY + window.bottom - window.top};
    const POINT at = lumira::user::KeptInside(wanted, area);
    SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  m_pictureBox.SubclassDlgItem(CID3InfoPage::kPictureBox, this);
  // Without a layout that placed it, the list takes its place in the
  // program's own template.
  RECT area = kCategoryArea;
  ::MapDialogRect(m_hWnd, &area);
  m_imagePage.CreateCategoryListWindow(area);
  // The box starts from the program's choice, kept from the dialog's last
  // use in this run.
  m_imagePage.m_writeBack = CWriteContentInfo::GetPictureFileDateOption();
  ::SendDlgItemMessage(m_hWnd, CImageInfoPage::kWriteBack, BM_SETCHECK,
                       m_imagePage.m_writeBack ? BST_CHECKED : BST_UNCHECKED, 0);
  if (HWND place = ::GetDlgItem(m_hWnd, CEXIFInfoPage::kList)) {
    // GetWindowRect answers in screen coordinates, while a child window is placed in its parent's
    // client coordinates; both corners are converted before the list is made.
    RECT list{};
    ::GetWindowRect(place, &list);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&list), 2);
    m_exifPage.CreateList(list);
  }
  CreateNavigationTips();
  PutTabBehindPages();
  // Loading waits until the picture box, the category list and the EXIF list have been set up,
  // because it fills them and selects the page that shows them.
  if (m_record) LoadFile(m_record, m_selection);
  PostMessage(kRepaintMessage, 0, 0);
  // The contents page opens with its title ready to be typed over.
  if (m_currentPage == kImagePage || m_currentPage == kId3Page)
    if (HWND title = ::GetDlgItem(m_hWnd, CMultiInfoPage::kTitle)) {
      ::SetFocus(title);
      ::SendMessage(title, EM_SETSEL, 0, -1);
      // FALSE tells the dialog manager that the focus is already set; with TRUE it would move the
      // focus to its own default control.
      return FALSE;
    }
  return TRUE;
}

void CFileInfoDlgEx::PutTabBehindPages() {
  HWND tab = ::GetDlgItem(m_hWnd, kTab);
  if (!tab) return;
  // The pages' controls are the dialog's own children, lying on the tab
  // control. In front of them it would take their clicks (and the focus,
  // with the keys typed next) and paint over them. A skin layout may have
  // made the control anew, without the clipping style.
  ::SetWindowLongPtr(tab, GWL_STYLE, ::GetWindowLongPtr(tab, GWL_STYLE) | WS_CLIPSIBLINGS);
  ::SetWindowPos(tab, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CFileInfoDlgEx::OnCreateUnknownObject(const CRV_Sender& sender, std::string name, const RECT& position,
                                           bool create, CWnd** control) {
  // A category list that already exists is handed back, so the layout does not get a second one.
  if (control && name == CInfoPageWithCategoryListbox::kCategoryListName && m_imagePage.GetCategoryListbox()) {
    *control = m_imagePage.GetCategoryListbox();
    return;
  }
  CFilePropertiesBase::OnCreateUnknownObject(sender, name, position, create, control);
}

void CFileInfoDlgEx::OnCreateUnknownWindow(const CRV_Sender& sender, const std::string& name,
                                           const std::string& templateName, const RECT& position, bool create,
                                           CWnd** window, int* id, CRVControlTemplateCacheEntry* templateFile) {
  if (name != CInfoPageWithCategoryListbox::kCategoryListName) {
    CFilePropertiesBase::OnCreateUnknownWindow(sender, name, templateName, position, create, window, id, templateFile);
    return;
  }
  // When the list can't be made, the window and id of the caller are left as they were.
  if (!m_imagePage.CreateCategoryListWindow(position, templateFile, templateName.c_str())) return;
  if (window) *window = m_imagePage.GetCategoryListbox();
  if (id) *id = CInfoPageWithCategoryListbox::kCategoryList;
}

CFileInfoDlgEx::~CFileInfoDlgEx() {
  if (m_icon) m_icon->Release();
}

void CFileInfoDlgEx::CreateNavigationTips() {
  // The old tip window goes first, so that a repeated call does not leave two of them.
  if (m_toolTip && ::IsWindow(m_toolTip)) ::DestroyWindow(m_toolTip);
  // The leading :: picks the free function; the member of the same name would otherwise hide it.
  m_toolTip = ::CreateNavigationTips(m_hWnd, kPreviousFile, kNextFile);
}

void CFileInfoDlgEx::ShowIcon() {
  HWND control = m_hWnd && m_record ? ::GetDlgItem(m_hWnd, kIcon) : nullptr;
  if (!control) return;
  // A mixed selection stands at the folder all its files share, so the
  // icon is that folder's (or drive's).
  CShellIcon* icon = GetShellIconForPath(m_record->GetPath(), true, false, false);
  ::SendMessage(control, STM_SETICON, reinterpret_cast<WPARAM>(icon ? icon->GetIcon() : nullptr), 0);
  // The old icon is released only after the control has been given the new one, so the control
  // does not keep a handle whose icon may be gone. m_icon then takes over the new reference, which
  // the destructor gives back.
  if (m_icon) m_icon->Release();
  m_icon = icon;
}

// Adds, renames or, with a null title, removes the tab of a page. The page id lies in the item's
// lParam, and the tabs stay sorted by it whatever the order of the calls.
void CFileInfoDlgEx::SetTab(int page, const char* title) {
  HWND tab = ::GetDlgItem(m_hWnd, kTab);
  if (!tab) return;
  const int count = static_cast<int>(::SendMessage(tab, TCM_GETITEMCOUNT, 0, 0));
  int insertAt = count;
  for (int i = 0; i < count; ++i) {
    TCITEM item{};
    item.mask = TCIF_PARAM;
    ::SendMessage(tab, TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    if (static_cast<int>(item.lParam) == page) {
      if (!title) {
        ::SendMessage(tab, TCM_DELETEITEM, static_cast<WPARAM>(i), 0);
        return;
      }
      CString text = title;
      item.mask = TCIF_TEXT;
      item.pszText = text.GetBuffer(0);
      ::SendMessage(tab, TCM_SETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      text.ReleaseBuffer();
      return;
    }
    // Remembers the first tab with a larger id; insertAt equal to count means none was found yet.
    // With tabs 0 and 3 present, page 2 goes in at index 1 and gives 0, 2, 3. Without a larger id
    // the tab is appended.
    if (static_cast<int>(item.lParam) > page && insertAt == count) insertAt = i;
  }
  if (!title) return;
  CString text = title;
  TCITEM item{};
  item.mask = TCIF_TEXT | TCIF_PARAM;
  item.pszText = text.GetBuffer(0);
  item.lParam = page;
  ::SendMessage(tab, TCM_INSERTITEM, static_cast<WPARAM>(insertAt), reinterpret_cast<LPARAM>(&item));
  text.ReleaseBuffer();
}

std::vector<int> CFileInfoDlgEx::TabIds() const {
  return TabItemParams(m_hWnd ? ::GetDlgItem(m_hWnd, kTab) : nullptr);
}

// Sets the tabs for the record's kind and then selects one. Each branch also passes null for the
// pages of the other kind, which drops such tabs if the control holds them.
void CFileInfoDlgEx::BuildTabs() {
  if (!m_hWnd || !m_record) return;
  const CString contents = ProgramText(62415, "Contents");
  if (IsPicture()) {
    SetTab(kImagePage, contents);
    SetTab(kId3Page, nullptr);
    SetTab(kExifPage, m_severalFiles ? nullptr : "EXIF");
    SetTab(kMultiPage, nullptr);
    SetTab(kExtensionPage, nullptr);
    SetTab(kExtensionPage2, nullptr);
  } else {
    const bool extension = !m_severalFiles && PlainMp3();
    SetTab(kId3Page, m_severalFiles ? nullptr : contents.GetString());
    SetTab(kExtensionPage, extension ? ProgramText(59745, "ID3 extension").GetString() : nullptr);
    SetTab(kExtensionPage2, extension ? ProgramText(59746, "ID3 extension").GetString() : nullptr);
    SetTab(kMultiPage, m_severalFiles ? contents.GetString() : nullptr);
    SetTab(kImagePage, nullptr);
    SetTab(kExifPage, nullptr);
  }
  SetTab(kGeneralPage, ProgramText(62419, "General"));
  // The contents page of the record's kind, used when the page shown last does not suit this
  // record. Coming from the EXIF tab of a picture to a single song, for example, selects the ID3
  // page.
  const int fallback = IsPicture() ? kImagePage : (m_severalFiles ? kMultiPage : kId3Page);
  int page = fallback;
  // Several pictures have no EXIF tab, yet this still asks for it; SelectTab then falls back to
  // the first tab, which is the contents page.
  if (m_currentPage == kExifPage)
    page = IsPicture() ? kExifPage : fallback;
  else if (m_currentPage == kGeneralPage)
    page = kGeneralPage;
  else if ((m_currentPage == kExtensionPage || m_currentPage == kExtensionPage2) && !m_severalFiles && PlainMp3())
    page = m_currentPage;
  SelectTab(page);
}

void CFileInfoDlgEx::SelectTab(int page) {
  HWND tab = ::GetDlgItem(m_hWnd, kTab);
  if (!tab) return;
  const std::vector<int> ids = TabIds();
  const auto at = std::find(ids.begin(), ids.end(), page);
  // Without a tab of that id the first tab is shown.
  ::SendMessage(tab, TCM_SETCURSEL, at == ids.end() ? 0 : static_cast<WPARAM>(at - ids.begin()), 0);
  // The selection is read back rather than assumed: a control without tabs answers -1, which leads
  // to kNoPage.
  const int selected = static_cast<int>(::SendMessage(tab, TCM_GETCURSEL, 0, 0));
  // Setting the selection by message sends no TCN_SELCHANGE, so OnNotify does not run and the page
  // has to be shown from here.
  ShowPage(selected >= 0 && selected < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(selected)] : kNoPage);
}

void CFileInfoDlgEx::ShowPage(int page) {
  m_currentPage = page;
  // Answers for the page alone, not for the list an id came from. An id found in two lists thus
  // gets the same answer twice, and the order of the passes below does not matter.
  auto shown = [&](int id) {
    switch (page) {
      case kImagePage:
        return HasControl(kImageControls, id);
      case kId3Page:
        return HasControl(kId3Controls, id) && (!HasControl(kFileInfoDlgExPictureControls, id) || m_id3Page.PictureShown());
      case kMultiPage:
        return HasControl(kMultiControls, id);
      case kGeneralPage:
        return HasControl(kGeneralControls, id);
      default:
        // The EXIF page, the extension tabs and kNoPage use none of the listed controls, so all of
        // them are hidden; the EXIF list is switched separately below.
        return false;
    }
  };
  auto apply = [&](const auto& ids) {
    for (int id : ids)
      if (HWND control = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(control, shown(id) ? SW_SHOW : SW_HIDE);
  };
  apply(kId3Controls);
  apply(kImageControls);
  m_exifPage.ShowList(page == kExifPage);
  apply(kGeneralControls);
  if (CCategoryListbox* categories = m_imagePage.GetCategoryListbox())
    if (CWnd* control = categories->GetControlWindow()) control->ShowWindow(page == kImagePage ? SW_SHOW : SW_HIDE);
  // The label "No rating" follows the stars, not only the page.
  if (page == kImagePage || page == kId3Page) {
    CRatingButtons& rating = page == kImagePage ? m_imagePage.Rating() : m_id3Page.Rating();
    rating.ShowNoRatingLabel(rating.GetStarCount() == 0);
  }
}

LRESULT CFileInfoDlgEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRepaintMessage) {
    // Pages show and hide their controls while the dialog opens; once it
    // is on the screen every control is drawn afresh.
    if (IsPicture()) m_imagePage.ShowLoadedCategories();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return 0;
  }
  // The handle is cleared with the window, because the same object can be run again and
  // CreateNavigationTips then starts without a stale one.
  if (message == WM_DESTROY && m_toolTip) {
    if (::IsWindow(m_toolTip)) ::DestroyWindow(m_toolTip);
    m_toolTip = nullptr;
  }
  // Each file of a run opens a dialog of its own: where the user moved the
  // last one (a move once it is on the screen), the next one opens.
  if (message == WM_MOVE && ::IsWindowVisible(m_hWnd)) {
    // Taken in screen coordinates, the same ones in which OnInitDialog places the window within
    // the work area.
    RECT window{};
    if (::GetWindowRect(m_hWnd, &window)) SetStartPosition(window.left, window.top);
  }
  return CFilePropertiesBase::WindowProc(message, wParam, lParam);
}

BOOL CFileInfoDlgEx::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  // Only a change made by the user arrives here; SelectTab shows its page itself.
  if (header && header->idFrom == static_cast<UINT_PTR>(kTab) && header->code == TCN_SELCHANGE) {
    const std::vector<int> ids = TabIds();
    const int selected = static_cast<int>(::SendDlgItemMessage(m_hWnd, kTab, TCM_GETCURSEL, 0, 0));
    ShowPage(selected >= 0 && selected < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(selected)] : kNoPage);
    if (result) *result = 0;
    return TRUE;
  }
  return CFilePropertiesBase::OnNotify(wParam, lParam, result);
}

BOOL CFileInfoDlgEx::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  const int code = HIWORD(static_cast<DWORD>(wParam));
  // The rating buttons have the same ids on the image and the ID3 page, so the media class decides
  // which page's stars take the click.
  if (code == BN_CLICKED && id >= CRatingButtons::kFirstButton && id <= CRatingButtons::kLastButton) {
    (IsPicture() ? m_imagePage.Rating() : m_id3Page.Rating()).OnRatingButton(id);
    return TRUE;
  }
  if (code == BN_CLICKED && id == CInfoPageWithCategoryListbox::kNewCategory) {
    m_imagePage.NewCategory();
    return TRUE;
  }
  if (code == BN_CLICKED && id == CID3InfoPage::kLoadPicture) {
    m_pictureBox.LoadPicture();
    return TRUE;
  }
  if (code == BN_CLICKED && id == CID3InfoPage::kRemovePicture) {
    m_pictureBox.RemovePicture();
    return TRUE;
  }
  // OK and Cancel are left to the base class; the other commands that end the dialog, such as
  // previous and next file, close it with their own id as the result.
  if (code == BN_CLICKED && IsEndCommand(id) && id != IDOK && id != IDCANCEL) {
    EndWithCommand(id);
    return TRUE;
  }
  return CFilePropertiesBase::OnCommand(wParam, lParam);
}

BOOL CFileInfoDlgEx::PreTranslateMessage(MSG* message) {
  // Relayed before any key handling, so the tip control sees the message even if it is consumed
  // below.
  if (m_toolTip && message) ::SendMessage(m_toolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message));
  // Page Up and Page Down move to the previous and next file.
  if (message->message == WM_KEYDOWN && (message->wParam == VK_PRIOR || message->wParam == VK_NEXT) &&
      !m_severalFiles) {
    EndWithCommand(message->wParam == VK_PRIOR ? kPreviousFile : kNextFile);
    // TRUE marks the key as handled, so the control with the focus does not scroll by it as well.
    return TRUE;
  }
  return CFilePropertiesBase::PreTranslateMessage(message);
}

// Moves what the user entered from the controls into the page, then into the record. Exchange has
// to come first, because ApplyToFile works from the values the page holds.
BOOL CFileInfoDlgEx::TakeValues() {
  if (!m_record) return TRUE;
  if (IsPicture())
    m_imagePage.Exchange(true);
  else if (m_severalFiles)
    m_multiPage.Exchange(true);
  else
    m_id3Page.Exchange(true);
  if (m_hWnd) {
    GetDlgItemText(kName, m_name);
    if (HWND box = ::GetDlgItem(m_hWnd, CImageInfoPage::kWriteBack))
      CWriteContentInfo::SetPictureFileDateOption(::SendMessage(box, BM_GETCHECK, 0, 0) == BST_CHECKED);
  }
  ApplyToFile(m_record, IDOK);
  // For several files the name field holds a count such as "3 files, 0 folder(s)", which must not
  // become part of a path. A record inside a container keeps its path too.
  if (!(m_record->m_stateA & CFileInfo::A14_InContainer) && !m_severalFiles) {
    const CString path = m_folder + m_name;
    // Only the record's path changes here: folder "D:\Pics\" and name "b.jpg" give
    // "D:\Pics\b.jpg". An unchanged name leaves the record alone.
    if (path != CString(m_record->GetPath())) m_record->SetPath(path);
  }
  return TRUE;
}

// Puts the page's values into any record, not only the shown one. The page is chosen by m_record,
// so the records passed in should be of the kind the dialog was opened for. Write-blocked records
// are left untouched and give 0.
int CFileInfoDlgEx::ApplyToFile(CFileInfo* record, int command) {
  if (!record || !m_record || WriteBlocked(record)) return 0;
  if (IsPicture()) {
    const int result = m_imagePage.ApplyToFile(record, command);
    if (result) SetModified(TRUE);
    return result;
  }
  int result = 0;
  if (m_severalFiles) {
    // Each selected file is compared with its own record: one the page
    // leaves as it was is reported as untouched, so that it is not
    // written again.
    m_multiPage.ClearModified();
    result = m_multiPage.ApplyToFile(record, command);
    SetModified(m_multiPage.IsModified());
    // The page's own result is dropped when this record was not changed, so 0 stands for nothing
    // to write.
    if (!m_multiPage.IsModified()) return 0;
  } else {
    result = m_id3Page.ApplyToFile(record, command);
    // For a single file a non-zero result alone does not mean a change; the dialog takes over the
    // page's own modified flag.
    if (result) SetModified(m_id3Page.IsModified());
  }
  return result;
}
