#pragma once
// The ini reader of skin files and settings files: reads a whole file at
// once (expanding "$include<...>" lines when asked), keeps sections and keys
// sorted so that every look-up is a binary search, answers in the manner of
// the private-profile functions, and writes the content back with every entry
// on the line it came from.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

struct SECURITY_ATTRIBUTES;

class CRVIniFileReader {
 public:
  // A line holds at most this many characters; buffers hold one more.
  static constexpr int kMaxLineLength = 10239;
  static constexpr int kLineBufferSize = 10240;
  // Included files are read down to this level below the main file.
  static constexpr int kMaxIncludeLevel = 5;
  // A file with its includes expanded may hold at most about this much
  // text; a load that would go beyond fails.
  static constexpr size_t kMaxExpandedBytes = 8u << 20;

  CRVIniFileReader();
  virtual ~CRVIniFileReader();
  CRVIniFileReader(const CRVIniFileReader&) = delete;
  CRVIniFileReader& operator=(const CRVIniFileReader&) = delete;

  virtual bool LoadFromText(const char* text, int length);
  virtual bool Load(const char* path);
  virtual bool IsLoaded() const;
  virtual bool Exists() const;
  // Null when not loaded, else the path (empty text when there is none).
  virtual const char* GetFilePath() const;
  virtual bool CopyFrom(const CRVIniFileReader& other);
  // Writes the file when loaded and modified; a failed write keeps the
  // content modified so that the next save tries again.
  virtual bool Save(const SECURITY_ATTRIBUTES* attributes);
  virtual int GetString(const char* section, const char* key, const char* defaultValue, char* buffer,
                        int size);
  virtual int GetInt(const char* section, const char* key, int defaultValue);
  // 1 when the content changed, 0 when nothing was done.
  virtual int WriteString(const char* section, const char* key, const char* value);
  virtual int GetSectionNames(char* buffer, int size);
  virtual int GetSection(const char* section, char* buffer, int size);
  virtual bool WriteSection(const char* section, const char* entries);

  void SetFilePath(const char* path);
  void Clear();
  int FindSection(const char* name) const;
  int FindKey(int sectionIndex, const char* name, char* valueBuffer) const;
  bool HasSection(const char* name) const;
  bool GetFirstKey(const char* section, char* nameBuffer, char* valueBuffer);
  bool GetNextKey(const char* section, char* nameBuffer, char* valueBuffer);
  int GetMemoryEstimate() const;

  // Buffer-free look-up used by the settings handles: the value with one
  // pair of surrounding quotes dropped. False when not loaded or missing.
  bool GetValue(const char* section, const char* key, std::string& value);
  // Names of the sections in file order, and "key=value" lines of a section
  // in key order (quotes dropped), without the buffer protocol.
  std::vector<std::string> SectionNamesInFileOrder() const;
  // Writes names as a list of terminated strings ended by one more
  // terminator; a null buffer asks for the size, a short one gets what
  // fits and the result size - 2.
  static int FillNameList(const std::vector<std::string>& names, char* buffer, int size);
  bool SectionLines(const char* section, std::vector<std::string>& lines);
  // Sections and their keys as stored (quotes kept), in sorted order.
  template <typename Visitor>
  void ForEachEntry(Visitor&& visit) const {
    for (const auto& s : m_sections)
      for (const auto& k : s.keys) visit(s.name, k.name, k.value);
  }

  bool IsModified() const { return m_modified; }

  // Parses bytes as a file holds them (no include expansion) and marks the
  // reader loaded; the path stays as it is.
  void LoadFromFileText(const std::string& data);
  // Exchanges the sections and keys with another reader; paths and state
  // flags stay with their readers.
  void SwapContent(CRVIniFileReader& other);

 protected:
  // Settings files are never expanded: an include line there is kept as an
  // ordinary line, so that a settings file cannot pull in other files.
  void SetExpandIncludes(bool expand) { m_expandIncludes = expand; }
  void SetModified(bool modified) { m_modified = modified; }
  // Save for a caller that holds the file's CRVIniFileLock already.
  bool SaveHoldingFileLock(const SECURITY_ATTRIBUTES* attributes);
  // The text the file would be saved as.
  std::string FormatFile() const;
  // Path of the file as the program names it, regardless of the loaded state.
  const std::string& StoredPath() const { return m_path; }
  // Whether values may hold line breaks: only in a content never written.
  virtual bool KeepsLineBreaks() const { return false; }

 private:
  struct Key {
    std::string name;
    std::string value;
    int line = 0;
  };
  struct Section {
    std::vector<Key> keys;
    std::string name;
    int line = 0;
  };

  bool WriteOut(const SECURITY_ATTRIBUTES* attributes, bool removeLeftovers);
  void ParseLines(const std::vector<std::string_view>& lines);
  void ParseFileText(const std::string& data);
  void ParseLine(std::string_view line, int number, Section*& current);
  void SortAll();
  bool RememberedIsValid() const;
  int LocateSectionForWrite(const char* section);
  int FindExactSection(const char* section) const;
  int LocateSectionForRead(const char* section);
  int FindKeyIndex(const Section& section, const char* name) const;
  void ShiftLines(int from, int delta);
  int LargestLine() const;
  void Reset();

  // Hash index of (section, key) for read-heavy use: built once enough
  // look-ups have run since the last change of the structure, so that
  // writes between reads never pay for rebuilding it.
  const Key* IndexedFind(const char* section, const char* key, bool& answered);
  // False while too few look-ups have run since the last change.
  bool BuildIndex();
  void InvalidateIndex();

  bool m_modified = false;
  bool m_loaded = false;
  bool m_exists = false;
  bool m_expandIncludes = true;
  int m_rememberedSection = 0;
  int m_keyCursor = 0;
  std::vector<Section> m_sections;
  std::string m_rememberedName;
  std::string m_path;
  // Open addressing over (section, key) folded to small letters, small
  // enough to stay in the processor's cache: a slot names the section and
  // the key by their places (the key's plus one; 0 is a free slot) and keeps
  // the upper half of the hash.
  struct IndexSlot {
    uint32_t tag = 0;
    uint16_t section = 0;
    uint16_t keyPlusOne = 0;
  };
  std::vector<IndexSlot> m_index;
  std::vector<std::string> m_ambiguousSections;
  size_t m_lookupsSinceChange = 0;
  bool m_indexValid = false;
};
