#pragma once
// The picture-export profiles in list order, read from and written to
// "ExportPictureProfiles.xml" in the user's data folder (UTF-16 with a byte
// order mark). The installed copy in the program folder is copied there on
// first use; without one the built-in system profiles serve.

#include <memory>
#include <vector>

#include "export/profiles/CExportPictureListItem.h"
#include "foundation/xml/CMsXmlElement.h"
#include "platform/base/CString.h"

class CExportPictureList : public CMsXmlElement {
 public:
  static constexpr int kVersion = 3;
  // A file with more profiles than this is defective.
  static constexpr int kMaxProfiles = 1000;
  static constexpr const char* kFileName = "ExportPictureProfiles.xml";

  enum class LoadResult {
    kLoaded,     // the user's file
    kDefaults,   // no file anywhere: the built-in system profiles
    kDefective,  // a file that could not be read: the built-in system profiles
  };

  CExportPictureList();

  LoadResult Load();
  // Writes through a temporary file, so a failure leaves the old file; false
  // when nothing was written.
  bool Save();
  // Deletes the user's file; failures are ignored.
  static void Deinstall();
  // The user's file; with `create` its folder is made first.
  static CString GetFilePath(bool create);

  // False for a missing or defective file: the list is then empty.
  bool ReadFrom(const CString& path);
  bool WriteTo(const CString& path);
  // Replaces the list by the built-in profiles 1 to 4 and 11 to 15.
  void LoadSystemProfiles();

  int GetCount() const { return static_cast<int>(m_items.size()); }
  CExportPictureListItem* GetAt(int index) const;
  // The first in list order with that ID.
  CExportPictureListItem* FindById(int id) const;
  // A new profile at the end of the list.
  CExportPictureListItem* Append();
  // A copy of `source` with an unused ID above 10, at the end, not system.
  CExportPictureListItem* AppendCopy(const CExportPictureListItem& source);
  bool Remove(const CExportPictureListItem* item);
  void RemoveAll() { m_items.clear(); }
  int GetUnusedId() const;

  void WriteAttributes() override;
  void ReadAttributes() override;
  IMsXmlElement* CreateChild(const CString& tagName) override;
  void WriteChildren() override;

 private:
  std::vector<std::unique_ptr<CExportPictureListItem>> m_items;
};
