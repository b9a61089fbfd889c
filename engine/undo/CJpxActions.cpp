/*
 * Undo actions for photo edits: most keep the value before and after an edit and send one of the
 * two to a CBitmapInfo as a request. Write is that sending step, and it returns kRvFailed without
 * a request when a picture it needs is missing. Where one request carries several parameters,
 * Write fills in the others from the current picture. MergeSame folds a later action of the same
 * class into this one by keeping the old value and taking over the later new one. The tone and HSV
 * actions take their texts and counter names from tables indexed by their member.
 */
#include "engine/undo/CJpxActions.h"

#include <cstdio>
#include <cstring>

#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "platform/base/CRT.h"

namespace {

constexpr UINT kJpxActionsUsageCategory = 21;

// Looks a counter up among eleven function-local statics, which are created together on the first
// call; a name outside the list yields null.
CCRMInt* Counter(const char* name) {
  // One counter per name for the whole run.
  static CCRMInt gamma(kJpxActionsUsageCategory, "Gamma"), shadow(kJpxActionsUsageCategory, "GammaShadow"),
      midtones(kJpxActionsUsageCategory, "GammaMidtones"), lights(kJpxActionsUsageCategory, "GammaLights"),
      contrast(kJpxActionsUsageCategory, "Contrast"), brightness(kJpxActionsUsageCategory, "Brightness"),
      sharpness(kJpxActionsUsageCategory, "Sharpness"), hue(kJpxActionsUsageCategory, "Hue"),
      temperature(kJpxActionsUsageCategory, "ColorTemperature"), saturation(kJpxActionsUsageCategory, "Saturation"),
      colorize(kJpxActionsUsageCategory, "Colorize");
  for (CCRMInt* c : {&gamma, &shadow, &midtones, &lights, &contrast, &brightness, &sharpness, &hue, &temperature,
                     &saturation, &colorize})
    if (c->GetName() == name) return c;
  return nullptr;
}

// Text ids with their English wording for an action's name and description, plus the name of its
// usage counter, null where the edit has none.
struct Texts {
  UINT nameId;
  const char* name;
  UINT descriptionId;
  const char* description;
  const char* counter;
};

// The row index is the Member value and matches the slot in the `group` array of
// CJpxActionTone::Write. Rows 3 and 4 are empty because those slots hold colour angle and
// strength, which CJpxActionColorAngle sets. Row 0 is named "Brightness" but changes gamma and
// counts as "Gamma"; row 1 changes the brightness parameter.
const Texts& ToneTexts(CJpxActionTone::Member member) {
  static const Texts kTexts[8] = {
      {62785, "Brightness", 62786, "Brightness", "Gamma"},
      {62789, "Brightness", 62790, "Brightness", "Brightness"},
      {62787, "Contrast", 62788, "Contrast", "Contrast"},
      {}, {},
      {64235, "Shadow", 64236, "Shadow", "GammaShadow"},
      {64237, "Mid", 64238, "Mid", "GammaMidtones"},
      {64239, "Lights", 64240, "Lights", "GammaLights"},
  };
  return kTexts[member];
}

// Indexed by Member in the slot order of CJpxActionHsv::Write: hue, saturation, value, replaceHue.
// The last two have no usage counter.
const Texts& HsvTexts(CJpxActionHsv::Member member) {
  static const Texts kTexts[4] = {
      {64242, "Change color angle", 64241, "Change color angle", "Hue"},
      {64244, "Saturation", 64243, "Saturation", "Saturation"},
      {64249, "HSV brightness", 64250, "HSV brightness", nullptr},
      {64246, "Color", 64245, "Color", nullptr},
  };
  return kTexts[member];
}

template <class T>
T* SameKind(IRvAction* next) {
  // Null when `next` is null or of another class, which the MergeSame methods answer with
  // kRvNotMerged.
  return dynamic_cast<T*>(next);
}

}  // namespace

// Tone.
CJpxActionTone::CJpxActionTone(Member member, int before, int now)
    : CTessoJpxAction(ToneTexts(member).nameId, ToneTexts(member).name, ToneTexts(member).descriptionId,
                      ToneTexts(member).description),
      m_member(member), m_old(before), m_new(now) {
  // The base class is built before m_member, which is why the initialisers above look the texts up
  // with the parameter `member`.
  SetPercentText(m_old, m_new);
}

