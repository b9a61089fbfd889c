/*
 * Turns the print page's controls into print options and a printer choice, keeps a preview in step
 * with them, and posts a message to its owner when the user accepts or cancels. The members behind
 * the controls are set first, through SetPageState; Attach then links the driver and the set-up,
 * fills the lists and writes the members into the controls. After that OnCommand sends user
 * changes to ApplyOptions, OnLayoutChanged, OnPrinterChanged or SetOrientation. These share
 * m_options, which the preview reads through a pointer, and the choice inside the caller's set-up.
 * No photo is printed here: the owner acts on the posted message.
 */
#include "export/print/CPhotoPrintDlg.h"

#include <cmath>

#include "export/print/CPropertiesIndexPrintDlg.h"
#include "export/print/PrintCounters.h"
#include "foundation/settings/CRegBOOL.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "platform/gdi/Gdi.h"
#include "platform/files/FileApi.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/mfc/CWaitCursor.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/PathField.h"
#include "ui/info/InfoMessageBox.h"

using photo_print::PrintCounter;

namespace {

using lumira::user::ResourceTable;

constexpr UINT kTooLargeText = 10206;
constexpr const char* kTooLarge =
    "The selected print format is larger than the paper which is loaded in the printer.\n"
    "Please select another format or change the paper size in the printer settings.";
constexpr const char* kPrintDialogSection = "PhotoPrintDlg";
// The entry after the printers, which prints into a PDF file.
constexpr const char* kPrintToFile = "Print to file";
// The list offers square part counts only, (k + 1) * (k + 1) for entry k, so eight entries run
// from 1 to 64 parts.
constexpr int kPartsEntries = 8;

// The index print's captions as the user settings keep them.
struct CaptionSetting {
  const char* key;
  // A pointer to member lets one loop load the captions in the constructor and one loop save them
  // in OnIndexProperties; a new caption needs just a row in the table.
  INT TPhotoPrintOptions::*field;
  BOOL byDefault;
};
constexpr CaptionSetting kCaptionSettings[] = {
    {"FileName", &TPhotoPrintOptions::captionFileName, TRUE},
    {"Directory", &TPhotoPrintOptions::captionDirectory, FALSE},
    {"FileSize", &TPhotoPrintOptions::captionFileSize, FALSE},
    {"DateCreation", &TPhotoPrintOptions::captionDate, FALSE},
};

// One named set of options. `layoutNameId` is compared with the nameId of the driver's layouts, so
// a preset does not depend on a layout's position in the catalogue. The number of copies and the
// printer are not part of a preset.
struct Preset {
  UINT nameId;
  const char* name;
  int layoutNameId;
  int edits, gamma, rotate, borderless, frame, border, comment, poster, parts;
};
// The order matters: a preset's position here is taken as its position in the list, and the reset
// button applies entry 0. Each `parts` must be a square from 1 to 64, because it passes through
// the parts list on its way into the options: 36 selects entry 5, which reads back as (5 + 1) * (5
// + 1) = 36.
constexpr Preset kPresets[] = {
    {62521, "Default", 62286, 1, 0, 1, 1, 0, 0, 1, 0, 1},
    {62522, "Poster printout: 4 pages per image", 62286, 1, 0, 1, 1, 0, 0, 1, 1, 4},
    {62523, "Poster printout: 16 pages per picture", 62286, 1, 0, 1, 1, 0, 0, 1, 1, 16},
    {62524, "Postcard puzzle: 4 parts", 62289, 1, 0, 1, 1, 1, 1, 1, 1, 4},
    {62526, "Postcard puzzle: 16 parts", 62289, 1, 0, 1, 1, 1, 1, 1, 1, 16},
    {62525, "Puzzle: 36 parts", 62307, 1, 0, 1, 1, 1, 1, 1, 1, 36},
};

// The built-in text handed to ProgramText along with the id. A layout whose name id is not listed
// here gets an empty built-in text, so a new layout needs a case here and one in
// LayoutDescription.
const char* LayoutName(int id) {
  switch (id) {
    case 62286: return "1 picture -> 1 page";
    case 62287: return "2 pictures -> 1 page";
    case 62289: return "4 pictures -> 1 page";
    case 62292: return "8 pictures -> 1 page";
    case 62307: return "Contact printing";
    case 10085: return "IndexPrint";
    case 10199: return "Photo size 9x13";
    case 10201: return "Photo size 10x15";
    case 10203: return "Photo size 13x18";
    case 10205: return "Photo size 20x30";
    default: return "";
  }
}

const char* LayoutDescription(int id) {
  switch (id) {
    case 62294:
      return "\nPrint 1 photo per page in full size.\nFor A4 and one photo with a 4:3 aspect ratio, the photo "
             "appears around 20 x 28 cm.";
    case 62288: return "\nPrint 2 photos per page.";
    case 62290: return "\nPrint 4 photos per page.";
    case 62291: return "\nPrint 8 photos per page.";
    case 62306: return "\nPrint a contact sheet with 36 photos per page.";
    case 10084: return "\nPrint an index sheet with 36 photos per page and their captions.";
    case 10198:
      return "\nPhotos will be printed in 9 x 13 cm format.\nThe number of photos per page depends on the selected "
             "paper size.";
    case 10200:
      return "\nPhotos will be printed in 10 x 15 cm format.\nThe number of photos per page depends on the selected "
             "paper size.";
    case 10202:
      return "\nPhotos will be printed in 13 x 18 cm format.\nThe number of photos per page depends on the selected "
             "paper size.";
    case 10204:
      return "\nPhotos will be printed in 20 x 30 cm format.\nThe number of photos per page depends on the selected "
             "paper size.";
    default: return "";
  }
}

void SetItemText(HWND dialog, int id, const char* text) { ::SetWindowText(::GetDlgItem(dialog, id), text); }

}  // namespace

