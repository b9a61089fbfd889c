#pragma once
// The desktop's file associations as the freedesktop specifications keep
// them: which MIME type a file extension has (the shared MIME database),
// which application opens a type by default (mimeapps.list), and the types
// and applications the user added (under $XDG_DATA_HOME). The folders are
// those of the environment at construction.

#include <functional>
#include <string>
#include <vector>

class CDesktopAssociations {
 public:
  CDesktopAssociations();

  // Linux folders: where the user's desktop entries and MIME packages go.
  const std::string& ApplicationsFolder() const { return m_applications; }
  const std::string& MimePackagesFolder() const { return m_mimePackages; }

  // The type of files ending in `extension` (".jpg"), from the user's and
  // then the system's MIME databases; the heaviest glob wins. Empty when no
  // database knows the extension.
  std::string TypeOfExtension(const std::string& extension) const;
  // The desktop entry (its file name, "x.desktop") that opens the type by
  // default, in the order the desktop looks: the user's configuration, the
  // system's, then the data folders. Empty when nobody claims the type.
  std::string DefaultApplication(const std::string& type) const;
  // Makes the entry the user's default for the type.
  bool SetDefaultApplication(const std::string& type, const std::string& desktopFile) const;
  // Takes every entry that `isOurs` names out of the user's defaults and
  // added associations (mimeapps.list); a line left without entries goes,
  // every other line stays as it stood. True when the list is as asked
  // afterwards.
  bool ForgetApplications(const std::function<bool(const std::string&)>& isOurs) const;
  // Declares a type of the program's own for files ending in `extension`,
  // described by `comment`, as the MIME package `name`.xml.
  bool DeclareType(const std::string& name, const std::string& type, const std::string& comment,
                   const std::string& extension) const;

 private:
  std::string m_applications;
  std::string m_mimePackages;
  std::string m_userMime;
  std::string m_userDefaults;
  std::vector<std::string> m_systemMime;
  std::vector<std::string> m_defaultLists;
};