// Merges only steps of the same member: gamma 0 to 10 followed by gamma 10 to 25 becomes 0 to 25,
// so one undo leads back to 0. A contrast step after a gamma step stays separate.
int CJpxActionTone::MergeSame(IRvAction* next) {
  auto* same = SameKind<CJpxActionTone>(next);
  if (!same || same->m_member != m_member) return kRvNotMerged;
  m_new = same->m_new;
  SetPercentText(m_old, m_new);
  return kRvDone;
}

CCRMInt* CJpxActionTone::GetUsageCounter() const { return Counter(ToneTexts(m_member).counter); }

// The request takes all eight values at once, so the seven others are read from `current` at the
// time of the call, not from when the action was made. With member 2 and value 40, only the
// contrast slot becomes 40.
int CJpxActionTone::Write(CBitmapInfo* target, const CBitmapInfo* current, int value) const {
  if (!target || !current) return kRvFailed;
  const PictureEditParameters& p = current->parameters;
  // This order must agree with the Member values, the rows of ToneTexts and the array in
  // CJpxActionColorAngle::Write.
  int group[8] = {p.gamma, p.brightness, p.contrast, p.colorAngle, p.colorStrength,
                  p.gammaOnShadows, p.gammaOnMidtones, p.gammaOnLights};
  group[m_member] = value;
  target->RequestBrightnessTrafos(group);
  return kRvDone;
}

// Colour angle.
CJpxActionColorAngle::CJpxActionColorAngle(const int before[2], const int now[2])
    : CTessoJpxAction(62812, "Color angle", 62811, "Color angle"), m_old{before[0], before[1]},
      m_new{now[0], now[1]} {}

// Angle and strength travel as one pair, so a later colour angle action merges whichever of the
// two it changed.
int CJpxActionColorAngle::MergeSame(IRvAction* next) {
  auto* same = SameKind<CJpxActionColorAngle>(next);
  if (!same) return kRvNotMerged;
  m_new[0] = same->m_new[0], m_new[1] = same->m_new[1];
  return kRvDone;
}

CCRMInt* CJpxActionColorAngle::GetUsageCounter() const { return Counter("Colorize"); }

// Uses the same request as the tone edits: the pair goes into slots 3 and 4, and the six tone
// values are passed on from `current`.
int CJpxActionColorAngle::Write(CBitmapInfo* target, const CBitmapInfo* current, const int value[2]) const {
  if (!target || !current) return kRvFailed;
  const PictureEditParameters& p = current->parameters;
  const int group[8] = {p.gamma,          p.brightness,      p.contrast,     value[0],
                        value[1],         p.gammaOnShadows,  p.gammaOnMidtones, p.gammaOnLights};
  target->RequestBrightnessTrafos(group);
  return kRvDone;
}

// Hue, saturation and value.
CJpxActionHsv::CJpxActionHsv(Member member, int before, int now)
    : CTessoJpxAction(HsvTexts(member).nameId, HsvTexts(member).name, HsvTexts(member).descriptionId,
                      HsvTexts(member).description),
      m_member(member), m_old(before), m_new(now) {
  // A replaced hue is not shown as a percentage, so its value text is left as the base class made
  // it.
  if (member != kReplaceHue) SetPercentText(m_old, m_new);
}

int CJpxActionHsv::MergeSame(IRvAction* next) {
  auto* same = SameKind<CJpxActionHsv>(next);
  // Two replaced hues in a row do not merge; each can be undone by itself.
  if (m_member == kReplaceHue || !same || same->m_member != m_member) return kRvNotMerged;
  m_new = same->m_new;
  SetPercentText(m_old, m_new);
  return kRvDone;
}

CCRMInt* CJpxActionHsv::GetUsageCounter() const {
  // The value and replaceHue rows have a null counter name, so the lookup is skipped for them.
  const char* name = HsvTexts(m_member).counter;
  return name ? Counter(name) : nullptr;
}

// RequestHsv also takes its whole group, so three values come from `current` and one from the
// action.
int CJpxActionHsv::Write(CBitmapInfo* target, const CBitmapInfo* current, int value) const {
  if (!target || !current) return kRvFailed;
  const PictureEditParameters& p = current->parameters;
  int group[4] = {p.hue, p.saturation, p.value, p.replaceHue};
  group[m_member] = value;
  target->RequestHsv(group[0], group[1], group[2], group[3]);
  return kRvDone;
}

// Colour temperature.
CJpxActionColorTemperature::CJpxActionColorTemperature(int before, int now)
    : CTessoJpxAction(64369, "Color temperature", 64368, "Color temperature "), m_old(before), m_new(now) {
  SetPercentText(m_old, m_new, 32767);
}

