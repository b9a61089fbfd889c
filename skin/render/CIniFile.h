#pragma once
// The surface files of the older bitmap dialogs and windows: every value is
// a group of up to four integers, read through the private-profile functions
// from the skin's file and, failing that, from a second file in a fallback
// folder. A key found in neither yields 0, 0, 1, 1.

#include <optional>
#include <string>

#include "platform/files/FileChangeStamp.h"
#include "platform/registry/Profile.h"

class CIniFile {
 public:
  CIniFile() = default;
  virtual ~CIniFile() = default;

  // An empty alternative keeps the previous one.
  void SetFileName(const char* path, const char* alternative);
  bool GetQuad(const char* section, const char* key, int out[4]) const;
  // prefix + name in `section`, then "Btn" + name there, then
  // defaultPrefix + name in [Default] when a default prefix is given.
  bool GetButtonQuad(const char* section, const char* prefix, const char* name, const char* defaultPrefix,
                     int out[4]) const;
  // prefix + name in `section`, then "STAT" + name there, then in [Default]
  // defaultPrefix + name, or "STAT" + name without a default prefix.
  bool GetStaticQuad(const char* section, const char* prefix, const char* name, const char* defaultPrefix,
                     int out[4]) const;

 private:
  // A file's values as last read, kept while the file stays as it was: a
  // window built from the skin reads hundreds of them, and reading the
  // file anew for each took seconds on a loaded machine.
  struct Source {
    std::string path;
    platform::FileChangeStamp stamp;
    bool trusted = false;
    std::optional<platform::ProfileSnapshot> values;
    const platform::ProfileSnapshot& Current();
  };
  static bool ReadQuad(Source& source, const char* section, const char* key, int out[4]);

  // The window's thread only: reading refreshes them.
  mutable Source m_main;
  mutable Source m_alternative;
};
