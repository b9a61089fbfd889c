#pragma once
// A versioned schema object: created when missing, altered when the version
// recorded in the database is older than the built-in one. Procedures use it
// directly; triggers and constraints derive from it.

#include <cstdint>
#include <string>

#include "rvdba/schema/CNamedObject.h"
#include "rvdba/schema/CVersionRecord.h"

namespace rvdba {

class CStoredProcedure : public CNamedObject {
 public:
  // `header` is the parameter list and RETURNS clause, `block` the body from AS.
  CStoredProcedure(const char* name, const char* header, const char* block, int32_t version,
                   const char* description);

  void MarkFound(fb::FbStatement& statement) override;
  void Create(fb::FbStatement& statement) override;
  // Checks the description text read from the database.
  virtual void ReadVersionRecord(const std::string& stored);
  virtual void WriteVersionRecord(fb::FbStatement& statement);

  bool Outdated() const { return outdated_; }
  int32_t Version() const { return record_.version; }
  std::string Body() const;
  // Creates the procedure with its signature and an empty body, so that
  // procedures created before it may call it; it is then altered to its text.
  void CreateStub(fb::FbStatement& statement);

 protected:
  // The object kind for COMMENT ON.
  virtual const char* CommentKind() const { return "PROCEDURE"; }
  void SetOutdated() { outdated_ = true; }
  const char* header_;
  const char* block_;

 private:
  CVersionRecord record_;
  bool outdated_ = false;
};

}  // namespace rvdba