int CJpxActionColorTemperature::MergeSame(IRvAction* next) {
  auto* same = SameKind<CJpxActionColorTemperature>(next);
  if (!same) return kRvNotMerged;
  m_new = same->m_new;
  SetPercentText(m_old, m_new, 32768);
  return kRvDone;
}

CCRMInt* CJpxActionColorTemperature::GetUsageCounter() const { return Counter("ColorTemperature"); }

// Colour temperature has a request of its own, so no neighbouring parameters need to be passed
// along.
int CJpxActionColorTemperature::Write(CBitmapInfo* target, const CBitmapInfo* current, int value) {
  if (!target || !current) return kRvFailed;
  target->RequestColorTemperature(value);
  return kRvDone;
}

// Rotation.
CJpxActionRotation::CJpxActionRotation(double current, double step)
    : CTessoJpxAction(62779, "Undo: Rotation", 62778, "Rotate photo"), m_old(current), m_new(current + step) {
  // The text shows the step, not the resulting angle: a step of 90 from 45 stores 45 and 135 and
  // reads "+90" with a degree sign, written here as its two UTF-8 bytes.
  char text[32];
  std::snprintf(text, sizeof text, "%+3.0f\xC2\xB0", step);
  m_value = text;
}

int CJpxActionRotation::Write(CBitmapInfo* target, const CBitmapInfo* current, double value) {
  if (!target || !current) return kRvFailed;
  // The request gets the difference from the picture's present angle, not the stored angle. Going
  // back to 45 while the picture stands at 135 sends -90.
  target->RequestRotation(value - current->parameters.rotation);
  return kRvDone;
}

// Palette.
CJpxActionColorPalette::CJpxActionColorPalette(const int before[2], const int now[2])
    : CTessoJpxAction(62783, "Color space", 62784, "Color space"), m_old{before[0], before[1]},
      m_new{now[0], now[1]} {
  // A zero in either word reads as RGB, so {0, 2} is RGB while {1, 2} is sepia. Second words other
  // than 0, 1 and 2 leave the value text unchanged when the first is set.
  if (!m_new[0] || m_new[1] == 0)
    m_value = ProgramText(62782, "RGB").GetString();
  else if (m_new[1] == 1)
    m_value = ProgramText(62781, "Black & white").GetString();
  else if (m_new[1] == 2)
    m_value = ProgramText(62780, "Sepia").GetString();
}

int CJpxActionColorPalette::Write(CBitmapInfo* target, const int value[2]) {
  if (!target) return kRvFailed;
  target->RequestColorPalette(value[0], value[1]);
  return kRvDone;
}

// White balance.
CJpxActionWhiteBalance::CJpxActionWhiteBalance(const int before[2], const int now[2])
    : CTessoJpxAction(62814, "White balance", 62813, "Manual white balance"), m_old{before[0], before[1]},
      m_new{now[0], now[1]} {}

int CJpxActionWhiteBalance::Write(CBitmapInfo* target, const int value[2]) {
  if (!target) return kRvFailed;
  // The colour is kept in an int so that both words fit one array; the cast restores its unsigned
  // type.
  target->RequestWhiteBalance(value[0], static_cast<COLORREF>(value[1]));
  return kRvDone;
}

// Blur or sharpen.
CJpxActionBlurSharp::CJpxActionBlurSharp(const int before[2], const int now[2])
    : CTessoJpxAction(62794, "Sharpen", 62795, "Blur/Sharpen"), m_old{before[0], before[1]},
      m_new{now[0], now[1]} {
  UpdateTexts();
}

// Name, description and value text all depend on the new state, so this runs after construction
// and again after each merge, which can turn a sharpen into a blur.
void CJpxActionBlurSharp::UpdateTexts() {
  char text[32];
  // With the first word set, a level below 1 counts as blur, 0 included; from 1 upwards it is
  // sharpen.
  if (m_new[0] && m_new[1] < 1) {
    SetTexts(62799, "Blur", 62800, "Blur");
    // The operands are swapped against the sharpen branch, so that more blur shows a plus sign:
    // from 0 to -16384 gives 16384 * 100 / 32768, which reads "+50 %".
    std::snprintf(text, sizeof text, "%+3.0lf %%", (m_old[1] - m_new[1]) * 100.0 / 32768);
    m_value = text;
  } else if (m_new[0]) {
    SetTexts(62797, "Sharpen", 62798, "Sharpen");
    std::snprintf(text, sizeof text, "%+3.0lf %%", (m_new[1] - m_old[1]) * 100.0 / 32768);
    m_value = text;
  } else {
    SetTexts(62794, "Sharpen", 62795, "Blur/Sharpen");
    m_value = ProgramText(62796, "Mute").GetString();
  }
}

