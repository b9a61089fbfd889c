// The tree-list control with 100,000 elements beside Qt's item model and
// tree view doing the same work on the offscreen platform: inserting,
// expanding with the layout, sorting case-insensitively, the first paint
// and one scroll step; and the element pool beside plain new and delete.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "platform/display/Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "skin/treelist/CRVTreeListCtrl.h"
#include "skin/treelist/CRVTreeListManager.h"

namespace {

using lumira::bench::Comparison;

constexpr int kFolders = 1000;
// The folders count as elements too: 1000 * (99 + 1) = 100,000.
constexpr int kPerFolder = 99;  // 1,000 folders with 99 entries: 100,000 elements
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr DWORD kStyle = 0x741 | TLCS_HASLINES | TLCS_HASBUTTONS;

// Names in mixed case, so that a case-insensitive sort has work to do.
std::string Name(unsigned i) {
  static const char* const kWords[] = {"Holiday", "garden", "BEACH", "family", "Snow", "city", "Alps", "river"};
  // The multipliers scatter words and numbers without a random generator, so each run sorts the
  // same names: 0 gives "Holiday 0" and 1 gives "river 4726". From i = 41,011 the second product
  // exceeds 32 bits and wraps, which is well defined for unsigned.
  return std::string(kWords[(i * 7919u) % 8u]) + " " + std::to_string((i * 104729u) % 100003u);
}

const std::vector<std::string>& Names() {
  // Built once and read by both sides in the same order, a folder's name followed by those of its
  // 99 entries, so both insert and sort identical data.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (unsigned i = 0; i < kFolders * (kPerFolder + 1); ++i) out.push_back(Name(i));
    return out;
  }();
  return names;
}

// ---------------------------------------------------------------- ours

class Ours {
 public:
  Ours() {
    // The display has to be running before the first window is created.
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    const char* cls = AfxRegisterWndClass(0, nullptr, nullptr);
    parent_.CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr);
    control_ = std::make_unique<CRVTreeListCtrl>(parent_.GetSafeHwnd(), kStyle, 0x000000, 0xFFFFFF);
    control_->CreateControl(&parent_, RECT{0, 0, kWidth, kHeight}, 1);
    const RECT header{0, 0, kWidth, 20}, list{0, 20, kWidth, kHeight};
    control_->SetPartRect(TLCP_HEADER, &header);
    // TLCP_APPLYLAYOUT goes only with this second call, when the rectangles of both parts are
    // known.
    control_->SetPartRect(TLCP_LIST | TLCP_APPLYLAYOUT, &list);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    // A negative height makes the DIB section top-down.
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pixels = nullptr;
    dc_ = ::CreateCompatibleDC(nullptr);
    surface_ = ::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    ::SelectObject(dc_, surface_);
    Insert();
  }

  void Insert() {
    // Each round begins with an empty tree, so it also pays for removing the previous 100,000
    // elements, as the Qt side does with model_.clear().
    control_->DeleteAllElements();
    const std::vector<std::string>& names = Names();
    size_t n = 0;
    for (int f = 0; f < kFolders; ++f) {
      TreeElement* folder = control_->InsertTextOnly(names[n++].c_str(), nullptr, nullptr);
      // The numbers are unique across folders because 99 entries fit in a step of 1000: folder 2
      // uses 2001 to 2099.
      for (int i = 0; i < kPerFolder; ++i) control_->InsertText(names[n++].c_str(), f * 1000 + i + 1, folder, nullptr);
    }
  }
  void ExpandAndLayOut() {
    control_->ExpandEx(TLC_ROOT, 2, 0);
    SIZE content;
    // The content size is asked for after each of the two changes, at the points where the Qt side
    // calls doItemsLayout, so that both rounds include the layout of the expanded and the
    // collapsed tree.
    control_->GetContentSize(&content);
    benchmark::DoNotOptimize(content);
    control_->ExpandEx(TLC_ROOT, 1, 0);
    control_->GetContentSize(&content);
  }
  void Sort() {
    // Turning the direction round each time gives the sort real work; with a fixed direction,
    // later rounds would get input that is already in order.
    ascending_ = !ascending_;
    control_->SortChildrenEx(TLC_ROOT, ascending_, 1, 0);
  }
  void PreparePaint() {
    control_->ExpandEx(TLC_ROOT, 2, 0);
    control_->SetScrollPos(POINT{0, 0}, FALSE);
  }
  // The first paint after a change: the layout is recomputed, then drawn.
  void FirstPaint() {
    // Setting the indent to its present value leaves the look unchanged but makes the control lay
    // itself out again.
    control_->SetIndent(control_->GetIndent());
    control_->DrawControl(dc_, RECT{0, 0, kWidth, kHeight});
  }
  void ScrollStep() {
    // The position runs through 0, 15, 30 and so on up to 599,985 and then starts over, a cycle of
    // 40,000 steps like that of the Qt scroll bar.
    y_ = (y_ + 15) % 600000;
    control_->SetScrollPos(POINT{0, y_}, FALSE);
    control_->DrawControl(dc_, RECT{0, 0, kWidth, kHeight});
  }

 private:
  // The parent is declared before the control, so it is destroyed after it.
  CWnd parent_;
  std::unique_ptr<CRVTreeListCtrl> control_;
  HDC dc_ = nullptr;
  HBITMAP surface_ = nullptr;
  bool ascending_ = false;
  int y_ = 0;
};

