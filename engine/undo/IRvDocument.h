#pragma once
// What an action is applied to: a picture file named by its path, or such a
// picture loaded in a working image (CLoadedBitmap).

#include <string>

class IRvDocument {
 public:
  virtual ~IRvDocument() = default;
  virtual const char* GetName() const = 0;
  virtual int GetDocumentKind() const = 0;
};

// A document that only names a picture file: undo and redo are handed to
// the engine when it shows that picture.
class CSimpleTessoDocument : public IRvDocument {
 public:
  explicit CSimpleTessoDocument(const char* path) : m_name(path ? path : "") {}
  const char* GetName() const override { return m_name.c_str(); }
  int GetDocumentKind() const override { return 0; }

 private:
  std::string m_name;
};
