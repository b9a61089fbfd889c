// The category dialogs against a store that keeps its categories in memory,
// standing for the media database.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "gfx/dib/CRV_AlphaDIB.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "tests/ui/info/InfoBoxTestSupport.h"
#include "ui/categories/CNewCategoryDialog.h"
#include "ui/categories/CNewPersonCategoryDialog.h"
#include "ui/categories/CRenameCategoryDlg.h"
#include "ui/info/InformationTemplate.h"

namespace {

// Stands for one category. The two counters let a test tell a dialog that left the category alone
// from one that wrote the same value back, which the name or symbol would not show.
class MemoryCategory : public IDialogCategory {
 public:
  explicit MemoryCategory(const CString& initialName) : name(initialName) {}
  CString GetName() override { return name; }
  // The stream is overwritten even when there is no symbol; the result alone says whether it holds
  // one.
  bool GetSymbol(std::vector<uint8_t>& stream) override {
    stream = symbol;
    return !symbol.empty();
  }
  uint32_t Rename(const char* newName) override {
    ++renames;
    name = newName;
    return 0;
  }
  uint32_t SetSymbol(const std::vector<uint8_t>& stream) override {
    ++symbolWrites;
    symbol = stream;
    return 0;
  }
  CString name;
  std::vector<uint8_t> symbol;
  int renames = 0;
  int symbolWrites = 0;
};

class MemoryStore : public ICategoryStore {
 public:
  // The key is the direct parent's name, a slash and the new name. Without a parent the first part
  // is empty, so "Animals" is kept under "/Animals", while "Italy" below "Travel" is kept under
  // "Travel/Italy". Tests look entries up by these keys.
  uint32_t CreateCategory(const char* name, const DialogCategoryPtr& parent, const std::vector<uint8_t>* symbol,
                          int flags, DialogCategoryPtr& created) override {
    // Set before the lookup, so a call that finds an existing category leaves its flags here too.
    lastFlags = flags;
    const std::string key = std::string(parent ? parent->GetName().GetString() : "") + "/" + name;
    if (auto found = categories.find(key); found != categories.end()) {
      // A duplicate hands back the stored object itself and ignores the symbol passed in; callers
      // can compare pointers to see that it is the same category.
      created = found->second;
      return kCategoryExists;
    }
    auto category = std::make_shared<MemoryCategory>(name);
    // A null symbol leaves the vector empty, which GetSymbol then reports as having none.
    if (symbol) category->symbol = *symbol;
    categories[key] = category;
    created = category;
    return kCategoryCreated;
  }
  CString GetPersonsCategoryName() override { return "Persons"; }
  // The first call adds "/Persons" and later calls find it. The status can be ignored because
  // CreateCategory sets its result on both paths. Each call also adds to what a test sees:
  // lastFlags becomes 0, and the entry counts in the map's size.
  DialogCategoryPtr GetPersonsCategory() override {
    DialogCategoryPtr persons;
    CreateCategory("Persons", nullptr, nullptr, 0, persons);
    return persons;
  }
  void ShowDatabaseError(uint32_t, CWnd*) override { ++errors; }
  bool MakeSymbol(const char*, CRV_AlphaDIB&) override { return false; }
  bool ChoosePictureFile(CWnd*, const CString&, CString&) override { return false; }

  std::map<std::string, std::shared_ptr<MemoryCategory>> categories;
  // Stays at -1 until the first CreateCategory call, so flags of 0 can be told from no call at
  // all.
  int lastFlags = -1;
  int errors = 0;
};

// Registers the test application and the store for the dialogs to use. Both are members, so the
// destructor body withdraws the pointers while the objects still exist; members are destroyed only
// after it has run.
class CategoryDialogsTest : public ::testing::Test {
 protected:
  CategoryDialogsTest() {
    SetDialogApplication(&application);
    SetCategoryStore(&store);
    app.m_pMainWnd = &main;
  }
  ~CategoryDialogsTest() override {
    app.m_pMainWnd = nullptr;
    SetCategoryStore(nullptr);
    SetDialogApplication(nullptr);
  }
  // Has to be called before the click that raises the box. The function given to Later finds the
  // box by its title, keeps its text in boxes and presses OK. If no box is found, the ASSERT
  // leaves only this lambda, so boxes stays empty and the test must check its size before reading
  // an element.
  void AnswerNextBox() {
    main.Later([this] {
      HWND box = ui_test::FindBox("Lumira");
      ASSERT_NE(box, nullptr);
      char text[1024] = {};
      ::GetDlgItemText(box, IDC_INFORMATION, text, sizeof text);
      boxes.push_back(text);
      ui_test::Click(box, IDOK);
    });
  }

