// Tools, settings and mark-up of the skinned tooltip; the window side lives
// in CRV_ToolTipWindow.cpp and the drawing in CRV_ToolTipPaint.cpp.
#include "skin/controls/tooltip/CRV_ToolTip.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/base/CRT.h"
#include "platform/files/SpecialFolders.h"
#include "platform/gdi/Gdi.h"
#include "platform/registry/Profile.h"
#include "skin/controls/tooltip/TooltipMarkupScanner.h"
#include "skin/controls/tooltip/TooltipShared.h"

// Entries 0 to 2 are the plain, pressed and hover link colours, 3 to 5 the backgrounds of footer,
// header and body, 6 to 8 their text colours in the same order, 9 the border. They are copied when
// a tooltip or link is made, so a later change does not reach those that exist.
COLORREF g_ttDefaultColors[10] = {RGB(40, 40, 200),  RGB(50, 50, 50),    RGB(100, 100, 100), RGB(240, 240, 255),
                                  RGB(240, 240, 255), RGB(255, 255, 225), RGB(0, 0, 0),       RGB(0, 0, 0),
                                  RGB(0, 0, 0),       RGB(0, 0, 0)};
int g_ttLineHeight = 0;

// Copies all but the id and the content. The rectangle counts as style here, so a caller with a
// rectangle of its own sets it after the copy, as AddTool and UpdateTipText do.
void tagsTTTool::CopyStyle(const tagsTTTool& source) {
  style = source.style;
  borderColor = source.borderColor;
  borderWidth = source.borderWidth;
  std::copy(std::begin(source.spacing), std::end(source.spacing), spacing);
  rounding[0] = source.rounding[0];
  rounding[1] = source.rounding[1];
  header = source.header;
  body = source.body;
  footer = source.footer;
  forcedWidth = source.forcedWidth;
  rect = source.rect;
}

void tagsTTTool::ClearContent() {
  // Tells a tool that was given no text from one whose text is empty.
  hasText = false;
  text.clear();
  lines.clear();
  links.clear();
  statics.clear();
}

// Applies style tags, statics and links of a tip text to the tool being reset.
class TooltipToolParser : public TooltipMarkupScanner {
 public:
  // The callbacks below work on the tip's current tool, which -1 stands for; ResetTool makes the
  // tool current before it parses.
  explicit TooltipToolParser(CRV_ToolTip& tip) : m_tip(tip) {}

 protected:
  void OnStyleTag(const std::string& section) override { m_tip.LoadStyle(section.c_str(), -1, nullptr); }
  void OnStaticTag(const std::string& section) override {
    m_tip.AddStaticFromSection(section.c_str(), m_tip.m_currentTool);
  }
  bool OnTextLink(const std::string& section, const std::string& label) override {
    return m_tip.AddTextLink(section.c_str(), label.c_str(), -1, CRV_ToolTip::GetSettingsFile().c_str());
  }
  bool OnGraphicLink(const std::string& section, const std::string& label) override {
    return m_tip.AddGraphicLink(section.c_str(), label.c_str(), -1, CRV_ToolTip::GetSettingsFile().c_str());
  }

 private:
  CRV_ToolTip& m_tip;
};

namespace {

// At first only the background differs between the rows; LoadToolStyle then changes each row by
// its own keys.
void RowDefaults(tagsTTRow& row, COLORREF background) {
  row.background = background;
  row.textColor = g_ttDefaultColors[8];
  row.borderColor = g_ttDefaultColors[9];
  row.borderWidth = 0;
  row.lines = 0;
  row.alignment = 6;
  std::fill(std::begin(row.spacing), std::end(row.spacing), 3);
}

// `size` includes the terminator, so at most size - 1 characters come back. A missing key and an
// empty value both give an empty string; KeyExists tells them apart.
std::string ReadString(const char* file, const char* section, const char* key, DWORD size) {
  std::string value(size, '\0');
  DWORD length = GetPrivateProfileString(section, key, "", value.data(), size, file);
  value.resize(length);
  return value;
}

bool KeyExists(const char* file, const char* section, const char* key) {
  // A missing key returns the default, a single character of code 1, and only that exact answer
  // means missing. A key with an empty value gives length 0 and exists; a long value is cut to 7
  // characters, which is proof enough.
  char probe[8];
  return GetPrivateProfileString(section, key, "\x01", probe, sizeof probe, file) != 1 || probe[0] != '\x01';
}

}  // namespace

