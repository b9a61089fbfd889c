#pragma once
// The base of the category dialogs: a name, and the category's symbol
// chosen from an icon drop-down list (any picture file can be added to it).

#include <vector>

#include "platform/mfc/CImageList.h"
#include "ui/categories/ICategoryStore.h"
#include "ui/dialogs/CRVTessoDialog.h"

class CRV_AlphaDIB;

class CDlgWithIconCombo : public CRVTessoDialog {
 public:
  static constexpr int kNameId = 4893;
  static constexpr int kNameLabelId = 4290;
  static constexpr int kMainRadioId = 5247;
  static constexpr int kSubRadioId = 5248;
  static constexpr int kBrowseId = 1836;
  static constexpr int kPlaceholderId = 5250;
  static constexpr int kSymbolLabelId = 5317;
  static constexpr int kLoadLabelId = 5318;
  static constexpr int kFrameId = 4673;
  static constexpr int kSymbolSize = 32;
  static constexpr COLORREF kMaskColour = 0xFF00FF;
  // The longest category name the database keeps.
  static constexpr int kMaxNameLength = 180;

  CDlgWithIconCombo(UINT templateId, CWnd* parent, CImageList* images, const char* initialPicture);
  CDlgWithIconCombo(UINT templateId, CWnd* parent, CImageList* images, const DialogCategoryPtr& category);
  ~CDlgWithIconCombo() override;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  bool CreateIconList();
  // Adds the picture's symbol at the top of the list and selects it.
  bool AddPictureFromFile(const char* path);
  bool GetSelectedIcon(CRV_AlphaDIB& symbol);
  HWND GetIconList() const { return m_iconList; }
  int GetImageCount() const { return m_symbols.GetImageCount(); }

 protected:
  // The selected item's image index; -1 for none.
  int GetSelectedImage() const;
  // The symbol as a stream for the database; false when none is chosen.
  bool GetSelectedSymbolStream(std::vector<uint8_t>& stream);
  int AddSymbol(const CRV_AlphaDIB& symbol);
  void InsertItem(int position, int image);
  void OnBrowse();
  void ShowNameTaken(const CString& name, UINT icon);

  CImageList m_symbols;
  CString m_initialPicture;
  HWND m_iconList = nullptr;
  int m_initialImage = 0;
};