// Loads the index print's captions from the user settings before a window exists. The remaining
// options are filled from the controls later, by ApplyOptions, which leaves the caption fields
// alone.
CPhotoPrintDlg::CPhotoPrintDlg(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  for (const CaptionSetting& caption : kCaptionSettings) {
    CRegBOOL setting(kPrintDialogSection, caption.key, caption.byDefault, CTessoDRBase::FLAG_USER_SETTINGS);
    setting.Load();
    m_options.*caption.field = setting ? 1 : 0;
  }
}

// The preview is stopped before its printer DC is deleted, as a running drawing can reach that DC
// through m_previewPage.
CPhotoPrintDlg::~CPhotoPrintDlg() {
  StopPreview();
  if (m_previewPrinterDC) DeleteDC(m_previewPrinterDC);
}

void CPhotoPrintDlg::RegisterControls() {
  RegisterControl("IDC_COMBO_LAYOUT", kLayoutList, nullptr, this);
  RegisterControl("IDC_LAYOUT_DESC_LONG", kLayoutDescription, nullptr, this);
  RegisterControl("IDC_BTN_PROPERTIES_INDEX_PRINT", kIndexProperties, nullptr, this);
  RegisterControl("IDC_PRESET", kPresetList, nullptr, this);
  RegisterControl("IDC_RESET", kReset, nullptr, this);
  RegisterControl("IDC_USE_JPX", kUseEdits, nullptr, this);
  RegisterControl("IDC_ROTATE_FOR_FIT", kRotate, nullptr, this);
  RegisterControl("IDC_BORDERLESS_PRINT", kBorderless, nullptr, this);
  RegisterControl("IDC_DRAW_BORDER", kBlackFrame, nullptr, this);
  RegisterControl("IDC_LEAVE_BORDER", kWhiteBorder, nullptr, this);
  RegisterControl("IDC_PRINT_COMMENT", kComment, nullptr, this);
  RegisterControl("IDC_POSTERPRINT", kPoster, nullptr, this);
  RegisterControl("IDC_NUMPARTS_POSTER", kPartsList, nullptr, this);
  RegisterControl("IDC_NUM_COPIES", kCopies, nullptr, this);
  RegisterControl("IDC_DEVICENAME", kDeviceName, nullptr, this);
  RegisterControl("IDC_PRINT_DLG", kPrinterList, nullptr, this);
  RegisterControl("IDC_RADIO_PRINT_PORTRAIT", kPortrait, nullptr, this);
  RegisterControl("IDC_RADIO_PRINT_LANDSCAPE", kLandscape, nullptr, this);
  RegisterControl("IDC_USE_MASTER_GAMMA", kMasterGamma, nullptr, this);
  RegisterControl("IDC_NUM_COPIES_SPIN", kCopiesSpin, nullptr, this);
  RegisterControl("IDC_STC_PORTRAIT", kPortraitPicture, nullptr, this);
  RegisterControl("IDC_STC_LANDSCAPE", kLandscapePicture, nullptr, this);
  RegisterControl("IDC_AUTOMATIC_PREVIEW", kAutomaticPreview, nullptr, this);
  RegisterControl("IDC_RENDER_PREVIEW", kRenderPreview, nullptr, this);
  RegisterControl("IDC_BORDER_TOP", kShadowTop, nullptr, this);
  RegisterControl("IDC_BORDER_BOTTOM", kShadowBottom, nullptr, this);
  RegisterControl("IDC_BORDER_LEFT", kShadowLeft, nullptr, this);
  RegisterControl("IDC_BORDER_RIGHT", kShadowRight, nullptr, this);
  // The preview is the one control registered with a member object; the others are reached by
  // their ids.
  RegisterControl("IDC_PREVIEW", kPreview, &m_preview, this);
  RegisterControl("IDC_TXT_PREVIEW_STATE", kPreviewState, nullptr, this);
  RegisterControl("IDOK", IDOK, nullptr, this);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, this);
}

