/*
 * Builds a sheet of four pages and checks which one it opens on and what its caption says. The
 * start page is chosen by id after the pages are added and before the modal loop runs; the script
 * then reads the active index from inside the loop and cancels.
 */
#include <gtest/gtest.h>

#include "tests/ui/options/SheetDriver.h"
#include "ui/options/COptiPropSheet.h"
#include "ui/options/CPropPagePhoto.h"
#include "ui/options/CPropPage_Common.h"
#include "ui/options/CPropPage_DS.h"
#include "ui/options/CPropPage_Database.h"

namespace {

// Gives the audio page an output device, since that page ends the sheet when its device list is
// empty.
struct QuietAudio : CPropPage_DS {
  QuietAudio() {
    TAudioOutputDevice device;
    device.name = "Default output";
    m_devices = {device};
    m_bufferSize = 352800;
    m_latency = 88200;
    m_diskBuffer = 262144;
  }
};

TEST(COptiPropSheet, OpensOnThePageAskedForAndIsTitledOptions) {
  const struct {
    UINT startPageId;
    // Index in the order of AddPage below: 274 finds the second page and 24152 the fourth, while 0
    // and 863 fall back to the first.
    int index;
  } rows[] = {{274, 1}, {24152, 3}, {0, 0}, {863, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.startPageId);
    CPropPage_Common common;
    QuietAudio audio;
    CPropPagePhoto photo;
    CPropPage_Database database;
    photo.m_jpegQuality = 90;
    COptiPropSheet sheet;
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{&common, &audio, &photo, &database})
      sheet.AddPage(page);
    EXPECT_EQ(sheet.SelectStartPage(row.startPageId), row.index);
    int shown = -1;
    CString caption;
    ui_test::RunSheet(sheet, [&] {
      shown = sheet.GetActiveIndex();
      sheet.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
      sheet.GetWindowText(caption);
      ui_test::PressSheetButton(sheet, IDCANCEL);
    });
    EXPECT_EQ(shown, row.index);
    EXPECT_EQ(caption, CString("Options"));
  }
}

}  // namespace
