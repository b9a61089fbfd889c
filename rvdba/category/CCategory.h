#pragma once
// A category row held in memory. Edits go straight to the database and leave
// the object as it was read; readers see them when they read the tree again.

#include <cstdint>
#include <memory>
#include <string>

#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/frame/CRVDBObject.h"

namespace rvdba {

namespace fb {
class FbStatement;
class FbTransaction;
}  // namespace fb

class CROIAssing;

class CCategory : public CRVDBObject<IRVDBCategory> {
 public:
  // Longest stored name, in characters.
  static constexpr size_t kMaxName = 180;

  // Reads the current row: C_CategoryID, C_Category, C_ParentID,
  // C_CategoryFlags, C_CategoryIcon and, with a file id of 0 or more, the
  // face region of that file's assignment from column 6 on.
  CCategory(const fb::FbStatement& row, int32_t fileId = -1);
  ~CCategory() override;

  // Finds or creates `name` under `parent` (null: top level). 0 created,
  // RVDB_S_ALREADY_EXISTS found (left unchanged), RVDB_E_INVALIDARG for
  // no name, or the retry scope's code. `out` gets one reference.
  static uint32_t CreateCategory(const char* name, IRVDBCategory* parent, IRVDBBuffer* icon,
                                 IRVDBCategory** out, int32_t flags);

  const char* GetName() override { return name_.c_str(); }
  int32_t GetID() override { return id_; }
  int32_t GetParentID() override { return parentId_; }
  IRVDBCategory* GetParent() override;
  uint32_t GetIcon(IRVDBBuffer** out) override;
  int32_t GetFlags() override { return flags_; }
  int32_t GetUsage() override { return usage_; }
  uint32_t Delete() override;
  uint32_t Rename(const char* name) override;
  uint32_t Relocate(IRVDBCategory* parent) override;
  uint32_t SetIcon(IRVDBBuffer* icon) override;
  uint32_t AssignFile(const char* path, const RVDBAssignROI* region) override;
  uint32_t UnassignFile(const char* path, int32_t withChildren) override;
  uint32_t AssignFileByID(int32_t fileId, const RVDBAssignROI* region) override;
  uint32_t UnassignFileByID(int32_t fileId, int32_t withChildren) override;
  uint32_t GetAssignROI(int32_t fileId, RVDBAssignROI* out) override;
  uint32_t GetAssignROI(const char* path, RVDBAssignROI* out) override;

  // Used by the category lists.
  void SetParent(IRVDBCategory* parent);
  void SetUsage(int32_t usage) { usage_ = usage; }

 private:
  void AssignFile_intern(fb::FbTransaction& transaction, int32_t fileId, const RVDBAssignROI* region);
  void UnassignFile_intern(int32_t fileId, int32_t withChildren);
  void GetAssignROI_intern(int32_t fileId, RVDBAssignROI& out);

  int32_t id_ = 0;
  int32_t parentId_ = 0;
  std::string name_;
  int32_t flags_ = 0;
  int32_t usage_ = 1;
  IRVDBBuffer* icon_ = nullptr;
  IRVDBCategory* parent_ = nullptr;
  std::unique_ptr<CROIAssing> region_;
};

}  // namespace rvdba
