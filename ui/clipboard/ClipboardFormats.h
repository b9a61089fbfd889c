#pragma once
// The program's private clipboard formats, registered once at start. The
// numbers live for the whole process; every reader and writer uses these.

#include "platform/base/WinTypes.h"

// Consecutive 1,328-byte player file records.
extern const UINT CF_TESSO_QZFILEINFO;
// Consecutive 7,168-byte playlist entries.
extern const UINT CF_TESSO_PLAYLISTENTRY;
// A web-radio station; only its presence matters.
extern const UINT CF_TESSO_WEBRADIO;
