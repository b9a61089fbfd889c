/*
 * Keeps three process-wide service pointers for the browser rows and answers display sizes and
 * times through the registered main window. Each getter gives null until its setter has run, so
 * callers must test the result. The atomics guard the pointer alone: the setters take no
 * ownership, and a registered object has to outlive its use here.
 */
#include <atomic>

#include "browser/items/IBrowserMainWindow.h"
#include "browser/items/IItemThumbnail.h"
#include "browser/items/IPhotoIdentification.h"

namespace {
std::atomic<IItemThumbnailFactory*> g_thumbnailFactory{nullptr};
std::atomic<IBrowserMainWindow*> g_mainWindow{nullptr};
std::atomic<IPhotoIdentification*> g_identification{nullptr};
}  // namespace

IPhotoIdentification* GetPhotoIdentification() { return g_identification.load(); }
void SetPhotoIdentification(IPhotoIdentification* identification) { g_identification.store(identification); }

IItemThumbnailFactory* GetItemThumbnailFactory() { return g_thumbnailFactory.load(); }
void SetItemThumbnailFactory(IItemThumbnailFactory* factory) { g_thumbnailFactory.store(factory); }

IBrowserMainWindow* GetBrowserMainWindow() { return g_mainWindow.load(); }
void SetBrowserMainWindow(IBrowserMainWindow* window) { g_mainWindow.store(window); }

SIZE GetMainThumbnailSize() {
  // The pointer is loaded once into a local, so the test and the call see the same window even if
  // another thread replaces it in between.
  if (IBrowserMainWindow* window = GetBrowserMainWindow()) return window->GetThumbnailSize();
  return SIZE{IBrowserMainWindow::kDefaultThumbnailSize, IBrowserMainWindow::kDefaultThumbnailSize};
}

SIZE GetMainSmallIconSize() {
  if (IBrowserMainWindow* window = GetBrowserMainWindow()) return window->GetSmallIconSize();
  return SIZE{IBrowserMainWindow::kDefaultSmallIcon, IBrowserMainWindow::kDefaultSmallIcon};
}

int GetMainPictureDisplaySeconds() {
  if (IBrowserMainWindow* window = GetBrowserMainWindow()) return window->GetPictureDisplaySeconds();
  return IBrowserMainWindow::kDefaultPictureSeconds;
}
