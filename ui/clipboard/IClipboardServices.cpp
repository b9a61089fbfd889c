/*
 * Holds the three services the clipboard code looks up when it needs them. Each pointer starts
 * null and is replaced by its setter, with null withdrawing the service. The objects are not
 * owned, so they must outlive their registration.
 */
#include "ui/clipboard/IClipboardServices.h"

#include <atomic>

namespace {
// Set once at start by the layers that implement them.
std::atomic<IClipboardFileInfoSource*> g_fileInfoSource{nullptr};
std::atomic<IClipboardHost*> g_host{nullptr};
std::atomic<IClipboardPictureExport*> g_export{nullptr};
}  // namespace

void SetClipboardFileInfoSource(IClipboardFileInfoSource* source) { g_fileInfoSource = source; }
IClipboardFileInfoSource* GetClipboardFileInfoSource() { return g_fileInfoSource; }
void SetClipboardHost(IClipboardHost* host) { g_host = host; }
IClipboardHost* GetClipboardHost() { return g_host; }
void SetClipboardPictureExport(IClipboardPictureExport* exporter) { g_export = exporter; }
IClipboardPictureExport* GetClipboardPictureExport() { return g_export; }
