#pragma once
// The main window's backup command: the simple backup dialog, and after
// its "Advanced" the full dialog over the same candidate files.

#include "burn/backup/BackupBurn.h"

class CWnd;

void RunBackupCommand(CWnd* parent, const BackupBurner& burner);
