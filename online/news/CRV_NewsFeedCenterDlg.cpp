/*
 * Lists news items as markup rows and follows which one the user is reading. A row's markup is
 * parsed and laid out when it is first drawn, then reused until Invalidated drops the layout.
 * Moving the caret goes through OnCaretMoved, which renews the caption and starts the reading
 * count again. A row with a null item is the placeholder, which Refresh adds or removes according
 * to m_flags. Links and the Delete key are posted as WM_COMMAND to this dialog, so they take the
 * same way as its buttons. Rows do not own their items, so an item has to outlive its row.
 */
#include "online/news/CRV_NewsFeedCenterDlg.h"

#include <cstdio>
#include <ctime>

#include "engine/modes/ModeCursors.h"
#include "gfx/markup/ActionEvent.h"
#include "gfx/markup/DefaultException.h"
#include "gfx/markup/EntityBuilder.h"
#include "gfx/markup/FormattingEntity.h"
#include "gfx/markup/GDIRenderTarget.h"
#include "gfx/markup/MouseEvent.h"
#include "gfx/markup/XAMLLanguageMapper.h"
#include "online/news/CRV_NFC_RVTLCViewItem.h"
#include "online/news/INewsFeedItem.h"
#include "online/news/NewsRowMarkup.h"
#include "platform/mfc/CDC.h"
#include "platform/user/User.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/render/CRVMarkupTextDocument.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "skin/treelist/CRVTreeListBase.h"
#include "skin/treelist/TreeListRecords.h"

namespace {

// In the order of the Control enum, because OnInitDialog pairs entry i with controlIds[i]. A new
// control needs the same place in both, and the loop's bound of 8 has to follow.
constexpr const char* kControlNames[] = {
    "IDC_NFC_RVTLC_ITEMLIST", "IDC_NFC_CAPTION_TITLE", "IDC_NFC_CAPTION_DESCRIPTION", "IDC_NFC_BUTTON_HELP",
    "IDC_NFC_BUTTON_PREV",    "IDC_NFC_BUTTON_NEXT",   "IDC_NFC_BUTTON_UPDATE",       "IDC_NFC_BUTTON_ITEM_DELETE"};

// The bit in OnListDrawElement's flags that gives a row the selection background.
constexpr int kSelectedFlag = 0x2;

}  // namespace

CRV_NewsFeedCenterDlg::CRV_NewsFeedCenterDlg(const tagsRVNewsFeedSettings& settings)
    : CRV_BeautyDialog(static_cast<UINT>(settings.centerTemplateId), nullptr), m_settings(settings) {}

CRV_NewsFeedCenterDlg::~CRV_NewsFeedCenterDlg() {
  // Members are destroyed in reverse order, m_list before m_view, so the control is taken down
  // here while both still exist.
  if (m_view) m_view->DestroyControl();
}

BOOL CRV_NewsFeedCenterDlg::OnInitDialog() {
  CRV_BeautyDialog::OnInitDialog();
  for (int i = 0; i < 8; ++i) RegisterControl(kControlNames[i], m_settings.controlIds[i], nullptr, nullptr);
  if (!m_settings.centerIni.empty()) LoadDesign(m_settings.skinFolder.c_str(), m_settings.centerIni.c_str(), this);
  // The caption's first text is kept as the prefix before UpdateCaption overwrites it: "News"
  // later becomes "News: 1/5".
  if (CWnd* caption = GetDlgItem(ControlId(kDescriptionCaption))) {
    CString text;
    caption->GetWindowText(text);
    m_captionPrefix = text.GetString();
  }
  // The template's control only marks the place: its rectangle, turned from screen to client
  // coordinates, goes to the real list, and it is hidden.
  if (CWnd* place = GetDlgItem(ControlId(kList))) {
    RECT rect;
    place->GetWindowRect(&rect);
    ScreenToClient(&rect);
    place->ShowWindow(SW_HIDE);
    CreateList(rect);
  }
  UpdateCaption();
  return TRUE;
}

