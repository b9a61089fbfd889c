/*
 * Text is cut into lines once, filed under a preamble and a list of sections, and joined again
 * from those stored lines. Lookups by section name go through Find, which gives the first match;
 * edits that may need a new section go through FindOrAdd. An entry is a line with a non-empty key.
 * Comments, blanks and lines such as "=x" have none, so no key lookup matches them.
 */
#include "platform/registry/IniDocument.h"

#include "platform/base/NoCase.h"

namespace platform {

namespace {

// The result points into the caller's text, so it must be copied into a std::string before it is
// stored.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool IsComment(std::string_view trimmed) { return trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#'; }

}  // namespace

IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument doc;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    doc.bom_ = "\xEF\xBB\xBF";
    text.remove_prefix(3);
  }
  const size_t firstBreak = text.find('\n');
  // Lines are stored without their breaks, so the first break sets the style for the whole
  // document; text with no break keeps the default "\n".
  if (firstBreak != std::string_view::npos && firstBreak > 0 && text[firstBreak - 1] == '\r') doc.newline_ = "\r\n";
  std::vector<Line>* target = &doc.preamble_;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find('\n', i);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(i, end - i);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // At the end of the text this steps past its size and stops the loop. "a=1\n" gives one line,
    // as the final break starts no empty one.
    i = end + 1;
    const std::string_view trimmed = Trim(raw);
    if (!trimmed.empty() && trimmed[0] == '[') {
      const size_t close = trimmed.rfind(']');
      Section s;
      // For "[Main] x" the bracket is at 5, so four characters from 1 give "Main"; the rest
      // survives in the header. Without a closing bracket the name is all that follows the opening
      // one.
      s.name = std::string(Trim(trimmed.substr(1, close == std::string_view::npos || close == 0 ? std::string_view::npos : close - 1)));
      s.header = std::string(raw);
      doc.sections_.push_back(std::move(s));
      // Adding a section can move the others in memory, so the pointer is taken afresh after every
      // push_back.
      target = &doc.sections_.back().lines;
      continue;
    }
    Line line;
    line.raw = std::string(raw);
    if (!IsComment(trimmed)) {
      const size_t eq = trimmed.find('=');
      // Only the first '=' splits: "a=b=c" has key "a" and value "b=c". A line without one is all
      // key, with an empty value.
      line.key = std::string(Trim(trimmed.substr(0, eq)));
      if (eq != std::string_view::npos) line.value = std::string(Trim(trimmed.substr(eq + 1)));
    }
    target->push_back(std::move(line));
  }
  return doc;
}

// Each line is written with a break after it, so "a=1" comes back as "a=1\n".
std::string IniDocument::Serialize() const {
  std::string out = bom_;
  for (const Line& l : preamble_) out += l.raw + newline_;
  for (const Section& s : sections_) {
    out += s.header + newline_;
    for (const Line& l : s.lines) out += l.raw + newline_;
  }
  return out;
}

const IniDocument::Section* IniDocument::Find(std::string_view section) const {
  for (const Section& s : sections_)
    if (utf8::EqualNoCase(s.name, section)) return &s;
  return nullptr;
}

IniDocument::Section* IniDocument::Find(std::string_view section) {
  return const_cast<Section*>(static_cast<const IniDocument*>(this)->Find(section));
}

// The reference points into sections_ and holds only until a section is added or removed.
IniDocument::Section& IniDocument::FindOrAdd(std::string_view section) {
  if (Section* s = Find(section)) return *s;
  // A blank line keeps the new section apart from the one before it.
  if (!sections_.empty() && (sections_.back().lines.empty() || !sections_.back().lines.back().raw.empty()))
    sections_.back().lines.push_back(Line{});
  Section s;
  s.name = std::string(section);
  s.header = "[" + s.name + "]";
  sections_.push_back(std::move(s));
  return sections_.back();
}

