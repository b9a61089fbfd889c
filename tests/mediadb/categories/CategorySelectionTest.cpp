/*
 * Checks on a test database which files the filter of a tree selection lets through, and which
 * cursor id a dragged category gets over a target. The filter test writes five files, reads back
 * their ids, sets ratings by SQL and assigns some files to categories. Each selection then goes
 * through Shown, which builds the filter, opens its read and lets Names collect the rows. Both
 * tests set up MediaDbTestEnv first, because creating a category needs the database, and the
 * references declared after it are gone before it is torn down.
 */
#include "mediadb/categories/CategorySelection.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "files/model/CFileInfo.h"
#include "mediadb/filters/CDatabaseFilter.h"
#include "mediadb/handler/DbRef.h"
#include "rvdba/category/CCategory.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

using categoryselection::SelectedEntry;
using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;

// A failed creation is recorded under the category's name but does not stop the test, so the
// returned reference can be empty then.
DbRef<rvdba::IRVDBCategory> MakeSelectable(const char* name, rvdba::IRVDBCategory* parent = nullptr) {
  DbRef<rvdba::IRVDBCategory> made;
  EXPECT_FALSE(DbFailed(rvdba::CCategory::CreateCategory(name, parent, nullptr, made.Put(), 0))) << name;
  return made;
}

// The set sorts the names, so expected texts do not depend on the order in which the database
// returns rows. A null read or a failed step gives an empty set, the same as a filter that matches
// no file.
std::set<std::string> Names(rvdba::IRVDBRead* read) {
  std::set<std::string> names;
  const rvdba::CRVDBCol columns = rvdba::RVDBF_C_FileID | rvdba::RVDBF_C_Filename;
  if (!read || DbFailed(read->AddColumnOfInterest(columns, 0)) || DbFailed(read->Execute(-1))) return names;
  rvdba::IRVDBDataSet* row = nullptr;
  while (read->Fetch(&row) == rvdba::RVDB_OK) {
    CString name;
    row->GetFilename(&name);
    names.insert(name.GetString());
    // The name has been copied into the set by now, so the row can be given back before the next
    // Fetch overwrites the pointer.
    row->Release();
  }
  return names;
}

// The files the filter of the selection shows; "null" when there is no filter.
std::string Shown(MediaDbTestEnv& env, const std::vector<SelectedEntry>& selection, bool connectAnd,
                  std::string* title = nullptr, bool* hint = nullptr) {
  DbRef<CDatabaseFilter> filter(
      categoryselection::BuildSelectionFilter(env.handler, selection, connectAnd, false, hint));
  // Leaves before the title is written, so the caller's title keeps its old value when there is no
  // filter.
  if (!filter) return "null";
  EXPECT_EQ(filter->GetKind(), 2956u);
  if (title) *title = filter->GetName().GetString();
  DbRef<rvdba::IRVDBRead> read;
  EXPECT_TRUE(filter->CreateRead(read.Put()));
  std::string shown;
  // The separator is left out before the first name only, which gives "a.jpg b.jpg" without a
  // blank at either end.
  for (const std::string& name : Names(read.get())) shown += (shown.empty() ? "" : " ") + name;
  return shown;
}

