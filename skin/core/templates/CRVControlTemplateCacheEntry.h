#pragma once
// All control templates of one template file, parsed into one plain record
// per template, with the file's table of named images. The reader of the
// file stays locked in the reader cache while the entry lives, and each image
// is taken from the process-wide DIB list once, on first request.
//
// Templates are read images first, then their base, then their keys; a
// template whose base or a referenced template was not found yet is read
// again in exactly two passes after the whole file, so bases written later
// in the file are completed. Template names compare byte for byte, class
// names ignoring case.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "skin/core/templates/tagsRVTemplateDIB.h"
#include "skin/core/templates/tagsRVTemplateEntry.h"

class CRV_DIB;
class CRVIniFileReader;
struct tagsRVTemplate;

class CRVControlTemplateCacheEntry {
 public:
  CRVControlTemplateCacheEntry();
  virtual ~CRVControlTemplateCacheEntry();
  CRVControlTemplateCacheEntry(const CRVControlTemplateCacheEntry&) = delete;
  CRVControlTemplateCacheEntry& operator=(const CRVControlTemplateCacheEntry&) = delete;

  // False when the file cannot be read or one of the four standard images
  // that [general] names does not exist.
  bool Load(const char* folder, const char* file);
  int FindTemplate(const char* name) const;
  // An empty entry (null record, resolved) for an index outside the list.
  tagsRVTemplateEntry GetTemplate(int index) const;
  int GetTemplateCount() const { return static_cast<int>(m_templates.size()); }
  CRV_DIB* GetDIB(const char* name);
  CRV_DIB* GetDIBByKey(const char* section, const char* key, const char* defaultName);
  CRVIniFileReader* GetReader() const { return m_reader; }
  const std::string& GetFolder() const { return m_folder; }
  const std::string& GetFile() const { return m_file; }
  // A path of the skin relative to the file's folder, unless it carries a
  // drive letter.
  std::string ResolvePath(const std::string& value) const;

 private:
  struct ClassInfo;
  static const ClassInfo* FindClass(const std::string& name);
  void ReadDIBTable();
  bool StandardImagesExist() const;
  void CreateTemplate(const std::string& section, const std::string& className);

  CRVIniFileReader* m_reader = nullptr;  // locked in the reader cache
  std::vector<tagsRVTemplateEntry> m_templates;
  std::vector<std::unique_ptr<tagsRVTemplate>> m_records;
  std::string m_standardPaths[4];
  std::string m_folder;
  std::string m_file;
  std::map<std::string, tagsRVTemplateDIB> m_dibs;
};