IniDocument::Line IniDocument::MakeEntry(std::string_view key, std::string_view value) {
  Line line;
  line.key = std::string(Trim(key));
  line.value = std::string(Trim(value));
  // The stored line keeps the blanks around the value that line.value loses: " 1" for key "a"
  // gives "a= 1" but reads back as "1".
  line.raw = line.key + "=" + std::string(value);
  return line;
}

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> names;
  for (const Section& s : sections_) names.push_back(s.name);
  return names;
}

bool IniDocument::HasSection(std::string_view section) const { return Find(section) != nullptr; }

// A key that occurs twice is listed twice, though Value answers with the first.
std::vector<std::string> IniDocument::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  if (const Section* s = Find(section))
    for (const Line& l : s->lines)
      if (!l.key.empty()) keys.push_back(l.key);
  return keys;
}

std::vector<std::string> IniDocument::SectionLines(std::string_view section) const {
  std::vector<std::string> lines;
  if (const Section* s = Find(section))
    for (const Line& l : s->lines)
      if (!l.key.empty()) lines.emplace_back(Trim(l.raw));
  return lines;
}

std::optional<std::string> IniDocument::Value(std::string_view section, std::string_view key) const {
  if (const Section* s = Find(section))
    for (const Line& l : s->lines)
      if (!l.key.empty() && utf8::EqualNoCase(l.key, Trim(key))) return l.value;
  return std::nullopt;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  Section& s = FindOrAdd(section);
  for (Line& l : s.lines) {
    if (!l.key.empty() && utf8::EqualNoCase(l.key, Trim(key))) {
      // The key keeps the spelling it had in the file.
      const std::string spelled = l.key;
      l = MakeEntry(spelled, value);
      return;
    }
  }
  // After the last entry, so that blank lines before the next section stay there.
  size_t at = s.lines.size();
  while (at > 0 && s.lines[at - 1].key.empty() && Trim(s.lines[at - 1].raw).empty()) --at;
  // With lines "a=1" and "", at goes from 2 to 1 and the new entry lands between them. A trailing
  // comment stops the walk, so the entry goes after it.
  s.lines.insert(s.lines.begin() + static_cast<long>(at), MakeEntry(key, value));
}

bool IniDocument::RemoveKey(std::string_view section, std::string_view key) {
  Section* s = Find(section);
  if (!s) return false;
  for (auto it = s->lines.begin(); it != s->lines.end(); ++it) {
    if (!it->key.empty() && utf8::EqualNoCase(it->key, Trim(key))) {
      // Erasing invalidates the iterator, so the loop is left at once; one call removes one entry.
      s->lines.erase(it);
      return true;
    }
  }
  return false;
}

bool IniDocument::RemoveSection(std::string_view section) {
  for (auto it = sections_.begin(); it != sections_.end(); ++it) {
    if (utf8::EqualNoCase(it->name, section)) {
      // The section's comments and blank lines go with it, as they are held in its lines.
      sections_.erase(it);
      return true;
    }
  }
  return false;
}

void IniDocument::ReplaceSection(std::string_view section, const std::vector<std::string>& lines) {
  Section& s = FindOrAdd(section);
  std::vector<Line> kept;
  for (const Line& l : s.lines)
    if (l.key.empty()) kept.push_back(l);  // comments and blanks stay
  // The new entries go after the last comment kept but before the trailing blanks: "; note",
  // "a=1", "" replaced with "b=2" becomes "; note", "b=2", "".
  size_t at = kept.size();
  while (at > 0 && Trim(kept[at - 1].raw).empty()) --at;
  std::vector<Line> fresh;
  for (const std::string& text : lines) {
    const size_t eq = text.find('=');
    Line l = MakeEntry(text.substr(0, eq), eq == std::string::npos ? std::string_view() : std::string_view(text).substr(eq + 1));
    // MakeEntry puts in an '=' in every case; a text that had none is stored as the bare key.
    if (eq == std::string::npos) l.raw = l.key;
    if (!l.key.empty()) fresh.push_back(std::move(l));
  }
  kept.insert(kept.begin() + static_cast<long>(at), fresh.begin(), fresh.end());
  s.lines = std::move(kept);
}

void IniDocument::AddSection(std::string_view section) { FindOrAdd(section); }

}  // namespace platform
