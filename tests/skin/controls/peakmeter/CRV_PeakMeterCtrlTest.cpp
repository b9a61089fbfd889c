// The meter's scale and levels as its renderer reads them.
#include <gtest/gtest.h>

#include <vector>

#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"
#include "skin/core/listeners/CRVPropertyChangedListener.h"
#include "skin/render/CRV_PeakMeterCtrlGUIBase.h"

namespace {

class Changes : public CRVPropertyChangedListener {
 public:
  void OnPropertyChanged(const CRV_Sender&, int property) override { heard.push_back(property); }
  std::vector<int> heard;
};

TEST(CRV_PeakMeterCtrl, PropertiesAnnounceTheirChanges) {
  CRV_PeakMeterCtrl meter;
  Changes changes;
  meter.RegisterListener(&changes);
  EXPECT_EQ(meter.Maximum.Get(), 1.0f);
  EXPECT_EQ(meter.LogFloor.Get(), -50.0f);
  EXPECT_EQ(meter.HighLevel.Get(), -10);
  EXPECT_EQ(meter.LowLevel.Get(), -70);
  meter.Maximum.Set(-100.0f);
  EXPECT_EQ(meter.GetMaximum(), 100.0f) << "a negative range counts by its size";
  meter.ChannelCount.Set(20);
  EXPECT_EQ(meter.GetChannelCount(), 14);
  meter.ChannelCount.Set(14);  // unchanged: nothing announced
  meter.SetBarLevel(3, tagsRVPMBarLevel{0.5f, 0.75f});
  meter.SetBarLevel(14, tagsRVPMBarLevel{1, 1});
  EXPECT_EQ(meter.BarLevels.Get()[3].peak, 0.75f);
  EXPECT_EQ(changes.heard, (std::vector<int>{CRV_PeakMeterCtrl::PROPERTY_MAXIMUM,
                                             CRV_PeakMeterCtrl::PROPERTY_CHANNELCOUNT,
                                             CRV_PeakMeterCtrl::PROPERTY_BARLEVELS}));
  meter.UnregisterListener(&changes);
}

TEST(CRV_PeakMeterCtrl, TheRendererReadsItsScale) {
  CRV_PeakMeterCtrl meter;
  meter.SetSize(CRVSize<int>{200, 10});
  meter.SetOptions(RVP_HORIZONTAL);
  meter.Maximum.Set(10.0f);
  CRV_PeakMeterCtrlGUIBase renderer;
  renderer.Invalidate(&meter);
  EXPECT_EQ(renderer.LevelToPixels(2.5f, &meter), 50);
}

}  // namespace
