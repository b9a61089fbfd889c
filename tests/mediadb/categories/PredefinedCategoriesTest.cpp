/*
 * Checks how the [Categories] entries of an ini file become database categories: the tree, the
 * symbols, the persons category and the Loaded mark. CreateAll sets that mark in the settings and
 * then creates nothing more until ResetPredefinedCategories clears it. Fixture writes both ini
 * files and opens the settings, GreySymbols supplies the pictures, and PredefinedTree reads the
 * result back from the table.
 */
#include "mediadb/categories/CPredefinedCategoriesIni.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/dib/CRV_AlphaDIB.h"
#include "gfx/imagefile/CRVMemoryStream.h"
#include "mediadb/categories/ICategorySymbols.h"
#include "mediadb/handler/DbRef.h"
#include "rvdba/category/IRVDBBuffer.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/frame/RVDBResult.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"

namespace {

using mediadb::test::MediaDbTestEnv;

// Symbol i is a 2 x 2 picture of grey level i.
class GreySymbols : public ICategorySymbols {
 public:
  bool GetSymbol(int index, CRV_AlphaDIB& symbol) override {
    // Index 0 has no picture, so an entry with symbol 0 is stored without one. The highest index,
    // 9, gives grey 180, which still fits a byte.
    if (index <= 0 || index > 9) return false;
    symbol.Create(2, 2, 24, 0);
    symbol.Fill(RGB(index * 20, index * 20, index * 20));
    symbol.Mask().Create(2, 2, 1, 2);
    return true;
  }
  // The bytes a stored symbol has to equal: the same picture saved in the same way, but without
  // going through the database.
  static std::string Bytes(int index) {
    GreySymbols symbols;
    CRV_AlphaDIB symbol;
    symbols.GetSymbol(index, symbol);
    CRVMemoryStream stream;
    symbol.SavePairToStream(stream);
    return std::string(stream.Data().begin(), stream.Data().end());
  }
};

// One text per category, "parent/name:flags:symbol", sorted. Beach below Holiday with a picture
// reads "Holiday/Beach:0:symbol", and a top-level category starts with "/".
std::vector<std::string> PredefinedTree() {
  return rvdba::test::FakeDatabase::Isql(
      "SELECT COALESCE(p.C_Category, '') || '/' || c.C_Category || ':' || c.C_CategoryFlags || ':' || "
      "IIF(c.C_CategoryIcon IS NULL, 'none', 'symbol') FROM T_Category c "
      "LEFT JOIN T_Category p ON p.C_CategoryID = c.C_ParentID ORDER BY 1;");
}

// Ini contents are cached per path for the whole process, so each test
// names its own files.
struct Fixture {
  Fixture(const std::string& name, const std::string& categories)
      : folder(name),
        ini(env.File("mnt/disk", "D:", name + "/PredefinedCategories.ini", "[Categories]\n" + categories)),
        settingsPath(env.File("mnt/disk", "D:", name + "/settings.ini", "")) {
    settings.CRVIniFileOpen(settingsPath.c_str());
  }
  std::string Loaded() {
    // crudini reads the file on disk, so changes still held in memory have to be written first.
    settings.Flush();
    return lumira::test::RunProgram(
        {"crudini", "--get", env.drives.Folder("mnt/disk/" + folder + "/settings.ini"), "Categories", "Loaded"});
  }
  std::string folder;
  // Has to stay ahead of ini and settingsPath: members are built in the order of declaration, and
  // both of those are initialised by calling env.File.
  MediaDbTestEnv env;
  std::string ini;
  std::string settingsPath;
  CRVIniFile settings;
  GreySymbols symbols;
};

TEST(PredefinedCategories, EntriesBecomeATreeWithSymbolsOnce) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("crudini"), "crudini");
  // The fields are the name, the symbol index, one field, the level and the flags. Beach has level
  // 1 and goes below Holiday, while Early has no entry above it and lands at the top. In Cat_4 the
  // empty field is skipped, so 0, 1, 0 become symbol, the next field and level, and Name is a
  // top-level category without symbol.
  Fixture f("tree",
      "Cat_0=Early,0,0,1,0\n"      // a sub-entry before any top-level one
      "Cat_1=Holiday,0,0,0,0\n"
      "Cat_2=Beach,5,0,1,0\n"
      "Cat_3=Persons,3,0,0,7\n"    // only the persons flag of 7 counts
      "Cat_4=Name,,0,1,0\n"        // the empty field shifts: level 0
      "Cat_5=\n"
      "Cat_6=After,0,0,0,0\n");    // after the first empty key: not read
  CPredefinedCategoriesIni ini(f.ini.c_str());
  ASSERT_TRUE(ini.CreateAll(&f.symbols, f.settings));
  // In the order of the query, not of the ini file. Of the flags 7 given for Persons only 2 is
  // stored.
  const std::vector<std::string> expected = {"/Early:0:none", "/Holiday:0:none", "/Name:0:none",
                                             "/Persons:2:symbol", "Holiday/Beach:0:symbol"};
  EXPECT_EQ(PredefinedTree(), expected);
  EXPECT_EQ(f.Loaded(), "1\n");

  CString persons;
  ASSERT_TRUE(ini.GetPersonsCategoryName(persons));
  EXPECT_STREQ(persons.GetString(), "Persons");

  // Loaded: deleting the categories by hand does not bring them back.
  rvdba::test::FakeDatabase::Execute("DELETE FROM T_Category");
  ASSERT_TRUE(ini.CreateAll(&f.symbols, f.settings));
  EXPECT_EQ(MediaDbTestEnv::Count("T_Category"), 0);

  // Sets the mark back to 0, which lets the next CreateAll create the entries again.
  ASSERT_TRUE(ResetPredefinedCategories(f.settings));
  EXPECT_EQ(f.Loaded(), "0\n");
  ASSERT_TRUE(ini.CreateAll(&f.symbols, f.settings));
  EXPECT_EQ(PredefinedTree(), expected) << "created again after the reset";
  EXPECT_EQ(f.Loaded(), "1\n");
  ASSERT_TRUE(ini.CreateAll(&f.symbols, f.settings));
  EXPECT_EQ(PredefinedTree(), expected) << "a second run finds them, no duplicates";
  EXPECT_EQ(f.env.IsqlValue("SELECT COUNT(*) FROM T_Category;"), "5");
}

