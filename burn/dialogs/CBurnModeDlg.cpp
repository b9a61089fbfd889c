/*
 * The user picks a disc kind by button, and the choice goes straight into the caller's variable.
 * Button notifications reach WindowProc, where KindOfButton maps the control to a kind; a changed
 * kind is stored and ShowKindInfo rewrites the texts, while a click also ends the dialog. The
 * figures come from the first file set only, through a CSplittedBurnList. Both the kind pointer
 * and the file sets belong to the caller and must outlive the dialog.
 */
#include "burn/dialogs/CBurnModeDlg.h"

#include "burn/kinds/BurnKind.h"
#include "burn/kinds/TAryOfBurnArrays.h"
#include "burn/manager/BurnDiscCount.h"
#include "burn/split/CSplittedBurnList.h"
#include "files/manager/CQuestionBox.h"
#include "files/paths/DurationText.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "ui/stats/SizeFormats.h"

namespace {

using lumira::user::ResourceTable;

struct KindButton {
  int id;
  int kind;
  const char* skinName;
  const char* caption;
  bool offered;  // the video disc needs the movie-show program, which the program lacks
};
// The audio CD has no control in the layout the dialog was drawn for; it
// gets a button of its own here, so that an album's songs can become one.
constexpr KindButton kButtons[] = {
    {CBurnModeDlg::kDataCd, BURN_DATA_CD, nullptr, "Data CD", false},
    {CBurnModeDlg::kAudioCd, BURN_AUDIO_CD, "IDC_AUDIO_CD", "Audio CD", true},
    {CBurnModeDlg::kDataDvd, BURN_DATA_DVD, "IDC_DVD_DATA", "CD/DVD", true},
    {CBurnModeDlg::kWmvHd, BURN_WMVHD, "IDC_WMVHD", "WMVHD", false},
    {CBurnModeDlg::kTvJpeg, BURN_TV_JPEG, "IDC_TV_JPEG", "JPEG disc", true},
    {CBurnModeDlg::kSlideshow, BURN_SLIDESHOW_DISC, "IDC_SLIDESHOW_DISC", "Slideshow", true},
};

}  // namespace

// The caller's variable is reset to BURN_NONE here, before the dialog is shown, so a value it held
// earlier is lost even if the user cancels. A null kind pointer is accepted: clicks still end the
// dialog, but no choice is stored.
CBurnModeDlg::CBurnModeDlg(int* kind, TAryOfBurnArrays* fileSets, UINT templateId, CWnd* parent)
    : CTessoDlg(templateId, parent), m_kind(kind), m_fileSets(fileSets) {
  if (m_kind) *m_kind = BURN_NONE;
  SetHelpName("Burning_Mode");
}

void CBurnModeDlg::RegisterControls() {
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, this);
  // Entries without a skin name, such as the data CD, are not registered with the layout.
  for (const KindButton& button : kButtons)
    if (button.skinName) RegisterControl(button.skinName, button.id, nullptr, this);
  RegisterControl("IDC_CD_DATA_TEXT", kDiscsText, nullptr, this);
  RegisterControl("IDC_BURNSIZE_TEXT", kSizeText, nullptr, this);
  RegisterControl("IDC_DESCRIPTION_TEXT", kDescriptionText, nullptr, this);
  RegisterControl("IDC_STATIC_INFO", kInfoGroup, nullptr, this);
}

// The result -1 lets WindowProc tell kind buttons from other controls with a plain test for >= 0,
// so IDCANCEL passes on to the base class.
int CBurnModeDlg::KindOfButton(int id) {
  switch (id) {
    case kAudioCd: return BURN_AUDIO_CD;
    case kDataCd: return BURN_DATA_CD;
    case kDataDvd: return BURN_DATA_DVD;
    case kCopyAudioCd: return BURN_COPY_AUDIO_CD;
    case kWmvHd: return BURN_WMVHD;
    case kTvJpeg: return BURN_TV_JPEG;
    case kSlideshow: return BURN_SLIDESHOW_DISC;
    default: return -1;
  }
}

// An audio CD is measured by playing time, the data discs by bytes against the capacity of their
// kind. The count is cast to int because the format reads it with %d, and the resource texts must
// keep the number before the string, as the arguments follow in that order.
CString CBurnModeDlg::DiscsText(int kind, ULONGLONG totalBytes, LONGLONG playMilliseconds) {
  CString text;
  if (kind == BURN_AUDIO_CD) {
    FormatDuration(playMilliseconds, text);
  } else if (kind == BURN_DATA_CD || kind == BURN_DATA_DVD) {
    const ULONGLONG capacity = kind == BURN_DATA_CD ? kBurnCdCapacity : kBurnDvdCapacity;
    const CString left = FormatByteSize(static_cast<int64_t>(BurnDiscSpaceLeft(totalBytes, capacity)));
    text.Format(kind == BURN_DATA_CD ? ResourceText(34227, "%d CD(s) ... %s space left").GetString()
                                     : ResourceText(34226, "%d DVD(s) ... %s space left").GetString(),
                static_cast<int>(BurnDiscCount(totalBytes, capacity)), left.GetString());
  } else {
    // A blank rather than an empty text for the kinds that have no disc count.
    text = " ";
  }
  return text;
}

