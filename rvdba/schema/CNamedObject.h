#pragma once
// A built-in schema object: its name in the database and whether the schema
// check saw it there.

namespace rvdba {

namespace fb {
class FbStatement;
}

class CNamedObject {
 public:
  explicit CNamedObject(const char* name) : name_(name) {}
  virtual ~CNamedObject() = default;
  CNamedObject(const CNamedObject&) = delete;
  CNamedObject& operator=(const CNamedObject&) = delete;

  const char* Name() const { return name_; }
  bool Found() const { return found_; }

  // Called while `statement` stands on the system-table row naming the object.
  virtual void MarkFound(fb::FbStatement& statement);
  virtual void ResetFound() { found_ = false; }
  // Brings the object into the database when needed, through `statement`.
  virtual void Create(fb::FbStatement& statement) = 0;

 protected:
  void SetFound() { found_ = true; }

 private:
  const char* name_;
  bool found_ = false;
};

}  // namespace rvdba
