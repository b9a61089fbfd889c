// The face recognition dialog's frame: construction, the pictures and how
// the user moves between them, progress, keys and the mouse. The face
// commands are in CMirvoDlgFaces.cpp.
#include "faces/dialogs/CMirvoDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "faces/binding/MirvoBinding.h"
#include "faces/detection/CMirvoDetectionLoop.h"
#include "faces/detection/CMirvoPhotoGeometry.h"
#include "faces/dialogs/CMirvoPersonsListbox.h"
#include "faces/dialogs/FaceProgress.h"
#include "faces/store/MirvoDatabaseStore.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/settings/CRegBOOL.h"
#include "foundation/text/ProgramText.h"
#include "libs/lentix/IGXRDatabase.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "skin/controls/windowhelpers/WindowHelpers.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// Section shared by the settings of this dialog, AlwaysTrain and FullScrDLG.
constexpr const char* kSettings = "QHSonvex";
constexpr UINT kNoDatabaseText = 64283, kStoppedText = 64287, kFinishedText = 64288, kAnalysedText = 64289;
// Smallest size the user can drag the dialog to; WM_GETMINMAXINFO lowers it on a screen that is
// smaller still.
constexpr int kMinimumWidth = 1013, kMinimumHeight = 699;

// Made in one place so that the constructor's Load and the Save in OnAlwaysTrain use the same key.
// The object comes back unloaded: its caller must call Load before it reads the value.
CRegBOOL AlwaysTrainSetting() { return CRegBOOL(kSettings, "AlwaysTrain", 1, 0); }

SIZE ScreenSize() { return SIZE{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)}; }

}  // namespace

// The photo list is kept by reference, not copied, so it must outlive the dialog. A null start
// path becomes an empty one, which makes SelectStartPicture fall back to the first picture.
CMirvoDlg::CMirvoDlg(const CFileInfoArray& photos, const char* startPath, CWnd* parent)
    : CTessoDlg(kTemplateId, parent),
      m_photos(photos),
      m_startPath(startPath ? startPath : ""),
      m_mainPicture(false),
      m_facePicture(false) {
  // The list may hold other media too. Only pictures count for the progress range, the caption and
  // the first and last buttons.
  for (int i = 0; i < m_photos.GetCount(); ++i)
    if (IsPicture(i)) ++m_pictureCount;
  m_persons = new CMirvoPersonsListbox;
  m_persons->AddRef();
  // A database that cannot be opened does not stop the construction; m_database stays null, and
  // OnInitDialog tells the user and closes the dialog.
  if (!OpenMirvoDatabase(&m_database, &m_nextFaceNumber, true)) {
    m_database = nullptr;
    m_nextFaceNumber = 0;
  }
  CRegBOOL always = AlwaysTrainSetting();
  always.Load();
  m_alwaysTrain = always.GetValue() != 0;
  SetHelpName("Mirvo");
}

// The inner block keeps the progress notice up just while the detection loop ends and the save is
// requested; it is gone before the persons list is taken down.
CMirvoDlg::~CMirvoDlg() {
  {
    FaceProgress progress(ProgramText(kStoppedText, "Face recognition has been stopped. Please wait until the process "
                                                    "ends.")
                              .GetString());
    m_detection.reset();
    if (m_database) {
      // What was learnt is saved in the background.
      RequestMirvoSave(nullptr, nullptr, -1, MirvoTrainBeforeSave());
      m_database->Release();
    }
    m_database = nullptr;
  }
  SetMirvoDialogOpen(false);
  if (m_persons) {
    // The listener goes first: the list is reference counted and may outlive this Release, and it
    // must not call a dialog that no longer exists.
    m_persons->RemoveCategoryListener(this);
    if (m_persons->GetSafeHwnd()) m_persons->DestroyWindow();
    m_persons->Release();
  }
  // Gives back the reference MakeCurrent took.
  if (m_current) m_current->Release();
}

// Accepts any index: one outside the list, or an empty entry, is simply not a picture.
bool CMirvoDlg::IsPicture(int index) const {
  const CFileInfo* record = index >= 0 && index < m_photos.GetCount() ? m_photos.GetAt(index) : nullptr;
  return record && record->GetMediaClass() == MediaClassPicture;
}

