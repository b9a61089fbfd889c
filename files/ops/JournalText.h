#pragma once
// The line grammar of the journals a writer leaves for the next start
// (a batch's edit files, an import's copies): "<word> <number>" lines, paths
// given with their length so that any name reads back whole, and a sum that
// tells a whole record from a cut one. Each number has one spelling, so a
// record reads back exactly as it was written.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

namespace journal_text {

// Paths and texts longer than this are no journal's.
constexpr size_t kMaxPath = 4096;

// 64-bit FNV-1a.
uint64_t Checksum(std::string_view text);

std::string NumberLine(std::string_view word, uint64_t number);
// "<word> <length>\n<text>\n".
std::string TextLines(std::string_view word, const std::string& text);
std::string SumLine(std::string_view body);

// Each reads its lines at the front of `text` and takes them off; false
// (with `text` as it was) when they are not there whole.
bool ReadNumberLine(std::string_view& text, std::string_view word, uint64_t& number);
// An empty text only when `allowEmpty`; never one holding a NUL.
bool ReadTextLines(std::string_view& text, std::string_view word, std::string& value, bool allowEmpty = false,
                   size_t maxLength = kMaxPath);
// The "sum" line after `body`, the record's text up to `text`.
bool ReadSumLine(std::string_view& text, std::string_view body);

// The folder of the journals (drive form, made when missing); empty when
// there is no data folder.
std::string Folder();
// A new record's name, "<kind>.<this program's id>.<random>.journal".
std::string NewRecordName(std::string_view kind);
// The records of `kind` in Folder() whose programs are gone. At start this
// program's own id counts as gone too: after a reboot a new program may get
// the id of the one that was killed.
std::vector<std::string> AbandonedRecords(std::string_view kind, bool atStart);
// Writes a new record of `kind` with `text` into Folder() (a temporary file,
// flushed and renamed into place) and opens it for appending; its path in
// `path`. Null when it could not be written.
HANDLE BeginRecord(std::string_view kind, std::string_view text, std::string& path);
// Appends `lines` behind the record at once, so that a killed program's
// lines stay.
void AppendToRecord(HANDLE record, std::string_view lines);
// A record's whole text, false when it cannot be read or is larger than
// any of ours.
bool ReadRecord(const std::string& path, std::string& text);

}  // namespace journal_text