int CJpxActionBlurSharp::MergeSame(IRvAction* next) {
  auto* same = SameKind<CJpxActionBlurSharp>(next);
  if (!same) return kRvNotMerged;
  m_new[0] = same->m_new[0], m_new[1] = same->m_new[1];
  UpdateTexts();
  return kRvDone;
}

CCRMInt* CJpxActionBlurSharp::GetUsageCounter() const { return Counter("Sharpness"); }

int CJpxActionBlurSharp::Write(CBitmapInfo* target, const int value[2]) {
  if (!target) return kRvFailed;
  target->RequestBlurSharp(value[0], value[1]);
  return kRvDone;
}

// Red eye.
CJpxActionRedEyeRect::CJpxActionRedEyeRect(const RECT& rect)
    : CTessoJpxAction(62791, "Red eyes", 62792, "Red eyes"), m_rect(rect) {}

// Taking the edit back means asking for the same rectangle to be removed, so one m_rect serves
// both directions and no old value is kept.
int CJpxActionRedEyeRect::ApplyOld(CBitmapInfo* target, const CBitmapInfo*) {
  if (!target) return kRvFailed;
  target->RequestRemoveRedEyeRect(m_rect);
  return kRvDone;
}

int CJpxActionRedEyeRect::ApplyNew(CBitmapInfo* target, const CBitmapInfo*) {
  if (!target) return kRvFailed;
  target->RequestAddRedEyeRect(m_rect);
  return kRvDone;
}

CJpxActionRedEyeVector::CJpxActionRedEyeVector(std::vector<RECT> rects)
    : CTessoJpxAction(64364, "Automatic red eye correction", 64365, "Automatic red eye correction"),
      m_rects(std::move(rects)) {}

// Hands over the whole list in one request, so the automatic correction is undone as a single
// step.
int CJpxActionRedEyeVector::ApplyOld(CBitmapInfo* target, const CBitmapInfo*) {
  if (!target) return kRvFailed;
  target->RequestRemoveRedEyeList(m_rects);
  return kRvDone;
}

int CJpxActionRedEyeVector::ApplyNew(CBitmapInfo* target, const CBitmapInfo*) {
  if (!target) return kRvFailed;
  target->RequestAddRedEyeList(m_rects);
  return kRvDone;
}

// Crop.
CJpxActionRectangle::CJpxActionRectangle(const double before[5], const double now[5])
    : CTessoJpxAction(62801, "Range", 62802, "Area selection") {
  // Array parameters are plain pointers, so the sizes are taken from the members, and the caller
  // must supply at least that many doubles.
  std::memcpy(m_old, before, sizeof m_old);
  std::memcpy(m_new, now, sizeof m_new);
  UpdateTexts();
}

void CJpxActionRectangle::UpdateTexts() {
  char text[32];
  // The covered area as a percentage, with the four edges taken as fractions: 0 to 0.5 in both
  // directions gives 0.5 * 0.5 * 100, shown as 25%. The fifth value plays no part.
  std::snprintf(text, sizeof text, "%3.0lf%%", (m_new[3] - m_new[2]) * (m_new[1] - m_new[0]) * 100);
  m_value = text;
}

int CJpxActionRectangle::MergeSame(IRvAction* next) {
  auto* same = SameKind<CJpxActionRectangle>(next);
  if (!same) return kRvNotMerged;
  std::memcpy(m_new, same->m_new, sizeof m_new);
  UpdateTexts();
  return kRvDone;
}

int CJpxActionRectangle::Write(CBitmapInfo* target, const double value[5]) {
  if (!target) return kRvFailed;
  target->RequestCropWithAspect(value[0], value[1], value[2], value[3], value[4]);
  return kRvDone;
}

// Comment.
CJpxActionCommentText::CJpxActionCommentText(const char* before, const char* now)
    : CTessoJpxAction(62803, "Comment", 62804, "Picture comment"), m_old(before ? before : ""),
      m_new(now ? now : "") {}

// Successive comment edits collapse into one, from the text before the first to the text after the
// last.
int CJpxActionCommentText::MergeSame(IRvAction* next) {
  auto* same = SameKind<CJpxActionCommentText>(next);
  if (!same) return kRvNotMerged;
  m_new = same->m_new;
  return kRvDone;
}

int CJpxActionCommentText::Write(CBitmapInfo* target, const std::string& value) {
  if (!target) return kRvFailed;
  // At most 255 characters reach the request.
  target->RequestComment(value.substr(0, 255).c_str());
  return kRvDone;
}