CRV_ToolTip::CRV_ToolTip() {
  m_template.borderColor = g_ttDefaultColors[9];
  RowDefaults(m_template.header, g_ttDefaultColors[4]);
  RowDefaults(m_template.body, g_ttDefaultColors[5]);
  RowDefaults(m_template.footer, g_ttDefaultColors[3]);
  tooltip_shared::State().live.push_back(this);
}

// The pointer leads into m_tools and goes stale when the table grows, so callers look the tool up
// again after anything that may add one. Negative ids match no tool.
tagsTTTool* CRV_ToolTip::FindTool(int id) {
  if (id < 0) return nullptr;
  for (tagsTTTool& tool : m_tools)
    if (tool.id == id) return &tool;
  return nullptr;
}

bool CRV_ToolTip::IsTool(int id) const { return const_cast<CRV_ToolTip*>(this)->FindTool(id) != nullptr; }

bool CRV_ToolTip::SetCurrentTool(int id) {
  if (!IsTool(id)) return false;
  m_currentTool = id;
  return true;
}

tagsTTTool* CRV_ToolTip::CurrentTool() { return FindTool(m_currentTool); }

int CRV_ToolTip::GrowTools() {
  // Makes room in steps of 16 before a tool is added: with 16 tools and a capacity of 16, room for
  // 32 is reserved. This can move all tools in memory.
  if (m_tools.size() == m_tools.capacity()) m_tools.reserve(m_tools.capacity() + 16);
  return ++m_usedTools;
}

// Takes the lowest free id: with 0, 1 and 3 in use the new tool gets 2 and the call returns 3. The
// result is the id plus one, so subtract one before passing it to the methods that take an id.
int CRV_ToolTip::AddTool(const char* text, const RECT* rect) {
  GrowTools();
  int id = 0;
  while (IsTool(id)) ++id;
  tagsTTTool& tool = m_tools.emplace_back();
  tool.id = id;
  ResetTool(tool, text);
  tagsTTTool* added = FindTool(id);
  // Has to follow ResetTool, which copies the template's rectangle into the tool.
  if (rect) added->rect = *rect;
  return id + 1;
}

// The content is emptied and the template's style applied before parsing, so style tags change a
// fresh style and links and statics go into empty lists. A null text stops after that and leaves
// hasText false.
void CRV_ToolTip::ResetTool(tagsTTTool& tool, const char* text) {
  tool.ClearContent();
  tool.CopyStyle(m_template);
  m_currentTool = tool.id;
  if (!text) return;
  // Kept as a value, because `tool` may no longer be valid after Parse.
  const int id = tool.id;
  TooltipToolParser parser(*this);
  std::string parsed = parser.Parse(text, std::strlen(text));
  tagsTTTool* target = FindTool(id);  // tags may have touched the tool table
  target->text = std::move(parsed);
  target->hasText = true;
}

void CRV_ToolTip::ClearTool(int id) {
  if (tagsTTTool* tool = FindTool(id)) tool->ClearContent();
}

bool CRV_ToolTip::UpdateTipText(const char* text, int id, const RECT* rect) {
  tagsTTTool* tool = FindTool(id);
  if (!tool) return false;
  // The updated tool becomes the current one even when the text is null.
  m_currentTool = id;
  tool->ClearContent();
  ResetTool(*tool, text);
  if (rect) FindTool(id)->rect = *rect;
  return true;
}

// Rows outside the mask keep their count. Unlike in LoadStyle, -1 does not stand for the current
// tool here and gives false.
bool CRV_ToolTip::SetRowLineCount(int rowMask, int lines, int id) {
  tagsTTTool* tool = FindTool(id);
  if (!tool) return false;
  if (rowMask & (TT_ROW_HEADER | TT_ROW_ALL)) tool->header.lines = lines;
  if (rowMask & (TT_ROW_BODY | TT_ROW_ALL)) tool->body.lines = lines;
  if (rowMask & (TT_ROW_FOOTER | TT_ROW_ALL)) tool->footer.lines = lines;
  return true;
}

