#include "ui/categories/CDlgWithIconCombo.h"

#include <algorithm>

#include "foundation/paths/RvPath.h"
#include "foundation/text/ProgramText.h"
#include "gfx/dib/CRV_AlphaDIB.h"
#include "gfx/imagefile/CRVMemoryStream.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/CBitmap.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kNameTakenText = 62206;
constexpr int kMaxListHeight = 160;

void CopyImages(CImageList* from, CImageList& to) {
  if (!from || !from->GetSafeHandle()) return;
  for (int i = 0; i < from->GetImageCount(); ++i) {
    HICON icon = ImageList_GetIcon(from->GetSafeHandle(), i, ILD_NORMAL);
    if (!icon) continue;
    to.Add(icon);
    DestroyIcon(icon);
  }
}

}  // namespace

CDlgWithIconCombo::CDlgWithIconCombo(UINT templateId, CWnd* parent, CImageList* images, const char* initialPicture)
    : CRVTessoDialog(templateId, parent), m_initialPicture(initialPicture ? initialPicture : "") {
  m_symbols.Create(kSymbolSize, kSymbolSize, ILC_COLOR32 | ILC_MASK, 0, 1);
  CopyImages(images, m_symbols);
}

CDlgWithIconCombo::CDlgWithIconCombo(UINT templateId, CWnd* parent, CImageList* images,
                                     const DialogCategoryPtr& category)
    : CDlgWithIconCombo(templateId, parent, images, nullptr) {
  std::vector<uint8_t> stream;
  if (!category || !category->GetSymbol(stream) || stream.empty()) return;
  CRVMemoryStream input(stream.data(), stream.size());
  CRV_AlphaDIB symbol;
  if (!symbol.LoadPairFromStream(input)) return;
  const int index = AddSymbol(symbol);
  if (index >= 0) m_initialImage = index;
}

CDlgWithIconCombo::~CDlgWithIconCombo() = default;

int CDlgWithIconCombo::AddSymbol(const CRV_AlphaDIB& symbol) {
  HBITMAP handle = nullptr;
  if (!symbol.ToBitmapHandle(handle, kSymbolSize, kSymbolSize, kMaskColour) || !handle) return -1;
  CBitmap bitmap;
  bitmap.Attach(handle);
  return m_symbols.Add(&bitmap, kMaskColour);
}

bool CDlgWithIconCombo::CreateIconList() {
  if (m_iconList) return true;
  CWnd* placeholder = GetDlgItem(kPlaceholderId);
  if (!placeholder) return false;
  CRect place;
  placeholder->GetWindowRect(&place);
  ScreenToClient(&place);
  const int height = std::min((GetImageCount() + 3) * kSymbolSize, kMaxListHeight);
  m_iconList = ::CreateWindowEx(0, "ComboBoxEx32", "", WS_CHILD | WS_VISIBLE | WS_BORDER | CBS_DROPDOWN, place.left,
                                place.top, place.Width(), height, m_hWnd, nullptr, nullptr, nullptr);
  return m_iconList != nullptr;
}

void CDlgWithIconCombo::InsertItem(int position, int image) {
  COMBOBOXEXITEM item{};
  item.mask = CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
  item.iItem = position;
  item.iImage = item.iSelectedImage = image;
  ::SendMessage(m_iconList, CBEM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
}

BOOL CDlgWithIconCombo::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  CreateIconList();
  if (m_iconList && GetImageCount() > 0) {
    ::SendMessage(m_iconList, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_symbols.GetSafeHandle()));
    for (int i = 0; i < GetImageCount(); ++i) InsertItem(i, i);
    ::SendMessage(m_iconList, CB_SETCURSEL, m_initialImage, 0);
  }
  if (!m_initialPicture.IsEmpty() && AddPictureFromFile(m_initialPicture)) m_initialImage = GetImageCount() - 1;
  return TRUE;
}

bool CDlgWithIconCombo::AddPictureFromFile(const char* path) {
  ICategoryStore* store = GetCategoryStore();
  CRV_AlphaDIB symbol;
  if (!store || !path || !store->MakeSymbol(path, symbol)) return false;
  const int index = AddSymbol(symbol);
  if (index < 0) return false;
  if (m_iconList) {
    ::SendMessage(m_iconList, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_symbols.GetSafeHandle()));
    InsertItem(0, index);
    ::SendMessage(m_iconList, CB_SETCURSEL, 0, 0);
  }
  return true;
}

int CDlgWithIconCombo::GetSelectedImage() const {
  if (!m_iconList || GetImageCount() == 0) return -1;
  const LRESULT selected = ::SendMessage(m_iconList, CB_GETCURSEL, 0, 0);
  if (selected < 0) return -1;
  COMBOBOXEXITEM item{};
  item.mask = CBEIF_IMAGE;
  item.iItem = selected;
  if (!::SendMessage(m_iconList, CBEM_GETITEM, 0, reinterpret_cast<LPARAM>(&item))) return -1;
  return item.iImage;
}

bool CDlgWithIconCombo::GetSelectedIcon(CRV_AlphaDIB& symbol) {
  const int image = GetSelectedImage();
  if (image < 0) return false;
  HICON icon = ImageList_GetIcon(m_symbols.GetSafeHandle(), image, ILD_NORMAL);
  if (!icon) return false;
  const bool loaded = symbol.LoadFromIcon(icon);
  DestroyIcon(icon);
  return loaded;
}

bool CDlgWithIconCombo::GetSelectedSymbolStream(std::vector<uint8_t>& stream) {
  CRV_AlphaDIB symbol;
  if (!GetSelectedIcon(symbol)) return false;
  CRVMemoryStream output;
  if (!symbol.SavePairToStream(output)) return false;
  stream = output.Data();
  return true;
}

void CDlgWithIconCombo::OnBrowse() {
  ICategoryStore* store = GetCategoryStore();
  if (!store) return;
  CString start;
  if (!m_initialPicture.IsEmpty()) start = RvOSAL::RvPath(m_initialPicture).GetFolder();
  CString path;
  if (store->ChoosePictureFile(this, start, path)) AddPictureFromFile(path);
}

void CDlgWithIconCombo::ShowNameTaken(const CString& name, UINT icon) {
  CString text;
  text.Format(ProgramText(kNameTakenText, "A category with the name \"%s\" already exists!"), name.GetString());
  InfoMessageBox(text, 0, MB_OK | icon, -1, this, nullptr);
}

BOOL CDlgWithIconCombo::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kBrowseId && HIWORD(wParam) == BN_CLICKED) {
    OnBrowse();
    return TRUE;
  }
  return CRVTessoDialog::OnCommand(wParam, lParam);
}
