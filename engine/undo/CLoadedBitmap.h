#pragma once
// The document of a picture loaded in a working image, for one undo or redo
// call: actions write their value into the target record's request and
// read the members they do not change from the working image's own record.

#include "engine/undo/IRvDocument.h"

class CBitmapInfo;

class CLoadedBitmap : public CSimpleTessoDocument {
 public:
  CLoadedBitmap(const char* path, CBitmapInfo* target, CBitmapInfo* current)
      : CSimpleTessoDocument(path), m_target(target), m_current(current) {}
  int GetDocumentKind() const override { return 27; }
  CBitmapInfo* GetTarget() const { return m_target; }
  CBitmapInfo* GetCurrent() const { return m_current; }

 private:
  CBitmapInfo* m_target;   // not owned
  CBitmapInfo* m_current;  // not owned
};
