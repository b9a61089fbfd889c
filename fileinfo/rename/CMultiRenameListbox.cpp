/*
 * Shows the rename preview and keeps its rows in step with the engine. The columns are set up once
 * after the list's window exists. Later, each redraw asks the engine for the current clashes,
 * marks the rows and repaints them, and a sort also renumbers the rows first.
 */
#include "fileinfo/rename/CMultiRenameListbox.h"

#include <map>
#include <string>

#include "fileinfo/rename/CMRenameListboxItem.h"
#include "fileinfo/rename/CRenameEx.h"
#include "skin/treelist/CRV_RVTLCView.h"

namespace {

struct Column {
  int id;
  int width;
  const char* title;
};
// The table's order is the order on screen; the id says which column it is.
constexpr Column kColumns[] = {
    {0, 180, "Old name"}, {1, 280, "New name"}, {4, 160, "Photo folder"}, {2, 100, "Title"}, {3, 0, "Artist"},
    {5, 0, "Track"},      {6, 0, "Genre"},      {7, 0, "Year"},           {8, 120, "Date"},  {9, 120, "Time"},
};
constexpr int kColumnsUnderHeader = 2;
constexpr LONG kDropStyle = 0x40;

}  // namespace

void CMultiRenameListbox::SetupColumns() {
  CRV_RVTLCView* view = GetView();
  if (!view) return;
  // Each list starts with one entry ahead of the table, so the order reads "-1,0,1,4" and so on.
  // All three must keep the same length.
  std::string order = "-1", widths = "0", names = "\"\"";
  for (const Column& column : kColumns) {
    order += "," + std::to_string(column.id);
    widths += "," + std::to_string(column.width);
    names += std::string(",\"") + column.title + "\"";
  }
  view->SetColumnLayout(order.c_str(), widths.c_str(), names.c_str());
  SetViewStyle(kColumnsUnderHeader);
  if (CWnd* control = GetControlWindow()) control->ModifyStyle(kDropStyle, 0);
}

void CMultiRenameListbox::OnHeaderClick(int column) {
  CTessoBaseListbox::OnHeaderClick(column);
  // Numbered after the base class has sorted, so index 0 is the new top row.
  int index = 0;
  for (CRV_RVTLCViewItem* row = GetFirstChildItem(nullptr); row; row = GetNextSiblingItem(row))
    if (auto* item = dynamic_cast<CMRenameListboxItem*>(row)) item->SetIndex(index++);
  RedrawAllRows();
}

void CMultiRenameListbox::RedrawAllRows() {
  // Fetched once for all rows; a row missing from the map loses its earlier mark.
  std::map<const CRenameCB*, CRenameEx::Clash> clashes;
  if (m_engine) clashes = m_engine->FindClashes();
  for (CRV_RVTLCViewItem* row = GetFirstChildItem(nullptr); row; row = GetNextSiblingItem(row)) {
    if (auto* item = dynamic_cast<CMRenameListboxItem*>(row)) {
      const auto found = clashes.find(item->GetRenameCB());
      item->SetClash(found == clashes.end() ? CMRenameListboxItem::kNoClash : static_cast<int>(found->second));
    }
    RedrawItem(row);
  }
}