const std::string& CRV_ToolTip::GetSettingsFile() { return tooltip_shared::State().settingsFile; }
void CRV_ToolTip::SetSettingsFile(const char* path) { tooltip_shared::State().settingsFile = path ? path : ""; }
void CRV_ToolTip::SetDefaultColor(int index, COLORREF colour) {
  if (index >= 0 && index < 10) g_ttDefaultColors[index] = colour;
}

// Takes ownership of the sheets it is given and frees those they replace; a null argument keeps
// the present sheet. They are stored as normal, hover, pressed, which is not the order of the
// parameters.
void CRV_ToolTip::SetLinkSheets(CRV_DIB* normal, CRV_DIB* pressed, CRV_DIB* hover) {
  auto& shared = tooltip_shared::State();
  if (normal) shared.sheets[0].reset(normal);
  if (hover) shared.sheets[1].reset(hover);
  if (pressed) shared.sheets[2].reset(pressed);
}

// Missing numbers become 0: "12, 7" gives 12, 7, 0, 0. When the key is missing or empty, `out` is
// not touched, so a caller's defaults stay in force.
bool CRV_ToolTip::ReadIniInts(const char* file, const char* section, const char* key, int out[4]) {
  std::string value = ReadString(file, section, key, 128);
  if (value.empty()) return false;
  const char* p = value.c_str();
  for (int i = 0; i < 4; ++i) {
    out[i] = 0;
    if (!p) continue;
    out[i] = static_cast<int>(std::strtol(p, nullptr, 10));
    p = std::strchr(p, ',');
    if (p) ++p;
  }
  return true;
}

// True means that the key has a value, not that the colour was taken. `out` changes only when the
// first three numbers are 0 to 255 and the fourth is 0 or absent; "300,0,0" returns true and keeps
// the old colour.
bool CRV_ToolTip::ReadColor(const char* file, const char* section, const char* key, COLORREF* out) {
  int v[4];
  if (!ReadIniInts(file, section, key, v)) return false;
  if (v[0] >= 0 && v[0] <= 255 && v[1] >= 0 && v[1] <= 255 && v[2] >= 0 && v[2] <= 255 && v[3] == 0)
    *out = RGB(v[0], v[1], v[2]);
  return true;
}

bool CRV_ToolTip::ReadRect(const char* section, const char* key, RECT* out, int reserved, bool withSectionOffset) {
  (void)reserved;
  const char* file = GetSettingsFile().c_str();
  int offset[4] = {0, 0, 0, 0};
  // Without a SectionOffset key the zeros above remain and nothing is shifted.
  if (withSectionOffset) ReadIniInts(file, section, "SectionOffset", offset);
  int v[4];
  if (!ReadIniInts(file, section, key, v)) {
    *out = RECT{0, 0, 1, 1};
    return false;
  }
  *out = RECT{v[0], v[1], v[2], v[3]};
  // Only the first two offset numbers count, and a rectangle whose bottom is 0 or less stays in
  // place. 0,0,16,16 with an offset of 32,8 becomes 32,8,48,24.
  if (withSectionOffset && (offset[0] || offset[1]) && out->bottom > 0) OffsetRect(out, offset[0], offset[1]);
  return true;
}

