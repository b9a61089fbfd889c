#pragma once
// Turns a rename mask ("[O_]-[N]-[T]", "Trip [C]", ...) into a new file
// name for each of a list of media files: bracketed tokens stand for the
// file's name, its tags, a counter, its date or time, its categories and an
// abbreviation step; tokens may carry a character range and a case switch.
//
// Values that come from the file (its name, tags and categories) never
// reach the name with a path separator or another character a name cannot
// hold: only the mask's own text may name subfolders, and no name leaves
// the folder of its file.

#include <list>
#include <map>
#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CDatabaseHandler;
class CFileInfo;
class CFileInfoArray;
class CRenameCB;

class CRenameEx {
 public:
  // Results of BuildNewName, GetNextName and GetNextNameWithPath.
  static constexpr int kDone = 0;
  static constexpr int kUnsupportedToken = 1;
  static constexpr int kMaskError = 2;
  static constexpr int kNoItemLeft = 3;
  static constexpr int kUnusableName = 4;
  // Room of the answer buffer of the abbreviation question.
  static constexpr int kMaxAnswer = 256;

  explicit CRenameEx(bool fillTable = true);
  // The batch converter's engine: one plain item per record, index = its
  // position.
  static CRenameEx* CRenameExFromArray(const CFileInfoArray& records);
  CRenameEx(const CRenameEx&) = delete;
  CRenameEx& operator=(const CRenameEx&) = delete;
  virtual ~CRenameEx();

  void Init(bool fillTable);
  void AddItem(CRenameCB* item);
  int GetItemCount() const { return static_cast<int>(m_items.size()); }

  bool SetMask(const char* mask);
  const CString& GetMask() const { return m_mask; }
  CString SetPresetMask(int number);
  CString InsertToken(UINT controlId, int position);
  // The token text of a control id, or null.
  const char* GetTokenText(UINT controlId) const;

  int BuildNewName(CRenameCB* item, CString& name);
  bool CheckUnique();
  bool AreNamesUnique() const { return m_namesUnique; }
  int ResetIteration();
  int GetNextName(CRenameCB* item, CString& name, int counter);
  // On 4 (the name cannot be used) `newPath` holds that name alone.
  int GetNextNameWithPath(CRenameCB* item, CString& newPath, CString& oldPath, int counter);
  // Why a new name cannot be given as it stands: another item gets the
  // same path (compared as the file system does), or another file already
  // has it. The preview marks these rows before anything is renamed.
  enum class Clash { SameAsAnother, FileExists };
  // The items whose new name clashes; names that do not build are left
  // to their own error.
  std::map<const CRenameCB*, Clash> FindClashes();

  // Owner settings.
  int m_dateSource = 0;  // 0 last-write time, 1 creation time
  int m_counterStart = 1;
  int m_counterWidth = 2;
  bool HasMaskError() const { return m_maskError; }
  // The database the categories token asks; the program's own when null.
  void SetDatabase(CDatabaseHandler* database) { m_database = database; }

  // Abbreviations.
  void LoadAbbreviations();
  void SaveAbbreviations();
  void SetOwner(HWND window, UINT message);
  std::map<std::string, std::string>& GetAbbreviations(int& count);
  void SetAbbreviationsChanged() { m_abbreviationsChanged = true; }
  int GetAbbreviationTokenPos() const { return m_abbreviationTokenPos; }
  const CString& GetAbbreviationSelection() const { return m_abbreviationSelection; }
  CString GetAllAbbreviations() const;
  CString AskAbbreviationSelection();
  // Start and length (bytes) of the first word-wise match of `text` in
  // `name`; false when there is none.
  static bool FindWords(const std::string& name, const std::string& text, size_t& start, size_t& length);
  void ApplyAbbreviations(std::string& name) const;

  // Start and end (bytes, end exclusive) of the part of `value` that the
  // range of the upper-cased token `upper` keeps.
  static void GetTokenRange(const std::string& upper, const std::string& value, size_t& start, size_t& end);

 protected:
  // The names of the keyword categories of the record, in database order.
  virtual std::vector<std::string> GetCategories(const CFileInfo& record);
  // GetCategories once per record: the preview builds every name at each
  // repaint and keystroke, and the categories do not change meanwhile.
  const std::vector<std::string>& CategoriesOf(const CFileInfo& record);

 private:
  void ParseMask();
  void ReadAbbreviationToken();
  bool EvaluateToken(CRenameCB* item, const std::string& token, std::string& text);
  int AdjustInsertPos(int position) const;
  int NextItem(CRenameCB*& item);
  int AddCounter(CString& name, int counter) const;

  std::map<UINT, CString> m_tokenTable;
  std::list<CRenameCB*> m_items;
  // The records stay with their items for the object's life.
  std::map<const CFileInfo*, std::vector<std::string>> m_categories;
  std::list<CRenameCB*>::iterator m_walk;
  CString m_mask;
  std::vector<std::string> m_tokens;
  bool m_maskError = false;
  bool m_namesUnique = false;
  CDatabaseHandler* m_database = nullptr;

  std::map<std::string, std::string> m_abbreviations;
  bool m_abbreviationsChanged = false;
  CString m_abbreviationSelection;
  int m_abbreviationTokenPos = -1;
  HWND m_owner = nullptr;
  UINT m_ownerMessage = 0;
};