void CRV_NewsFeedCenterDlg::CreateList(const RECT& rect) {
  m_view = std::make_unique<CRV_RVTLCView>();
  // Without a control m_view goes back to null, which AddRow, FindRow and GetRowCount take as
  // having no list.
  if (m_view->Create(this, rect.left, rect.top, rect.right, rect.bottom, 0, 0, 0, nullptr, nullptr) != 0) {
    m_view.reset();
    return;
  }
  m_view->SetViewStyle(0);
  m_view->SetRowHeight(kRowHeight);
  if (!m_settings.columnSpec.empty()) {
    // The spec holds widths up to the first quote and names from there on. For example
    // 100,200,"A","B" is split into 100,200, and "A","B"; an entry of 1 and an empty name are then
    // put in front for the leading column. Without a quote the whole spec is widths.
    const size_t quote = m_settings.columnSpec.find('"');
    const std::string widths = m_settings.columnSpec.substr(0, quote);
    const std::string names = quote == std::string::npos ? std::string() : m_settings.columnSpec.substr(quote);
    m_view->SetColumnLayout("0,1,2", ("1," + widths).c_str(), ("\"\"," + names).c_str());
  }
  m_list.AttachView(m_view.get(), static_cast<UINT>(ControlId(kList)), this);
  m_list.RegisterListener(static_cast<CRV_RVTLCBaseListboxListener*>(this), 0);
}

CRV_NFC_RVTLCViewItem* CRV_NewsFeedCenterDlg::Row(CRV_RVTLCViewItem* item) const {
  return dynamic_cast<CRV_NFC_RVTLCViewItem*>(item);
}

// A null item finds the placeholder, since that row's Item() is null too.
CRV_NFC_RVTLCViewItem* CRV_NewsFeedCenterDlg::FindRow(INewsFeedItem* item) {
  if (!m_view) return nullptr;
  for (int i = 0; i < m_list.GetItemCount(); ++i)
    if (CRV_NFC_RVTLCViewItem* row = Row(m_list.GetItemAt(i)); row && row->Item() == item) return row;
  return nullptr;
}