BOOL CPhotoPrintDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  // Subclasses the preview only when the base class has not already attached it, since a window
  // object can be attached to a window just once.
  if (!m_preview.m_hWnd) m_preview.SubclassDlgItem(kPreview, this);
  if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->ShowWindow(SW_HIDE);
  return TRUE;
}

// Moves values between members and controls in the direction UpdateData asks for. Copies are
// clamped both ways, so a typed 0 counts as 1. When reading with the poster off, m_parts becomes 1
// whatever the list shows; the list keeps its entry, which counts again once the poster is
// switched on.
void CPhotoPrintDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, kAutomaticPreview, m_automaticPreview);
  DDX_Check(dx, kUseEdits, m_useEdits);
  DDX_Check(dx, kMasterGamma, m_masterGamma);
  DDX_Check(dx, kRotate, m_rotate);
  DDX_Check(dx, kBorderless, m_borderless);
  DDX_Check(dx, kBlackFrame, m_blackFrame);
  DDX_Check(dx, kWhiteBorder, m_whiteBorder);
  DDX_Check(dx, kComment, m_comment);
  DDX_Check(dx, kPoster, m_poster);
  DDX_Text(dx, kCopies, m_copies);
  if (m_copies < 1) m_copies = 1;
  if (m_copies > kMaxCopies) m_copies = kMaxCopies;
  if (dx->m_bSaveAndValidate) {
    m_parts = m_poster ? GetPosterParts() : 1;
  } else {
    // The inverse of GetPosterParts: 16 parts give a root of 4 and so entry 3. Rounding keeps a
    // root that falls just short of a whole number from selecting the entry below, and a count
    // that is no square lands on a near one: 5 gives 2.24, then entry 1, which means 4 parts.
    const int entry = static_cast<int>(std::lround(std::sqrt(static_cast<double>(std::max(1, m_parts))))) - 1;
    ::SendMessage(::GetDlgItem(m_hWnd, kPartsList), CB_SETCURSEL, entry, 0);
  }
}

// Entry 0 is one part, entry 1 four, entry 2 nine. A list without a selection reports a negative
// entry and counts as one part.
int CPhotoPrintDlg::GetPosterParts() const {
  const LRESULT entry = ::SendMessage(::GetDlgItem(m_hWnd, kPartsList), CB_GETCURSEL, 0, 0);
  if (entry < 0) return 1;
  return static_cast<int>((entry + 1) * (entry + 1));
}

// Fills the members alone. The controls take the values when Attach calls UpdateData(FALSE), so
// the state has to be set before that. Copies and parts are raised to at least 1, which covers a
// state still full of zeros; a layout position out of range is put right in FillLayoutList.
void CPhotoPrintDlg::SetPageState(const TPhotoPrintDlgState& state) {
  const INT* v = state.values;
  m_useEdits = v[2], m_masterGamma = v[3], m_rotate = v[4], m_borderless = v[5];
  m_copies = std::max(1, v[6]);
  m_blackFrame = v[7], m_whiteBorder = v[8], m_comment = v[9], m_poster = v[10];
  m_parts = std::max(1, v[11]);
  // The automatic preview's check box is hidden, so a state that starts
  // with it off would leave the preview empty for good: it stays on.
  m_automaticPreview = 1;
  m_layout = v[13];
}

// Returns the members as they were last read from the controls, under the same indexes
// SetPageState uses; the two must change together. Values 0 and 1 stay zero. The captions are not
// included, as they live in the user settings.
TPhotoPrintDlgState CPhotoPrintDlg::GetPageState() const {
  TPhotoPrintDlgState state;
  INT* v = state.values;
  v[2] = m_useEdits, v[3] = m_masterGamma, v[4] = m_rotate, v[5] = m_borderless, v[6] = m_copies;
  v[7] = m_blackFrame, v[8] = m_whiteBorder, v[9] = m_comment, v[10] = m_poster, v[11] = m_parts;
  v[12] = m_automaticPreview, v[13] = m_layout;
  return state;
}

