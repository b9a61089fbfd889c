#pragma once
// The user's named rename masks, kept in "RenPresets.svd" in the data
// folder: a name line, then its mask line, for each preset.
//
// The file is read as UTF-8; bytes that are not valid UTF-8 are taken as
// Windows-1252, as files of earlier versions were written. It is written as
// UTF-8 with CR LF line ends, complete or not at all: the old file stays
// when the save fails. Names and masks are single, non-empty lines; a
// preset that is not one cannot be stored.

#include <map>
#include <string>

#include "platform/base/CString.h"

class CRenamePresets {
 public:
  // A preset file is a short hand-made list; one beyond these is not one.
  static constexpr size_t kMaxFileBytes = 1u << 20;
  static constexpr size_t kMaxPresets = 1000;

  CRenamePresets() = default;
  CRenamePresets(const CRenamePresets&) = delete;
  CRenamePresets& operator=(const CRenamePresets&) = delete;

  // `path` null: the data folder's file.
  void Open(const char* path = nullptr);
  void Load();
  // Writes the presets unless discarded, then forgets them.
  void Close();
  void Discard() { m_discarded = true; }

  bool GetFirst(CString& name, CString& mask);
  bool GetNext(CString& name, CString& mask);
  // False for a name or mask that is empty or not one line.
  bool Set(const char* name, const char* mask);
  bool Remove(const char* name);
  bool Lookup(const char* name, CString& mask) const;
  int GetCount() const { return static_cast<int>(m_presets.size()); }
  const CString& GetPath() const { return m_path; }

  // The presets of the file's bytes; a later duplicate name wins.
  static std::map<std::string, std::string> Parse(const std::string& bytes);
  static std::string Serialize(const std::map<std::string, std::string>& presets);

 private:
  CString m_path;
  std::map<std::string, std::string> m_presets;
  std::map<std::string, std::string>::const_iterator m_position;
  bool m_discarded = false;
  bool m_changed = false;
};
