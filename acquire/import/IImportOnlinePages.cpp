#include "acquire/import/IImportOnlinePages.h"

#include <atomic>

namespace {
std::atomic<IImportOnlinePages*> g_pages{nullptr};
}  // namespace

IImportOnlinePages* GetImportOnlinePages() { return g_pages.load(); }
void SetImportOnlinePages(IImportOnlinePages* pages) { g_pages = pages; }
