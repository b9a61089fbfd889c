// Files dropped onto a folder of the folder list, on real folders of a real
// database: rows dragged from the explorer are moved, or with Ctrl or
// Shift copied, once the user agrees to the question naming how many and
// where; "No" leaves them; the way up ("[..]") never travels along; files
// dragged in from other programs follow the same rules.

#include <algorithm>
#include <string>
#include <vector>

#include "browser/items/CYVTessoItem.h"
#include "foundation/settings/CRegInt.h"
#include "tests/browser/folders/FolderListCommandsFixture.h"
#include "ui/dragdrop/CRvDragDrop.h"
#include "ui/lists/CTessoDropContainer.h"

namespace folder_commands_test {
namespace {

using Lines = std::vector<std::string>;
// Each test builds a drag, hands it to the folder list's drag and drop methods, and checks the
// cursor or drop effect, the text of any question, and which files stand in Dest and Src
// afterwards. Explorer drags go through OnDragOver and OnDrop as a reference-counted container;
// drags from other programs go through OnDragEnterData, OnDragOverData and OnDropData as a path
// list. A ModalAnswers object must be in place before the drop, since the question comes up while
// the drop call runs. All tests share the Dest row found in SetUp.
constexpr UINT kExplorerId = 2950, kCategoryListId = 2956;

// Adds to the command fixture a target folder Dest holding d.jpg and a source folder Src holding
// three files. The parent entry setting is saved outside the object, so it is put to 0 both before
// and after each test.
class FolderListDropTest : public FolderListCommandsTest {
 protected:
  void SetUp() override {
    FolderListCommandsTest::SetUp();
    ShowParentEntry(0);
    AddPictures("Dest", {"d.jpg"});
    for (const char* name : {"p1.jpg", "p2.jpg", "p3.jpg"}) Put(std::string("Src/") + name);
    box_->Fill();
    dest_ = Find("Dest");
    ASSERT_NE(dest_, nullptr);
  }
  void TearDown() override {
    ShowParentEntry(0);
    FolderListCommandsTest::TearDown();
  }
  static void ShowParentEntry(int on) {
    CRegInt parent("Explorer", "ShowParentDirItem", 0, 0);
    parent = on;
    parent.Save();
  }
  // The explorer's rows of those names, dragged to `point`.
  CRV_RVTLCDropContainer* Drag(CExplorerListBox* source, const Lines& names, POINT point) {
    source->SelectAll(false);
    for (const std::string& name : names) source->SelectItem(Row(source, name), true, true);
    CRV_RVTLCDropContainer* drag = source->CreateDropContainer(nullptr);
    if (drag) {
      drag->AddRef();
      drag->SetDropPoint(point);
    }
    return drag;
  }
  // A question as the user reads it: the target folder "D:\\Dest\\" named
  // by its Linux path.
  Lines Asked(const std::string& question) const {
    std::string text = question;
    const std::string drive = "D:\\Dest\\";
    if (const size_t at = text.find(drive); at != std::string::npos)
      text.replace(at, drive.size(), Disk("Dest").string() + "/");
    return Lines{text};
  }
  Lines Files(const std::string& folder) {
    Lines out;
    for (const auto& entry : fs::directory_iterator(Disk(folder))) out.push_back(entry.path().filename().string());
    // Directory iteration has no set order, so the names are sorted to compare with a fixed list.
    std::sort(out.begin(), out.end());
    return out;
  }

