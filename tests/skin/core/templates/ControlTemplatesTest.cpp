// Control template files: inheritance, the template-file list and the edge
// cases of the class readers, over the skin scripts/resources/make-skin draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "gfx/dib/CRV_DIB.h"
#include "skin/core/templates/CRVControlTemplateCacheEntry.h"
#include "skin/core/templates/CRVControlTemplateFiles.h"
#include "skin/core/templates/IRVTreeListViewTemplateTarget.h"
#include "skin/core/templates/TreeListViewTemplate.h"
#include "skin/core/templates/tagsRVBDLGTemplate.h"
#include "skin/core/templates/tagsRVBTemplate.h"
#include "skin/core/templates/tagsRVCBTemplate.h"
#include "skin/core/templates/tagsRVCOLFTemplate.h"
#include "skin/core/templates/tagsRVETemplate.h"
#include "skin/core/templates/tagsRVKTemplate.h"
#include "skin/core/templates/tagsRVLTemplate.h"
#include "skin/core/templates/tagsRVPMTemplate.h"
#include "skin/core/templates/tagsRVSBTemplate.h"
#include "skin/core/templates/tagsRVSPTemplate.h"
#include "skin/core/templates/tagsRVTVTemplate.h"
#include "skin/render/CRVIniReaderCache.h"
#include "skin/render/CRVMultipleTextFormat.h"
#include "skin/render/CRVTextFormat.h"
#include "skin/render/CRV_DIBList.h"
#include "skin/render/SkinServices.h"
#include "tests/skin/core/templates/TemplateSkin.h"
#include "tests/support/Prerequisite.h"

namespace {

// Bits of a button record's options word. DerivedButton's expected value below, for example, adds
// up to 0x2010840.
constexpr DWORD RVB_OPT_SETFONT = 0x40;
constexpr DWORD RVB_OPT_TEXTOFFSET = 0x80;
constexpr DWORD RVB_OPT_TEXTCOLOR = 0x800;
constexpr DWORD RVB_OPT_MARKERDIB = 0x10000;
constexpr DWORD RVB_OPT_MARKUPTEXTFORMAT = 0x2000000;

// RECT is a plain C struct without an equality operator.
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Each test draws the skin anew and loads controls.ini from it. entry_ is owned by the
// template-file list, which skin_ destroys with the other services, so tests must not delete it
// and must not use it after releasing it.
class ControlTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LUMIRA_REQUIRE_TOOL(skin_.Make(), "ImageMagick");
    entry_ = GetControlTemplateFile(skin_.Folder().c_str(), "controls.ini");
    ASSERT_NE(entry_, nullptr);
  }

  template <class Record>
  Record* Get(const char* name, bool* resolved = nullptr) {
    // FindTemplate gives -1 for an unknown name, and GetTemplate answers that with an empty entry,
    // so the two calls can be chained unchecked. Such an entry reports resolved as true, which
    // means the flag alone does not show that a template exists.
    const tagsRVTemplateEntry t = entry_->GetTemplate(entry_->FindTemplate(name));
    if (resolved) *resolved = t.resolved;
    // Null as well when the template exists but has a record of another class. The record stays
    // the property of the entry.
    return dynamic_cast<Record*>(t.record);
  }

  skin_test::TemplateSkin skin_;
  CRVControlTemplateCacheEntry* entry_ = nullptr;
};