void CRV_NewsFeedCenterDlg::AddRow(INewsFeedItem* item) {
  if (!m_view) return;
  auto* row = new CRV_NFC_RVTLCViewItem(item);
  if (item) {
    int64_t start = 0;
    const std::time_t time = static_cast<std::time_t>(item->GetStart(start));
    std::tm local{};
    if (localtime_r(&time, &local)) {
      char text[32];
      // tm_mon counts from 0 and tm_year from 1900, so day 5, month 2, year 124 reads "5.3.2024".
      std::snprintf(text, sizeof text, "%d.%d.%d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
      row->text = text;
    }
    m_flags |= kNewsListed;
  }
  // The row belongs to the list once it is taken; only a refused row is deleted here.
  if (!m_list.AddItem(row)) {
    delete row;
    return;
  }
  // The first row is selected again after each addition, so a freshly filled list starts at its
  // top.
  if (CRV_RVTLCViewItem* first = m_list.GetItemAt(0)) m_list.SelectItem(first, true, false);
  OnCaretMoved();
}

void CRV_NewsFeedCenterDlg::ShowRow(CRV_RVTLCViewItem* item) {
  if (item && item->element && m_view && m_view->GetControl()) m_view->GetControl()->EnsureVisible(item->element);
}

int CRV_NewsFeedCenterDlg::CaretIndex() {
  CRV_RVTLCViewItem* caret = m_list.GetCaretItem();
  return caret ? m_list.GetRowIndex(caret) : -1;
}

void CRV_NewsFeedCenterDlg::RemoveRow(INewsFeedItem* item) {
  CRV_NFC_RVTLCViewItem* row = FindRow(item);
  if (!row) return;
  if (row->Kind() == CRV_NFC_RVTLCViewItem::kNewsRow && m_list.GetCaretItem() == row) {
    // The neighbour is looked up and selected before the deletion, while the row still has a place
    // in the list. The next row is preferred; at the end of the list it is the previous one.
    CRV_RVTLCViewItem* next = m_list.GetNextItem(row);
    if (!next) next = m_list.GetPrevItem(row);
    if (next) m_list.SelectItem(next, true, false);
    OnCaretMoved();
  }
  m_list.DeleteItem(row);
  bool news = false;
  // The flag is worked out from the rows that are left, so it falls only when the last news row
  // has gone.
  for (int i = 0; i < m_list.GetItemCount(); ++i)
    if (CRV_NFC_RVTLCViewItem* other = Row(m_list.GetItemAt(i)); other && other->Item()) news = true;
  if (!news) m_flags &= ~kNewsListed;
  ShowRow(m_list.GetFirstSelectedItem());
  // If the caret moved above, the caption was written with the deleted row still counted, so it is
  // written again.
  UpdateCaption();
}

void CRV_NewsFeedCenterDlg::Clear() {
  KillTimer(kReadTimer);
  if (m_view) m_list.DeleteAllItems();
  // Neither flag holds now: the list is truly empty until AddRow brings news or Refresh the
  // placeholder.
  m_flags &= ~(kPlaceholderShown | kNewsListed);
}

// With no news listed, the placeholder goes in, its flag makes GetRowCount return 0, and the
// result is false. Once news is listed the placeholder goes out, and the result tells whether rows
// remain. The caption is written last because it depends on the settled flags.
bool CRV_NewsFeedCenterDlg::Refresh() {
  if (m_flags & kNewsListed) {
    if (FindRow(nullptr)) RemoveRow(nullptr);
    m_flags &= ~kPlaceholderShown;
  } else if (!FindRow(nullptr)) {
    AddRow(nullptr);
    m_flags |= kPlaceholderShown;
  }
  ShowRow(m_list.GetFirstSelectedItem());
  UpdateCaption();
  return GetRowCount() > 0;
}

INewsFeedItem* CRV_NewsFeedCenterDlg::GetCaretItem() {
  CRV_NFC_RVTLCViewItem* row = Row(m_list.GetCaretItem());
  return row ? row->Item() : nullptr;
}

// Starts a walk that GetNextSelectedItem continues from m_selectionWalk. That row must still exist
// at the next call, so collect the items first and remove rows afterwards.
INewsFeedItem* CRV_NewsFeedCenterDlg::GetFirstSelectedItem() {
  m_selectionWalk = m_list.GetFirstSelectedItem();
  CRV_NFC_RVTLCViewItem* row = Row(m_selectionWalk);
  return row ? row->Item() : nullptr;
}

INewsFeedItem* CRV_NewsFeedCenterDlg::GetNextSelectedItem() {
  if (!m_selectionWalk) return nullptr;
  m_selectionWalk = m_list.GetNextSelectedItem(m_selectionWalk);
  CRV_NFC_RVTLCViewItem* row = Row(m_selectionWalk);
  return row ? row->Item() : nullptr;
}

void CRV_NewsFeedCenterDlg::GetLastLink(int& kind, std::string& target) const {
  kind = m_lastLinkKind;
  target = m_lastLink;
}

int CRV_NewsFeedCenterDlg::GetRowCount() {
  if (m_flags & kPlaceholderShown || !m_view) return 0;
  return m_list.GetItemCount();
}

// The caret index counts from 0 and is -1 without a caret. With three rows, caret 0 shows 1/3 with
// Previous off, and caret 2 shows 3/3 with Next off. The placeholder shows 0/0 and turns Delete
// off.
void CRV_NewsFeedCenterDlg::UpdateCaption() {
  const int count = GetRowCount();
  const int caret = CaretIndex();
  char text[512];
  if (m_flags & kPlaceholderShown)
    std::snprintf(text, sizeof text, "%s: %d/%d", m_captionPrefix.c_str(), 0, 0);
  else
    std::snprintf(text, sizeof text, "%s: %d/%d", m_captionPrefix.c_str(), caret + 1, count);
  if (CWnd* caption = GetDlgItem(ControlId(kDescriptionCaption))) caption->SetWindowText(text);
  if (CWnd* remove = GetDlgItem(ControlId(kDelete))) remove->EnableWindow(!(m_flags & kPlaceholderShown) && count > 0);
  if (CWnd* next = GetDlgItem(ControlId(kNext))) next->EnableWindow(caret + 1 < count);
  if (CWnd* previous = GetDlgItem(ControlId(kPrevious))) previous->EnableWindow(caret > 0);
}

void CRV_NewsFeedCenterDlg::StepCaret(int step) {
  CRV_RVTLCViewItem* caret = m_list.GetCaretItem();
  if (!caret) return;
  CRV_RVTLCViewItem* target = step < 0 ? m_list.GetPrevItem(caret) : m_list.GetNextItem(caret);
  if (!target) return;
  m_list.SelectItem(target, true, false);
  ShowRow(target);
  OnCaretMoved();
}

std::string CRV_NewsFeedCenterDlg::RowMarkup(CRV_NFC_RVTLCViewItem& row) {
  const COLORREF colour = m_view ? m_view->GetColor(CRV_RVTLCView::kText) : RGB(0, 0, 0);
  if (!row.Item()) return PlaceholderRowMarkup(colour, m_settings.emptyHint);
  return NewsRowMarkup(*row.Item(), colour, m_settings.linkText);
}

// Redrawing alone would show the old layout again. Dropping it makes the next drawing ask
// RowMarkup anew, which is how a title loses its bold type after SetRead.
void CRV_NewsFeedCenterDlg::Invalidated(CRV_NFC_RVTLCViewItem* row) {
  if (!row) return;
  row->rowFlags &= ~CRV_NFC_RVTLCViewItem::kBuilt;
  row->laidOut.reset();
  m_list.RedrawItem(row);
}

void CRV_NewsFeedCenterDlg::OnReadTick() {
  // Ticks while the window is hidden leave the count as it is, so a closed drop-down never brings
  // an item nearer to being read.
  if (m_readTicks < kReadTicks) {
    if (IsWindowVisible()) ++m_readTicks;
    return;
  }
  CRV_NFC_RVTLCViewItem* row = Row(m_list.GetCaretItem());
  // The placeholder and items already read end here, with the timer left running.
  if (!row || !row->Item() || row->Item()->IsRead()) return;
  row->Item()->SetRead(true);
  KillTimer(kReadTimer);
  m_readTicks = 0;
  Invalidated(row);
  // Called after SetRead, so the listener finds the item already read.
  if (m_onItemRead) m_onItemRead();
}

bool CRV_NewsFeedCenterDlg::OnListMeasureItem(const CRV_Sender&, tagsTLCNMeasure* record) {
  if (!record) return false;
  record->width = kRowWidth;
  record->height = kRowHeight;
  return true;
}

bool CRV_NewsFeedCenterDlg::OnListDrawElement(const CRV_Sender&, CDC* dc, const RECT& rect, UINT flags,
                                              CRV_RVTLCViewItem* item) {
  CRV_NFC_RVTLCViewItem* row = Row(item);
  if (!row || !dc || !dc->GetSafeHdc() || !m_view) return false;
  const HDC hdc = dc->GetSafeHdc();
  const bool selected = (flags & kSelectedFlag) != 0;
  HBRUSH brush = ::CreateSolidBrush(m_view->GetColor(selected ? CRV_RVTLCView::kSelBackground : CRV_RVTLCView::kBackground));
  ::FillRect(hdc, &rect, brush);
  ::DeleteObject(brush);
  // The margins apply on the left and top only: a row at 0,70 has its text laid out from 12,78.
  const RECT inset{rect.left + kMarginLeft, rect.top + kMarginTop, rect.right, rect.bottom};
  auto target = std::make_shared<GDIRenderTarget>(hdc);
  // Parsing is done only without a valid layout. A DefaultException leaves parsed null, and so no
  // layout either.
  if (!(row->rowFlags & CRV_NFC_RVTLCViewItem::kBuilt) || !row->laidOut) {
    std::shared_ptr<IGraphicalEntity> parsed;
    try {
      EntityBuilder builder(CreateXAMLLanguageMapper(), DEFAULT_CHARSET, true);
      parsed = builder.generateEntities(RowMarkup(*row));
    } catch (const DefaultException&) {
      parsed.reset();
    }
    row->laidOut = parsed ? CRVMarkupTextDocument::Layout(parsed, target, inset) : nullptr;
    // The removal is posted because the list is still drawing this very row; WindowProc carries it
    // out afterwards.
    if (!row->laidOut) {
      // A row whose markup cannot be read is left out of the list.
      ::PostMessage(GetSafeHwnd(), kRemoveRowMessage, 0, reinterpret_cast<LPARAM>(row->Item()));
      return true;
    }
    // Each new layout needs its own registration, or its links would no longer reach OnEntityHover
    // and OnEntityAction.
    row->laidOut->AddListener(this);
    row->rowFlags |= CRV_NFC_RVTLCViewItem::kBuilt;
  }
  // Stored at every drawing because scrolling moves the row, and the mouse methods subtract this
  // origin.
  row->layoutRect = inset;
  row->laidOut->Draw(target, POINT{inset.left, inset.top});
  return true;
}

void CRV_NewsFeedCenterDlg::OnCaretMoved() {
  UpdateCaption();
  m_readTicks = 0;
  // Setting a timer under the same id replaces the running one, so the new row starts with a full
  // tick.
  if (GetSafeHwnd()) SetTimer(kReadTimer, kReadTick);
}

bool CRV_NewsFeedCenterDlg::OnListSelectionChanged(const CRV_Sender&, int) {
  OnCaretMoved();
  return false;
}

bool CRV_NewsFeedCenterDlg::OnListButtonUp(const CRV_Sender&, POINT point, CRV_RVTLCViewItem* item) {
  CRV_NFC_RVTLCViewItem* row = Row(item);
  if (!row || !row->laidOut) return false;
  // The markup expects positions relative to its layout: a click at 112,100 on a row laid out at
  // 12,78 arrives as 100,22. A link that is hit answers through OnEntityAction.
  const MouseEvent click{point.x - row->layoutRect.left, point.y - row->layoutRect.top, 0, 0};
  if (row->laidOut->OnMouse(click)) m_list.RedrawItem(row);
  return false;
}

bool CRV_NewsFeedCenterDlg::OnListDeleteKey(const CRV_Sender&, const tagsTLCNSelection*) {
  // The zero notification code equals BN_CLICKED, so the key is mapped just like a click on the
  // Delete button.
  if (!(m_flags & kPlaceholderShown)) ::PostMessage(GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(ControlId(kDelete), 0), 0);
  return true;
}

void CRV_NewsFeedCenterDlg::OnEntityHover(const MouseEvent& event) {
  if (event.over) m_overLink = true;
}

HCURSOR CRV_NewsFeedCenterDlg::TrackPointer(POINT screen) {
  POINT point = screen;
  if (CWnd* control = m_list.GetControlWindow()) control->ScreenToClient(&point);
  // Cleared before the row hears the move and read after it: OnEntityHover sets it in between when
  // the pointer is over a link.
  m_overLink = false;
  CRV_NFC_RVTLCViewItem* row = Row(m_list.HitTest(point.x, point.y));
  if (row && row->laidOut) {
    const MouseEvent move{point.x - row->layoutRect.left, point.y - row->layoutRect.top, 1, 0};
    if (row->laidOut->OnMouse(move)) m_list.RedrawItem(row);
  }
  if (!m_overLink) return ::LoadCursor(nullptr, IDC_ARROW);
  HCURSOR link = LoadModeCursor(m_settings.linkCursorId);
  return link ? link : ::LoadCursor(nullptr, IDC_HAND);
}

bool CRV_NewsFeedCenterDlg::OnListSetCursor(const CRV_Sender&, const tagsTLCNSelection* record) {
  if (record) ::SetCursor(TrackPointer(POINT{record->x, record->y}));
  // The list goes on to mark the row under the mouse.
  return false;
}

void CRV_NewsFeedCenterDlg::OnEntityAction(const ActionEvent& event) {
  // Kind and target are stored before the command is posted, because its handler fetches them with
  // GetLastLink.
  m_lastLinkKind = event.action;
  m_lastLink = event.url;
  ::PostMessage(GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(ControlId(kList), 0), 0);
  CRV_NFC_RVTLCViewItem* row = Row(m_list.GetFirstSelectedItem());
  if (row && row->Item()) {
    row->Item()->SetRead(true);
    Invalidated(row);
  }
}

LRESULT CRV_NewsFeedCenterDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kReadTimer) {
    OnReadTick();
    return 0;
  }
  if (message == kRedrawMessage) {
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return 0;
  }
  if (message == kRemoveRowMessage) {
    // Compared, never followed: the item may have gone meanwhile.
    RemoveRow(reinterpret_cast<INewsFeedItem*>(lParam));
    // Brings in the placeholder if the removed row was the last news row.
    Refresh();
    return 0;
  }
  // A real button click carries the control's handle in lParam. The commands posted by this class
  // carry 0 and go on to the base class, as do the other buttons' clicks.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && lParam) {
    const int id = LOWORD(wParam);
    if (id == ControlId(kPrevious) || id == ControlId(kNext)) {
      StepCaret(id == ControlId(kPrevious) ? -1 : 1);
      return 0;
    }
  }
  return CRV_BeautyDialog::WindowProc(message, wParam, lParam);
}
