// The list's tooltips and hover information: the tip of the row the mouse
// rests on (the text of the column under the cursor, or the row's
// information text), and the hover information of a detail column, which
// derived lists show through ShowHoverInfo.

#include <cstring>
#include <string>

#include "browser/items/CYVTessoItem.h"
#include "browser/items/ColumnKinds.h"
#include "browser/lists/CTessoBaseListbox.h"
#include "files/model/CFileInfo.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "ui/tooltip/CTessoToolTip.h"

namespace {

constexpr UINT kTipWindowStyle = 137219;
// Selects the list tooltip style of the skin; the inner quotes belong to it.
constexpr const char kTipStyleSuffix[] = "</TT_STYLE INI=\"KQV\">";
constexpr int kInfoTextLength = 265;

bool IsDetailStyle(int style) { return style == 2 || style == 3; }

}  // namespace

bool CTessoBaseListbox::ColumnOffersHoverInfo(int column, CFileInfo* record) {
  // The hover opens the cell's editor: only where the column table lets a
  // cell be edited, for the record's kind of file.
  return record && IsColumnEditable(column, record->GetType());
}

CTessoToolTip* CTessoBaseListbox::EnsureToolTip() {
  CWnd* control = ControlWindow();
  if (!control) return nullptr;
  if (!m_toolTip) {
    auto tip = std::make_unique<CTessoToolTip>();
    if (!tip->CRV_ToolTip::Create(control, kTipWindowStyle, nullptr)) return nullptr;
    tip->AddTool("", nullptr);
    m_toolTip = tip.release();
  }
  return m_toolTip;
}

void CTessoBaseListbox::DestroyToolTip() {
  if (!m_toolTip) return;
  if (m_toolTip->GetSafeHwnd()) m_toolTip->DestroyWindow();
  delete m_toolTip;
  m_toolTip = nullptr;
}

void CTessoBaseListbox::ShowTip(std::string text, CRV_RVTLCViewItem* item) {
  CTessoToolTip* tip = EnsureToolTip();
  if (!tip) return;
  text += kTipStyleSuffix;
  RECT rect{};
  if (CRV_RVTLCView* view = GetView()) view->GetItemRect(item, &rect);
  tip->UpdateTipText(text.c_str(), 0, &rect);
  tip->Show(0, nullptr, 0);
}

int CTessoBaseListbox::OnItemTip(CRV_RVTLCViewItem* item) {
  if (!item) {
    if (m_toolTip) m_toolTip->Pop();
  } else if (CRV_RVTLCView* view = GetView(); view && EnsureToolTip()) {
    std::string text;
    if (m_columnTips && IsDetailStyle(view->GetViewStyle())) {
      POINT cursor{0, 0};
      ::GetCursorPos(&cursor);
      if (CWnd* control = ControlWindow()) control->ScreenToClient(&cursor);
      int column = -1;
      RECT cell{};
      char buffer[kInfoTextLength] = {};
      if (GetColumnAt(cursor.x, &column, &cell) && item->GetColumnText(column, buffer, sizeof buffer)) text = buffer;
    }
    if (!text.empty()) {
      ShowTip(text, item);
    } else if (auto* row = dynamic_cast<CYVTessoItem*>(item)) {
      char buffer[kInfoTextLength] = {};
      const int room = kInfoTextLength - static_cast<int>(std::strlen(kTipStyleSuffix));
      if (row->GetInfoText(buffer, room) && buffer[0]) ShowTip(buffer, item);
    }
  }
  // The listeners hear the tip as the hover event the toolkit raises next.
  return CRV_RVTLCBaseListbox::OnItemTip(item);
}

void CTessoBaseListbox::OnItemHover(CRV_RVTLCViewItem* item, POINT screenPoint) {
  auto* row = dynamic_cast<CYVTessoItem*>(item);
  CRV_RVTLCView* view = GetView();
  if (!row || !view || !IsViewVisible()) return;
  CFileInfo* record = row->GetFileInfo(TRUE);
  if (!record || (record->m_stateA & CFileInfo::A14_InContainer)) return;
  if (!IsDetailStyle(view->GetViewStyle())) return;
  // The record may be replaced by a refresh while a derived list shows it.
  row->AddRef();
  POINT client = screenPoint;
  if (CWnd* control = ControlWindow()) control->ScreenToClient(&client);
  int column = -1;
  RECT cell{};
  const bool onColumn = GetColumnAt(client.x, &column, &cell);
  if (row->IsFolder()) column = kSortName;
  if ((onColumn || row->IsFolder()) && ColumnOffersHoverInfo(column, record)) {
    if (column == m_hoverColumn && item == m_hoverInfoItem) {
      m_hoverColumn = -1;
      m_hoverInfoItem = nullptr;
    } else {
      RECT rect{};
      view->GetItemRect(item, &rect);
      const bool startsAtText = column == kSortName && item->textRect.right > item->textRect.left;
      if (startsAtText) rect.left = item->textRect.left;
      if (!startsAtText || client.x >= rect.left) {
        view->ClientToScreen(&rect);
        ShowHoverInfo(column, row, rect);
        m_hoverColumn = column;
        m_hoverInfoItem = item;
      }
    }
  }
  row->Release();
}