CJpxActionTextPos::CJpxActionTextPos(const double before[2], const double now[2])
    : CTessoJpxAction(62806, "Text position", 62805, "Position of the comment in the picture"),
      m_old{before[0], before[1]}, m_new{now[0], now[1]} {
  UpdateTexts();
}

// Two decimals for each coordinate: {0.5, 0.25} reads "0.50x0.25".
void CJpxActionTextPos::UpdateTexts() {
  char text[48];
  std::snprintf(text, sizeof text, "%1.2lfx%1.2lf", m_new[0], m_new[1]);
  m_value = text;
}

int CJpxActionTextPos::MergeSame(IRvAction* next) {
  auto* same = SameKind<CJpxActionTextPos>(next);
  if (!same) return kRvNotMerged;
  m_new[0] = same->m_new[0], m_new[1] = same->m_new[1];
  UpdateTexts();
  return kRvDone;
}

int CJpxActionTextPos::Write(CBitmapInfo* target, const double value[2]) {
  if (!target) return kRvFailed;
  target->RequestTextPosition(value[0], value[1]);
  return kRvDone;
}

CJpxActionTextOptions::CJpxActionTextOptions(const BitmapTextRenderOptions& before,
                                             const BitmapTextRenderOptions& now)
    : CTessoJpxAction(62807, "Text options", 62808, "Options for displaying the picture comment"), m_old(before),
      m_new(now) {
  // Equal options before and after make the action a finalizer instead of an edit, and MergeSame
  // then ignores its value.
  m_finalizer = !Differs();
}

int CJpxActionTextOptions::Differs() const {
  const BitmapTextRenderOptions &a = m_old, &b = m_new;
  // The zero-filled copies are terminated even when a 32-byte name fills its field; a longer
  // szFont would need longer buffers. Names that differ only in case count as equal.
  char fa[33] = {}, fb[33] = {};
  std::memcpy(fa, a.szFont, sizeof a.szFont);
  std::memcpy(fb, b.szFont, sizeof b.szFont);
  return a.nFontHeight_twips != b.nFontHeight_twips || a.crColor != b.crColor || _stricmp(fa, fb) != 0 ||
         a.bUseShadow != b.bUseShadow || a.sShadowOffset.cx != b.sShadowOffset.cx ||
         a.sShadowOffset.cy != b.sShadowOffset.cy || a.dwRichEditEffects != b.dwRichEditEffects ||
         a.bDrawRect != b.bDrawRect || a.crRectColor != b.crRectColor || a.RectAlpha != b.RectAlpha;
}

int CJpxActionTextOptions::MergeSame(IRvAction* next) {
  auto* same = SameKind<CJpxActionTextOptions>(next);
  if (!same) return kRvNotMerged;
  // An unchanged look offered as a finalizer leaves the new value alone.
  if (!same->m_finalizer) m_new = same->m_new;
  return kRvDone;
}

int CJpxActionTextOptions::Write(CBitmapInfo* target, const BitmapTextRenderOptions& value) {
  if (!target) return kRvFailed;
  target->RequestTextOptions(value);
  return kRvDone;
}

CJpxActionAutoLevel::CJpxActionAutoLevel(const AutoLevelParameters& before, const AutoLevelParameters& now)
    : CTessoJpxAction(62809, "Automatic comparison", 62810, "Automatic color comparison"), m_old(before),
      m_new(now) {
  // Cleared in both copies, so requests carry zeros there; Differs leaves these two fields out as
  // well.
  m_old.reserved1 = m_old.reserved2 = m_new.reserved1 = m_new.reserved2 = 0;
  // Parameters that come out unchanged turn the action into a finalizer.
  m_finalizer = !Differs();
}

// The limits are compared even while their switch is off, so a new contrastMin alone makes the
// action a real edit.
int CJpxActionAutoLevel::Differs() const {
  const AutoLevelParameters &a = m_old, &b = m_new;
  return a.useAutoContrast != b.useAutoContrast || a.contrastMin != b.contrastMin || a.contrastMax != b.contrastMax ||
         a.useAutoLevel != b.useAutoLevel || a.blueMin != b.blueMin || a.blueMax != b.blueMax ||
         a.greenMin != b.greenMin || a.greenMax != b.greenMax || a.redMin != b.redMin || a.redMax != b.redMax;
}

int CJpxActionAutoLevel::Write(CBitmapInfo* target, const AutoLevelParameters& value) {
  if (!target) return kRvFailed;
  target->RequestAutoLevel(value);
  return kRvDone;
}
