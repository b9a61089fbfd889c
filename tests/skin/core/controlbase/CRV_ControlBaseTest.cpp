#include "skin/core/controlbase/CRV_ControlBase.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/display/Display.h"
#include "platform/mfc/Mfc.h"
#include "skin/core/listeners/CRVPropertyChangedListener.h"
#include "skin/core/listeners/CRV_Sender.h"

namespace {

struct Heard {
  const void* sender;
  UINT_PTR extra;
  int property;
};

struct ChangeLog : CRVPropertyChangedListener {
  std::vector<Heard> heard;
  void OnPropertyChanged(const CRV_Sender& sender, int property) override {
    heard.push_back({sender.GetSender(), sender.GetExtra(), property});
  }
};

TEST(CRV_ControlBase, NewBaseReadsItsDefaults) {
  CRV_ControlBase base;
  EXPECT_EQ(base.ControlId.Get(), 0xFFFFFFFFu);
  EXPECT_EQ(base.IntegerSetting.Get(), 1);
  EXPECT_EQ(base.State.Get(), 1u);
  EXPECT_EQ(base.Initialized.Get(), 0);
  EXPECT_EQ(base.Alpha.Get(), 255);
  EXPECT_EQ(base.ForegroundColor.Get(), (RGBAColor<short>{255, 0, 0, 255}));
  EXPECT_EQ(base.BackgroundColor.Get(), (RGBAColor<short>{0, 0, 0, 255}));
  EXPECT_TRUE(base.Text.Get().IsEmpty());
  EXPECT_TRUE(base.Drawable.Get());
  EXPECT_EQ(base.Visibility.Get(), RV_VISIBLE);
  EXPECT_TRUE(base.Area.Get().IsEmpty());
  base.Initialize();
  EXPECT_EQ(base.Initialized.Get(), 1);
}

TEST(CRV_ControlBase, OnlyAChangedStateFires) {
  CRV_ControlBase base;
  ChangeLog log;
  base.RegisterListener(&log);
  base.State.Set(1);
  EXPECT_TRUE(log.heard.empty()) << "the same state fires nothing";
  base.State.Set(0x81);
  ASSERT_EQ(log.heard.size(), 1u);
  EXPECT_EQ(log.heard[0].property, CRV_ControlBase::PROPERTY_STATE);
  EXPECT_EQ(log.heard[0].property, 6);
  EXPECT_EQ(log.heard[0].sender, static_cast<const void*>(&base));
  EXPECT_EQ(log.heard[0].extra, 0u);
  EXPECT_EQ(base.State.Get(), 0x81u);
  base.ControlId.Set(12);
  base.Position.Set({3, 4});
  EXPECT_EQ(log.heard.size(), 1u) << "record writes other than State do not fire";
}

TEST(CRV_ControlBase, RecordPropertiesStoreAndFixedOnesIgnoreWrites) {
  CRV_ControlBase base;
  base.ControlId.Set(1001);
  base.IntegerSetting.Set(-4);
  base.TextSetting.Set(CString("label"));
  base.Options.Set(0x10);
  base.ExtendedFlags.Set(0x200);
  base.Style.Set(0x3);
  base.Position.Set({10, 20});
  base.Size.Set({30, 40});
  base.Area.Set({1, 2, 3, 4});
  base.Visibility.Set(RV_HIDDEN);
  EXPECT_EQ(base.ControlId.Get(), 1001u);
  EXPECT_EQ(base.IntegerSetting.Get(), -4);
  EXPECT_EQ(CString(base.TextSetting.Get()), CString("label"));
  EXPECT_EQ(base.Options.Get(), 0x10u);
  EXPECT_EQ(base.ExtendedFlags.Get(), 0x200u);
  EXPECT_EQ(base.Style.Get(), 0x3u);
  EXPECT_EQ(base.Position.Get(), (CRVPoint<int>{10, 20}));
  EXPECT_EQ(base.Size.Get(), (CRVSize<int>{30, 40}));
  EXPECT_EQ(base.Area.Get(), (CRVRect<int>{1, 2, 3, 4}));
  EXPECT_EQ(base.Visibility.Get(), RV_HIDDEN);

  EXPECT_EQ(base.Alpha.Set(7), 7);
  base.Text.Set(CString("x"));
  base.ForegroundColor.Set({1, 2, 3, 4});
  base.BackgroundColor.Set({1, 2, 3, 4});
  base.ContentMargins.Set({1, 1, 1, 1});
  base.ContentFormat.Set(9);
  base.Initialized.Set(1);
  EXPECT_EQ(base.Alpha.Get(), 255);
  EXPECT_TRUE(base.Text.Get().IsEmpty());
  EXPECT_EQ(base.ForegroundColor.Get(), (RGBAColor<short>{255, 0, 0, 255}));
  EXPECT_EQ(base.BackgroundColor.Get(), (RGBAColor<short>{0, 0, 0, 255}));
  EXPECT_TRUE(base.ContentMargins.Get().IsEmpty());
  EXPECT_EQ(base.ContentFormat.Get(), 0u);
  EXPECT_EQ(base.Initialized.Get(), 0) << "read-only";
}

// A control that is also a window, and one whose text accessor acts on it.
class CTextControl : public CWnd, public CRV_ControlBase {
 public:
  CString GetText() const override {
    CString text;
    GetWindowText(text);
    return text;
  }
  void SetText(CString text) override { SetWindowText(text); }
};

TEST(CRV_ControlBase, RedrawOnlyWhenTheControlIsAWindow) {
  lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
  CRV_ControlBase plain;
  EXPECT_EQ(plain.Redraw(), 0);
  CTextControl control;
  ASSERT_TRUE(control.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr));
  EXPECT_NE(control.Redraw(), 0);
  EXPECT_TRUE(control.GetStyle() & WS_POPUP) << "the window's style";
  EXPECT_EQ(control.Style.Get(), 0u) << "the control's own style setting";
  control.Text.Set(CString("through the override"));
  EXPECT_EQ(CString(control.Text.Get()), CString("through the override"));
  control.DestroyWindow();
  lumira::display::StopDisplay();
}

TEST(CRV_ControlBase, PropertiesTellTheirEndInReverseOrder) {
  struct Watch : IPropertyListener {
    std::vector<int>* order;
    int index;
    Watch(std::vector<int>* o, int i) : order(o), index(i) {}
    void PropertyDestroyed() override { order->push_back(index); }
  };
  std::vector<int> order;
  Watch first(&order, 1), last(&order, 19);
  {
    CRV_ControlBase base;
    base.ControlId.AddListener(&first);
    base.ContentFormat.AddListener(&last);
  }
  EXPECT_EQ(order, (std::vector<int>{19, 1}));
}

}  // namespace