TEST(PredefinedCategories, TheStoredSymbolIsTheSkinsPictureUnchanged) {
  // The persons entry stands last, so it has to be found by its flag 2 and not by its position.
  Fixture f("symbol", "Cat_0=Holiday,0,0,0,0\nCat_1=Beach,5,0,1,0\nCat_2=Faces,4,0,0,2\n");
  CPredefinedCategoriesIni ini(f.ini.c_str());
  DbRef<rvdba::IRVDBCategory> persons;
  ASSERT_TRUE(ini.CreatePersonsCategory(persons.Put(), &f.symbols));
  EXPECT_STREQ(persons->GetName(), "Faces");
  EXPECT_EQ(persons->GetParentID(), 0);
  EXPECT_EQ(MediaDbTestEnv::Count("T_Category"), 1) << "only the persons category";
  DbRef<rvdba::IRVDBBuffer> icon;
  ASSERT_EQ(persons->GetIcon(icon.Put()), rvdba::RVDB_OK);
  // Built with an explicit length, because picture data can contain zero bytes that would end a C
  // string early.
  const std::string stored(reinterpret_cast<const char*>(icon->GetData()), static_cast<size_t>(icon->GetSize()));
  EXPECT_EQ(stored, GreySymbols::Bytes(4));
  CRV_AlphaDIB back;
  CRVMemoryStream stream(icon->GetData(), static_cast<size_t>(icon->GetSize()));
  // Loading the stored bytes again shows that both the picture and its mask survived.
  ASSERT_TRUE(back.LoadPairFromStream(stream));
  EXPECT_EQ(back.GetWidth(), 2);
  EXPECT_TRUE(back.HasMask());
}

TEST(PredefinedCategories, AMissingFileCreatesNothingAndCountsAsLoaded) {
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("crudini"), "crudini");
  Fixture f("missing", "");
  // Points to a path that does not exist, not to the fixture's own ini file; only the settings and
  // the symbols of the fixture are used.
  CPredefinedCategoriesIni missing("D:\\nowhere\\PredefinedCategories.ini");
  EXPECT_FALSE(missing.ReadFirst());
  CString name;
  EXPECT_FALSE(missing.GetPersonsCategoryName(name));
  DbRef<rvdba::IRVDBCategory> persons;
  EXPECT_FALSE(missing.CreatePersonsCategory(persons.Put(), &f.symbols));
  // Unlike the calls above this one succeeds, and it sets the mark even though nothing was
  // created.
  EXPECT_TRUE(missing.CreateAll(&f.symbols, f.settings));
  EXPECT_EQ(MediaDbTestEnv::Count("T_Category"), 0);
  EXPECT_EQ(f.Loaded(), "1\n");
}

}  // namespace
