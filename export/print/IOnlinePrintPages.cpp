/*
 * Keeps the registered page maker in an atomic pointer, so threads can set and read it without a
 * lock.
 */
#include "export/print/IOnlinePrintPages.h"

#include <atomic>

namespace {
std::atomic<IOnlinePrintPages*> g_pages{nullptr};
}  // namespace

IOnlinePrintPages* GetOnlinePrintPages() { return g_pages.load(); }
void SetOnlinePrintPages(IOnlinePrintPages* pages) { g_pages = pages; }
