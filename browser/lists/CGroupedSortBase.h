#pragma once
// The file list with grouped sorting: while grouping is on, every row sits
// under a header row naming its group ("Today", "Large", "A", ...), and the
// groups follow the sort column and direction. Header rows are items of
// their own (CYVCGroupItem). The list views "List" and "Movie strip" show no
// groups; leaving them builds the groups again. The playlist and explorer
// lists and the folder thumbnail list derive from it; the last replaces the
// grouping rules. Everything runs on the GUI thread.

#include <memory>
#include <vector>

#include "browser/grouping/CGroupHeaderImage.h"
#include "browser/grouping/CGroupKey.h"
#include "browser/grouping/CGroupKeyRules.h"
#include "browser/lists/CFilesListbox.h"

class CFont;

class CGroupedSortBase : public CFilesListbox {
 public:
  static constexpr UINT kGroupCommand = 35240;
  // View styles: the thumbnail style and its form with full-width group
  // rows; the two styles that show no groups.
  static constexpr int kStyleThumbnail = 4, kStyleGroupedThumbnail = 8, kStyleNoGroups1 = 5, kStyleNoGroups2 = 6;

  // `colourKey` null for none.
  CGroupedSortBase(const char* headerPicture, const COLORREF* colourKey, int leftCap, int rightCap, int fontHeight,
                   int fontWeight);

  void SetGrouped(BOOL on);
  BOOL IsGrouped() const { return m_grouped; }
  // Grouped, and the view (when there is one) shows groups.
  BOOL IsGroupingActive();
  // The calendar groups use this clock (tests fix the day).
  void SetGroupClock(CGroupKeyRules::Clock clock) { m_rules = CGroupKeyRules(std::move(clock)); }
  const CGroupHeaderImage& GetHeaderImage() const { return m_headerImage; }
  // Lists with rules of their own share the calendar groups' clock.
  const CGroupKeyRules& GetGroupRules() const { return m_rules; }

  // ---- operations the grouped list adds (slot order) -------------------------------
  // 1 when the item went in, 0 when not.
  virtual int InsertItemGrouped(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent);
  virtual void BuildGroups(BOOL on);
  virtual void GetGroupOfItem(CGroupKey& key, CYVTessoItem* item, int column);

  // ---- overrides of the bases -----------------------------------------------------------
  int AttachView(CRV_RVTLCView* view, UINT controlId, CWnd* parent) override;
  bool InsertItemAt(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent, int position) override;
  bool InsertItemBefore(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent, CRV_RVTLCViewItem* before) override;
  int CompareItems(CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b, int column, bool descending) override;
  void SetSortColumn(int column, bool descending) override;
  void DrawItem(CDC* dc, const RECT& cell, int column, CRV_RVTLCViewItem* item) override;
  // A group row is painted by DrawItem across its row, never as a file
  // row with an icon (which would centre an empty thumbnail and push the
  // label out of sight).
  int PaintElement(CDC* dc, const RECT& rect, UINT flags, CRV_RVTLCViewItem* item) override;
  void LoadListState(const char* section, const char* prefix) override;
  void SaveListState(const char* section, const char* prefix) override;
  int SetViewStyle(int style) override;
  void UpdateSortMenu(CRV_Menu* menu) override;
  BOOL RemoveUnseenItems(CRV_RVTLCViewItem* parent) override;

  // The rows `list` lists, in their order: the rows at its top and, while
  // it is grouped, the rows under each group's header in the header's
  // place. Headers are no rows, and neither are the rows of a row (a
  // recording's regions). Any list: one that is not grouped gives its
  // top rows.
  static std::vector<CRV_RVTLCViewItem*> ListedRows(CRV_RVTLCBaseListbox& list);

 protected:
  ~CGroupedSortBase() override;

 private:
  int CurrentViewStyle();
  // The toolkit's sorted insert, bypassing the grouping.
  bool InsertSorted(CRV_RVTLCViewItem* item, CRV_RVTLCViewItem* parent);

  BOOL m_grouped = 0;
  CGroupHeaderImage m_headerImage;
  std::unique_ptr<CFont> m_groupFont;
  int m_groupFontHeight;
  int m_groupFontWeight;
  CGroupKeyRules m_rules;
};
