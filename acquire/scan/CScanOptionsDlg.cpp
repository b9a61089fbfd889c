/*
 * Lets the user choose resolution, mode, source and area for a scan from what the scanner offers.
 * The settings passed in serve first as the preselection and are then overwritten with the result
 * when OK succeeds in reading the area. The lists are read back by index, so their order must
 * match the vectors in the choices. Areas are typed and shown in millimetres.
 */
#include "acquire/scan/CScanOptionsDlg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// Without a choice of its own a page is scanned at this resolution, enough
// for photos and documents on screen.
constexpr int kDefaultResolution = 100;

std::string Millimetres(double value) {
  char text[32];
  // A value that rounds to a whole number at one decimal loses its decimals: 210.04 gives "210",
  // while 215.9 stays "215.9".
  std::snprintf(text, sizeof text, std::fabs(value - std::round(value)) < 0.05 ? "%.0f" : "%.1f", value);
  return text;
}

// A number typed in a box (a point or a comma before the decimals); false
// when the box holds anything else.
bool ReadNumber(CWnd& dialog, int id, double& value) {
  // Spaces around the number are cut off first, since from_chars skips none, and it reads a point
  // whatever the locale. So " 21,5 " gives 21.5.
  CString typed;
  dialog.GetDlgItemText(id, typed);
  std::string text = typed.GetString();
  std::replace(text.begin(), text.end(), ',', '.');
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  if (first == std::string::npos) return false;
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  const auto [stop, error] = std::from_chars(begin, end, value);
  // The whole text must be used up, which refuses "21.5mm", and "inf" or "nan" parse but are not
  // finite.
  return error == std::errc() && stop == end && std::isfinite(value);
}

// Fills a list with `items` and selects `chosen` (else `fallback`); greys it
// when there is nothing to choose.
void FillChoice(CWnd& dialog, int id, const std::vector<std::string>& items, const std::string& chosen,
                const std::string& fallback) {
  // The fallback is looked for first and the chosen item second, so the chosen one wins; with
  // neither present the first item is selected. The box must keep the order in which items are
  // added, because Chosen and OnOK use its index on the same vector.
  int selected = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    dialog.SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i].c_str()));
    if (items[i] == fallback) selected = static_cast<int>(i);
  }
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == chosen) selected = static_cast<int>(i);
  dialog.SendDlgItemMessage(id, CB_SETCURSEL, selected);
  if (CWnd* box = dialog.GetDlgItem(id)) box->EnableWindow(items.empty() ? FALSE : TRUE);
}

std::string Chosen(CWnd& dialog, int id, const std::vector<std::string>& items) {
  const int index = static_cast<int>(dialog.SendDlgItemMessage(id, CB_GETCURSEL));
  // Without a selection the index is -1 and the result is an empty string.
  return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)] : std::string();
}

std::vector<std::string> ResolutionTexts(const std::vector<int>& resolutions) {
  std::vector<std::string> texts;
  for (int dpi : resolutions) texts.push_back(std::to_string(dpi) + " dpi");
  return texts;
}

}  // namespace

CScanOptionsDlg::CScanOptionsDlg(platform::ScannerChoices choices, platform::ScanSettings settings, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_choices(std::move(choices)), m_settings(std::move(settings)) {
  SetHelpName("TWAIN_Options");
}

BOOL CScanOptionsDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  const std::vector<int>& dpis = m_choices.resolutions;
  // The last choice, else the usual resolution, else the nearest above it.
  int dpi = m_settings.dpi;
  // For 75, 150 and 300 dpi a stored 200 is not offered, so 150 is taken; for 50 and 75 the last,
  // 75, is taken; an empty list gives 0. The search needs the resolutions in ascending order.
  if (std::find(dpis.begin(), dpis.end(), dpi) == dpis.end()) {
    const auto above = std::lower_bound(dpis.begin(), dpis.end(), kDefaultResolution);
    dpi = above != dpis.end() ? *above : dpis.empty() ? 0 : dpis.back();
  }
  FillChoice(*this, kResolution, ResolutionTexts(dpis), std::to_string(dpi) + " dpi", "");
  FillChoice(*this, kMode, m_choices.modes, m_settings.mode, "Color");
  FillChoice(*this, kSource, m_choices.sources, m_settings.source, "");
  // A largest width of 0 means that no area can be set: the boxes are greyed, and ReadArea then
  // leaves the area at zero.
  const bool area = m_choices.maxWidth > 0;
  for (int id : {kLeft, kTop, kWidth, kHeight, kWholeArea})
    if (CWnd* box = GetDlgItem(id)) box->EnableWindow(area ? TRUE : FALSE);
  // The last area only where this scanner can scan it.
  const bool lastFits = m_settings.width > 0 && m_settings.height > 0 && m_settings.left >= 0 && m_settings.top >= 0 &&
                        m_settings.left + m_settings.width <= m_choices.maxWidth &&
                        m_settings.top + m_settings.height <= m_choices.maxHeight;
  if (area && lastFits)
    ShowArea(m_settings.left, m_settings.top, m_settings.width, m_settings.height);
  else if (area)
    ShowArea(m_choices.left, m_choices.top, m_choices.width, m_choices.height);
  return TRUE;
}

