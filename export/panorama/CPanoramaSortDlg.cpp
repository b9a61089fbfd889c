/*
 * Lets the user put photos in order and name the result, then leaves both for the caller to read
 * after IDOK. FillList copies m_given to m_photos, sorted by name unless the explorer's order is
 * wanted, and the list box shows m_photos index for index, so both must change together. The
 * destination follows the first photo until m_edited is set by typing, by the file dialog or by
 * ReturnTo. While m_updating is above 0, changes to the path field are the dialog's own and don't
 * count as typing.
 */
#include "export/panorama/CPanoramaSortDlg.h"

#include <algorithm>

#include "export/panorama/CPanoramaManager.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "platform/files/FileApi.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "ui/folders/IExplorerFolders.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr const char* kPanoramaSortSection = "Panorama";
constexpr const char* kExplorerSortKey = "ExplorerSort";

// Without a configuration or an open settings file the answer is false, which means order by name.
bool ExplorerSort() {
  CConfigurationManager* configuration = GetConfigurationManager();
  if (!configuration) return false;
  CRVIniFile file;
  configuration->GetProgramSettings(file);
  return file.IsOpen() && file.GetInt(kPanoramaSortSection, kExplorerSortKey, 0) != 0;
}

void SetExplorerSort(bool on) {
  CConfigurationManager* configuration = GetConfigurationManager();
  if (!configuration) return;
  CRVIniFile file;
  configuration->GetProgramSettings(file);
  if (file.IsOpen()) file.WriteInt(kPanoramaSortSection, kExplorerSortKey, on ? 1 : 0);
}

// The dialog's usage counters (accumulating), made on first use.
constexpr UINT kPanoramaSortUsageCategory = 21;
CCRMInt& DialogCounter() {
  static CCRMInt counter(kPanoramaSortUsageCategory, "Panorama_Dialog", 1);
  return counter;
}
CCRMInt& PictureCounter() {
  static CCRMInt counter(kPanoramaSortUsageCategory, "Panorama_PictureCount", 1);
  return counter;
}
// Counts the presses of Create, while PictureCounter adds up their photos: presses with 3 and 5
// photos leave 2 here and 8 there.
CCRMInt& CreateCounter() {
  static CCRMInt counter(kPanoramaSortUsageCategory, "Panorama_PictureCountCount", 1);
  return counter;
}

