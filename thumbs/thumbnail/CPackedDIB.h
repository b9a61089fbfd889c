#pragma once
// A reference-counted bitmap that owns one packed 24-bit DIB block (header
// and bottom-up rows, no colour table). Blocks move between objects only by
// Attach and HandOver, and are freed by the object's own FreeMemory, so a
// block may only go to an object whose allocation made it.

#include "platform/base/WinTypes.h"
#include "thumbs/thumbnail/IBitmapAbstraction.h"

struct BITMAPINFOHEADER;

class CPackedDIB : public IBitmapAbstraction {
 public:
  CPackedDIB() = default;
  ~CPackedDIB() override;
  CPackedDIB(const CPackedDIB&) = delete;
  CPackedDIB& operator=(const CPackedDIB&) = delete;

  BYTE* GetBits() override;
  const BYTE* GetBits() const override;
  SIZE* GetSize(SIZE* out) const override;
  LONG AddRef() override;
  LONG Release() override;

  // FALSE, nothing changed, for a null block or one that is not 24-bit.
  virtual BOOL Attach(BITMAPINFOHEADER* block, unsigned size);
  // Offers the block to `target`; kept here when the target refuses.
  // Always 0: callers that need to know test the target.
  virtual int HandOver(CPackedDIB* target);
  virtual void Free();
  virtual void* AllocMemory(unsigned size);
  virtual void FreeMemory(void* block, unsigned size);

  int GetWidth() const;
  int GetHeight() const;
  BITMAPINFOHEADER* GetHeader() const { return m_block; }
  unsigned GetBlockSize() const { return m_size; }

 protected:
  // Destructors of subclasses free with their own FreeMemory.
  void FreeBlock();

 private:
  LONG m_refs = 0;
  BITMAPINFOHEADER* m_block = nullptr;
  unsigned m_size = 0;
};