CString CBurnModeDlg::DescriptionText(int kind) {
  switch (kind) {
    case BURN_AUDIO_CD:
      return ResourceText(623, "For playback of the tracks in optimum quality on a CD player:\nLength of all tracks "
                               "on CD is up to 80 minutes.");
    case BURN_DATA_CD:
      return ResourceText(626, "For playback and backup of music, videos and photos in original quality on every "
                               "PC.\nNecessary is an CD drive.\nThe maximum number of files is limited only by the "
                               "memory of the CD/DVD.");
    case BURN_DATA_DVD:
      return ResourceText(627, "For playback and backup of music, videos and photos in original quality on every "
                               "PC.\nNecessary is an CD/DVD drive.\nThe maximum number of files is limited only by "
                               "the memory of the CD/DVD.");
    case BURN_COPY_AUDIO_CD:
      return ResourceText(628, "For copying audio CDs.");
    case BURN_TV_JPEG:
      return ResourceText(625, "For automatic playback of individual photos in very good quality on television.\nA "
                               "DVD player with JPEG disc compatibility is required.\nThe length of the slideshow "
                               "depends on the playback settings of the DVD player.\nThe maximum number of photos "
                               "per slideshow is limited only by the memory of the CD/DVD.");
    case BURN_WMVHD:
      return ResourceText(621, "For playback of the films in optimum quality on PC:\nNecessary is at least a media "
                               "player for WMV-HD.\nLength of all films on CD is up to 30 minutes, on DVD up to 3 "
                               "hours.");
    case BURN_SLIDESHOW_DISC:
      return ResourceText(624, "For automatic playback and backup of individual photos in original quality on every "
                               "PC.\nNecessary is an autostart-enabled CD/DVD Rom drive.\nThe length of the "
                               "slideshow corresponds to the slideshow project.\nThe maximum number of photos per "
                               "slideshow is limited only by the memory of the CD/DVD.");
    default:
      return "  ";
  }
}

// Does nothing before the window exists or when there is no file set, so callers need not check.
// The split is built with the CD capacity whatever the kind, but only its total size and play
// length are read; the disc count is worked out in DiscsText with the capacity that fits the kind.
void CBurnModeDlg::ShowKindInfo(int kind) {
  if (!m_fileSets || m_fileSets->empty() || !m_hWnd) return;
  CSplittedBurnList split(m_fileSets->front(), kBurnCdCapacity);
  const ULONGLONG total = split.GetTotalSize();
  // A kind outside this range leaves the disc line as it was, while the description and size lines
  // are still rewritten.
  if (kind >= BURN_AUDIO_CD && kind <= BURN_NONE)
    SetDlgItemText(kDiscsText, DiscsText(kind, total, split.GetTotalPlayLength()));
  SetDlgItemText(kDescriptionText, DescriptionText(kind));
  CString size;
  size.Format(ResourceText(34228, "Please choose a disc type for the %s files").GetString(),
              FormatByteSize(static_cast<int64_t>(total)).GetString());
  SetDlgItemText(kSizeText, size);
}

BOOL CBurnModeDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  // The constructor has set the kind to BURN_NONE, so unless the caller has changed it since, the
  // dialog opens with a blank description and the total size.
  ShowKindInfo(m_kind ? *m_kind : BURN_NONE);
  // The data disc, the one kind every recorder makes, is the default.
  if (CWnd* button = GetDlgItem(kDataDvd)) button->SetFocus();
  // FALSE tells Windows that the focus has been set here; TRUE would move it to the first control
  // in the tab order.
  return FALSE;
}

// Notifications from a kind button other than losing the focus select its kind, so moving the
// focus can preview a kind where the button reports it. Clicking the JPEG disc button, 5060, maps
// to BURN_TV_JPEG, stores it if it differs, and then closes with IDOK.
LRESULT CBurnModeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    const int kind = KindOfButton(LOWORD(wParam));
    // A button that loses the focus (the dialog going after another's
    // click) shows nothing: the kind stays the one shown or chosen.
    if (kind >= 0 && HIWORD(wParam) == BN_KILLFOCUS) return 0;
    if (kind >= 0) {
      // The texts are rebuilt only when the kind changes, which saves splitting the file set again
      // when a click follows the focus. The kind is stored before EndDialog, so the caller finds
      // it set on IDOK.
      if (m_kind && *m_kind != kind) {
        *m_kind = kind;
        ShowKindInfo(kind);
      }
      if (HIWORD(wParam) == BN_CLICKED) EndDialog(IDOK);
      return 0;
    }
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}