void CPhotoPrintDlg::Attach(CPhotoPrint* driver, PRINTDLG* setup, CWnd* notify, UINT notifyMessage) {
  // A second call returns here; otherwise the parts and presets would be added to their lists
  // twice.
  if (m_attached) return;
  CWaitCursor wait;
  m_driver = driver;
  m_setup = setup;
  m_notify = notify;
  m_notifyMessage = notifyMessage;
  m_attached = TRUE;
  // While this count is above zero ApplyOptions neither reads the controls nor starts the preview.
  // Filling the controls can itself raise change messages, for instance from the copies field, and
  // these would otherwise overwrite the members with half-filled controls.
  ++m_updating;
  m_preview.SetOwner(this);
  HWND partsList = ::GetDlgItem(m_hWnd, kPartsList);
  for (int k = 0; k < kPartsEntries; ++k) {
    CString text;
    const int parts = (k + 1) * (k + 1);
    text.Format(k == 0 ? ProgramText(63031, "%i part").GetString() : ProgramText(62520, "%i parts").GetString(),
                parts);
    ::SendMessage(partsList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
  }
  HWND presets = ::GetDlgItem(m_hWnd, kPresetList);
  for (const Preset& preset : kPresets)
    ::SendMessage(presets, CB_ADDSTRING, 0,
                  reinterpret_cast<LPARAM>(ProgramText(preset.nameId, preset.name).GetString()));
  HWND spin = ::GetDlgItem(m_hWnd, kCopiesSpin);
  ::SendMessage(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(::GetDlgItem(m_hWnd, kCopies)), 0);
  ::SendMessage(spin, UDM_SETRANGE32, 1, kMaxCopies);
  FillPrinterList();
  FillLayoutList();
  UpdateData(FALSE);
  --m_updating;
  if (CWnd* render = GetDlgItem(kRenderPreview)) render->EnableWindow(m_automaticPreview ? FALSE : TRUE);
  for (int shadow : {kShadowTop, kShadowBottom, kShadowLeft, kShadowRight}) SetItemText(m_hWnd, shadow, "");
  ++PrintCounter("Dialog");
  // ApplyOptions comes first because it gives the preview its source; OnLayoutChanged then selects
  // the layout in the driver and starts the drawing again with it.
  ApplyOptions();
  OnLayoutChanged();
  ShowOrientation();
  SetItemText(m_hWnd, kPreviewState, " ");
}

// Refills the list from the driver's table and selects m_layout, or the first layout if that
// position is no longer in the table. Setting a selection by message sends no CBN_SELCHANGE, so
// callers must call OnLayoutChanged themselves to make the driver follow.
void CPhotoPrintDlg::FillLayoutList() {
  HWND list = ::GetDlgItem(m_hWnd, kLayoutList);
  ::SendMessage(list, CB_RESETCONTENT, 0, 0);
  const TPhotoLayoutInfo* table = nullptr;
  int count = 0;
  if (!m_driver || m_driver->GetLayoutInfo(&table, &count, m_setup) != 0) return;
  for (int i = 0; i < count; ++i)
    ::SendMessage(list, CB_ADDSTRING, 0,
                  reinterpret_cast<LPARAM>(ProgramText(table[i].nameId, LayoutName(table[i].nameId)).GetString()));
  if (m_layout < 0 || m_layout >= count) m_layout = 0;
  ::SendMessage(list, CB_SETCURSEL, m_layout, 0);
}

// Lists the printers followed by the file entry, and selects what the set-up holds. A name matches
// only while no output file is set, as the two exclude each other. A paper that is not in the list
// falls back to the first one.
void CPhotoPrintDlg::FillPrinterList() {
  HWND printers = ::GetDlgItem(m_hWnd, kPrinterList);
  ::SendMessage(printers, CB_RESETCONTENT, 0, 0);
  int selected = -1, index = 0;
  for (const std::string& name : ListPrinters()) {
    ::SendMessage(printers, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (m_setup && m_setup->choice.outputFile.empty() && name == m_setup->choice.destination) selected = index;
    ++index;
  }
  ::SendMessage(printers, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kPrintToFile));
  // After the loop `index` is the position of the file entry: with three printers at 0 to 2 it is
  // 3. That entry is selected when an output file is set and also when the stored printer is not
  // listed.
  if (selected < 0) selected = index;
  ::SendMessage(printers, CB_SETCURSEL, selected, 0);
  HWND papers = ::GetDlgItem(m_hWnd, kPaperList);
  ::SendMessage(papers, CB_RESETCONTENT, 0, 0);
  int paperIndex = 0, i = 0;
  for (const std::string& paper : PrinterPapers()) {
    ::SendMessage(papers, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(paper.c_str()));
    if (m_setup && paper == m_setup->choice.paper) paperIndex = i;
    ++i;
  }
  ::SendMessage(papers, CB_SETCURSEL, paperIndex, 0);
  if (m_setup) SetPathField(m_hWnd, kOutputFile, m_setup->choice.outputFile);
}

// Copies the controls into m_options and gives the preview its source again. During filling only
// the last two steps run: the parts list is enabled to match the poster option, and the preset
// selection is cleared.
void CPhotoPrintDlg::ApplyOptions() {
  if (m_driver && !m_updating) {
    UpdateData(TRUE);
    m_options.applyEdits = m_useEdits;
    m_options.masterGamma = m_masterGamma;
    m_options.preview = 1;
    m_options.rotate = m_rotate;
    m_options.borderless = m_borderless;
    m_options.copies = m_copies;
    m_options.posterParts = m_parts;
    m_options.blackFrame = m_blackFrame;
    m_options.whiteBorder = m_whiteBorder;
    m_options.comment = m_comment;
    if (m_previewPrinterDC) DeleteDC(m_previewPrinterDC);
    // Made anew each time, as the printer, paper or orientation may have changed since the last
    // call. The dialog owns this DC.
    m_previewPrinterDC = m_setup ? ::CreatePrinterDC(m_setup->choice) : nullptr;
    m_previewPage.printerDC = m_previewPrinterDC;
    StopPreview();
    m_preview.SetSource(m_driver, &m_previewPage, reinterpret_cast<const BYTE*>(&m_options));
    if (m_automaticPreview) m_preview.StartDrawing();
    if (m_setup) {
      // Printing into a file, the device is the file entry: the file's
      // path stands in its own field below, once.
      const std::string device = m_setup->choice.outputFile.empty() ? m_setup->choice.destination : kPrintToFile;
      SetItemText(m_hWnd, kDeviceName, device.c_str());
    }
    PlaceShadows();
  }
  if (CWnd* parts = GetDlgItem(kPartsList)) parts->EnableWindow(m_poster);
  ::SendMessage(::GetDlgItem(m_hWnd, kPresetList), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

// Lays the four shadow strips around the preview, keeping the thickness each one has now, so
// repeated calls give the same result. With a preview from (100, 50) to (300, 250) and strips 4
// thick, the left strip covers x 96 to 100 and y 49 to 250, the top one x 96 to 300 and y 46 to
// 50, and the bottom one x 96 to 304 and y 250 to 254.
void CPhotoPrintDlg::PlaceShadows() {
  CWnd* preview = GetDlgItem(kPreview);
  CWnd* top = GetDlgItem(kShadowTop);
  CWnd* bottom = GetDlgItem(kShadowBottom);
  CWnd* left = GetDlgItem(kShadowLeft);
  CWnd* right = GetDlgItem(kShadowRight);
  if (!preview || !top || !bottom || !left || !right) return;
  // GetWindowRect gives screen coordinates, while MoveWindow places a child in its parent's client
  // coordinates.
  const auto rectOf = [this](CWnd* control) {
    CRect rect;
    control->GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect;
  };
  const CRect area = rectOf(preview);
  const int topThickness = rectOf(top).Height(), bottomThickness = rectOf(bottom).Height();
  const int leftThickness = rectOf(left).Width(), rightThickness = rectOf(right).Width();
  const int outerLeft = area.left - leftThickness, outerRight = area.right + rightThickness;
  left->MoveWindow(outerLeft, area.top - 1, leftThickness, area.Height() + 1);
  right->MoveWindow(area.right, area.top - 1, rightThickness, area.Height() + 1);
  top->MoveWindow(outerLeft, area.top - topThickness, area.right - outerLeft, topThickness);
  bottom->MoveWindow(outerLeft, area.bottom, outerRight - outerLeft, bottomThickness);
  for (CWnd* shadow : {top, bottom, left, right}) shadow->Invalidate(TRUE);
}

// Allows OK only if at least one photo of the selected layout fits the page. The button's own
// state serves as memory: the message appears when OK goes from enabled to disabled, and not again
// until a fitting layout or paper has enabled it.
void CPhotoPrintDlg::CheckCellsPerPage() {
  const TPhotoLayoutInfo* table = nullptr;
  int count = 0;
  if (!m_driver || m_driver->GetLayoutInfo(&table, &count, nullptr) != 0 || m_layout >= count) return;
  CWnd* ok = GetDlgItem(IDOK);
  if (!ok) return;
  if (table[m_layout].cellsPerPage != 0) {
    ok->EnableWindow(TRUE);
  } else if (ok->IsWindowEnabled()) {
    // Disabled before the message opens, so a check made while it is showing finds the button off
    // and opens no second message.
    ok->EnableWindow(FALSE);
    InfoMessageBox(ProgramText(kTooLargeText, kTooLarge), 0, 0x40, -1, this, nullptr);
  }
}

// Brings the driver, the description, the properties button and the preview in line with the
// list's selection. It reads the list rather than m_layout, so code that changes the layout sets
// the list first and then calls this.
void CPhotoPrintDlg::OnLayoutChanged() {
  const TPhotoLayoutInfo* table = nullptr;
  int count = 0;
  if (!m_driver || m_driver->GetLayoutInfo(&table, &count, nullptr) != 0) return;
  const int selection = static_cast<int>(::SendMessage(::GetDlgItem(m_hWnd, kLayoutList), CB_GETCURSEL, 0, 0));
  if (selection < 0 || selection >= count) return;
  m_driver->SelectLayout(selection, m_setup);
  m_layout = selection;
  const int description = table[selection].descriptionId;
  SetItemText(m_hWnd, kLayoutDescription, ProgramText(description, LayoutDescription(description)));
  if (CWnd* properties = GetDlgItem(kIndexProperties)) properties->EnableWindow(table[selection].hasProperties == 1);
  if (m_automaticPreview && !m_updating) {
    StopPreview();
    m_preview.StartDrawing();
  }
  CheckCellsPerPage();
}

// Carries a new printer, paper or output file through the page. The choice is read and stored
// before the layout list is refilled, because the driver works out its table from the set-up and
// the number of photos per page depends on the paper. OnLayoutChanged then reads the refilled
// list, and ApplyOptions makes a DC for the new choice.
void CPhotoPrintDlg::OnPrinterChanged() {
  if (!m_setup || !m_driver) return;
  ReadPrinterChoice();
  m_driver->SavePrinterSettings(*m_setup);
  StopPreview();
  FillLayoutList();
  OnLayoutChanged();
  ApplyOptions();
  ShowOrientation();
}

// Asks for the PDF's path, but only if the last entry is selected: with four entries that is index
// 3, as 3 + 1 equals the count. The answer goes into the path field alone; OnPrinterChanged moves
// it into the set-up. After a cancel the field keeps its text, and that path is used.
void CPhotoPrintDlg::ChooseOutputFile() {
  HWND printers = ::GetDlgItem(m_hWnd, kPrinterList);
  const LRESULT chosen = ::SendMessage(printers, CB_GETCURSEL, 0, 0);
  if (chosen < 0 || chosen + 1 != ::SendMessage(printers, CB_GETCOUNT, 0, 0)) return;
  std::string folder = PathFieldText(m_hWnd, kOutputFile);
  const size_t slash = folder.find_last_of('\\');
  // The name has to be cut out before `folder` is shortened. C:\Docs\Photos.pdf gives the name
  // Photos.pdf and the folder C:\Docs; text without a backslash is all name and leaves the folder
  // empty.
  const std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
  folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
  CFileDialog chooser(FALSE, "pdf", name.empty() ? "Photos.pdf" : name.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      "PDF documents (*.pdf)|*.pdf||", this);
  // The chooser stores bare pointers to the title and the folder, so both strings must live until
  // DoModal returns.
  const CString title = kPrintToFile;
  chooser.m_ofn.lpstrTitle = title;
  // A folder not made yet (the documents folder of a new home) is made
  // when the photos are printed; the chooser starts where it can.
  if (!folder.empty() && GetFileAttributes(folder.c_str()) != INVALID_FILE_ATTRIBUTES)
    chooser.m_ofn.lpstrInitialDir = folder.c_str();
  if (chooser.DoModal() == IDOK) SetPathField(m_hWnd, kOutputFile, chooser.GetPathName().GetString());
}

// Writes the lists' selection into the set-up, with either a destination or an output file and the
// other cleared. FillPrinterList and ApplyOptions tell the two cases apart by the empty output
// file. The last entry means printing to a file, and so does a list without a selection. Without a
// selected paper the former one stays.
void CPhotoPrintDlg::ReadPrinterChoice() {
  if (!m_setup) return;
  const LRESULT printer = ::SendMessage(::GetDlgItem(m_hWnd, kPrinterList), CB_GETCURSEL, 0, 0);
  const LRESULT count = ::SendMessage(::GetDlgItem(m_hWnd, kPrinterList), CB_GETCOUNT, 0, 0);
  char text[MAX_PATH] = "";
  if (printer >= 0 && printer + 1 < count) {
    ::SendMessage(::GetDlgItem(m_hWnd, kPrinterList), CB_GETLBTEXT, printer, reinterpret_cast<LPARAM>(text));
    m_setup->choice.destination = text;
    m_setup->choice.outputFile.clear();
  } else {
    m_setup->choice.destination.clear();
    m_setup->choice.outputFile = PathFieldText(m_hWnd, kOutputFile);
  }
  const LRESULT paper = ::SendMessage(::GetDlgItem(m_hWnd, kPaperList), CB_GETCURSEL, 0, 0);
  if (paper >= 0) {
    ::SendMessage(::GetDlgItem(m_hWnd, kPaperList), CB_GETLBTEXT, paper, reinterpret_cast<LPARAM>(text));
    m_setup->choice.paper = text;
  }
}

void CPhotoPrintDlg::SetOrientation(short orientation) {
  if (!m_setup || !m_driver) return;
  m_setup->choice.orientation = orientation;
  m_driver->SavePrinterSettings(*m_setup);
  StopPreview();
  // Both outputs are null, so this call serves only to hand the driver the turned page; it comes
  // before CheckCellsPerPage, which reads the photos per page from the driver's table.
  m_driver->GetLayoutInfo(nullptr, nullptr, m_setup);
  CheckCellsPerPage();
  ShowOrientation();
  ApplyOptions();
  ++PrintCounter(orientation == DMORIENT_LANDSCAPE ? "Orientation_Landscape_Set" : "Orientation_Portrait_Set");
}

// An orientation that is neither portrait nor landscape leaves the radio buttons as they are and
// hides both pictures.
void CPhotoPrintDlg::ShowOrientation() {
  if (!m_setup) return;
  const short orientation = m_setup->choice.orientation;
  const bool known = orientation == DMORIENT_PORTRAIT || orientation == DMORIENT_LANDSCAPE;
  const bool landscape = orientation == DMORIENT_LANDSCAPE;
  if (known) {
    CheckDlgButton(kPortrait, landscape ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(kLandscape, landscape ? BST_CHECKED : BST_UNCHECKED);
  }
  if (CWnd* picture = GetDlgItem(kPortraitPicture)) picture->ShowWindow(known && !landscape ? SW_SHOW : SW_HIDE);
  if (CWnd* picture = GetDlgItem(kLandscapePicture)) picture->ShowWindow(known && landscape ? SW_SHOW : SW_HIDE);
}

// The render button is enabled only while the automatic preview is off, the state in which changes
// do not draw by themselves.
void CPhotoPrintDlg::OnAutomaticPreview() {
  UpdateData(TRUE);
  if (CWnd* render = GetDlgItem(kRenderPreview)) render->EnableWindow(m_automaticPreview ? FALSE : TRUE);
  if (m_automaticPreview) {
    StopPreview();
    m_preview.StartDrawing();
  }
}

void CPhotoPrintDlg::OnRenderPreview() {
  // Without the automatic preview the options only stop the old drawing:
  // the button is what draws the page anew.
  ApplyOptions();
  m_preview.StartDrawing();
}

// Selects the preset's layout, if the driver has it, and then sets the options; a layout that is
// not found leaves the present one in place. An index of -1, which a list without a selection
// reports, does nothing.
void CPhotoPrintDlg::ApplyPreset(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kPresets))) return;
  const Preset& preset = kPresets[index];
  const TPhotoLayoutInfo* table = nullptr;
  int count = 0;
  if (m_driver && m_driver->GetLayoutInfo(&table, &count, nullptr) == 0)
    for (int i = 0; i < count; ++i)
      if (table[i].nameId == preset.layoutNameId) {
        ::SendMessage(::GetDlgItem(m_hWnd, kLayoutList), CB_SETCURSEL, i, 0);
        OnLayoutChanged();
        break;
      }
  // Picks up what the preset does not set, such as the typed copies, so that writing the members
  // back below does not undo it. The preset's values must go into the controls before
  // ApplyOptions, since that method reads the controls again.
  UpdateData(TRUE);
  m_useEdits = preset.edits, m_masterGamma = preset.gamma, m_rotate = preset.rotate;
  m_borderless = preset.borderless, m_blackFrame = preset.frame, m_whiteBorder = preset.border;
  m_comment = preset.comment, m_poster = preset.poster, m_parts = preset.parts;
  UpdateData(FALSE);
  ApplyOptions();
  ::SendMessage(::GetDlgItem(m_hWnd, kPresetList), CB_SETCURSEL, index, 0);
}

// Routes the notifications of the page's controls. Lists and edit fields also report focus changes
// and the like, so their code is checked before any work is done.
BOOL CPhotoPrintDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case kLayoutList:
      if (code == CBN_SELCHANGE) OnLayoutChanged();
      return TRUE;
    case kPresetList:
      if (code == CBN_SELCHANGE)
        ApplyPreset(static_cast<int>(::SendMessage(::GetDlgItem(m_hWnd, kPresetList), CB_GETCURSEL, 0, 0)));
      return TRUE;
    case kReset:
      ApplyPreset(0);
      return TRUE;
    case kIndexProperties:
      OnIndexProperties();
      return TRUE;
    case kPartsList:
      if (code == CBN_SELCHANGE) ApplyOptions();
      return TRUE;
    case kAutomaticPreview:
      OnAutomaticPreview();
      return TRUE;
    case kRenderPreview:
      OnRenderPreview();
      return TRUE;
    case kUseEdits:
    case kMasterGamma:
    case kRotate:
    case kBorderless:
    case kBlackFrame:
    case kWhiteBorder:
    case kComment:
    case kPoster:
      ApplyOptions();
      return TRUE;
    case kCopies:
      if (code == EN_CHANGE) ApplyOptions();
      return TRUE;
    case kPrinterList:
    case kPaperList:
      if (code != CBN_SELCHANGE) return TRUE;
      // The file is chosen first because OnPrinterChanged takes the path from the field the
      // chooser fills.
      if (id == kPrinterList) ChooseOutputFile();
      OnPrinterChanged();
      return TRUE;
    case kOutputFile:
      // Waits until the field loses the focus; acting on each keystroke would store half-typed
      // paths and rebuild the layouts every time.
      if (code == EN_KILLFOCUS) OnPrinterChanged();
      return TRUE;
    case kPortrait:
    case kLandscape:
      SetOrientation(id == kLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
      return TRUE;
    default:
      return CTessoDlg::OnCommand(wParam, lParam);
  }
}