Ours& TheOurs() {
  static Ours ours;
  return ours;
}

// ---------------------------------------------------------------- Qt

class CaseInsensitiveItem : public QStandardItem {
 public:
  explicit CaseInsensitiveItem(const QString& text) : QStandardItem(text) {}
  bool operator<(const QStandardItem& other) const override {
    // QStandardItemModel::sort compares items with this operator; the inherited one follows the
    // model's sort role and is case-sensitive by default, which would be a different order from
    // the one asked for.
    return text().compare(other.text(), Qt::CaseInsensitive) < 0;
  }
};

class Theirs {
 public:
  Theirs() {
    // Qt picks its platform plugin when the application object is constructed, so the variable
    // must be set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so they are static and outlive it.
    static int argc = 1;
    static char name[] = "treelist_bench";
    static char* argv[] = {name, nullptr};
    // A process may hold only one application object, so an existing one is used as it is. Widgets
    // need it, which is why the view is created afterwards.
    if (!QApplication::instance()) app_ = std::make_unique<QApplication>(argc, argv);
    view_ = std::make_unique<QTreeView>();
    view_->resize(kWidth, kHeight);
    // With uniform heights the view measures one row and applies the result to all, instead of
    // asking for the size of each.
    view_->setUniformRowHeights(true);
    view_->setModel(&model_);
    Insert();
  }
  void Insert() {
    model_.clear();
    const std::vector<std::string>& names = Names();
    size_t n = 0;
    QStandardItem* root = model_.invisibleRootItem();
    for (int f = 0; f < kFolders; ++f) {
      auto* folder = new CaseInsensitiveItem(QString::fromStdString(names[n++]));
      QList<QStandardItem*> children;
      for (int i = 0; i < kPerFolder; ++i) children.append(new CaseInsensitiveItem(QString::fromStdString(names[n++])));
      // The folder gets its children while it is still outside the model, so the view is told of
      // one insertion per folder. Each append also hands ownership of the new items over.
      folder->appendRows(children);
      root->appendRow(folder);
    }
  }
  void ExpandAndLayOut() {
    view_->expandAll();
    // The view would otherwise put its layout off until the event loop runs, and the round would
    // end before it.
    view_->doItemsLayout();
    view_->collapseAll();
    view_->doItemsLayout();
  }
  void Sort() {
    ascending_ = !ascending_;
    model_.sort(0, ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
  }
  void PreparePaint() {
    view_->expandAll();
    view_->verticalScrollBar()->setValue(0);
  }
  void FirstPaint() {
    view_->doItemsLayout();
    // grab renders the widget into a pixmap at once, without the window having to be shown.
    QPixmap picture = view_->grab();
    benchmark::DoNotOptimize(picture);
  }
  void ScrollStep() {
    QScrollBar* bar = view_->verticalScrollBar();
    bar->setValue((bar->value() + 1) % 40000);
    QPixmap picture = view_->grab();
    benchmark::DoNotOptimize(picture);
  }

 private:
  // Members are destroyed in reverse order: the view goes first, then the model it displays, and
  // the application last, as Qt requires.
  std::unique_ptr<QApplication> app_;
  QStandardItemModel model_;
  std::unique_ptr<QTreeView> view_;
  bool ascending_ = false;
};

Theirs& TheTheirs() {
  static Theirs theirs;
  return theirs;
}

// ---------------------------------------------------------------- pool

void PoolRound() {
  // The vector is static, so its own allocation falls only in the first round.
  static std::vector<TreeElement*> elements(100000);
  CRVTreeListManager& pool = CRVTreeListManager::Instance();
  // All elements are created before the first is freed, so the pool has to supply 100,000 at a
  // time and cannot keep handing out the same one.
  for (TreeElement*& e : elements) e = pool.CreateTreeElement(1);
  for (TreeElement* e : elements) pool.FreeTreeElement(e);
}

void NewDeleteRound() {
  static std::vector<TreeElement*> elements(100000);
  for (TreeElement*& e : elements) e = new TreeElement;
  for (TreeElement* e : elements) delete e;
}

void BM_Insert(benchmark::State& state) {
  for (auto _ : state) TheOurs().Insert();
}
BENCHMARK(BM_Insert)->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State& state) {
  // Expanding the tree and scrolling to the top happen before the loop and are not timed.
  TheOurs().PreparePaint();
  for (auto _ : state) TheOurs().ScrollStep();
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

// Both sides of the model comparisons hold 100,000 elements at once.
Comparison Make(const char* what, const char* peer, const char* goal, void (Ours::*ours)(),
                void (Theirs::*theirs)(), void (Ours::*ourPrepare)() = nullptr,
                void (Theirs::*theirPrepare)() = nullptr) {
  Comparison c(std::string("skin/treelist ") + what, peer, goal);
  c.ours.prepare = [ourPrepare] {
    // A comparison without preparation passes null here, and calling through a null member pointer
    // is undefined.
    if (ourPrepare) (TheOurs().*ourPrepare)();
  };
  c.theirs.prepare = [theirPrepare] {
    if (theirPrepare) (TheTheirs().*theirPrepare)();
  };
  // The object is fetched inside the lambda, so registering a comparison does not yet build a tree
  // of 100,000 elements.
  c.ours.run = [ours] { (TheOurs().*ours)(); };
  c.theirs.run = [theirs] { (TheTheirs().*theirs)(); };
  c.note = "1,000 folders of 99 entries, 800x600";
  return c;
}

LUMIRA_COMPARISON([] {
  return Make("insert 100,000 elements", "QStandardItemModel appendRow", "<= 1.0", &Ours::Insert, &Theirs::Insert);
});
LUMIRA_COMPARISON([] {
  return Make("sort 100,000 elements case-insensitively", "QStandardItemModel::sort, CaseInsensitive <", "<= 1.0",
              &Ours::Sort, &Theirs::Sort);
});
LUMIRA_COMPARISON([] {
  return Make("expand and collapse 100,000 elements with layout", "QTreeView expandAll/collapseAll", "reference",
              &Ours::ExpandAndLayOut, &Theirs::ExpandAndLayOut);
});
LUMIRA_COMPARISON([] {
  // Both sides are expanded beforehand, so that run covers layout and drawing but not the
  // expansion.
  return Make("first paint of 100,000 expanded elements", "QTreeView doItemsLayout + grab", "<= 2.0",
              &Ours::FirstPaint, &Theirs::FirstPaint, &Ours::PreparePaint, &Theirs::PreparePaint);
});
LUMIRA_COMPARISON([] {
  return Make("one scroll step and paint", "QTreeView scroll bar step + grab", "<= 2.0", &Ours::ScrollStep,
              &Theirs::ScrollStep, &Ours::PreparePaint, &Theirs::PreparePaint);
});
LUMIRA_COMPARISON([] {
  Comparison c("skin/treelist create and free 100,000 pooled elements", "new/delete TreeElement", "<= 1.0");
  // These rounds need no tree, so they are plain functions set directly instead of going through
  // Make.
  c.ours.run = PoolRound;
  c.theirs.run = NewDeleteRound;
  return c;
});

}  // namespace
