#pragma once
// The special-portables definitions: drives that the device list takes for
// portable devices though the system does not say so, or that get a name
// of their own. Read from "SpecialPortables" in the data folder, which is
// copied there from the program's folder on first use.

#include <memory>
#include <string>
#include <vector>

#include "export/devices/CHdAsPortable.h"

class CSpecialPortableList : public IXmlReader {
 public:
  static constexpr const char* kFileName = "SpecialPortables";

  // An empty path reads the data folder's file.
  explicit CSpecialPortableList(IDriveFacts& drives, std::string path = std::string());

  void Reload();
  // The first definition in file order that takes the drive becomes the
  // current one.
  bool IsPortable(int drive);
  // The current definition's state; nothing when none is current.
  void GetInitialState(std::string& folder, std::string& name, int drive);
  int GetCount() const { return static_cast<int>(m_definitions.size()); }

  IXmlReader* OnStartElement(const char* name, const char** attributes) override;
  int OnEndElement(const char* name) override;

 private:
  void Load();

  IDriveFacts& m_drives;
  std::string m_path;
  std::vector<std::unique_ptr<CHdAsPortable>> m_definitions;
  int m_current = -1;
  bool m_inside = false;
};