TEST_F(ControlTemplatesTest, BasesAreCopiedBeforeTheKeys) {
  // Starts with the opposite of the expected value, so the check passes only if Get really wrote
  // the flag. The table rows below do the same.
  bool resolved = true;
  auto* derived = Get<tagsRVBTemplate>("DerivedButton", &resolved);
  ASSERT_NE(derived, nullptr);
  EXPECT_FALSE(resolved) << "created before its base, the flag keeps that";
  // Compares the whole word instead of single bits, so a lost inherited bit and a stray extra one
  // both fail.
  EXPECT_EQ(derived->options, RVB_OPT_TEXTCOLOR | RVB_OPT_MARKUPTEXTFORMAT | RVB_OPT_SETFONT | RVB_OPT_MARKERDIB)
      << "optionsToAdd over the inherited option word";
  EXPECT_EQ(derived->textColors[0], RGB(10, 20, 30));
  EXPECT_TRUE(SameRect(derived->placement, RECT{1, 2, 3, 4}));
  // Two null pointers would compare equal below, so the image's existence is settled first.
  ASSERT_NE(entry_->GetDIB("dibStandard"), nullptr);
  EXPECT_EQ(derived->standardDib, entry_->GetDIB("dibStandard")) << "its own standardButtonDib has no effect";
  ASSERT_NE(entry_->GetDIB("dib1"), nullptr);
  EXPECT_EQ(derived->markerDib, entry_->GetDIB("dib1")) << "the marker image is read after the base";

  auto* chain = Get<tagsRVBTemplate>("Chain1Derived");
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->options, RVB_OPT_TEXTCOLOR | RVB_OPT_SETFONT | RVB_OPT_TEXTOFFSET)
      << "a chain written backwards is complete after the second pass";
  EXPECT_EQ(chain->textColors[0], RGB(1, 2, 3));
  EXPECT_TRUE(SameRect(chain->placement, RECT{5, 6, 7, 8}));
  EXPECT_STREQ(chain->font.lfFaceName, "DejaVu Sans");
  EXPECT_TRUE(SameRect(chain->textOffset, RECT{7, 7, 7, 7}));

  // The base is named in different case and is not found. The record is still created from its own
  // keys: no option is inherited, while its placement of 9,9,9,9 is read.
  auto* wrongCase = Get<tagsRVBTemplate>("WrongCaseBase", &resolved);
  ASSERT_NE(wrongCase, nullptr);
  EXPECT_FALSE(resolved) << "template names compare byte for byte";
  EXPECT_EQ(wrongCase->options, 0u);
  EXPECT_TRUE(SameRect(wrongCase->placement, RECT{9, 9, 9, 9}));
  EXPECT_EQ(entry_->FindTemplate("derivedbutton"), -1);

  const tagsRVTemplateEntry none = entry_->GetTemplate(-1);
  EXPECT_EQ(none.record, nullptr);
  EXPECT_TRUE(none.name.empty());
  EXPECT_TRUE(none.className.empty());
  EXPECT_TRUE(none.resolved);
  // A section whose class has no reader is still listed under its name, with a null record, so
  // callers have to test the record and not just the index.
  const tagsRVTemplateEntry odd = entry_->GetTemplate(entry_->FindTemplate("Odd"));
  EXPECT_EQ(odd.className, "unknown");
  EXPECT_EQ(odd.record, nullptr);
  EXPECT_EQ(entry_->GetTemplate(entry_->FindTemplate("Foreign")).className, "CRV_SomethingElse");
  EXPECT_EQ(entry_->FindTemplate("FileList"), -1) << "a section without controlClass is no control template";
}

TEST_F(ControlTemplatesTest, CopiesOwnTheirSubObjects) {
  auto* base = Get<tagsRVBTemplate>("BaseButton");
  auto* derived = Get<tagsRVBTemplate>("DerivedButton");
  ASSERT_NE(base, nullptr);
  ASSERT_NE(derived, nullptr);
  ASSERT_NE(base->multiFormat, nullptr);
  ASSERT_NE(derived->multiFormat, nullptr);
  // Compares addresses, not contents: a shared format object would be freed by one record while
  // the other still used it.
  EXPECT_NE(derived->multiFormat.get(), base->multiFormat.get()) << "the derived record holds a duplicate";

  auto copy = std::make_unique<tagsRVBTemplate>(*base);
  auto dialogCopy = std::make_unique<tagsRVBDLGTemplate>(*Get<tagsRVBDLGTemplate>("Frame"));
  // The source is deleted before the copy is read, so a list shared between the two would show up
  // here. The button record goes through the same steps below.
  const tagsRVBDLGTemplate assigned = *dialogCopy;
  dialogCopy.reset();
  EXPECT_EQ(assigned.regionPoints.size(), 4u) << "the copy keeps its own point list";
  const tagsRVBTemplate kept = *copy;
  copy.reset();
  ASSERT_NE(kept.multiFormat, nullptr);
  EXPECT_EQ(kept.multiFormat->GetCount(), 2u) << "deleting the copied record freed nothing of this one";
}

