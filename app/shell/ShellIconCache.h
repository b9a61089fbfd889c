#pragma once
// The process-wide caches of shell icons that the lists draw: file icons by
// extension and flags (no file is touched), stock icons by kind and
// variant. Each answer carries one reference for the caller; the caches
// keep theirs until ClearShellIconCaches.

class CShellIcon;

// A drive root and the desktop folder get a new icon each time; a path
// without extension gets the stock folder icon (kind 1 large, 2 open, else
// 0). Null for a null path.
CShellIcon* GetShellIconForPath(const char* path, bool large, bool open, bool ghosted);
// Null for a kind outside 0-66.
CShellIcon* GetStockShellIcon(int kind, bool ghosted);
// Lets go of every cached icon.
void ClearShellIconCaches();
