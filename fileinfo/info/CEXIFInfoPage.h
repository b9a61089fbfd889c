#pragma once
// Every Exif field of a picture as a pair of field name and value text,
// sorted by name ignoring case, read through the program's Exif library.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"

class CRV_RVTLCBaseListbox;
class CRV_RVTLCView;
class CWnd;

class CEXIFInfoPage {
 public:
  static constexpr int kList = 5035;
  using Field = std::pair<std::string, std::string>;

  CEXIFInfoPage();
  ~CEXIFInfoPage();

  void SetWindow(CWnd* dialog) { m_window = dialog; }
  // Makes the field list (a tree-list with the columns "Field" and
  // "Value") in `rect` of the dialog, in place of a list made before.
  void CreateList(const RECT& rect);
  // 1 when at least one field was found; the list is filled afresh.
  int FillExifList(const char* path);
  const std::vector<Field>& Fields() const { return m_fields; }
  // The list, null before the dialog made it.
  CRV_RVTLCBaseListbox* GetList() const { return m_list.get(); }
  void ShowList(bool show);

 private:
  void DestroyList();
  void FillItems();

  CWnd* m_window = nullptr;
  std::vector<Field> m_fields;
  std::unique_ptr<CRV_RVTLCView> m_view;
  std::unique_ptr<CRV_RVTLCBaseListbox> m_list;
};