// Each row pairs a rule with a check that runs after the whole table is built. Rows that read a
// record do so without a null check, so a new row needs a template of that name and class in
// controls.ini.
TEST_F(ControlTemplatesTest, EdgeCasesTable) {
  const std::string folder = skin_.Folder();
  // A list box that takes the tree-list template it is given.
  struct Target : IRVTreeListViewTemplateTarget {
    void ApplyTemplate(const tagsRVTVTemplate& record) override {
      applied = record;
      // The record is kept beyond the call, and no row reads its background, so the stored copy
      // drops that pointer.
      applied.background = nullptr;
      calls++;
    }
    tagsRVTVTemplate applied;
    int calls = 0;
  } treeList;
  // The section is read by name, although FindTemplate does not list FileList as a control
  // template.
  ApplyTreeListViewTemplate(&treeList, entry_, "FileList");
  ASSERT_EQ(treeList.calls, 1);
  // A second target, so the mask bits of the two sections cannot mix.
  Target dynamicList;
  ApplyTreeListViewTemplate(&dynamicList, entry_, "DynamicList");
  ASSERT_EQ(dynamicList.calls, 1);

  struct Case {
    const char* what;
    std::function<bool()> holds;
  } const cases[] = {
      {"colour frame generic.source 5,5,25,15 is stored from 0,0",
       [&] { return SameRect(Get<tagsRVCOLFTemplate>("PlainFrame")->genericOptions.source, RECT{0, 0, 20, 10}); }},
      {"an empty placement adds no RVCOLF_FLG_GRAPHIC",
       [&] { return !(Get<tagsRVCOLFTemplate>("PlainFrame")->flags & RVCOLF_FLG_GRAPHIC); }},
      {"a placement of 0,0,10,10 adds RVCOLF_FLG_GRAPHIC",
       [&] { return (Get<tagsRVCOLFTemplate>("GraphicFrame")->flags & RVCOLF_FLG_GRAPHIC) != 0; }},
      {"headctrl 0,0,0,0 with offset 10,20 is -10,-20,90,-20",
       [&] { return SameRect(treeList.applied.headCtrl, RECT{-10, -20, 90, -20}); }},
      {"the geometry is read with an offset, moved by it",
       [&] {
         // The offset is subtracted, as in the row above, where a left of 0 and an offset of 10
         // give -10. The mask bit is checked too, since it tells the receiver that the rectangles
         // are meant to be used.
         return (treeList.applied.appliedMask & RVTVT_GEOMETRY) &&
                SameRect(treeList.applied.vScroll, RECT{90, 20, 100, 180});
       }},
      {"an itemHeight of 0 leaves its mask bit clear",
       [&] { return !(treeList.applied.appliedMask & RVTVT_ITEMHEIGHT); }},
      {"a dynamic scroll template not found still sets its mask bit, with no record",
       [&] {
         // The bit only says that a scroll template was named. Code that sees it still has to test
         // the pointer.
         return (dynamicList.applied.appliedMask & RVTVT_DYNAMICSCROLL) && !dynamicList.applied.dynamicVScroll;
       }},
      {"vertical fader flags without hFaderFlagsToAdd are ignored",
       [&] {
         // Ignored means both: the mask bit stays clear and the slot keeps its 0.
         return !(dynamicList.applied.appliedMask & RVTVT_FADERFLAGS) && dynamicList.applied.faderFlags[6] == 0;
       }},
      {"vscroll without offset leaves the geometry alone",
       [&] {
         // The counterpart of the FileList row: without an offset neither the bit nor the
         // rectangle changes.
         return !(dynamicList.applied.appliedMask & RVTVT_GEOMETRY) &&
                SameRect(dynamicList.applied.vScroll, RECT{0, 0, 0, 0});
       }},
      {"the always-added style flags",
       [&] { return (dynamicList.applied.flagsToAdd & 0x41000) == 0x41000 && (dynamicList.applied.appliedMask & 0x401); }},
      {"an edit naming a missing scroll bar stays unresolved without it",
       [&] {
         // The record is still created when its reference is missing; only the pointer stays null
         // and the flag turns false.
         bool resolved = true;
         auto* edit = Get<tagsRVETemplate>("EditWithoutBar", &resolved);
         return !resolved && !edit->scrollBarV.scrollBar;
       }},
      {"a list box takes a scroll bar only in its orientation",
       [&] {
         // The refused vertical bar does not count as missing, so the list box is still resolved.
         // The horizontal bar is the very record of its own template, not a copy, which is why
         // pointers are compared.
         bool resolved = false;
         auto* list = Get<tagsRVLTemplate>("ListWithBars", &resolved);
         return resolved && !list->vScrollBar && list->hScrollBar == Get<tagsRVSBTemplate>("HorizontalBar");
       }},
      {"a peak meter with range 0 keeps its inherited range",
       [&] { return Get<tagsRVPMTemplate>("MeterWithoutRange")->range == 50.0f; }},
      {"a spin button takes no bits from optionsToAdd",
       [&] { return Get<tagsRVSPTemplate>("Spin")->options == 0; }},
      {"the older generic keys of a dialog set quality 1",
       [&] {
         // Bound by reference: the record belongs to the entry and outlives the row.
         const tagsRVGUIGenericOptions& g = Get<tagsRVBDLGTemplate>("OldStyleFrame")->background;
         return g.center == RVDIB_IMG_TILEX && g.quality == 1;
       }},
      {"without the darkening option its keys are ignored",
       [&] {
         // These are the values the record holds when the section's darkening keys are passed
         // over.
         auto* frame = Get<tagsRVBDLGTemplate>("OldStyleFrame");
         return frame->targetAlpha == 127 && frame->blendInDuration == 600 && frame->blendOutDuration == 200 &&
                frame->blendColor == 0x0A0A0Au;
       }},
      {"region points stop after ten absent keys",
       [&] { return Get<tagsRVBDLGTemplate>("Frame")->regionPoints.size() == 4; }},
      {"a region value that names no file is the point text",
       [&] { return Get<tagsRVBDLGTemplate>("InlineFrame")->regionPoints.size() == 2; }},
      {"a combo box whose base sets menuAlign 2 ends with 1",
       [&] {
         // The alignment is not inherited like other values: 2 in the base still gives 1 in the
         // derived record.
         return Get<tagsRVCBTemplate>("BaseCombo")->menuAlign == 2 &&
                Get<tagsRVCBTemplate>("DerivedCombo")->menuAlign == 1;
       }},
      {"an inherited menu break option without the key empties the string",
       [&] {
         // Here inheriting the option bit without the key loses the base's string, so a derived
         // combo box has to repeat the key to keep it.
         return Get<tagsRVCBTemplate>("BaseCombo")->menuBreakString == "|" &&
                Get<tagsRVCBTemplate>("DerivedCombo")->menuBreakString.empty();
       }},
      {"the menu template's record is copied in",
       [&] { return Get<tagsRVCBTemplate>("DerivedCombo")->menu.textHeight == 13; }},
      {"a menuTemplate naming a button is a missing reference",
       [&] {
         // A reference to a template of the wrong class is treated like an unknown name. The text
         // height stays 11, whereas DerivedCombo gets 13 from a real menu template.
         bool resolved = true;
         auto* combo = Get<tagsRVCBTemplate>("ComboOnAButton", &resolved);
         return !resolved && combo->menu.textHeight == 11;
       }},
      {"knob presets 100, 0, 50",
       [&] {
         // The presets keep the order in which they are written and are not sorted.
         const int* p = Get<tagsRVKTemplate>("Knob")->presets;
         return p[0] == 100 && p[1] == 0 && p[2] == 50;
       }},
      {"font.charset 0 is DEFAULT_CHARSET",
       [&] { return Get<tagsRVBTemplate>("DerivedButton")->font.lfCharSet == DEFAULT_CHARSET; }},
      {"an unusable face takes font.alternative",
       [&] {
         // lfFaceName is a char array, so it is turned into a string; comparing it directly would
         // compare addresses.
         const LOGFONTA& f = Get<tagsRVBTemplate>("DerivedButton")->font;
         return std::string(f.lfFaceName) == "Liberation Sans" && f.lfWeight == 700 && f.lfHeight == 0;
       }},
      {"multiFormat entry 02 of pressed starts from entry 01",
       [&] {
         // GetFormat returns a general format, so the casts check the concrete type. A missing
         // format makes the row false instead of being dereferenced. The two colours differ, which
         // shows that entry 02 can override what it started from.
         auto* formats = Get<tagsRVBTemplate>("BaseButton")->multiFormat.get();
         auto* first = dynamic_cast<CRVTextFormat*>(formats->GetFormat(3, 2));
         auto* second = dynamic_cast<CRVTextFormat*>(formats->GetFormat(4, 2));
         return first && second && first->GetColor() == RGB(200, 0, 0) && second->GetColor() == RGB(0, 200, 0) &&
                SameRect(second->GetOffset(), RECT{1, 2, 3, 4}) && second->GetFormat() == (DT_LEFT | DT_SINGLELINE);
       }},
      {"caption.path is joined with a separator",
       [&] { return Get<tagsRVBDLGTemplate>("Frame")->caption.path == folder + "\\Fonts\\Caption"; }},
      {"the caption image is the background image",
       [&] {
         // The first test keeps two null pointers from passing as the same image.
         auto* frame = Get<tagsRVBDLGTemplate>("Frame");
         return frame->caption.dib && frame->caption.dib == frame->backgroundDib;
       }},
  };
  // Runs while the locals captured by reference are alive. A failing row does not stop the rest,
  // and the message names its rule.
  for (const Case& c : cases) EXPECT_TRUE(c.holds()) << c.what;
}

