#pragma once
// The definitions of the special-portables file: each recognises drives by
// letter, by label or by files that must exist on them, and may carry an
// initial state with a display name and a first folder. Element names are
// compared exactly, attribute names without regard to case.

#include <memory>
#include <string>
#include <vector>

#include "export/devices/CXmlFileParser.h"

class IDriveFacts;

class CInitialState : public IXmlReader {
 public:
  IXmlReader* OnStartElement(const char* name, const char** attributes) override;
  int OnEndElement(const char* name) override;
  // The folder becomes the state's path on the folder's drive when that
  // exists; the name becomes the state's name when it has one.
  void GetInitialState(std::string& folder, std::string& name, IDriveFacts& drives, int drive) const;

 private:
  std::string m_path;
  std::string m_name;
};

class CHdAsPortable : public IXmlReader {
 public:
  explicit CHdAsPortable(IDriveFacts& drives) : m_drives(drives) {}
  virtual bool IsPortable(int drive) = 0;
  virtual void ReadAttributes(const char** attributes) = 0;
  void GetInitialState(std::string& folder, std::string& name, int drive);

  IXmlReader* OnStartElement(const char* name, const char** attributes) override;
  int OnEndElement(const char* name) override;

 protected:
  IDriveFacts& m_drives;

 private:
  std::unique_ptr<CInitialState> m_state;
};

class CPortableByDrive : public CHdAsPortable {
 public:
  using CHdAsPortable::CHdAsPortable;
  bool IsPortable(int drive) override;
  void ReadAttributes(const char** attributes) override;

 private:
  char m_letter = 0;
};

class CPortableByName : public CHdAsPortable {
 public:
  using CHdAsPortable::CHdAsPortable;
  bool IsPortable(int drive) override;
  void ReadAttributes(const char** attributes) override;

 private:
  std::string m_driveName;
};

class CPortableByFiles : public CHdAsPortable {
 public:
  using CHdAsPortable::CHdAsPortable;
  bool IsPortable(int drive) override;
  void ReadAttributes(const char** attributes) override;
  IXmlReader* OnStartElement(const char* name, const char** attributes) override;

 private:
  std::vector<std::string> m_files;
};

// The value of attribute `name` (any case), read up to the first attribute
// without name or value; null when absent.
const char* FindXmlAttribute(const char** attributes, const char* name);
// `path` without its drive part, on the root of `drive`.
std::string PathOnDrive(const std::string& path, IDriveFacts& drives, int drive);
