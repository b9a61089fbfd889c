#include "acquire/import/ImportJournal.h"

#include <algorithm>
#include <map>

#include "files/ops/JournalText.h"
#include "platform/files/FileApi.h"

namespace {

constexpr std::string_view kHeader = "Lumira import journal 1\n";
constexpr std::string_view kKind = "imports";
// The author and the categories' text as the import's window takes them.
constexpr size_t kMaxSetting = 65536;

// A photo's date as one number, yyyymmddhhmmss; 0 for none.
uint64_t DateNumber(const ImportJournal::Copy& copy) {
  if (!copy.hasPhotoDate) return 0;
  const SYSTEMTIME& d = copy.photoDate;
  return ((((uint64_t{d.wYear} * 100 + d.wMonth) * 100 + d.wDay) * 100 + d.wHour) * 100 + d.wMinute) * 100 +
         d.wSecond;
}

bool ReadDate(uint64_t number, ImportJournal::Copy& copy) {
  copy.hasPhotoDate = number != 0;
  copy.photoDate = SYSTEMTIME{};
  if (number == 0) return true;
  SYSTEMTIME& d = copy.photoDate;
  d.wSecond = static_cast<WORD>(number % 100);
  d.wMinute = static_cast<WORD>(number / 100 % 100);
  d.wHour = static_cast<WORD>(number / 10000 % 100);
  d.wDay = static_cast<WORD>(number / 1000000 % 100);
  d.wMonth = static_cast<WORD>(number / 100000000 % 100);
  const uint64_t year = number / 10000000000ull;
  d.wYear = static_cast<WORD>(std::min<uint64_t>(year, 0xFFFF));
  return year >= 1601 && year <= 30827 && d.wMonth >= 1 && d.wMonth <= 12 && d.wDay >= 1 && d.wDay <= 31 &&
         d.wHour < 24 && d.wMinute < 60 && d.wSecond < 60;
}

}  // namespace

std::string ImportJournal::Encode(const Settings& settings) {
  std::string text(kHeader);
  text += journal_text::TextLines("author", settings.author);
  text += journal_text::NumberLine("exifdate", settings.ignoreExifDate ? 0 : 1);
  text += journal_text::TextLines("categories", settings.categories);
  return text + journal_text::SumLine(text);
}

std::string ImportJournal::CopyLines(const Copy& copy) {
  return journal_text::NumberLine("copy", copy.size) + journal_text::NumberLine("date", DateNumber(copy)) +
         journal_text::TextLines("path", copy.target);
}

std::string ImportJournal::DoneLines(const std::string& target) { return journal_text::TextLines("done", target); }

bool ImportJournal::Decode(std::string_view text, Record& record) {
  record = Record{};
  const std::string_view whole = text;
  if (text.substr(0, kHeader.size()) != kHeader) return false;
  text.remove_prefix(kHeader.size());
  uint64_t exifDate = 0;
  if (!journal_text::ReadTextLines(text, "author", record.settings.author, true, kMaxSetting) ||
      !journal_text::ReadNumberLine(text, "exifdate", exifDate) || exifDate > 1 ||
      !journal_text::ReadTextLines(text, "categories", record.settings.categories, true, kMaxSetting))
    return false;
  record.settings.ignoreExifDate = exifDate == 0;
  if (!journal_text::ReadSumLine(text, whole.substr(0, whole.size() - text.size()))) return false;
  // The copies and their ends; the last lines may be cut by the kill. A
  // target can be named again (a copy replaced by a later one of the same
  // name): each naming waits for a done of its own.
  std::vector<Copy> named;
  std::map<std::string, size_t> waiting;
  for (;;) {
    Copy copy;
    uint64_t date = 0;
    std::string_view rest = text;
    if (journal_text::ReadNumberLine(rest, "copy", copy.size) && journal_text::ReadNumberLine(rest, "date", date) &&
        ReadDate(date, copy) && journal_text::ReadTextLines(rest, "path", copy.target)) {
      ++waiting[copy.target];
      named.push_back(std::move(copy));
    } else if (std::string done; journal_text::ReadTextLines(rest, "done", done)) {
      auto found = waiting.find(done);
      if (found != waiting.end() && found->second > 0) --found->second;
    } else {
      break;
    }
    text = rest;
  }
  // The last namings of each target are the ones still waiting.
  for (auto it = named.rbegin(); it != named.rend(); ++it) {
    size_t& count = waiting[it->target];
    if (count == 0) continue;
    --count;
    record.undone.push_back(*it);
  }
  std::reverse(record.undone.begin(), record.undone.end());
  return true;
}

std::vector<std::pair<std::string, ImportJournal::Record>> ImportJournal::Abandoned(bool atStart) {
  std::vector<std::pair<std::string, Record>> records;
  for (const std::string& path : journal_text::AbandonedRecords(kKind, atStart)) {
    std::string text;
    Record record;
    // A record that cannot be read whole goes: nothing can be done with it.
    if (!journal_text::ReadRecord(path, text) || !Decode(text, record)) {
      DeleteFileA(path.c_str());
      continue;
    }
    records.emplace_back(path, std::move(record));
  }
  return records;
}

ImportJournal::~ImportJournal() {
  std::lock_guard<std::mutex> hold(m_lock);
  CloseLocked();
}

bool ImportJournal::OpenLocked(const Settings& settings) {
  if (m_file && settings == m_settings) return true;
  CloseLocked();
  m_file = journal_text::BeginRecord(kKind, Encode(settings), m_path);
  if (!m_file) return false;
  m_settings = settings;
  return true;
}

void ImportJournal::AppendLocked(const std::string& lines) {
  // Written through at once: a killed program's lines stay.
  journal_text::AppendToRecord(m_file, lines);
}

void ImportJournal::CloseLocked() {
  if (m_file) CloseHandle(m_file);
  m_file = nullptr;
  // Copies still undone keep the record for the next start.
  if (!m_path.empty() && m_undone.empty()) DeleteFileA(m_path.c_str());
  m_path.clear();
  m_undone.clear();
  m_recorded.clear();
}

void ImportJournal::Placing(const Settings& settings, const Copy& copy) {
  std::lock_guard<std::mutex> hold(m_lock);
  if (!OpenLocked(settings)) return;
  AppendLocked(CopyLines(copy));
  m_undone.insert(copy.target);
}

void ImportJournal::NotPlaced(const std::string& target) {
  std::lock_guard<std::mutex> hold(m_lock);
  if (auto found = m_undone.find(target); found != m_undone.end()) m_undone.erase(found);
}

void ImportJournal::Recorded(const std::string& target) {
  std::lock_guard<std::mutex> hold(m_lock);
  if (m_undone.count(target) != 0) m_recorded.push_back(target);
}

void ImportJournal::Committed() {
  std::lock_guard<std::mutex> hold(m_lock);
  if (!m_file) return;
  std::string lines;
  for (const std::string& target : m_recorded) {
    lines += DoneLines(target);
    if (auto found = m_undone.find(target); found != m_undone.end()) m_undone.erase(found);
  }
  m_recorded.clear();
  if (m_undone.empty()) {
    CloseLocked();
    return;
  }
  AppendLocked(lines);
}
