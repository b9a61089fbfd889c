#pragma once
// The application's settings record: the values of the program's services
// (keyboard, sound, CD drives, burning, video, slideshow, conversion, print,
// backup, paths) that the start loads once from the program and user
// settings and the end of the run writes back. Each value is looked up by
// its section and key as the settings files name them.
//
// Writing back keeps what others wrote during the run: a value is written
// when it changed in the record since the load, or when the file does not
// hold it yet; an unchanged value never overwrites what, for example, the
// options dialog wrote to the file meanwhile.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CRVIniFile;

class CAppSettingsRecord {
 public:
  // What the defaults of some values depend on.
  struct Environment {
    int desktopWidth = 640;
    int desktopHeight = 480;
    std::string picturesFolder;
    std::string videosFolder;
    // The program's "My Photos" folder, the default of the playlist path.
    std::string myPhotosFolder;
    SYSTEMTIME now{};
  };
  static constexpr size_t kSystemTimeBytes = 16;
  // Field by field, little-endian, as the settings file holds a time; a
  // block of another size reads as all zero.
  static std::vector<BYTE> SystemTimeBytes(const SYSTEMTIME& time);
  static SYSTEMTIME SystemTimeFromBytes(const std::vector<BYTE>& bytes);

  CAppSettingsRecord();

  void Load(CRVIniFile& program, CRVIniFile& user, const Environment& environment);
  void Save(CRVIniFile& program, CRVIniFile& user);

  // Values by section and key; 0, 0.0 or empty for a name the record does
  // not hold.
  bool Has(const char* section, const char* key) const;
  int GetInt(const char* section, const char* key) const;
  double GetDouble(const char* section, const char* key) const;
  std::string GetText(const char* section, const char* key) const;
  std::vector<BYTE> GetBinary(const char* section, const char* key) const;
  // False for a name the record does not hold or a value of another kind.
  bool SetInt(const char* section, const char* key, int value);
  bool SetDouble(const char* section, const char* key, double value);
  bool SetText(const char* section, const char* key, const std::string& value);
  // A 16-byte time value takes only 16 bytes.
  bool SetBinary(const char* section, const char* key, const std::vector<BYTE>& value);

  // "VideoEngine"/"LastRedEyeRect"; all zero until one was read.
  const RECT& GetRedEyeRect() const { return m_redEye; }
  void SetRedEyeRect(const RECT& rect) { m_redEye = rect; }

  enum class Kind { kInt, kUInt, kDouble, kText, kBinary };
  enum class Where { kProgram, kUser };

 private:
  struct Entry {
    std::string section;
    std::string key;
    Kind kind;
    Where where;
    bool saved;
    // The default as written in the table: a number, a text, or a token
    // ("$desktopWidth", "$today.day", ...) resolved at load.
    std::string defaultText;
    int number = 0;
    double real = 0.0;
    std::string text;
    std::vector<BYTE> bytes;
    // As loaded, to tell a change of this run.
    std::string loaded;
  };

  void Add(const char* section, const char* key, Kind kind, const char* defaultText, bool saved = true,
           Where where = Where::kProgram);
  Entry* Find(const char* section, const char* key);
  const Entry* Find(const char* section, const char* key) const;
  void LoadEntry(Entry& entry, CRVIniFile& file, const Environment& environment);
  std::string Resolve(const std::string& defaultText, const Environment& environment) const;
  static std::string Snapshot(const Entry& entry);
  static void WriteEntry(const Entry& entry, CRVIniFile& file);

  std::vector<Entry> m_entries;
  RECT m_redEye{0, 0, 0, 0};
  RECT m_loadedRedEye{0, 0, 0, 0};
  bool m_redEyeRead = false;
};
