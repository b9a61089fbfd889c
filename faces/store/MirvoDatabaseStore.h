#pragma once
// The face database of the whole run: one loaded database handed out with
// a reference, saved in the background by the thread "Mirvo save loop",
// and its next entry number kept in the ".idx" file beside it.
//
// A save writes the database and then the ".idx" file each to a temporary
// file renamed into place, so that a crash leaves the old, loadable files.
// A save that fails keeps the held database marked as changed: the next
// request (the exit's included) tries again.
//
// Two mutexes: the database mutex (a whole save pass, an open, a change)
// and the job mutex (the save thread's job slot only); no path holds both.

#include <string>

class IGXRDatabase;

void LockMirvoDatabase();
void UnlockMirvoDatabase();

// 1 with the held database (one reference for the caller) and its next
// entry number; 0 when it cannot be made or loaded. A missing file is an
// empty database.
int OpenMirvoDatabase(IGXRDatabase** database, int* nextNumber, bool showProgress);
// Callers hold the database mutex. -1 keeps the held number.
void MarkMirvoDatabaseChanged(int nextNumber);
// Null database: the held one; null path: GetMirvoDatabasePath; -1: the
// held number. True when a job was queued or nothing needed saving.
bool RequestMirvoSave(IGXRDatabase* database, const char* path, int nextNumber, bool train);
// True when the done signal was set (and resets it); with `wait` without
// limit.
bool WaitForMirvoSave(bool wait);
// Whether a queued save has not ended yet.
bool IsMirvoSavePending();
// Whether the last save pass that ended wrote its files; false also before
// the first.
bool DidLastMirvoSaveSucceed();
// The train flag of the saves the program asks for: the negation of the
// face dialog's option to train after every assignment.
bool MirvoTrainBeforeSave();
// Saves what is unsaved and ends the save thread (program exit).
void StopMirvoSaveThread();
// The held database's persons with these ids removed (count 0: the one id
// `*ids`), then saved. False while the face dialog is open or when a person
// could not be removed.
bool RemovePersonsFromMirvoDatabase(const int* ids, int count, const char* path);

// Set by the face recognition dialog while it is open; removals wait.
void SetMirvoDialogOpen(bool open);
bool IsMirvoDialogOpen();

// Saves what is pending and lets go of the held database; the next open
// loads the file again.
void ReleaseHeldMirvoDatabase();

// Tests only: each save pass lasts this much longer.
void SetMirvoSaveDelayForTest(int milliseconds);

// The ".idx" file of a database path.
std::string MirvoIndexPath(const std::string& databasePath);