// Lays a section over the tool's present style: a key that is missing leaves its field as it was,
// so several sections can be applied one after another.
void CRV_ToolTip::LoadToolStyle(tagsTTTool& tool, const char* section, const char* file) {
  int v[4];
  ReadColor(file, section, "TT_BORDERCOLOR", &tool.borderColor);
  if (ReadIniInts(file, section, "TT_BORDERSIZE", v)) tool.borderWidth = v[0];
  if (ReadIniInts(file, section, "TT_DWSTYLE", v)) tool.style = v[0];
  if (ReadIniInts(file, section, "TT_SPACING", v)) std::copy(v, v + 4, tool.spacing);
  if (ReadIniInts(file, section, "TT_FORCEDWIDTH", v)) tool.forcedWidth = v[0];
  if (ReadIniInts(file, section, "TT_ROUNDED", v)) {
    tool.rounding[0] = v[0];
    tool.rounding[1] = v[1];
  }
  struct RowKeys {
    const char* prefix;
    tagsTTRow* row;
  } rows[] = {{"TT_HR_", &tool.header}, {"TT_BR_", &tool.body}, {"TT_FR_", &tool.footer}};
  for (const RowKeys& r : rows) {
    // Joins the row's prefix and the name, so the header's background is read from TT_HR_BGCOLOR.
    auto key = [&](const char* name) { return std::string(r.prefix) + name; };
    ReadColor(file, section, key("BGCOLOR").c_str(), &r.row->background);
    ReadColor(file, section, key("FGCOLOR").c_str(), &r.row->textColor);
    ReadColor(file, section, key("BORDERCOLOR").c_str(), &r.row->borderColor);
    if (ReadIniInts(file, section, key("ALIGNMENT").c_str(), v)) r.row->alignment = v[0];
    if (ReadIniInts(file, section, key("BORDERSIZE").c_str(), v)) r.row->borderWidth = v[0];
    if (ReadIniInts(file, section, key("NUMOFLINES").c_str(), v)) r.row->lines = v[0];
    if (ReadIniInts(file, section, key("SPACING").c_str(), v)) std::copy(v, v + 4, r.row->spacing);
  }
}

bool CRV_ToolTip::LoadStyle(const char* section, int id, const char* file) {
  if (id == -1) id = m_currentTool;
  tagsTTTool* tool = FindTool(id);
  if (!tool || !section) return false;
  // The styled tool becomes the current one, so later calls with -1 stay on it.
  m_currentTool = id;
  LoadToolStyle(*tool, section, file ? file : GetSettingsFile().c_str());
  return true;
}

// Uses tool 0 as a workbench: the section is laid over its style, the result becomes the template,
// and its own style is put back. What the section does not name therefore comes from tool 0, not
// from the old template. Without a tool 0 only the default colours change.
void CRV_ToolTip::SetDefaultStyle(const char* section, const char* file) {
  tagsTTTool* tool0 = FindTool(0);
  if (tool0) {
    tagsTTTool saved;
    saved.CopyStyle(*tool0);
    LoadToolStyle(*tool0, section, file ? file : GetSettingsFile().c_str());
    m_template.CopyStyle(*tool0);
    // New tools must not start with tool 0's rectangle.
    m_template.rect = RECT{0, 0, 0, 0};
    RECT rect = tool0->rect;
    tool0->CopyStyle(saved);
    tool0->rect = rect;
  }
  LoadDefaultColors(file ? file : GetSettingsFile().c_str(), section);
}

void CRV_ToolTip::LoadDefaultColors(const char* file, const char* section) {
  static const struct {
    const char* key;
    int index;
  } kKeys[] = {{"BKGColor_Foot", 3}, {"BKGColor_Head", 4},  {"BKGColor_Body", 5},  {"TXTColor_Body", 8},
               {"TXTColor_Foot", 6}, {"TXTColor_Head", 7},  {"LNKColor_PLAIN", 0}, {"LNKColor_PRESS", 1},
               {"LNKColor_MOVER", 2}, {"BORDERColor", 9}};
  for (const auto& k : kKeys) {
    // Unlike ReadColor, this does not refuse large numbers but keeps their low eight bits: 300
    // becomes 44.
    int v[4];
    if (ReadIniInts(file, section, k.key, v))
      g_ttDefaultColors[k.index] = RGB(v[0] & 0xFF, v[1] & 0xFF, v[2] & 0xFF);
  }
}

