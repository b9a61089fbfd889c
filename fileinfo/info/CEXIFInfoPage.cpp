/*
 * Reads a picture's Exif fields into m_fields and shows them as rows of a tree-list. Fields and
 * list are kept apart: CreateList and FillExifList both finish by filling the list from m_fields,
 * so they may be called in either order, and without a list the fields are still read.
 */
#include "fileinfo/info/CEXIFInfoPage.h"

#include <cstdio>

#include "fileinfo/info/CYVExifItem.h"
#include "foundation/text/ProgramText.h"
#include "mediadb/exif/SortedExifFields.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"
#include "skin/treelist/CRV_RVTLCView.h"

namespace {

constexpr int kReportStyle = 2;

}  // namespace

CEXIFInfoPage::CEXIFInfoPage() = default;
CEXIFInfoPage::~CEXIFInfoPage() { DestroyList(); }

// m_list was attached to m_view by plain pointer, so its rows and then the list itself go before
// the view object.
void CEXIFInfoPage::DestroyList() {
  if (m_list) m_list->DeleteAllItems();
  if (m_view) m_view->DestroyControl();
  m_list.reset();
  m_view.reset();
}

void CEXIFInfoPage::CreateList(const RECT& rect) {
  DestroyList();
  if (!m_window || !m_window->m_hWnd) return;
  auto view = std::make_unique<CRV_RVTLCView>();
  if (view->Create(m_window, rect.left, rect.top, rect.right, rect.bottom, 0, 0, 0, nullptr, nullptr) != 0) return;
  // Column 0 stays one pixel wide; the name and the value share the rest.
  const int half = (rect.right - rect.left) / 2;
  // A rect 301 pixels wide gives a half of 150 and the text "1,150,150".
  char widths[48];
  std::snprintf(widths, sizeof widths, "1,%i,%i", half, half);
  const CString names = "\"\",\"" + ProgramText(62416, "Field") + "\",\"" + ProgramText(62417, "Value") + "\"";
  view->SetColumnLayout("0,1,2", widths, names);
  view->SetViewStyle(kReportStyle);
  auto list = std::make_unique<CRV_RVTLCBaseListbox>();
  list->AttachView(view.get(), kList, m_window);
  m_view = std::move(view);
  m_list = std::move(list);
  FillItems();
}

void CEXIFInfoPage::FillItems() {
  if (!m_list) return;
  m_list->DeleteAllItems();
  // The fields are in their order already.
  for (const Field& field : m_fields) {
    auto* item = new CYVExifItem(field.first, field.second);
    // An item the list takes is left to it; a refused one is deleted here, as nothing else holds
    // it.
    if (!m_list->AddItem(item)) delete item;
  }
}

void CEXIFInfoPage::ShowList(bool show) {
  if (CWnd* control = m_list ? m_list->GetControlWindow() : nullptr) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

int CEXIFInfoPage::FillExifList(const char* path) {
  m_fields = ReadSortedExifFields(path);
  FillItems();
  return m_fields.empty() ? 0 : 1;
}
