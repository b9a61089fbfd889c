#pragma once
// Collects a presentation's root, pages and page elements and puts them
// together into one root record: the pages become root attribute 15 (each
// page's own elements its attribute 12), the page directory attribute 16.
// Every add copies the record it is given; the caller keeps its own.

#include <vector>

#include "platform/base/WinTypes.h"
#include "programs/player/MemoryBlock.h"

class PresentationBuilder {
 public:
  // 1 root, 2 page, 3 element by the record's tag; 0 when the add failed.
  int AddRecord(const BYTE* record, LONG first, LONG second);
  // The root's page directory (16) is dropped from the copy. The root
  // stays reachable through Root(), to be changed before assembly.
  HRESULT SetRoot(const BYTE* root);
  // -1 appends; n inserts before page n.
  HRESULT AddPage(const BYTE* page, LONG position);
  // Page -1 is the last page; position -1 appends to its elements.
  HRESULT AddElement(const BYTE* element, LONG pageIndex, LONG position);
  // `root` (a copy of Root() taken by the caller, an APPL record) grown
  // into the whole presentation; it may move. Unchanged but for
  // attribute 24 when there are no pages, or when growing fails.
  BYTE* AssemblePresentation(DWORD formatVersion, BYTE* root) const;

  BYTE* Root() { return root_.get(); }
  size_t PageCount() const { return pages_.size(); }

 private:
  struct Page {
    BlockPtr record;
    std::vector<BlockPtr> elements;
  };
  BlockPtr FinalPage(const Page& page) const;

  BlockPtr root_;
  std::vector<Page> pages_;
};