bool CRV_ToolTip::AddTextLink(const char* section, const char* label, int id, const char* file) {
  if (id == -1) id = m_currentTool;
  tagsTTTool* tool = FindTool(id);
  if (!tool) return false;
  m_currentTool = id;
  // Points into the shared settings string, so it holds only until SetSettingsFile changes that
  // string.
  if (!file) file = GetSettingsFile().c_str();
  tagsTTLink link;
  link.normalColor = g_ttDefaultColors[0];
  link.pressedColor = g_ttDefaultColors[1];
  link.hoverColor = g_ttDefaultColors[2];
  ReadColor(file, section, "LNK_PLAIN", &link.normalColor);
  ReadColor(file, section, "LNK_PRESS", &link.pressedColor);
  ReadColor(file, section, "LNK_MOVER", &link.hoverColor);
  link.label = label ? label : "";
  // An LNK_TEXT in the section wins over the label from the mark-up, even when it is empty.
  if (KeyExists(file, section, "LNK_TEXT")) link.label = ReadString(file, section, "LNK_TEXT", 1024);
  int flag[4];
  // LNK_ACTIONFLAG is required, and any value but 0 needs an LNK_ACTION text too. The link joins
  // the tool only after these checks, so a refused one leaves nothing behind.
  if (!ReadIniInts(file, section, "LNK_ACTIONFLAG", flag)) return false;
  if (flag[0] != 0) {
    link.actionText = ReadString(file, section, "LNK_ACTION", 1024);
    if (link.actionText.empty()) return false;
  }
  link.actionKind = flag[0];
  tool->links.push_back(std::move(link));
  std::string font = ReadString(file, section, "LNK_FONT", 100);
  // SetLinkFont works on the tool's last link, so it has to follow push_back. If it fails, the
  // link stays.
  if (!font.empty()) SetLinkFont(font.c_str(), id);
  return true;
}

// All three files must load before any shared sheet changes, so a failure leaves the shared state
// as it was. Sheets that are set already, for example by SetLinkSheets, are kept.
bool CRV_ToolTip::LoadLinkSheets() {
  auto& shared = tooltip_shared::State();
  if (shared.sheets[0] && shared.sheets[1] && shared.sheets[2]) return true;
  static const char* const kNames[3] = {"LnkU", "LnkH", "LnkD"};
  std::string folder = platform::GetProgramDataFolder();
  // Splits off the first two characters as the drive: C:\Data gives "C:" and "\Data\bitmaps\", the
  // two parts that AdjustLinkBitmapPath takes separately.
  std::string drive = folder.substr(0, std::min<size_t>(2, folder.size()));
  std::string dir = folder.size() > 2 ? folder.substr(2) + "\\bitmaps\\" : "\\bitmaps\\";
  std::unique_ptr<CRV_DIB> loaded[3];
  for (int i = 0; i < 3; ++i) {
    char path[256];
    std::snprintf(path, sizeof path, "%s%s%s.bmp", drive.c_str(), dir.c_str(), kNames[i]);
    AdjustLinkBitmapPath(path, sizeof path, drive.c_str(), dir.c_str(), kNames[i], "bmp", i + 1);
    // AdjustLinkBitmapPath gets the buffer to write in, so the terminator is put back at its end.
    path[sizeof path - 1] = '\0';
    loaded[i] = std::make_unique<CRV_DIB>();
    if (!loaded[i]->LoadFromFile(path)) return false;
  }
  for (int i = 0; i < 3; ++i)
    if (!shared.sheets[i]) shared.sheets[i] = std::move(loaded[i]);
  return true;
}

