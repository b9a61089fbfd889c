#pragma once
// What both backup dialogs do with the files marked to be burned now: a
// data disc under the next free backup label, recorded as backup copies
// by the burn dialog; and the disc counts their CD and DVD choices show.

#include <cstdint>
#include <functional>

#include "burn/kinds/BurnKind.h"
#include "platform/base/CString.h"

class CFileInfoArray;
class CWnd;

// The CD and DVD choices' formats ("%i CD").
constexpr unsigned kBackupCdText = 62837, kBackupDvdText = 62838;

// Burns a data disc; nonzero when it burned. The program's burn manager in
// the program, a stand-in in tests.
using BackupBurner = std::function<int(const CFileInfoArray& files, BurnKind kind, const CString& label)>;

// ⌈bytes / MiB⌉, as the dialogs show sizes.
int BackupMegabytes(uint64_t bytes);
// The two choices' texts: their format ("%i CD") with the discs `bytes`
// take.
void SetBackupDiscTexts(CWnd& dialog, const CString& cdFormat, const CString& dvdFormat, uint64_t bytes);
// Hides the dialog while the burner runs under the next free label, shows
// it again and counts the backup burn; the burner's result.
int BurnBackupDisc(CWnd& dialog, const CFileInfoArray& files, bool dvd, const BackupBurner& burner);