  CWinApp app;
  ui_test::TestApplication application;
  ui_test::TestMainWindow main;
  MemoryStore store;
  std::vector<CString> boxes;
};

TEST_F(CategoryDialogsTest, AnExistingNameIsReportedNothingIsCreatedAndTheDialogStaysOpen) {
  DialogCategoryPtr first;
  store.CreateCategory("Holidays", nullptr, nullptr, 0, first);
  ui_test::ScriptedBox<CNewCategoryDialog> dialog(nullptr, nullptr, nullptr, nullptr);
  bool stillOpen = false;
  dialog.onShown = [&](CNewCategoryDialog& self) {
    ::SetDlgItemText(self.m_hWnd, CDlgWithIconCombo::kNameId, "Holidays");
    AnswerNextBox();
    ui_test::Click(self.m_hWnd, IDOK);
    // Read after the notice has been answered but before EndDialog, which would close the dialog
    // in any case. Ending with IDCANCEL also makes the result differ from that of an accepted OK.
    stillOpen = ::IsWindowVisible(self.m_hWnd);
    self.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], CString("A category with the name \"Holidays\" already exists!"));
  EXPECT_EQ(dialog.GetCreatedCategory(), nullptr);
  // The one entry is "/Holidays" from the setup above.
  EXPECT_EQ(store.categories.size(), 1u);
}

