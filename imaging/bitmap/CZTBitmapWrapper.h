#pragma once
// The working image's packed 24-bit bitmap: one block (header and bottom-up
// rows) taken from a memory function, which the wrapper holds a reference
// to and gives the block back to.

#include "thumbs/thumbnail/IPackedBitmapAbstraction.h"

class IRCAllocatorAbstraction;

class CZTBitmapWrapper : public IPackedBitmapAbstraction {
 public:
  explicit CZTBitmapWrapper(IRCAllocatorAbstraction* func);
  ~CZTBitmapWrapper() override;
  CZTBitmapWrapper(const CZTBitmapWrapper&) = delete;
  CZTBitmapWrapper& operator=(const CZTBitmapWrapper&) = delete;

  BYTE* GetBits() override;
  const BYTE* GetBits() const override;
  SIZE* GetSize(SIZE* out) const override;
  LONG AddRef() override;
  LONG Release() override;
  BITMAPINFOHEADER* GetHeader() override;
  const BITMAPINFOHEADER* GetHeader() const override;
  DWORD GetBlockSize() const override;
  DWORD GetImageSize() const override;
  int AllocateDib(int width, int height) override;
  void FreeDib() override;

 protected:
  // Gives the block away: the wrapper forgets it and its size.
  void DetachBlock(BITMAPINFOHEADER** block, unsigned* size);

 private:
  LONG m_refs = 0;
  int m_width = 0;
  int m_height = 0;
  IRCAllocatorAbstraction* m_func;
  BYTE* m_block = nullptr;
  DWORD m_blockSize = 0;
};