TEST_F(ControlTemplatesTest, MissingImagesAndTheFileList) {
  auto* missing = Get<tagsRVBTemplate>("MissingImage");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->standardDib, nullptr) << "a numbered image that is missing gives null where it is used";
  // The other image of the same record is loaded, so one missing file does not spoil its
  // neighbours.
  EXPECT_NE(missing->pressedDib, nullptr);

  std::string otherCase = skin_.Folder();
  // std::toupper is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char& c : otherCase) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(GetControlTemplateFile(otherCase.c_str(), "CONTROLS.INI"), entry_) << "one entry per folder and file";
  ASSERT_TRUE(skin_.Make("second"));
  CRVControlTemplateCacheEntry* second = GetControlTemplateFile(skin_.Folder("second").c_str(), "controls.ini");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, entry_) << "the same file in two folders is two entries";
  // One entry for each folder. The upper-case request above found the first entry and added none.
  EXPECT_EQ(GetControlTemplateFileCount(), 2);

  // Files are written through the host path, while the loader is given the drive form of the same
  // folder.
  const auto& dir = skin_.Dir();
  dir.write("skin/broken.ini", "[general]\ndibStandard=Nope.bmp\n[B]\ncontrolClass=CRV_UniButton\n");
  EXPECT_EQ(GetControlTemplateFile(skin_.Folder().c_str(), "broken.ini"), nullptr)
      << "a missing standard image makes the file unusable";
  EXPECT_EQ(GetControlTemplateFileCount(), 2) << "and nothing is remembered";
  // Only the missing image is supplied and the ini file stays as it was, so success now proves
  // that the failure was not cached.
  std::filesystem::copy_file(dir.file("skin/Standard.bmp"), dir.file("skin/Nope.bmp"));
  EXPECT_NE(GetControlTemplateFile(skin_.Folder().c_str(), "broken.ini"), nullptr) << "the next call tries again";
}