// Shows the preview's progress from the messages its control sends: the state text changes at the
// start, after the first pass and at the end, and m_rendering decides the cursor in between.
LRESULT CPhotoPrintDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case CBitmapCtrl::kDrawingStarted:
      m_rendering = true;
      SetItemText(m_hWnd, kPreviewState, ProgramText(10183, "Setting up the print view..."));
      return 0;
    case CBitmapCtrl::kFirstPassDone:
      SetItemText(m_hWnd, kPreviewState, ProgramText(10184, "Fine-tuning the print preview..."));
      return 0;
    case CBitmapCtrl::kDrawingFinished:
      m_rendering = false;
      SetItemText(m_hWnd, kPreviewState, ProgramText(10182, " "));
      return 0;
    case WM_SETCURSOR:
      // The page is busy, not blocked, while the preview renders.
      if (m_rendering) {
        ::SetCursor(::LoadCursor(nullptr, IDC_APPSTARTING));
        // TRUE ends the handling of the message; passed on, it would let the default handling set
        // the usual cursor again.
        return TRUE;
      }
      break;
    case WM_DESTROY:
      // A window receives WM_DESTROY before its children do, so the drawing ends while the preview
      // control still exists.
      StopPreview();
      break;
    default:
      break;
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}

// Edits the captions directly in m_options. Only OK stores them in the user settings and redraws
// the preview.
void CPhotoPrintDlg::OnIndexProperties() {
  CPropertiesIndexPrintDlg properties(&m_options, this);
  if (properties.DoModal() != IDOK) return;
  for (const CaptionSetting& caption : kCaptionSettings) {
    CRegBOOL setting(kPrintDialogSection, caption.key, caption.byDefault, CTessoDRBase::FLAG_USER_SETTINGS);
    setting = m_options.*caption.field ? TRUE : FALSE;
    setting.Save();
  }
  ApplyOptions();
}

