/*
 * Checks that typed settings load from and save to the program or user settings file, what they do
 * with missing or odd stored text, and how they keep their place in a shared list. Tests write
 * stored text through the configuration manager, load a setting and read back both value and file.
 * Settings join the list when made and leave it when they end, and LoadAll and SaveAll reach them
 * through it. The flag given at construction chooses the user file; zero means the program file.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "foundation/config/CConfigManFactory.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/settings/CRegBOOL.h"
#include "foundation/settings/CRegCRect.h"
#include "foundation/settings/CRegCString.h"
#include "foundation/settings/CRegEnum.h"
#include "foundation/settings/CRegInt.h"
#include "foundation/settings/CRegInt64.h"
#include "platform/registry/Profile.h"

// These two are defined in other source files, so their common section has to be gathered across
// them.
extern CRegInt g_sharedSectionFirst;
extern CRegCString g_sharedSectionSecond;

namespace {

CRVIniFile ProgramSettings() {
  CRVIniFile file;
  GetConfigurationManager()->GetProgramSettings(file);
  return file;
}

CRVIniFile UserSettings() {
  CRVIniFile file;
  GetConfigurationManager()->GetUserSettings(file);
  return file;
}

// The value as saved on disk, read past the shared content cache.
std::string OnDisk(const RvOSAL::RvPath& file, const char* section, const char* key) {
  // The default text tells an absent key from one stored empty.
  char buffer[2048] = {};
  GetPrivateProfileString(section, key, "<missing>", buffer, sizeof buffer, file.GetFullPathString());
  return buffer;
}

TEST(SettingValues, SettingsOfOneSectionFromTwoSourceFilesLoadAndSaveTogether) {
  CRVIniFile file = ProgramSettings();
  ASSERT_TRUE(file.IsOpen());
  file.WriteString("SharedSection", "First", "42");
  file.WriteString("SharedSection", "Second", "from the file");
  CDynamicRegistryBase::LoadAll();
  EXPECT_EQ(g_sharedSectionFirst.GetValue(), 42);
  EXPECT_STREQ(g_sharedSectionSecond, "from the file");

  g_sharedSectionFirst = -7;
  g_sharedSectionSecond = "changed";
  CDynamicRegistryBase::SaveAll();
  // Saving reaches only the shared content at first; without this flush the reads from disk below
  // could still see the old values.
  ASSERT_TRUE(file.Flush());
  const RvOSAL::RvPath& path = GetConfigurationManager()->GetProgramSettingsPath();
  EXPECT_EQ(OnDisk(path, "SharedSection", "First"), "-7");
  EXPECT_EQ(OnDisk(path, "SharedSection", "Second"), "changed");
}

TEST(SettingValues, EachKindLoadsAndSavesItsStoredForm) {
  // Settings defined elsewhere are already counted, so the tests compare against this number and
  // not against zero.
  const int before = CDynamicRegistryBase::GetCount();
  CRegBOOL flag("Kinds", "Flag", TRUE, 0);
  CRegInt number("Kinds", "Number", 5, 0);
  CRegInt64 big("Kinds", "Big", 0, CTessoDRBase::FLAG_USER_SETTINGS);
  CRegCRect rect("Kinds", "Rect", RECT{1, 2, 3, 4}, 0);
  EXPECT_EQ(CDynamicRegistryBase::GetCount(), before + 4);

  // Missing keys keep the values.
  flag.Load();
  number.Load();
  rect.Load();
  EXPECT_TRUE(flag);
  EXPECT_EQ(number, 5);
  EXPECT_EQ(rect, CRect(1, 2, 3, 4));

  flag = FALSE;
  number = -12;
  // Needs more than 32 bits, so a narrower conversion on saving or loading would show.
  big = 5000000000LL;
  rect = RECT{-1, 0, 640, 480};
  flag.Save();
  number.Save();
  big.Save();
  rect.Save();
  EXPECT_STREQ(ProgramSettings().GetString("Kinds", "Flag"), "0");
  EXPECT_STREQ(ProgramSettings().GetString("Kinds", "Number"), "-12");
  EXPECT_STREQ(UserSettings().GetString("Kinds", "Big"), "5000000000");
  // The user flag must keep the value out of the program file altogether, not store it twice.
  EXPECT_FALSE(ProgramSettings().HasKey("Kinds", "Big"));
  EXPECT_STREQ(ProgramSettings().GetString("Kinds", "Rect"), "-1,0,640,480");

  // Cleared first, so the right value afterwards can only have come from the file.
  big = 0;
  big.Load();
  EXPECT_EQ(big, 5000000000LL);
  ProgramSettings().WriteString("Kinds", "Flag", "7");
  flag.Load();
  EXPECT_EQ(flag.GetValue(), 7);  // any non-zero number is true
}

TEST(SettingValues, RectanglesTakeFourNumbersOrNothing) {
  struct Case {
    const char* what;
    const char* stored;
    RECT expected;
  };
  // The rectangle changes only if all four numbers can be read. A prefix sets the base as in C:
  // 0x10 reads as 16 and 010 as 8.
  const Case cases[] = {
      {"three numbers keep the old rectangle", "1,2,3", RECT{9, 9, 9, 9}},
      {"hexadecimal first number", "0x10,2,3,4", RECT{16, 2, 3, 4}},
      {"octal with a leading zero", "010,0,1,1", RECT{8, 0, 1, 1}},
      {"not numbers", "left,top,right,bottom", RECT{9, 9, 9, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each row, so a rectangle loaded by an earlier row cannot pass for one that was
    // kept.
    CRegCRect rect("Rects", "R", RECT{9, 9, 9, 9}, 0);
    ProgramSettings().WriteString("Rects", "R", c.stored);
    rect.Load();
    EXPECT_EQ(rect, CRect(c.expected));
  }
}

TEST(SettingValues, LongTextsLoadCutTo1023Bytes) {
  CRegCString text("Texts", "Long", "", 0);
  ProgramSettings().WriteString("Texts", "Long", std::string(2000, 'x').c_str());
  text.Load();
  EXPECT_EQ(text.GetLength(), 1023);
  // A cut never splits a character.
  std::string umlauts;
  // Each character takes two bytes, 1200 in all. The limit of 1023 falls within the 512th
  // character, so 511 whole ones remain, which is 1022 bytes.
  for (int i = 0; i < 600; ++i) umlauts += "\xC3\xA4";
  ProgramSettings().WriteString("Texts", "Long", umlauts.c_str());
  text.Load();
  EXPECT_EQ(text.GetLength(), 1022);
}

enum class EView { kList = 0, kThumbs = 1, kDetails = 2 };

struct Listener : IRegistryListener {
  CTessoDRBase* watched = nullptr;
  int heard = 0;
  void OnSettingChanged(CTessoDRBase& setting) override {
    // Counts only news of the watched entry, matched by section and key and not by object, so
    // another setting object may stand for it.
    if (watched && setting.IsSameEntry(*watched)) ++heard;
  }
};

TEST(SettingValues, EnumSettingsResetToTheirDefaultAndTellListenersOnce) {
  CRegEnum<EView> view("Explorer", "View", CTessoDRBase::FLAG_USER_SETTINGS);
  view.SetDefault(EView::kThumbs);
  view = EView::kDetails;
  view.Load();  // no key: the default, not the current value
  EXPECT_EQ(view.GetValue(), EView::kThumbs);

  // Differs from the view setting in case, value type and file flag, and still names the same
  // entry.
  CRegInt sameEntry("EXPLORER", "view", 0, 0);
  EXPECT_TRUE(sameEntry.IsSameEntry(view));

  Listener listener;
  listener.watched = &sameEntry;
  view.AddListener(&listener);
  // Added twice on purpose: the listener is held once, so the notification below is heard once.
  view.AddListener(&listener);
  view = EView::kDetails;
  EXPECT_EQ(listener.heard, 0);  // setting alone does not notify
  view.NotifyListeners(view);
  EXPECT_EQ(listener.heard, 1);
  view.RemoveListener(&listener);
  view.NotifyListeners(view);
  EXPECT_EQ(listener.heard, 1);

  // An enum is stored as its number, 2 for kDetails.
  view.Save();
  EXPECT_STREQ(UserSettings().GetString("Explorer", "View"), "2");
}

// A manager whose settings files cannot be opened: its handles stay closed.
class ClosedSettings : public CConfigurationManager {
 public:
  ClosedSettings() : CConfigurationManager("C:\\Programs\\Closed\\app") {}
  // Closing the handle that was passed in is enough to make loading and saving find no open file.
  CRVIniFile& GetProgramSettings(CRVIniFile& file) override {
    file.Close();
    return file;
  }
  CRVIniFile& GetUserSettings(CRVIniFile& file) override {
    file.Close();
    return file;
  }
};

// Serves as both the application object and the factory for its manager, so installing it puts the
// closed settings in place of the usual ones.
class ClosedApplication : public IApplicationObject, public CConfigManFactory {
 public:
  CConfigurationManager* GetConfigurationManager() override { return &manager; }
  ClosedSettings manager;
};

TEST(SettingValues, WithoutASettingsFileNumbersLoadZeroTextsEmptyAndRectanglesStay) {
  ClosedApplication application;
  // From here on, the settings find their files through this application. It is a local, so the
  // pointer has to be taken back before the test ends.
  SetApplicationObject(&application);
  CRegInt number("Closed", "Number", 5, 0);
  CRegBOOL flag("Closed", "Flag", TRUE, CTessoDRBase::FLAG_USER_SETTINGS);
  CRegCString text("Closed", "Text", "kept?", 0);
  CRegCRect rect("Closed", "Rect", RECT{1, 2, 3, 4}, 0);
  CRegEnum<EView> view("Closed", "View", 0);
  view.SetDefault(EView::kDetails);
  for (IDynamicRegistry* setting : std::initializer_list<IDynamicRegistry*>{&number, &flag, &text, &rect, &view}) {
    setting->Save();  // does nothing, and does not fail
    // Without an open file the start values are lost: 5 becomes 0 and the enum ends at 0, not at
    // its default 2. The rectangle alone keeps what it had.
    setting->Load();
  }
  SetApplicationObject(nullptr);
  EXPECT_EQ(number, 0);
  EXPECT_FALSE(flag);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(rect, CRect(1, 2, 3, 4));
  EXPECT_EQ(static_cast<int>(view.GetValue()), 0);
}

TEST(SettingValues, SettingsMayBeMadeAndEndedOnSeveralThreads) {
  const int before = CDynamicRegistryBase::GetCount();
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([] {
      // The eight threads together add and remove 3200 settings while the others do the same; a
      // lost update would leave the count off.
      for (int i = 0; i < 200; ++i) {
        CRegInt a("Threads", "a", i, 0);
        CRegBOOL b("Threads", "b", TRUE, 0);
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(CDynamicRegistryBase::GetCount(), before);
}

TEST(SettingValues, TheListGoesWithItsLastSetting) {
  const int before = CDynamicRegistryBase::GetCount();
  {
    // Both settings end with the inner block, and their destructors must take them off the list
    // before the last check.
    CRegInt a("L", "a", 0, 0);
    CRegInt b("L", "b", 0, 0);
    EXPECT_EQ(CDynamicRegistryBase::GetCount(), before + 2);
  }
  EXPECT_EQ(CDynamicRegistryBase::GetCount(), before);
}

}  // namespace