// A folder of that name counts as existing too, since it has attributes as well.
bool PanoramaSortExists(const std::string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

CPanoramaSortDlg::CPanoramaSortDlg(std::vector<std::string> photos, CWnd* parent)
    : CRVTessoDialog(kTemplateId, parent), m_given(std::move(photos)) {
  SetHelpName("PanoramaTool");
}

CPanoramaSortDlg::~CPanoramaSortDlg() = default;

void CPanoramaSortDlg::RegisterControls() {
  RegisterControl("IDC_PAN_LIST", kListId, nullptr, nullptr);
  RegisterControl("IDC_CREATE_PANORAMA", kCreateId, nullptr, nullptr);
  RegisterControl("IDC_DEL_PANPIC", kRemoveId, nullptr, nullptr);
  RegisterControl("IDC_PANFILE_PATH", kPathId, nullptr, nullptr);
  RegisterControl("IDC_FILE_SELECT", kSelectFileId, nullptr, nullptr);
  RegisterControl("IDC_EXPLORER_SORT", kExplorerSortId, nullptr, nullptr);
  RegisterControl("IDC_TURN_AROUND", kReverseId, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT1", kHintId, nullptr, nullptr);
  RegisterControl("IDC_STC_TXT2", kPathCaptionId, nullptr, nullptr);
  RegisterControl("IDC_PAN_MOVE_LEFT", kMoveLeftId, nullptr, nullptr);
  RegisterControl("IDC_PAN_MOVE_RIGHT", kMoveRightId, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
}

// Folders and case are ignored. Digits compare as characters, so "IMG_10" comes before "IMG_2".
// The stable sort keeps photos of the same name from different folders in the order given.
void CPanoramaSortDlg::SortByName(std::vector<std::string>& photos) {
  std::stable_sort(photos.begin(), photos.end(), [](const std::string& a, const std::string& b) {
    return CString(CPanoramaManager::FileNameOf(a).c_str()).CompareNoCase(CPanoramaManager::FileNameOf(b).c_str()) < 0;
  });
}

// Only the last extension is dropped: "C:\\Pics" and "a.b.jpg" give "C:\\Pics\\a.b_pan.jpg", and
// if that is taken, "C:\\Pics\\a.b_pan_1.jpg". The bound on `n` keeps the search finite.
std::string CPanoramaSortDlg::SuggestName(const std::string& folder, const std::string& firstPhoto) {
  std::string name = CPanoramaManager::FileNameOf(firstPhoto);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.resize(dot);
  std::string base = folder;
  if (!base.empty() && base.back() != '\\') base += '\\';
  base += name + "_pan";
  std::string candidate = base + ".jpg";
  for (int n = 1; PanoramaSortExists(candidate) && n < 100000; ++n) candidate = base + "_" + std::to_string(n) + ".jpg";
  return candidate;
}

// Must be called before the dialog opens, as OnInitDialog uses what is set here. An empty
// destination leaves m_edited false, so a name is suggested as usual.
void CPanoramaSortDlg::ReturnTo(const std::string& destination) {
  m_keepOrder = true;
  m_destination = destination;
  m_edited = !destination.empty();
}

void CPanoramaSortDlg::FillList() {
  m_photos = m_given;
  if (!ExplorerSort() && !m_keepOrder) SortByName(m_photos);
  // The kept order holds for one filling only; after that the sort setting decides again.
  m_keepOrder = false;
  SendDlgItemMessage(kListId, LB_RESETCONTENT);
  for (const std::string& photo : m_photos)
    SendDlgItemMessage(kListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(CPanoramaManager::FileNameOf(photo).c_str()));
}

// Only the opening dialog passes true and closes itself for want of photos. After a removal it
// stays open with Create disabled.
void CPanoramaSortDlg::UpdateCreateButton(bool allowEnding) {
  const size_t n = m_photos.size();
  if (CWnd* create = GetDlgItem(kCreateId)) create->EnableWindow(n >= 2 && n <= 6);
  if (allowEnding && n < 2) {
    InfoMessageBox(ProgramText(59847, "Please select more than a single photo."), 0, MB_OK, -1, this, nullptr);
    EndDialog(IDCANCEL);
  }
}

void CPanoramaSortDlg::SuggestFileName() {
  if (m_edited || m_photos.empty()) return;
  CString explorer = GetExplorerPath();
  std::string folder = explorer.IsEmpty() ? CPanoramaManager::GetPanoramaFolder(false) : explorer.GetString();
  m_destination = SuggestName(folder, m_photos.front());
  // Setting the text sends EN_CHANGE before the call returns. Without the guard OnCommand would
  // take it for typing, and no later suggestion would be made.
  ++m_updating;
  SetDlgItemText(kPathId, m_destination.c_str());
  --m_updating;
}

BOOL CPanoramaSortDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  ++DialogCounter();
  // The list comes first: the button state and the suggested name both depend on m_photos.
  FillList();
  UpdateCreateButton(true);
  CheckDlgButton(kExplorerSortId, ExplorerSort() ? BST_CHECKED : BST_UNCHECKED);
  SuggestFileName();
  // SuggestFileName leaves an edited destination alone, so one brought by ReturnTo still has to be
  // put into the field.
  if (m_edited) {
    ++m_updating;
    SetDlgItemText(kPathId, m_destination.c_str());
    --m_updating;
  }
  return TRUE;
}

void CPanoramaSortDlg::OnRemove() {
  const int count = static_cast<int>(SendDlgItemMessage(kListId, LB_GETSELCOUNT));
  if (count <= 0) return;
  std::vector<int> selected(static_cast<size_t>(count));
  SendDlgItemMessage(kListId, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(selected.data()));
  // Highest index first, so that a removal doesn't shift those still to come. With 1 and 3
  // selected, removing 1 first would make 3 mean the photo that was at 4.
  std::sort(selected.rbegin(), selected.rend());
  for (int index : selected) {
    if (index < 0 || index >= static_cast<int>(m_photos.size())) continue;
    m_photos.erase(m_photos.begin() + index);
    SendDlgItemMessage(kListId, LB_DELETESTRING, static_cast<WPARAM>(index));
  }
  UpdateCreateButton(false);
}

// Refilling clears the selection, so a caller that wants to keep it must set it again.
void CPanoramaSortDlg::ShowPhotos() {
  SendDlgItemMessage(kListId, LB_RESETCONTENT);
  for (const std::string& photo : m_photos) {
    const std::string name = CPanoramaManager::FileNameOf(photo);
    SendDlgItemMessage(kListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
}

void CPanoramaSortDlg::MoveSelected(int step) {
  const int count = static_cast<int>(SendDlgItemMessage(kListId, LB_GETSELCOUNT));
  if (count <= 0) return;
  std::vector<int> selected(static_cast<size_t>(count));
  SendDlgItemMessage(kListId, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(selected.data()));
  std::sort(selected.begin(), selected.end());
  const int last = static_cast<int>(m_photos.size()) - 1;
  // A block already at the end stays, and keeps its order.
  if (selected.front() < 0 || selected.back() > last || (step < 0 && selected.front() == 0) ||
      (step > 0 && selected.back() == last))
    return;
  // The photo nearest the target end goes first, so selected photos never swap with each other.
  // Moving B and C of A B C D right gives A B D C, then A D B C; the other way round, B would jump
  // over C.
  if (step > 0) std::reverse(selected.begin(), selected.end());
  for (int& index : selected) {
    std::swap(m_photos[static_cast<size_t>(index)], m_photos[static_cast<size_t>(index + step)]);
    // `selected` now holds the new places, which are selected again after the refill.
    index += step;
  }
  // Makes the new order the base for the next FillList, which shows it as it is while the
  // explorer's order is on.
  m_given = m_photos;
  ShowPhotos();
  for (int index : selected) SendDlgItemMessage(kListId, LB_SETSEL, TRUE, index);
  SuggestFileName();
}

void CPanoramaSortDlg::OnSelectFile() {
  std::string name = CPanoramaManager::FileNameOf(m_destination);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.resize(dot);
  CFileDialog dialog(FALSE, ".jpg", name.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     "JPEG (*.jpg)|*.jpg|PCX (*.pcx)|*.pcx|TIFF (*.tiff)|*.tiff|PNG (*.png)|*.png|PSD (*.psd)|*.psd||",
                     this);
  if (dialog.DoModal() != IDOK) return;
  m_destination = dialog.GetPathName().GetString();
  m_edited = true;
  ++m_updating;
  SetDlgItemText(kPathId, m_destination.c_str());
  --m_updating;
}

void CPanoramaSortDlg::OnCreate() {
  CString path;
  GetDlgItemText(kPathId, path);
  // Typing only sets m_edited, so the text is fetched here. An empty field falls back to the last
  // name suggested or chosen.
  if (!path.IsEmpty()) m_destination = path.GetString();
  const size_t n = m_photos.size();
  PictureCounter() += static_cast<UINT>(n);
  ++CreateCounter();
  // Checks the button's range once more, so the IDOK below comes with two to six photos and a
  // destination.
  if (n < 2 || n > 6 || m_destination.empty()) {
    EndDialog(IDCANCEL);
    return;
  }
  EndDialog(IDOK);
}

BOOL CPanoramaSortDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  switch (id) {
    case kCreateId: OnCreate(); return TRUE;
    case kRemoveId: OnRemove(); return TRUE;
    case kSelectFileId: OnSelectFile(); return TRUE;
    case kReverseId:
      std::reverse(m_photos.begin(), m_photos.end());
      m_given = m_photos;
      // Reversing puts another photo first, so the suggested name is made anew after the list.
      ShowPhotos();
      SuggestFileName();
      return TRUE;
    case kMoveLeftId:
    case kMoveRightId:
      MoveSelected(id == kMoveLeftId ? -1 : 1);
      return TRUE;
    case kExplorerSortId:
      // The setting must be stored first, because FillList reads it back from the program
      // settings.
      SetExplorerSort(IsDlgButtonChecked(kExplorerSortId) == BST_CHECKED);
      FillList();
      SuggestFileName();
      return TRUE;
    case kPathId:
      if (code == EN_CHANGE && m_updating == 0) m_edited = true;
      return TRUE;
    default: return CRVTessoDialog::OnCommand(wParam, lParam);
  }
}
