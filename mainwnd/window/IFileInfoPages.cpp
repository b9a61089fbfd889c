/*
 * Keeps the pages registered last; registering again replaces the earlier pointer.
 */
#include "mainwnd/window/IFileInfoPages.h"

namespace {
IFileInfoPages* g_pages = nullptr;
}

void SetFileInfoPages(IFileInfoPages* pages) { g_pages = pages; }
IFileInfoPages* GetFileInfoPages() { return g_pages; }
