/*
 * Drives the abbreviation part of the rename engine through the user's settings, its name masks
 * and a real owner window. A test writes the list to the settings first, because an engine takes
 * it from there, then sets a mask and looks at the new name or at the selection behind the [K]
 * token. For [K?] the engine sends a question to the owner window during SetMask and posts the
 * chosen text back afterwards. The settings are shared by all tests here, so a test that needs a
 * certain list writes its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileinfo/rename/CRenameEx.h"
#include "fileinfo/rename/CRenameFileItem.h"
#include "files/model/CFileInfo.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/user/User.h"

namespace {

// SetOwner gets this number and Owner::Proc tests for it, so the two must agree; any other message
// goes to DefWindowProc.
constexpr UINT kQuestion = 32868;

// The user's abbreviation list as the settings hold it.
void WriteList(const std::vector<std::string>& lines) {
  CRVIniFile settings;
  GetConfigurationManager()->GetUserSettings(settings);
  CStringArray section;
  for (const std::string& line : lines) section.Add(line.c_str());
  // No line of an earlier list may survive: one test writes six lines, then a single one, and
  // expects ReadList to return just that one.
  settings.WriteString("MRAbbrevList", nullptr, nullptr);
  settings.WriteSectionLines("MRAbbrevList", section);
  settings.Flush();
}

std::vector<std::string> ReadList() {
  CRVIniFile settings;
  GetConfigurationManager()->GetUserSettings(settings);
  CStringArray section;
  settings.GetSectionLines("MRAbbrevList", section);
  std::vector<std::string> lines;
  for (int i = 0; i < section.GetSize(); ++i) lines.push_back(section[i].str());
  return lines;
}

std::string NewName(CRenameEx& engine, const char* fileName, const char* mask) {
  auto* record = new CFileInfo;
  record->AddRef();
  record->SetPath((std::string("C:\\x\\") + fileName).c_str());
  auto* item = new CRenameFileItem(record, 0);
  // The test's own reference goes here, before the engine touches the item, so from now on the
  // item has to keep the record alive.
  record->Release();
  engine.AddItem(item);
  engine.SetMask(mask);
  CString name;
  EXPECT_EQ(engine.BuildNewName(item, name), 0) << mask;
  return name.str();
}

TEST(RenameAbbreviations, PhrasesAreFoundWordByWord) {
  struct Row {
    const char* name;
    const char* text;
    bool found;
    // Both count bytes, not characters. In the last row é and the degree sign take two bytes each,
    // so the match is 3 + 2 + 2 + 4 = 11 long.
    size_t start, length;
  } rows[] = {
      {"Lake-Constance-01", "Lake Constance", true, 0, 14},
      {"my lake - constance", "Lake Constance", true, 3, 16},
      {"LAKE (Constance", "Lake Constance", true, 0, 15},
      {"LakeConstance", "Lake Constance", true, 0, 13},
      {"Lakes Constance", "Lake Constance", false, 0, 0},
      {"Lake x Lake_Constance", "Lake Constance", true, 7, 14},
      {"Caf\xC3\xA9\xC2\xB0Noir", "caf\xC3\x89 noir", true, 0, 11},
  };
  for (const Row& row : rows) {
    size_t start = 0, length = 0;
    EXPECT_EQ(CRenameEx::FindWords(row.name, row.text, start, length), row.found) << row.name;
    if (!row.found) continue;
    EXPECT_EQ(start, row.start) << row.name;
    EXPECT_EQ(length, row.length) << row.name;
  }
}

TEST(RenameAbbreviations, TheTokenChoosesWhichApply) {
  // Three lines are usable and are numbered from 1 in key order: Cst, LC, Zz. [K2,9] therefore
  // applies LC alone, as there is no ninth entry. With plain [K] the whole phrase becomes Cst
  // before LC or Zz can take one of its words.
  WriteList({"Cst=Lake Constance", "LC=Lake", "Zz=Constance", "broken", "Empty=", "=x"});
  struct Row {
    const char* name;
    const char* mask;
    const char* result;
  } rows[] = {
      {"Lake-Constance-01.jpg", "[N][K]", "Cst-01.jpg"},
      {"lake constance.jpg", "[N][K]", "Cst.jpg"},
      {"LakeConstance.jpg", "[N][K]", "Cst.jpg"},
      {"Lake Constance.jpg", "[N][K2,9]", "LC Constance.jpg"},
      {"Lake Constance.jpg", "[N][K2,3]", "LC Zz.jpg"},
      {"Lake Constance.jpg", "[N]", "Lake Constance.jpg"},
  };
  for (const Row& row : rows) {
    CRenameEx engine(true);
    int count = 0;
    engine.GetAbbreviations(count);
    EXPECT_EQ(count, 3) << "lines without a key, a value or '=' are skipped";
    EXPECT_EQ(NewName(engine, row.name, row.mask), row.result) << row.mask;
  }
  // An abbreviation whose own text holds what it replaces ends after one
  // pass over each occurrence.
  WriteList({"Lake Lake=Lake"});
  CRenameEx engine(true);
  EXPECT_EQ(NewName(engine, "Lake and Lake.jpg", "[N][K]"), "Lake Lake and Lake Lake.jpg");
  EXPECT_EQ(ReadList(), std::vector<std::string>{"Lake Lake=Lake"});
}

TEST(RenameAbbreviations, TheListIsWrittenBackOnlyAfterAChange) {
  WriteList({"B=Beta", "A=Alpha", "broken"});
  { CRenameEx untouched(true); }
  // A write would have dropped the line the engine skips.
  EXPECT_EQ(ReadList(), (std::vector<std::string>{"A=Alpha", "B=Beta", "broken="}));
  {
    // The inner scope destroys the engine before ReadList looks, so a write made as late as the
    // destructor still counts.
    CRenameEx engine(true);
    int count = 0;
    engine.GetAbbreviations(count)["G"] = "Gamma";
    // The entry was added straight through the returned reference, so the change is announced
    // separately.
    engine.SetAbbreviationsChanged();
  }
  EXPECT_EQ(ReadList(), (std::vector<std::string>{"A=Alpha", "B=Beta", "G=Gamma"}));
}

// The owner window that the engine asks: answers with the scripted
// positions and keeps the text posted back.
struct Owner {
  // One message number serves both directions. A zero wParam is the question, with lParam pointing
  // to a DWORD buffer for zero-based positions; otherwise wParam is the text posted back and
  // lParam the position of the token.
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kQuestion) return DefWindowProc(window, message, wParam, lParam);
    if (wParam == 0) {
      auto* buffer = reinterpret_cast<DWORD*>(lParam);
      for (size_t i = 0; i < current->positions.size(); ++i) buffer[i] = current->positions[i];
      return current->answer;
    }
    auto* text = reinterpret_cast<char*>(wParam);
    current->posted.push_back(text);
    current->postedAt = static_cast<int>(lParam);
    // The receiver owns the posted array, so it is freed here, after push_back has made its copy.
    delete[] text;
    return 0;
  }
  Owner() {
    current = this;
    WNDCLASS c{};
    c.lpfnWndProc = &Proc;
    c.lpszClassName = "LumiraRenameOwner";
    // Every Owner registers the same class and none unregisters it. The result is not looked at,
    // because from the second row on the class already exists with the same procedure.
    RegisterClass(&c);
    window = CreateWindowEx(0, "LumiraRenameOwner", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  }
  ~Owner() {
    DestroyWindow(window);
    current = nullptr;
  }
  // The text is posted, not sent, so it reaches Proc only when the queue is emptied; call this
  // before looking at posted.
  void Pump() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }
  static inline Owner* current = nullptr;
  HWND window = nullptr;
  LRESULT answer = 0;
  std::vector<DWORD> positions;
  std::vector<std::string> posted;
  int postedAt = -2;
};

TEST(RenameAbbreviations, AQuestionMarkAsksTheOwner) {
  WriteList({"A=Alpha", "B=Beta", "C=Gamma"});
  struct Row {
    const char* what;
    LRESULT answer;
    std::vector<DWORD> positions;
    const char* selection;
    const char* posted;
  } rows[] = {
      {"two picked", 2, {0, 2}, "1,3", "1,3"},
      // Confirming with nothing picked means all of them; the token goes
      // back to its plain form.
      {"none picked", 0, {}, "1,2,3", ""},
      {"cancelled", -1, {}, "", ""},
  };
  for (const Row& row : rows) {
    Owner owner;
    owner.answer = row.answer;
    owner.positions = row.positions;
    CRenameEx engine(true);
    engine.SetOwner(owner.window, kQuestion);
    engine.SetMask("x[K?]");
    // Read before Pump, which shows that the answer is used at once while the text arrives later.
    // The positions 0 and 2 turn into the token's numbers 1 and 3.
    EXPECT_STREQ(engine.GetAbbreviationSelection().GetString(), row.selection) << row.what;
    EXPECT_EQ(engine.GetAbbreviationTokenPos(), 1) << row.what;
    owner.Pump();
    ASSERT_EQ(owner.posted.size(), 1u) << row.what;
    EXPECT_EQ(owner.posted[0], row.posted) << row.what;
    EXPECT_EQ(owner.postedAt, 1) << row.what;
  }
  // Without an owner the question means all.
  CRenameEx alone(true);
  alone.SetMask("[K?]");
  EXPECT_STREQ(alone.GetAbbreviationSelection().GetString(), "1,2,3");
}

}  // namespace
