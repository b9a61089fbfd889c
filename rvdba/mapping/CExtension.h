#pragma once
// An extension row, read from the table or made for a new extension.

#include <string>

#include "rvdba/frame/CRVDBObject.h"
#include "rvdba/mapping/IRVDBExtension.h"

namespace rvdba {

namespace fb {
class FbStatement;
}

class CExtension : public CRVDBObject<IRVDBExtension> {
 public:
  static constexpr size_t kMaxText = 255;

  explicit CExtension(std::string extension);
  // Reads C_Extension, C_ExtensionID, C_ExtensionFlags, C_MediatypeFlags.
  explicit CExtension(const fb::FbStatement& row);

  uint32_t GetExtension(CString* extension) override;
  uint32_t GetExtensionID(int* id) override;
  uint32_t GetExtensionFlags(int* flags) override;
  uint32_t SetExtensionFlags(int flags) override;
  uint32_t GetMediatypeFlags(int* flags) override;
  uint32_t SetMediatypeFlags(int flags) override;
  uint32_t Commit() override;

 private:
  std::string extension_;
  bool idNull_ = true;
  int32_t id_ = 0;
  bool flagsNull_ = true;
  int32_t flags_ = 0;
  int32_t mediatypeFlags_ = 0;
};

}  // namespace rvdba