void CScanOptionsDlg::ShowArea(double left, double top, double width, double height) {
  SetDlgItemText(kLeft, Millimetres(left).c_str());
  SetDlgItemText(kTop, Millimetres(top).c_str());
  SetDlgItemText(kWidth, Millimetres(width).c_str());
  SetDlgItemText(kHeight, Millimetres(height).c_str());
}

BOOL CScanOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kWholeArea && HIWORD(wParam) == BN_CLICKED) {
    // Only fills the boxes; the area is read from them and checked on OK like a typed one.
    ShowArea(0, 0, m_choices.maxWidth, m_choices.maxHeight);
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

// Moves the four boxes into the settings. False means that the user has been told, and OnOK then
// leaves the dialog open.
bool CScanOptionsDlg::ReadArea() {
  // Zeroed first, so neither a scanner without an area nor refused input leaves the previous area
  // behind.
  m_settings.left = m_settings.top = m_settings.width = m_settings.height = 0;
  if (m_choices.maxWidth <= 0) return true;
  double left = 0, top = 0, width = 0, height = 0;
  // A little slack: the scanner's own limits come as fixed-point numbers.
  constexpr double kSlack = 0.05;
  const bool read = ReadNumber(*this, kLeft, left) && ReadNumber(*this, kTop, top) &&
                    ReadNumber(*this, kWidth, width) && ReadNumber(*this, kHeight, height);
  // A limit of 215.87 is shown as "215.9", and typing that back exceeds it by 0.03. The slack lets
  // it pass, and the width is cut to 215.87 below.
  if (!read || left < 0 || top < 0 || width <= 0 || height <= 0 || left + width > m_choices.maxWidth + kSlack ||
      top + height > m_choices.maxHeight + kSlack) {
    CString text;
    text.Format("The scan area must lie within the scanner's %s x %s mm, with a width and a height above 0.",
                Millimetres(m_choices.maxWidth).c_str(), Millimetres(m_choices.maxHeight).c_str());
    InfoMessageBox(text, 0, MB_OK | MB_ICONWARNING, -1, this, nullptr);
    return false;
  }
  m_settings.left = left;
  m_settings.top = top;
  // What the slack let through is cut back, so that left plus width does not go past the scanner's
  // limit.
  m_settings.width = std::min(width, m_choices.maxWidth - left);
  m_settings.height = std::min(height, m_choices.maxHeight - top);
  return true;
}

void CScanOptionsDlg::OnOK() {
  if (!ReadArea()) return;
  const int index = static_cast<int>(SendDlgItemMessage(kResolution, CB_GETCURSEL));
  // The index is checked because an empty list has no selection; the resolution is then 0.
  m_settings.dpi = index >= 0 && index < static_cast<int>(m_choices.resolutions.size())
                       ? m_choices.resolutions[static_cast<size_t>(index)]
                       : 0;
  m_settings.mode = Chosen(*this, kMode, m_choices.modes);
  m_settings.source = Chosen(*this, kSource, m_choices.sources);
  // Called last, when the settings are complete.
  CTessoDlg::OnOK();
}
