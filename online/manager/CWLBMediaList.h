#pragma once
// The media list of the album manager: the selected album's media as a
// grid of previews with their names. The list owns its items; it tells its
// parent about selection, activation and its command keys through
// WM_COMMAND with its control id and one of the notification codes below.

#include <memory>
#include <vector>

#include "online/manager/CYVWLBItems.h"
#include "platform/mfc/CWnd.h"

class CRV_DIBBase;

class CWLBMediaList : public CWnd {
 public:
  enum Notification : WORD { kSelectionChanged = 1, kActivated = 2, kDeleteKey = 3, kInsertKey = 4, kDragOut = 5 };
  static constexpr int kCellWidth = 124;
  static constexpr int kCellHeight = 132;
  static constexpr int kPreviewEdge = 100;

  CWLBMediaList();
  ~CWLBMediaList() override;

  BOOL CreateList(CWnd* parent, UINT id, const RECT& rect);

  void Append(std::unique_ptr<CYVWLBMediaItem> item);
  void DeleteAllItems();
  // Removes the selected items.
  void DeleteSelected();
  size_t Count() const { return m_rows.size(); }
  CYVWLBMediaItem* Item(size_t index) const;
  CYVWLBMediaItem* FindById(int32_t mediaId) const;
  // The selected items in list order.
  std::vector<CYVWLBMediaItem*> Selected() const;
  CYVWLBMediaItem* FirstSelected() const;
  void SelectAll();
  void Select(size_t index, bool add);
  // Loads the item's preview from the JPEG at `path`; an empty path shows
  // the placeholder of its type.
  void LoadPreview(CYVWLBMediaItem& item, const std::string& path);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Row {
    std::unique_ptr<CYVWLBMediaItem> item;
    std::unique_ptr<CRV_DIBBase> preview;
  };
  void Paint();
  int Columns() const;
  int HitTest(POINT point) const;
  void Notify(WORD code);
  void UpdateScrollBar();
  void ScrollTo(int offset);
  void Move(int delta, bool extend);

  std::vector<Row> m_rows;
  int m_scroll = 0;
  int m_anchor = -1;
  // A press on a selected media that may become a drag.
  bool m_pressed = false;
  POINT m_pressPoint{};
};