TEST_F(ControlTemplatesTest, ReleasingAnEntryGivesBackItsReaderAndImages) {
  ASSERT_NE(Get<tagsRVBTemplate>("DerivedButton")->standardDib, nullptr);
  const int images = g_pRVDIBList->GetCount();
  EXPECT_GT(images, 0);
  // Taken before the release, because entry_ may not be used to reach it afterwards.
  CRVIniFileReader* reader = entry_->GetReader();
  ASSERT_GE(GetIniReaderCache()->GetCount(), 2u) << "the template file and its region file";
  // Trimming to 0 evicts what is not locked: the region file's reader goes, the entry's own stays.
  TrimIniReaderCache(0);
  EXPECT_EQ(GetIniReaderCache()->GetCount(), 1u) << "the entry's reader is locked against eviction";
  EXPECT_TRUE(ReleaseControlTemplateFile(entry_));
  // The entry has left the list, so a second release is refused and its images are not given back
  // twice.
  EXPECT_FALSE(ReleaseControlTemplateFile(entry_));
  EXPECT_EQ(g_pRVDIBList->GetCount(), 0) << "every image is released once";
  // Locking succeeds only for a reader still in the cache, which shows that the release unlocked
  // it without evicting it. The next call balances this lock.
  EXPECT_TRUE(LockCachedIniReader(reader, true)) << "the reader is still cached";
  LockCachedIniReader(reader, false);
}

// Uses no fixture on purpose of its premise: no TemplateSkin is alive, so the template-file list
// does not exist, and both calls must answer without it.
TEST(ControlTemplatesWithoutServicesTest, NothingLoadsWithoutTheList) {
  EXPECT_EQ(GetControlTemplateFile("C:\\skin", "controls.ini"), nullptr);
  EXPECT_FALSE(ReleaseControlTemplateFile(nullptr));
}

}  // namespace
