#pragma once
// One keyword category of the user's tree: its row, its icon, the edits of
// the tree and the category's assignments to files (with face regions).

#include <cstdint>
#include <span>

#include "rvdba/frame/IRVDBA.h"
#include "rvdba/frame/RVDBAssignROI.h"

namespace rvdba {

class IRVDBBuffer;

class IRVDBCategory : public IRVDBA {
 public:
  virtual const char* GetName() = 0;
  virtual int32_t GetID() = 0;
  // 0 for a top-level category.
  virtual int32_t GetParentID() = 0;
  // Loaded on first use; no reference is added for the caller. Null at the
  // top, when the parent row is missing or on failure.
  virtual IRVDBCategory* GetParent() = 0;
  // 0 and the icon with one reference; RVDB_E_FAIL without an icon.
  virtual uint32_t GetIcon(IRVDBBuffer** out) = 0;
  virtual int32_t GetFlags() = 0;
  // 1 not evaluated (or no matching file), 0 no file assigned, 3 used by a matching file.
  virtual int32_t GetUsage() = 0;
  // Removes the category with its subtree and all their assignments.
  virtual uint32_t Delete() = 0;
  // 0, or RVDB_S_NAME_SHORTENED when the name was cut to 179 characters;
  // RVDB_E_EXISTS when the parent already has a category of that name.
  virtual uint32_t Rename(const char* name) = 0;
  // Moves the category under `parent` (null: to the top). RVDB_E_INVALIDARG,
  // and no change, for the category itself or one of its descendants.
  virtual uint32_t Relocate(IRVDBCategory* parent) = 0;
  virtual uint32_t SetIcon(IRVDBBuffer* icon) = 0;
  // Assigns the file, creating its rows when the database does not know it yet.
  virtual uint32_t AssignFile(const char* path, const RVDBAssignROI* region) = 0;
  virtual uint32_t UnassignFile(const char* path, int32_t withChildren) = 0;
  virtual uint32_t AssignFileByID(int32_t fileId, const RVDBAssignROI* region) = 0;
  virtual uint32_t UnassignFileByID(int32_t fileId, int32_t withChildren) = 0;
  // 0 with the region; RVDB_E_NO_FACE_REGION when the assignment has no
  // complete region; RVDB_E_FAIL when the file is not assigned. The region
  // read last is kept, so asking again for the same file runs no query.
  virtual uint32_t GetAssignROI(int32_t fileId, RVDBAssignROI* out) = 0;
  virtual uint32_t GetAssignROI(const char* path, RVDBAssignROI* out) = 0;

 protected:
  ~IRVDBCategory() = default;
};

// Takes the categories `unassign` (without their sub-categories) from the file
// and gives it `assign`, all in one transaction, so that a failure leaves the
// file's categories as they were instead of half changed.
uint32_t RVDBChangeFileCategories(int32_t fileId, std::span<const int32_t> assign, std::span<const int32_t> unassign);

}  // namespace rvdba