// Cuts one rectangle, LNK_PLACEMENT, out of a normal, a hover and a pressed bitmap and adds the
// three pieces as a link. As each check returns before push_back, a section that lacks something
// adds no link.
bool CRV_ToolTip::AddGraphicLink(const char* section, const char* label, int id, const char* file) {
  if (id == -1) id = m_currentTool;
  if (!FindTool(id)) return false;
  m_currentTool = id;
  if (!file) file = GetSettingsFile().c_str();
  int placement[4];
  if (!ReadIniInts(file, section, "LNK_PLACEMENT", placement)) return false;
  int flag[4];
  if (!ReadIniInts(file, section, "LNK_ACTIONFLAG", flag)) return false;
  std::string action;
  if (flag[0] != 0) {
    action = ReadString(file, section, "LNK_ACTION", 1024);
    if (action.empty()) return false;
  }
  // The result is not needed: the section may name its own files, and the loop over the sources
  // refuses the link when a bitmap is still lacking.
  LoadLinkSheets();
  auto& shared = tooltip_shared::State();
  // Sources: normal, hover, pressed; the shared sheets unless the section names files.
  const CRV_DIB* sources[3] = {shared.sheets[0].get(), shared.sheets[1].get(), shared.sheets[2].get()};
  CRV_DIB own[3];
  const std::string folder = platform::GetProgramDataFolder() + "\\";
  std::string plain = ReadString(file, section, "LNK_DIBPlain", 260);
  // The section's own files count only when the plain one loads. A missing LNK_DIBPress then takes
  // the plain name and a missing LNK_DIBMover the pressed one, so a section with LNK_DIBPlain
  // alone uses one file for all three states. A named file that fails to load leaves the shared
  // sheet in use.
  if (!plain.empty() && own[0].LoadFromFile((folder + plain).c_str())) {
    sources[0] = &own[0];
    std::string press = KeyExists(file, section, "LNK_DIBPress") ? ReadString(file, section, "LNK_DIBPress", 260)
                                                                  : plain;
    std::string mover = KeyExists(file, section, "LNK_DIBMover") ? ReadString(file, section, "LNK_DIBMover", 260)
                                                                  : press;
    if (own[2].LoadFromFile((folder + press).c_str())) sources[2] = &own[2];
    if (own[1].LoadFromFile((folder + mover).c_str())) sources[1] = &own[1];
  }
  for (const CRV_DIB* source : sources)
    if (!source || source->IsEmpty()) return false;
  RECT rect{placement[0], placement[1], placement[2], placement[3]};
  // Fitted to the normal bitmap only; the same rectangle is then cut from the other two, so the
  // three need the same layout.
  sources[0]->ClampRect(rect);
  tagsTTLink link;
  link.graphic = true;
  link.normal = std::make_unique<CRV_DIB>();
  link.hover = std::make_unique<CRV_DIB>();
  link.pressed = std::make_unique<CRV_DIB>();
  if (!link.normal->CopyFrom(*sources[0], rect) || !link.hover->CopyFrom(*sources[1], rect) ||
      !link.pressed->CopyFrom(*sources[2], rect))
    return false;
  link.rect = rect;
  link.actionKind = flag[0];
  link.actionText = action;
  int caps[4];
  if (ReadIniInts(file, section, "LNK_STRETCH", caps)) {
    link.leftCap = caps[0];
    link.rightCap = caps[1];
  }
  link.label = KeyExists(file, section, "LNK_TEXT") ? ReadString(file, section, "LNK_TEXT", 1024)
                                                    : std::string(label ? label : "");
  // The tool is looked up by id here, so no pointer to it has to survive the loading above.
  FindTool(id)->links.push_back(std::move(link));
  std::string font = ReadString(file, section, "LNK_FONT", 100);
  if (!font.empty()) SetLinkFont(font.c_str(), id);
  return true;
}