TEST_F(CategoryDialogsTest, WithoutAParentAMainCategoryIsMadeAndTheNameIsLimited) {
  ui_test::ScriptedBox<CNewCategoryDialog> dialog(nullptr, nullptr, nullptr, nullptr);
  // The controls are gone once DoModal returns, so the script copies what it sees into these
  // locals and the checks follow afterwards.
  bool subEnabled = true;
  LRESULT limit = 0;
  int listHeight = 0;
  CString initialName;
  dialog.onShown = [&](CNewCategoryDialog& self) {
    subEnabled = ::IsWindowEnabled(::GetDlgItem(self.m_hWnd, CDlgWithIconCombo::kSubRadioId));
    HWND name = ::GetDlgItem(self.m_hWnd, CDlgWithIconCombo::kNameId);
    limit = ::SendMessage(name, EM_GETLIMITTEXT, 0, 0);
    // The proposed name has to be read before the script replaces it with "Animals".
    char text[256] = {};
    ::GetWindowText(name, text, sizeof text);
    initialName = text;
    RECT rect{};
    ::GetWindowRect(self.GetIconList(), &rect);
    listHeight = rect.bottom - rect.top;
    ::SetWindowText(name, "Animals");
    ui_test::Click(self.m_hWnd, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(subEnabled);
  EXPECT_EQ(limit, 180);
  EXPECT_EQ(initialName, CString("New category:"));
  EXPECT_EQ(listHeight, 96) << "no images: room for three";
  ASSERT_NE(dialog.GetCreatedCategory(), nullptr);
  EXPECT_EQ(dialog.GetCreatedCategory()->GetName(), CString("Animals"));
  // Must stop the test on failure: operator[] in the next check would insert a null pointer for an
  // unknown key and then dereference it.
  ASSERT_EQ(store.categories.count("/Animals"), 1u);
  EXPECT_TRUE(store.categories["/Animals"]->symbol.empty()) << "no symbol stored";
  EXPECT_EQ(store.lastFlags, 0);
}

TEST_F(CategoryDialogsTest, ASubCategoryGoesBelowTheParentNamedInTheRadio) {
  DialogCategoryPtr parent;
  store.CreateCategory("Travel", nullptr, nullptr, 0, parent);
  ui_test::ScriptedBox<CNewCategoryDialog> dialog(parent, nullptr, nullptr, nullptr);
  CString radio;
  dialog.onShown = [&](CNewCategoryDialog& self) {
    char text[256] = {};
    ::GetDlgItemText(self.m_hWnd, CDlgWithIconCombo::kSubRadioId, text, sizeof text);
    radio = text;
    ::SetDlgItemText(self.m_hWnd, CDlgWithIconCombo::kNameId, "Italy");
    ::SendDlgItemMessage(self.m_hWnd, CDlgWithIconCombo::kMainRadioId, BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendDlgItemMessage(self.m_hWnd, CDlgWithIconCombo::kSubRadioId, BM_SETCHECK, BST_CHECKED, 0);
    // BM_SETCHECK changes one button and leaves the rest of its group as they were, so the script
    // cleared the main radio itself before setting the sub radio.
    ui_test::Click(self.m_hWnd, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // Find gives -1 when the text is absent, so 0 or more means the quoted parent name stands
  // somewhere in the label.
  EXPECT_GE(radio.Find("\"Travel\""), 0) << radio.GetString();
  EXPECT_EQ(store.categories.count("Travel/Italy"), 1u);
}

// Here a duplicate ends differently from the plain category dialog: after the notice the dialog
// closes by itself with IDOK, which is why the script never calls EndDialog. No parent is passed
// in, yet the radio names "Persons".
TEST_F(CategoryDialogsTest, AnExistingPersonIsHandedBackAfterTheNotice) {
  DialogCategoryPtr persons = store.GetPersonsCategory();
  DialogCategoryPtr ann;
  store.CreateCategory("Ann", persons, nullptr, 1, ann);
  ui_test::ScriptedBox<CNewPersonCategoryDialog> dialog(nullptr, nullptr, nullptr, nullptr);
  CString radio;
  dialog.onShown = [&](CNewCategoryDialog& self) {
    char text[256] = {};
    ::GetDlgItemText(self.m_hWnd, CDlgWithIconCombo::kSubRadioId, text, sizeof text);
    radio = text;
    ::SetDlgItemText(self.m_hWnd, CDlgWithIconCombo::kNameId, "Ann");
    AnswerNextBox();
    ui_test::Click(self.m_hWnd, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_GE(radio.Find("\"Persons\""), 0) << radio.GetString();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_GE(boxes[0].Find("\"Ann\""), 0);
  // Compares pointers, so an equal copy of the category would not pass.
  EXPECT_EQ(dialog.GetCreatedCategory(), ann);
  EXPECT_EQ(store.lastFlags, 1);
  EXPECT_EQ(dialog.GetHelpName(), CString("Category_NewPerson"));
}

TEST_F(CategoryDialogsTest, RenamingToTheSameNameWithoutANewSymbolChangesNothing) {
  auto category = std::make_shared<MemoryCategory>("Pets");
  ui_test::ScriptedBox<CRenameCategoryDlg> same(CRenameCategoryDlg::kCategoryTemplateId, category, nullptr, nullptr);
  same.onShown = [](CRenameCategoryDlg& self) { ui_test::Click(self.m_hWnd, IDOK); };
  ASSERT_EQ(same.DoModal(), IDOK);
  EXPECT_EQ(category->renames, 0);
  EXPECT_EQ(category->symbolWrites, 0);

  // Works on the same category object as the first dialog, so the counters carry on from there;
  // the single rename expected at the end covers both dialogs.
  ui_test::ScriptedBox<CRenameCategoryDlg> other(CRenameCategoryDlg::kPersonTemplateId, category, nullptr, nullptr);
  CString caption;
  other.onShown = [&](CRenameCategoryDlg& self) {
    self.GetWindowText(caption);
    ::SetDlgItemText(self.m_hWnd, CDlgWithIconCombo::kNameId, "Animals");
    ui_test::Click(self.m_hWnd, IDOK);
  };
  ASSERT_EQ(other.DoModal(), IDOK);
  EXPECT_EQ(caption, CString("Edit person"));
  EXPECT_EQ(category->name, CString("Animals"));
  EXPECT_EQ(category->renames, 1);
}

}  // namespace