void CPhotoPrintDlg::StopPreview() {
  // The control waits for its worker, so no render outlives the set-up it
  // reads.
  m_preview.ReleaseOffscreen();
}

// Stores the final choice, counts the options in use and notifies the owner with 1. The base class
// is not called, so closing the window is left to the owner. The message is posted rather than
// sent, so the owner handles it after this method has returned.
void CPhotoPrintDlg::OnOK() {
  StopPreview();
  UpdateData(TRUE);
  // The print file is taken as typed, even while its field has the focus.
  ReadPrinterChoice();
  if (m_driver && m_setup) m_driver->SavePrinterSettings(*m_setup);
  if (m_rotate) ++PrintCounter("OptionRotate");
  if (m_useEdits) ++PrintCounter("OptionFX");
  if (m_borderless) ++PrintCounter("OptionBorderless");
  if (m_blackFrame) ++PrintCounter("OptionBlackFrame");
  if (m_comment) ++PrintCounter("OptionComment");
  if (m_whiteBorder) ++PrintCounter("OptionWhiteBorder");
  if (m_poster) ++PrintCounter("OptionPoster");
  ++PrintCounter("DialogOK");
  if (m_notify) m_notify->PostMessage(m_notifyMessage, 1, 0);
}

// Notifies the owner with 2 and, unlike OnOK, neither reads the controls nor stores the printer
// choice. Choices already stored by OnPrinterChanged or SetOrientation are not taken back.
void CPhotoPrintDlg::OnCancel() {
  StopPreview();
  if (m_notify) m_notify->PostMessage(m_notifyMessage, 2, 0);
}