TEST(CategorySelection, CategoriesJoinWithAndOrOrAndStarClassesWithOr) {
  MediaDbTestEnv env;
  // name -> rating
  const std::map<std::string, int> files = {{"a.jpg", 52}, {"b.jpg", 0}, {"c.jpg", 153}, {"d.jpg", 1}, {"e.jpg", 0}};
  for (const auto& [name, rating] : files) {
    Record record;
    env.ReadFromDisk(env.File("mnt/disk", "D:", name), record.get());
    ASSERT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
  }
  std::map<std::string, int> ids;
  DbRef<rvdba::IRVDBCondition> jpg;
  ASSERT_EQ(rvdba::RVDBCreateExtensionCondition(jpg.Put(), "jpg"), rvdba::RVDB_OK);
  // The ratings and assignments below need file ids, so they are read back through a filter on the
  // extension that all five names share.
  DbRef<CDatabaseFilter> jpgFiles(new CDatabaseFilter(jpg.get(), 0, "jpg"));
  DbRef<rvdba::IRVDBRead> all;
  ASSERT_TRUE(jpgFiles->CreateRead(all.Put()));
  const rvdba::CRVDBCol columns = rvdba::RVDBF_C_FileID | rvdba::RVDBF_C_Filename;
  ASSERT_EQ(all->AddColumnOfInterest(columns, 0), rvdba::RVDB_OK);
  ASSERT_EQ(all->Execute(-1), rvdba::RVDB_OK);
  // Release stands in the loop step, so it runs after the body has taken name and id and before
  // the next Fetch.
  for (rvdba::IRVDBDataSet* row = nullptr; all->Fetch(&row) == rvdba::RVDB_OK; row->Release()) {
    CString name;
    int id = 0;
    row->GetFilename(&name);
    row->GetFileID(&id);
    ids[name.GetString()] = id;
  }
  // Guards the lookups below: ids[name] would add an id of 0 for a missing file, and its rating
  // would silently not be set.
  ASSERT_EQ(ids.size(), files.size());
  for (const auto& [name, rating] : files)
    rvdba::test::FakeDatabase::Execute("UPDATE T_Files SET C_UserRating=" + std::to_string(rating) +
                                       " WHERE C_FileID=" + std::to_string(ids[name]));
  // The declarators are initialised from left to right, so y is ready when Kid is created below
  // it.
  DbRef<rvdba::IRVDBCategory> x = MakeSelectable("X"), y = MakeSelectable("Y"), yChild = MakeSelectable("Kid", y.get());
  ASSERT_EQ(x->AssignFileByID(ids["a.jpg"], nullptr), rvdba::RVDB_OK);
  ASSERT_EQ(x->AssignFileByID(ids["b.jpg"], nullptr), rvdba::RVDB_OK);
  ASSERT_EQ(y->AssignFileByID(ids["b.jpg"], nullptr), rvdba::RVDB_OK);
  ASSERT_EQ(yChild->AssignFileByID(ids["c.jpg"], nullptr), rvdba::RVDB_OK);

  // An entry holds either a rating class id or a category, and group holds neither. Class 52
  // covers ratings 1 to 51, class 54 covers 103 to 153, and 51 covers every rating above 0.
  const SelectedEntry group{}, overview{51, nullptr}, oneStar{52, nullptr}, threeStars{54, nullptr};
  const SelectedEntry catX{0, x.get()}, catY{0, y.get()};
  struct Case {
    std::vector<SelectedEntry> selection;
    bool connectAnd;
    const char* shown;
    const char* title;
    bool hint;
  };
  // X holds a and b; Y holds b, and c through Kid. AND leaves b, OR gives a, b and c. A file has
  // just one rating, so star classes are united even with connectAnd set: d (1) is in class 52 and
  // c (153) in class 54. Y together with class 54 leaves only c, because b is not rated. The group
  // entry adds nothing, and alone it gives no filter.
  const Case cases[] = {
      {{catX, catY}, true, "b.jpg", "Category:X & Y", true},
      {{catX, catY}, false, "a.jpg b.jpg c.jpg", "Category:X & Y", false},  // Y includes its sub-category
      {{oneStar, threeStars}, true, "c.jpg d.jpg", "", false},
      {{overview}, true, "a.jpg c.jpg d.jpg", "", false},
      {{catY, group, threeStars}, true, "c.jpg", "Category:Y", false},
      {{group}, true, "null", "", false},
      {{}, true, "null", "", false},
  };
  for (const Case& c : cases) {
    std::string title;
    // Starts as the opposite of the expected value, so the case passes only if the builder really
    // writes the hint, even when it returns no filter.
    bool hint = !c.hint;
    EXPECT_EQ(Shown(env, c.selection, c.connectAnd, &title, &hint), c.shown) << c.title << " " << c.connectAnd;
    if (std::string(c.shown) != "null") {
      EXPECT_EQ(title, c.title);
    }
    EXPECT_EQ(hint, c.hint) << c.title;
  }
  EXPECT_EQ(categoryselection::BuildSelectionFilter(env.handler, {catX}, true, true), nullptr)
      << "the assign tool builds no filter";
}

TEST(CategorySelection, ACategoryCannotBeMovedOntoItselfOrBelowItself) {
  MediaDbTestEnv env;
  // A chain of three levels with Other beside it. The cases below hold bare pointers, so these
  // references have to stay alive until the loop is done.
  DbRef<rvdba::IRVDBCategory> top = MakeSelectable("Top"), child = MakeSelectable("Child", top.get()),
                              grandchild = MakeSelectable("Grandchild", child.get()), other = MakeSelectable("Other");
  struct Case {
    std::vector<rvdba::IRVDBCategory*> dragged;
    rvdba::IRVDBCategory* target;
    bool group;
    int cursor;
  };
  // 662 is the cursor of a refused drop and 1017 that of an allowed one. A null target without the
  // group flag means the top level, while the group flag refuses the drop even though Other would
  // be a valid target.
  const Case cases[] = {
      {{top.get()}, top.get(), false, 662},
      {{top.get()}, grandchild.get(), false, 662},
      {{other.get(), top.get()}, child.get(), false, 662},  // one refused entry refuses the drop
      {{grandchild.get()}, other.get(), false, 1017},
      {{child.get()}, nullptr, false, 1017},  // to the top level
      {{child.get()}, other.get(), true, 662},  // onto "Further categories..."
      {{nullptr}, other.get(), false, 662},     // only rating entries dragged
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(categoryselection::MoveCursor(cases[i].dragged, cases[i].target, cases[i].group), cases[i].cursor)
        << "case " << i;
}

}  // namespace