// Links refer to fonts by their index in m_fonts, and the section name is the key: a second link
// with the same section shares the font that was made for the first.
bool CRV_ToolTip::SetLinkFont(const char* fontSection, int id) {
  tagsTTTool* tool = FindTool(id);
  if (!tool || tool->links.empty() || !fontSection) return false;
  for (size_t i = 0; i < m_fonts.size(); ++i) {
    if (std::strcmp(m_fonts[i].section, fontSection) == 0) {
      tool->links.back().font = static_cast<int>(i);
      return true;
    }
  }
  LOGFONT log{};
  // A new font starts from font 0 when there is one, otherwise from the defaults below; the
  // section's keys then replace single values, and what they leave out is inherited.
  if (!m_fonts.empty() && m_fonts[0].font && m_fonts[0].font->GetSafeHandle()) {
    m_fonts[0].font->GetLogFont(&log);
  } else {
    log.lfHeight = tooltip_shared::DefaultFontHeight();
    log.lfCharSet = DEFAULT_CHARSET;
    log.lfQuality = DEFAULT_QUALITY;
    log.lfClipPrecision = 18;
    log.lfPitchAndFamily = FF_SWISS;
  }
  const std::string& file = GetSettingsFile();
  std::string face = ReadString(file.c_str(), fontSection, "FACENAME", 32);
  // A font name holds 31 characters and the terminator; without a FACENAME the inherited name
  // stays.
  if (!face.empty()) std::snprintf(log.lfFaceName, sizeof log.lfFaceName, "%.31s", face.c_str());
  int v[4];
  if (ReadIniInts(file.c_str(), fontSection, "ESCAPEMENT", v)) log.lfEscapement = v[0];
  if (ReadIniInts(file.c_str(), fontSection, "ORIENTATION", v)) log.lfOrientation = v[0];
  if (ReadIniInts(file.c_str(), fontSection, "HEIGHT", v)) log.lfHeight = v[0];
  if (ReadIniInts(file.c_str(), fontSection, "WIDTH", v)) log.lfWidth = v[0];
  if (ReadIniInts(file.c_str(), fontSection, "WEIGHT", v)) log.lfWeight = v[0];
  if (ReadIniInts(file.c_str(), fontSection, "ITALIC", v)) log.lfItalic = static_cast<BYTE>(v[0]);
  if (ReadIniInts(file.c_str(), fontSection, "STRIKEOUT", v)) log.lfStrikeOut = static_cast<BYTE>(v[0]);
  if (ReadIniInts(file.c_str(), fontSection, "UNDERLINE", v)) log.lfUnderline = static_cast<BYTE>(v[0]);
  tagsTTFont entry;
  std::snprintf(entry.section, sizeof entry.section, "%s", fontSection);
  entry.font = std::make_unique<CFont>();
  // The entry joins the list only after the font was made, so a failure changes neither m_fonts
  // nor the link.
  if (!entry.font->CreateFontIndirect(&log)) return false;
  m_fonts.push_back(std::move(entry));
  tool->links.back().font = static_cast<int>(m_fonts.size() - 1);
  return true;
}

// The picture is cut from the normal link sheet by TT_STATIC_RECT, the one key that is required;
// the other keys only replace the defaults of a new tagsTTStatic.
bool CRV_ToolTip::AddStaticFromSection(const char* section, int id) {
  if (id == -1) id = m_currentTool;
  tagsTTTool* tool = FindTool(id);
  if (!tool) return false;
  m_currentTool = id;
  const char* file = GetSettingsFile().c_str();
  int v[4] = {0, 0, 0, 0};
  RECT rect{0, 0, 0, 0};
  if (ReadIniInts(file, section, "TT_STATIC_RECT", v)) rect = RECT{v[0], v[1], v[2], v[3]};
  tagsTTStatic item;
  if (ReadIniInts(file, section, "TT_STATIC_RGN", v)) item.band = v[0];
  if (ReadIniInts(file, section, "TT_STATIC_START", v)) {
    item.startX = v[0];
    item.startY = v[1];
  }
  if (ReadIniInts(file, section, "TT_STATIC_ALIGNMENT", v)) item.alignment = v[0];
  if (ReadIniInts(file, section, "TT_STATIC_HSTRETCH", v)) {
    item.hStretch[0] = v[0];
    item.hStretch[1] = v[1];
  }
  if (ReadIniInts(file, section, "TT_STATIC_VSTRETCH", v)) {
    item.vStretch[0] = v[0];
    item.vStretch[1] = v[1];
  }
  // A missing TT_STATIC_RECT leaves the rectangle at zeros, so it ends here as well, before any
  // bitmap is read.
  if (IsRectEmpty(&rect)) return false;
  // Only the normal sheet matters here, so the check on `sheet` decides and not this call's
  // result.
  LoadLinkSheets();
  const CRV_DIB* sheet = tooltip_shared::State().sheets[0].get();
  if (!sheet || sheet->IsEmpty()) return false;
  sheet->ClampRect(rect);
  item.image = std::make_unique<CRV_DIB>();
  if (!item.image->CopyFrom(*sheet, rect)) return false;
  FindTool(id)->statics.push_back(std::move(item));
  return true;
}