// ---------------------------------------------------------------- start

void CMirvoDlg::CreatePersonsList() {
  // The list's window is laid over a placeholder of the template. Nothing happens when the
  // placeholder is missing or the window exists already.
  CWnd* area = GetDlgItem(kPersons);
  if (!area || m_persons->GetSafeHwnd()) return;
  RECT r{};
  area->GetWindowRect(&r);
  // GetWindowRect gives screen coordinates, while a child window is placed in its parent's client
  // coordinates.
  ScreenToClient(&r);
  // Any result but 0 is taken as failure, and the list then stays without listener and entries.
  // The id is 6103 + 1000 = 7103, since the placeholder keeps 6103.
  if (m_persons->CreateWithView(this, kPersons + 1000, r, 1, 0, 0) != 0) return;
  // Above the frame around it, which would otherwise take its clicks.
  if (CWnd* view = m_persons->GetControlWindow())
    ::SetWindowPos(view->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  m_persons->SetNotifyWindow(this);
  m_persons->SetBigItems(CMirvoPersonsListbox::GetBigItems());
  m_persons->SetViewStyle(0);
  // Registered before the first Refill, so that the dialog is already listening when the list is
  // filled.
  m_persons->AddCategoryListener(this);
  m_persons->Refill();
}

void CMirvoDlg::CreateProgressBar() {
  CWnd* area = GetDlgItem(kProgress);
  if (!area || m_progress.GetSafeHwnd()) return;
  // The bar takes the place the template keeps for it.
  RECT r{};
  // The place must be read before the placeholder is destroyed. The bar then takes over its id as
  // well, so that kProgress goes on naming one control.
  area->GetWindowRect(&r);
  ScreenToClient(&r);
  ::DestroyWindow(area->m_hWnd);
  tagsRVPMInit meter;
  meter.options = RVPM_OPT_CREATE | RVPM_OPT_INIT;
  meter.style = WS_CHILD | WS_VISIBLE;
  meter.rect = r;
  meter.flags = RVP_HORIZONTAL;
  meter.fullScale = 100.0f;
  if (m_progress.Init(this, kProgress, &meter)) m_progress.GivePlainLook();
  // One step for each picture: with 12 pictures, position 3 means that 3 are analysed.
  m_progress.SetRange(0, m_pictureCount);
}

BOOL CMirvoDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  // Both picture controls must be attached before ShowPhoto loads and zooms into them. The main
  // one asks this dialog for the names at its face boxes.
  m_mainPicture.SubclassDlgItem(kMainPicture, this);
  m_facePicture.SubclassDlgItem(kFacePicture, this);
  m_mainPicture.SetCaptionSource(this);
  if (CWnd* confirm = GetDlgItem(kFaceFound)) {
    // The confirm button's caption names the person in a larger font.
    LOGFONT font{};
    font.lfHeight = -13;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", "Arial");
    if (HFONT made = ::CreateFontIndirect(&font)) ::SendMessage(confirm->m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
  }
  // From here on UpdateAssignCaption works and WM_DESTROY stores the flag. The early exits below
  // come after it too, but without a current picture StoreNamedFacesFlag does nothing.
  m_initialised = true;
  if (!m_database) {
    InfoMessageBox(ProgramText(kNoDatabaseText, "The Mirvo database could not be loaded.").GetString(), 0,
                   MB_OK | MB_ICONERROR, IDOK, this, nullptr);
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // A list without a single picture gives null, and the dialog closes without a message.
  CFileInfo* start = m_pictureCount > 0 ? SelectStartPicture() : nullptr;
  if (!start) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // The list must stand before ShowPhoto, whose face search selects and moves its entries.
  CreatePersonsList();
  const COLORREF background = ::GetSysColor(COLOR_BTNFACE);
  m_mainPicture.SetBackgroundColour(background);
  m_facePicture.SetBackgroundColour(background);
  // Needed by ShowPhoto, which takes this folder off the path in the caption.
  m_commonFolder = ComputeCommonFolder(m_photos);
  CreateProgressBar();
  // The loop posts its progress to this window, so it starts with it.
  m_detection = std::make_unique<CMirvoDetectionLoop>(m_photos, start->GetPath(), m_hWnd);
  // Comes after the loop is made, because a photo without stored faces waits for the loop's result
  // while it is being shown.
  ShowPhoto(start);
  // When the loop has nothing left to do, the bar is filled and the final text set here, without
  // waiting for a progress message.
  if (m_detection->IsFinished()) {
    m_progress.SetPos(m_pictureCount);
    SetStatus(ProgramText(kFinishedText, "Face recognition has finished successfully."));
  } else {
    m_progress.SetPos(0);
  }
  CheckDlgButton(kAlwaysTrain, m_alwaysTrain ? BST_CHECKED : BST_UNCHECKED);
  // Reads the box just set back, which puts the Train button in the matching state; it also writes
  // the setting again with the same value.
  OnAlwaysTrain();
  // Set by the full-screen command of an earlier session. The size is applied before FitOnScreen,
  // which has the last word.
  CRegBOOL fullScreen(kSettings, "FullScrDLG", 0, 0);
  fullScreen.Load();
  if (fullScreen.GetValue()) {
    const RECT work{0, 0, ::GetSystemMetrics(SM_CXMAXIMIZED), ::GetSystemMetrics(SM_CYMAXIMIZED)};
    MoveWindow(&work, TRUE);
  }
  FitOnScreen();
  SetMirvoDialogOpen(true);
  EnableDialogHelp(true);
  return TRUE;
}

// The template is larger than a small screen (800 x 600): the dialog is
// then shrunk to the screen, its controls in proportion, so that its Close
// button and its edges stay in reach.
void CMirvoDlg::FitOnScreen() { ShrinkDialogToFit(this, ScreenSize()); }

// ---------------------------------------------------------------- pictures

void CMirvoDlg::StoreNamedFacesFlag() {
  // Brings the record's flag in line with the boxes now in the main picture, so it must run while
  // that control still shows m_current.
  if (!m_current) return;
  // A reference into the record: the changes below act on the record itself, which is what
  // WriteFileInfo then writes.
  WORD& flags = m_current->m_stateB;
  const WORD before = flags;
  if (m_mainPicture.HasNamedFace())
    flags |= CDatabaseHandler::B6_FileFlag800000;
  else
    flags &= static_cast<WORD>(~CDatabaseHandler::B6_FileFlag800000);
  CDatabaseHandler& database = TheDatabaseHandler();
  // When the write fails the old flags return, so that memory does not claim more than the
  // database holds. With the database closed the new flag stays in memory only.
  if (database.IsOpen() && !database.WriteFileInfo(m_current, nullptr, FALSE, FALSE, nullptr)) flags = before;
}

// The selection functions all end here, which keeps m_current and m_currentIndex in step. The -1
// of a search without result changes nothing and returns null, so the shown picture stays.
CFileInfo* CMirvoDlg::MakeCurrent(int index) {
  if (index < 0 || index >= m_photos.GetCount()) return nullptr;
  // Before the switch: the main picture still has the boxes of the picture being left.
  StoreNamedFacesFlag();
  CFileInfo* record = m_photos.GetAt(index);
  // The new reference is taken before the old one is released, since both may be the same record,
  // as when the first picture is chosen while it is shown.
  record->AddRef();
  if (m_current) m_current->Release();
  m_current = record;
  m_currentIndex = index;
  return record;
}

// Skips entries that are not pictures: in a list of picture, video, picture with the first one
// current, the result is 2. Without a current picture the search starts at 0.
int CMirvoDlg::FindNextPicture() const {
  for (int i = m_currentIndex < 0 ? 0 : m_currentIndex + 1; i < m_photos.GetCount(); ++i)
    if (IsPicture(i)) return i;
  return -1;
}

int CMirvoDlg::FindPreviousPicture() const {
  for (int i = m_currentIndex < 0 ? 0 : m_currentIndex - 1; i >= 0; --i)
    if (IsPicture(i)) return i;
  return -1;
}

CFileInfo* CMirvoDlg::SelectStartPicture() {
  // An empty start path skips the search and leads to the first picture, as does a path that is
  // not in the list.
  int found = -1;
  for (int i = 0; i < m_photos.GetCount() && !m_startPath.empty(); ++i)
    if (m_startPath == m_photos.GetAt(i)->GetPath()) {
      found = i;
      break;
    }
  if (found < 0) return SelectFirstPicture();
  if (IsPicture(found)) return MakeCurrent(found);
  // The start file is in the list but is no picture: the nearest picture after it is taken, or
  // else the nearest before it. With a video at 2 as the last entry and pictures at 0 and 1,
  // picture 1 opens.
  for (int i = found + 1; i < m_photos.GetCount(); ++i)
    if (IsPicture(i)) return MakeCurrent(i);
  for (int i = found - 1; i >= 0; --i)
    if (IsPicture(i)) return MakeCurrent(i);
  return nullptr;
}

CFileInfo* CMirvoDlg::SelectFirstPicture() {
  for (int i = 0; i < m_photos.GetCount(); ++i)
    if (IsPicture(i)) return MakeCurrent(i);
  return nullptr;
}

CFileInfo* CMirvoDlg::SelectLastPicture() {
  for (int i = m_photos.GetCount() - 1; i >= 0; --i)
    if (IsPicture(i)) return MakeCurrent(i);
  return nullptr;
}

CFileInfo* CMirvoDlg::SelectNextPicture() { return MakeCurrent(FindNextPicture()); }
CFileInfo* CMirvoDlg::SelectPreviousPicture() { return MakeCurrent(FindPreviousPicture()); }

// Place of the current picture among the pictures, counted from 0; the caption adds 1. In picture,
// video, picture with index 2 current, the loop counts 2 and returns 1, shown as 2 of 2. Without a
// current picture it returns -1.
int CMirvoDlg::GetPictureNumber() const {
  int count = 0;
  for (int i = 0; i <= m_currentIndex && i < m_photos.GetCount(); ++i)
    if (IsPicture(i)) ++count;
  return count - 1;
}

CString CMirvoDlg::ComputeCommonFolder(const CFileInfoArray& photos) {
  std::string common;
  bool first = true;
  for (int i = 0; i < photos.GetCount(); ++i) {
    const CFileInfo* record = photos.GetAt(i);
    if (!record || record->GetMediaClass() != MediaClassPicture) continue;
    std::string path = record->GetPath();
    const size_t slash = path.rfind('\\');
    // The closing backslash lets a folder that is common as a whole survive the final cut, which
    // removes everything from the last backslash on.
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash) + "\\";
    if (first) {
      common = folder;
      first = false;
      continue;
    }
    size_t same = 0;
    while (same < common.size() && same < folder.size() && common[same] == folder[same]) ++same;
    common.resize(same);
  }
  // Cuts back to a whole folder name, so C:\Pics\R becomes C:\Pics. Paths on different drives
  // share nothing and give an empty text.
  const size_t slash = common.rfind('\\');
  common.resize(slash == std::string::npos ? 0 : slash);
  return CString(common.c_str());
}

void CMirvoDlg::ShowPhoto(CFileInfo* record) {
  if (!record) return;
  // The picture is loaded first, because the geometry is built from its unedited size, and the
  // geometry must be there before LoadFacesOfPhoto, which finds no faces without it.
  m_mainPicture.LoadPicture(record);
  const SIZE unedited = m_mainPicture.GetUneditedSize(), edited = m_mainPicture.GetEditedSize();
  m_geometry = std::make_unique<CMirvoPhotoGeometry>(
      CMirvoPhotoGeometry::ForPicture(record->GetPath(), unedited.cx, unedited.cy));
  (void)edited;
  m_mainPicture.Invalidate();
  m_facePicture.Clear();

  CString folder;
  record->GetFolder(folder);
  std::string relative = folder.GetString();
  const std::string common = m_commonFolder.GetString();
  // Leaves the part below the common folder: with C:\Pics in common, a file a.jpg in C:\Pics\Rome
  // is shown as Rome\a.jpg followed by its number and the count.
  if (!common.empty() && relative.compare(0, common.size(), common) == 0) relative.erase(0, common.size());
  while (!relative.empty() && relative.front() == '\\') relative.erase(0, 1);
  if (!relative.empty() && relative.back() != '\\') relative += '\\';
  m_captionText.Format("\"%s%s\" -- (%d/%d)", relative.c_str(), record->GetDisplayName(), GetPictureNumber() + 1,
                       m_pictureCount);
  SetDlgItemText(kCaption, m_captionText);
  // The buttons are updated last, since their state follows from the boxes this call adds.
  LoadFacesOfPhoto();
  UpdateButtons();
}

void CMirvoDlg::UpdateButtons() {
  auto enable = [this](int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
  };
  const RECT box = m_mainPicture.GetSelectedBox();
  const bool selected = !::IsRectEmpty(&box);
  enable(kPreviousFace, m_mainPicture.HasPreviousBox());
  enable(kNextFace, m_mainPicture.HasNextBox());
  enable(kNextPicture, FindNextPicture() >= 0);
  enable(kPreviousPicture, FindPreviousPicture() >= 0);
  // With two pictures or more these two stay enabled, even on the first or last picture itself.
  enable(kFirstPicture, m_pictureCount >= 2);
  enable(kLastPicture, m_pictureCount >= 2);
  enable(kFaceFound, selected);
  enable(kNoFace, selected);
  UpdateAssignCaption();
  HWND focus = ::GetFocus();
  // A button disabled above may have had the focus, and keys sent to a disabled window would be
  // lost. Only then, or when nothing has the focus, does it move: to the confirm button, or to the
  // persons list when that is disabled too.
  if (focus && !::IsWindowEnabled(focus)) return;
  if (CWnd* confirm = GetDlgItem(kFaceFound); confirm && confirm->IsWindowEnabled())
    confirm->SetFocus();
  else if (m_persons->GetControlWindow())
    m_persons->GetControlWindow()->SetFocus();
}

void CMirvoDlg::SetStatus(const CString& text) {
  m_statusText = text;
  SetDlgItemText(kStatus, m_statusText);
}

void CMirvoDlg::OnDetectionProgress(WPARAM, LPARAM count) {
  // A count of 0 stands for the end of the search, not for no progress: it sets the closing text
  // and leaves the bar where it is.
  if (count != 0) {
    CString text;
    text.Format(ProgramText(kAnalysedText, "%d of %d pictures analyzed...").GetString(), static_cast<int>(count),
                m_pictureCount);
    SetStatus(text);
    m_progress.SetPos(static_cast<int>(count));
  } else {
    SetStatus(ProgramText(kFinishedText, "Face recognition has finished successfully."));
  }
  // The dialog paints over the bar (it does not clip its children), and
  // its paint waits behind these messages, the first one since it showed
  // among them: it is painted now, and the bar after it.
  UpdateWindow();
  if (m_progress.GetSafeHwnd()) m_progress.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Runs on the user's click and once from OnInitDialog. Training by hand is offered only while
// automatic training is off.
void CMirvoDlg::OnAlwaysTrain() {
  m_alwaysTrain = IsDlgButtonChecked(kAlwaysTrain) == BST_CHECKED;
  CRegBOOL always = AlwaysTrainSetting();
  always = m_alwaysTrain ? 1 : 0;
  always.Save();
  if (CWnd* train = GetDlgItem(kTrain)) train->EnableWindow(!m_alwaysTrain);
}

void CMirvoDlg::OnListRefilled() {
  if (CWnd* control = m_persons->GetControlWindow()) control->Invalidate();
  // m_refreshMode tells how much one refill redraws: 2 the whole picture, 1 its boxes, 0 nothing,
  // for a caller such as OnFaceFound that redraws by itself. It holds for one notice and then
  // returns to 2.
  if (m_refreshMode == 2)
    m_mainPicture.Invalidate();
  else if (m_refreshMode == 1)
    m_mainPicture.RedrawBoxes();
  if (m_refreshMode != 0) {
    ClearCaptionCache();
    UpdateAssignCaption();
  }
  m_refreshMode = 2;
}

// ---------------------------------------------------------------- commands and input

BOOL CMirvoDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  // Everything the persons list sends stops here; only a changed selection has an effect.
  if (m_persons && id == m_persons->GetControlId() && m_persons->GetSafeHwnd()) {
    if (code == CRV_RVTLCBaseListbox::kSelectionChanged) OnPersonSelChange();
    return TRUE;
  }
  // A null record means there is no picture in that direction, and the shown one stays.
  auto moveTo = [this](CFileInfo* record) {
    if (record) ShowPhoto(record);
  };
  switch (id) {
    case kNextPicture:
      // The loop learns the direction before the move. It is null until OnInitDialog has got as
      // far as making it.
      if (m_detection) m_detection->SetAlwaysForward(true);
      moveTo(SelectNextPicture());
      return TRUE;
    case kPreviousPicture:
      if (m_detection) m_detection->SetAlwaysForward(false);
      moveTo(SelectPreviousPicture());
      return TRUE;
    case kFirstPicture:
      moveTo(SelectFirstPicture());
      return TRUE;
    case kLastPicture:
      moveTo(SelectLastPicture());
      return TRUE;
    case kPreviousFace:
      OnPreviousFace();
      return TRUE;
    case kNextFace:
      OnNextFace();
      return TRUE;
    case kSelectNewFace:
      OnSelectNewFace();
      return TRUE;
    case kNoFace:
      OnNoFace();
      return TRUE;
    case kFaceFound:
      OnFaceFound();
      return TRUE;
    case kNewPerson:
      OnNewPerson();
      return TRUE;
    case kTrain:
      OnTrain();
      return TRUE;
    case kAlwaysTrain:
      OnAlwaysTrain();
      return TRUE;
    case kFullScreen: {
      // The double click on the dialog comes here as well. The choice is saved, so that
      // OnInitDialog applies it next time.
      const RECT work{0, 0, ::GetSystemMetrics(SM_CXMAXIMIZED), ::GetSystemMetrics(SM_CYMAXIMIZED)};
      MoveWindow(&work, TRUE);
      CRegBOOL fullScreen(kSettings, "FullScrDLG", 0, 0);
      fullScreen = 1;
      fullScreen.Save();
      return TRUE;
    }
    default:
      break;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

LRESULT CMirvoDlg::HandleKeyMessage(const MSG& message) {
  // While a text input has the focus these keys go to the base class, so that the arrows and
  // Delete go on editing the text.
  if (message.message == WM_KEYDOWN && !IsTextInputFocused()) {
    switch (message.wParam) {
      case VK_LEFT:
        OnPreviousFace();
        return 1;
      case VK_RIGHT:
        OnNextFace();
        return 1;
      case VK_INSERT:
        OnSelectNewFace();
        return 1;
      case VK_DELETE:
        OnNoFace();
        return 1;
      default:
        break;
    }
  }
  return CTessoDlg::HandleKeyMessage(message);
}

LRESULT CMirvoDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case CMirvoDetectionLoop::kProgressMessage:
      OnDetectionProgress(wParam, lParam);
      return 0;
    case CFaceStatic::kRectDrawnMessage:
      OnFaceRectDrawn(wParam, lParam);
      return 0;
    // Posted by UpdateAssignCaption rather than called, so that the message box opens after the
    // update that found no person has ended.
    case kNoMatchHintMessage:
      InfoMessageBox(ProgramText(64296, "The selected face could not be automatically assigned to anyone from the "
                                        "person list. Please select an entry from the person list or create a new "
                                        "person and assign the face to him/her automatically.")
                         .GetString(),
                     0, MB_OK | MB_ICONINFORMATION | 0x20000000, IDOK, this, nullptr);
      return 0;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      // Never larger than the screen: a small one could not show it whole.
      const SIZE screen = ScreenSize();
      // On a screen of 1920 x 1080 the limit is 1013 x 699, on one of 800 x 600 it is 800 x 600.
      info->ptMinTrackSize = POINT{std::min<int>(kMinimumWidth, screen.cx), std::min<int>(kMinimumHeight, screen.cy)};
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      return OnCommand(kFullScreen, 0);
    case WM_MOUSEWHEEL:
      // A wheel turn that is not meant for the persons list goes on to the base class.
      if (OnMouseWheel(wParam, lParam)) return 0;
      break;
    // A parent gets this message before its child windows are destroyed, so the main picture can
    // still tell whether a face is named.
    case WM_DESTROY:
      // The photo shown last is left too: its flag must not stay stale.
      if (m_initialised) StoreNamedFacesFlag();
      break;
    default:
      break;
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}
