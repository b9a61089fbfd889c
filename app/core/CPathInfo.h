#pragma once
// One installed skin: its display name, its folder (drive form, ending in a
// backslash) and the installation index it belongs to.

#include <string>

class CPathInfo {
 public:
  CPathInfo(std::string name, std::string folder, int installIndex)
      : m_name(std::move(name)), m_folder(std::move(folder)), m_installIndex(installIndex) {}
  virtual ~CPathInfo() = default;

  const std::string& GetName() const { return m_name; }
  const std::string& GetFolder() const { return m_folder; }
  int GetInstallIndex() const { return m_installIndex; }

 private:
  std::string m_name;
  std::string m_folder;
  int m_installIndex;
};