  CYVFolderViewItem* dest_ = nullptr;
};

// Runs the same three-file drag under each key and answer; the disk, not OnDrop's result, tells
// the outcomes apart.
TEST_F(FolderListDropTest, ThreeFilesFromTheExplorerAreMovedOrCopiedOnceTheUserAgrees) {
  const Lines three{"p1.jpg", "p2.jpg", "p3.jpg"};
  const struct {
    int key;
    int answer;
    const char* question;
    bool atTarget, atSource;
  } cases[] = {
      {0, IDYES, "Move 3 elements to after D:\\Dest\\?", true, false},
      {VK_CONTROL, IDYES, "Copy 3 elements to after D:\\Dest\\?", true, true},
      {VK_SHIFT, IDYES, "Copy 3 elements to after D:\\Dest\\?", true, true},
      {0, IDNO, "Move 3 elements to after D:\\Dest\\?", false, true},
  };
  for (const auto& c : cases) {
    const std::string what = "key " + std::to_string(c.key) + " answer " + std::to_string(c.answer);
    // An earlier round may have moved the files away or left copies in Dest. Both folders are
    // reset before the explorer is built, so its rows exist and a file in Dest can only come from
    // this round.
    for (const std::string& name : three) {
      fs::remove(Disk("Dest/" + name));
      if (!fs::exists(Disk("Src/" + name))) Put("Src/" + name);
    }
    CExplorerListBox* explorer = Explorer(kExplorerId, "Src");
    CRV_RVTLCDropContainer* drag = Drag(explorer, three, PointOn(box_, dest_));
    ASSERT_NE(drag, nullptr) << what;
    ASSERT_EQ(drag->GetCount(), 3) << what;
    // Held from here to the end of the round, so that the hover and the drop both see the key,
    // while the selection above was made without it.
    HeldKey held(c.key);
    const auto* first = dynamic_cast<CYVTessoItem*>(drag->GetFirstItem());
    // An accepted drag shows the type icon of its first item as the cursor.
    EXPECT_EQ(box_->OnDragOver(drag), static_cast<int>(const_cast<CYVTessoItem*>(first)->GetTypeIconId(FALSE)))
        << what;
    Lines texts;
    {
      ModalAnswers answers({ModalAnswers::Box(c.answer, &texts)});
      // The result is 0 after "No" as well as after "Yes".
      EXPECT_EQ(box_->OnDrop(drag), 0) << what;
      // One question covers all three files.
      EXPECT_EQ(answers.answered, 1) << what;
    }
    drag->Release();
    EXPECT_EQ(texts, Asked(c.question)) << what;
    for (const std::string& name : three) {
      EXPECT_EQ(fs::exists(Disk("Dest/" + name)), c.atTarget) << what << " " << name;
      EXPECT_EQ(fs::exists(Disk("Src/" + name)), c.atSource) << what << " " << name;
    }
  }
}

// The two lists differ only in their control id, so the second case is refused for its source, not
// for its files or its point.
TEST_F(FolderListDropTest, RefusedDragsAskNothingAndMoveNothing) {
  CExplorerListBox* explorer = Explorer(kExplorerId, "Src");
  CExplorerListBox* categories = Explorer(kCategoryListId, "Src");
  RECT client{};
  box_->GetControlWindow()->GetClientRect(&client);
  // Five pixels above the lower edge, under the few rows of the list.
  POINT below{client.left + 10, client.bottom - 5};
  box_->GetControlWindow()->ClientToScreen(&below);
  const struct {
    const char* what;
    CExplorerListBox* source;
    POINT point;
  } cases[] = {
      {"below the last folder", explorer, below},
      {"from a list that does not bring files", categories, PointOn(box_, dest_)},
  };
  for (const auto& c : cases) {
    CRV_RVTLCDropContainer* drag = Drag(c.source, {"p1.jpg"}, c.point);
    ASSERT_NE(drag, nullptr) << c.what;
    EXPECT_EQ(box_->OnDragOver(drag), CFolderListBox::kNoDropCursor) << c.what;
    Lines texts;
    {
      // "Yes" stands ready, so a question asked by mistake would be recorded in texts and its move
      // would show on disk.
      ModalAnswers answers({ModalAnswers::Box(IDYES, &texts)});
      EXPECT_EQ(box_->OnDrop(drag), 0) << c.what;
    }
    drag->Release();
    EXPECT_TRUE(texts.empty()) << c.what << ": nothing to ask";
    EXPECT_TRUE(fs::exists(Disk("Src/p1.jpg"))) << c.what;
    EXPECT_EQ(Files("Dest"), Lines{"d.jpg"}) << c.what;
  }

  // A folder dropped onto itself stays where it is.
  SelectOnly(dest_);
  CRV_RVTLCDropContainer* self = box_->CreateDropContainer(nullptr);
  ASSERT_NE(self, nullptr);
  self->AddRef();
  self->SetDropPoint(PointOn(box_, dest_));
  Lines texts;
  {
    ModalAnswers answers({ModalAnswers::Box(IDYES, &texts)});
    EXPECT_EQ(box_->OnDrop(self), 0);
  }
  self->Release();
  EXPECT_TRUE(texts.empty());
  EXPECT_TRUE(fs::is_directory(Disk("Dest")));
  EXPECT_EQ(Files("Dest"), Lines{"d.jpg"});
}

TEST_F(FolderListDropTest, TheWayUpIsNeverMoved) {
  Put("Src/Inner/q.jpg");
  // Must be set before the explorer is built, or the list has no "[..]" row to select.
  ShowParentEntry(1);
  CExplorerListBox* explorer = Explorer(kExplorerId, "Src\\Inner");
  CRV_RVTLCViewItem* up = Row(explorer, "[..]");
  ASSERT_NE(up, nullptr);
  explorer->SelectAll(false);
  explorer->SelectItem(up, true, true);
  explorer->SelectItem(Row(explorer, "q.jpg"), true, true);
  // Taken as the list selected it, the way up included.
  auto* drag = new CTessoDropContainer(explorer, nullptr);
  drag->AddRef();
  // Two items prove that the way up really is in the drag, so leaving it out is up to the drop.
  ASSERT_EQ(drag->GetCount(), 2);
  drag->SetDropPoint(PointOn(box_, dest_));
  Lines texts;
  {
    ModalAnswers answers({ModalAnswers::Box(IDYES, &texts)});
    box_->OnDrop(drag);
  }
  drag->Release();
  EXPECT_EQ(texts, Asked("Move q.jpg to after D:\\Dest\\?")) << "one file: named";
  EXPECT_EQ(Files("Dest"), (Lines{"d.jpg", "q.jpg"}));
  EXPECT_TRUE(fs::is_directory(Disk("Src/Inner")));
  // The way up from Inner leads to Src; had it travelled along, this file would have left with its
  // folder.
  EXPECT_TRUE(fs::exists(Disk("Src/p1.jpg")));
}

TEST_F(FolderListDropTest, FilesFromOtherProgramsAreMovedOrCopiedIntoTheFolder) {
  const POINT point = PointOn(box_, dest_);
  // Bits that combine: left button with Ctrl is 1 | 8 = 9, which a failure prints as "keys 9".
  constexpr DWORD kLeft = 1, kShift = 4, kControl = 8;

  // Not a media file among them: the list does not take the drag.
  Put("Src/notes.pdf");
  CRvDragDrop::CDroppedFiles text;
  text.Add(CString("D:\\Src\\notes.pdf"));
  // 99 is none of the plain drop effects, so a match below shows that the call wrote the value
  // itself.
  DWORD effect = 99;
  box_->OnDragEnterData(kLeft, &text, &effect);
  EXPECT_EQ(effect, DWORD{DROPEFFECT_NONE});
  effect = 99;
  box_->OnDragOverData(kLeft, point.x, point.y, &effect, &text);
  EXPECT_EQ(effect, DWORD{DROPEFFECT_NONE});

  // The keys go to the drag calls as an argument; OnDropData takes none, so the held key has to be
  // set separately to match.
  const struct {
    DWORD keys;
    int held;
    DWORD effect;
    const char* question;
    bool atSource;
  } cases[] = {
      {kLeft, 0, DROPEFFECT_MOVE, "Move 3 elements to after D:\\Dest\\?", false},
      {kLeft | kControl, VK_CONTROL, DROPEFFECT_COPY, "Copy 3 elements to after D:\\Dest\\?", true},
      {kLeft | kShift, VK_SHIFT, DROPEFFECT_COPY, "Copy 3 elements to after D:\\Dest\\?", true},
  };
  const Lines three{"p1.jpg", "p2.jpg", "p3.jpg"};
  for (const auto& c : cases) {
    const std::string what = "keys " + std::to_string(c.keys);
    CRvDragDrop::CDroppedFiles files;
    for (const std::string& name : three) {
      fs::remove(Disk("Dest/" + name));
      if (!fs::exists(Disk("Src/" + name))) Put("Src/" + name);
      files.Add(CString(("D:\\Src\\" + name).c_str()));
    }
    effect = 99;
    box_->OnDragEnterData(c.keys, &files, &effect);
    // Entering offers a move whatever the keys; the copy effect first appears in the drag-over
    // call.
    EXPECT_EQ(effect, DWORD{DROPEFFECT_MOVE}) << what;
    effect = 99;
    EXPECT_EQ(box_->OnDragOverData(c.keys, point.x, point.y, &effect, &files), S_OK) << what;
    EXPECT_EQ(effect, c.effect) << what;
    HeldKey held(c.held);
    Lines texts;
    {
      ModalAnswers answers({ModalAnswers::Box(IDYES, &texts)});
      box_->OnDropData(&files, point);
      EXPECT_EQ(answers.answered, 1) << what;
    }
    EXPECT_EQ(texts, Asked(c.question)) << what;
    for (const std::string& name : three) {
      EXPECT_TRUE(fs::exists(Disk("Dest/" + name))) << what << " " << name;
      EXPECT_EQ(fs::exists(Disk("Src/" + name)), c.atSource) << what << " " << name;
    }
  }
}

}  // namespace
}  // namespace folder_commands_test
