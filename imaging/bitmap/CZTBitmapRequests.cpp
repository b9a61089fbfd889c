// What the working image does with a record handed to Render: the undo
// history, taking the requested values over, and applying them to the
// picture, reloading the pixels when an edit that lives in them changed.
#include <cstdio>
#include <cstring>

#include "imaging/bitmap/CZTBitmap.h"
#include "imaging/bitmap/IWorkingImageServices.h"
#include "platform/base/CRT.h"
#include "thumbs/thumbnail/IPackedBitmapAbstraction.h"

namespace {

void CropGeometry(const PictureEditParameters& p, double out[5]) {
  out[0] = p.cropLeft, out[1] = p.cropRight, out[2] = p.cropTop, out[3] = p.cropBottom, out[4] = p.fixedAspect;
}

}  // namespace

// Has to run before TakeOver: m_info still holds the state before the edit, and Undo and Redo get
// the record by pointer, so what they put in it can be taken over next. An undo goes before a
// redo, and neither is recorded as a new request.
void CZTBitmap::RecordHistory(CBitmapInfo& record) {
  IWorkingImageServices* services = GetWorkingImageServices();
  if (!services) return;
  const char* path = m_fileName.c_str();
  if (record.HasFlag(BIR_UNDO)) {
    services->RequestUpdate(2);
    services->Undo(path, &record, &m_info, record.request.undoSteps);
  } else if (record.HasFlag(BIR_REDO)) {
    services->RequestUpdate(2);
    services->Redo(path, &record, &m_info, record.request.redoSteps);
  } else if (record.HasRequest()) {
    services->RequestUpdate(2);
    services->RecordRequest(path, record, m_info);
  }
}

void CZTBitmap::TakeOver(CBitmapInfo& record) {
  // A rename to the name the file already has is dropped. The comparison ignores case, so "A.JPG"
  // to "a.jpg" counts as the same name.
  if (record.HasFlag(BIR_RENAME) && _stricmp(record.request.newFileName, m_fileName.c_str()) == 0)
    record.ClearRename();
  // SetRequest below replaces the whole request, so a rename still waiting for a save is first
  // carried over into the new record. A rename that comes with the record wins over the waiting
  // one.
  if (m_info.HasFlag(BIR_RENAME) && !record.HasFlag(BIR_RENAME))
    record.RequestRename(m_info.request.newFileName);
  m_info.SetRequest(record.request);
  m_info.CopyViewFrom(record);
  if (record.view.zoomActive) m_zoom.TakeOver(record);
}

// Without a record the state already in m_info is applied and drawn again. The header returned
// lies in the zoom's picture or in m_image, so the caller does not own it.
BITMAPINFOHEADER* CZTBitmap::Render(CBitmapInfo* record) {
  if (record) {
    RecordHistory(*record);
    TakeOver(*record);
  }
  if (m_info.HasFlag(BIR_WRITE_INTO_FILE)) {
    // A finalised picture is read again from its new file; a failed one
    // keeps its edits.
    m_info.request.flags &= ~BIR_WRITE_INTO_FILE;
    Finalise();
  }
  // ApplyRequests takes and releases the lock itself; Render takes it again only after the load,
  // to copy the result out.
  if (ApplyRequests()) Load(m_fileName.c_str());
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  if (record) {
    record->CopyStateFrom(m_info);
    record->view.outputFlag = m_panoramaView ? 1 : 0;
    // The centre the zoom scaled with a new factor goes back to the caller,
    // who keeps it for the frames after.
    if (m_info.view.zoomActive && m_zoom.IsActive()) record->view.zoomCentre = m_zoom.GetCentre();
    // Saving comes before the request is cleared below, so SaveParameters still finds a requested
    // rename in m_info.
    if (record->GetSaveNow()) SaveParameters();
  }
  // The request has been carried out and a later load must not see it
  // again; only a rename waits for the next save.
  PictureEditRequest pending;
  if (m_info.HasFlag(BIR_RENAME)) {
    pending.flags = BIR_RENAME;
    std::memcpy(pending.newFileName, m_info.request.newFileName, sizeof pending.newFileName);
  }
  m_info.SetRequest(pending);
  if (m_info.view.zoomActive && m_zoom.IsActive()) return m_zoom.GetDib();
  return m_image ? m_image->GetHeader() : nullptr;
}

// The caller holds m_lock and marks the picture as modified, as TakeComment and ApplyRequests both
// do.
void CZTBitmap::StoreComment(const char* text) {
  PictureEditParameters& p = m_info.parameters;
  // The first comment's font is scaled to the pixels the picture has now.
  SIZE image{0, 0};
  if (m_image) m_image->GetSize(&image);
  const int current = m_info.view.outputWidth;
  // A picture 3000 pixels wide that is shown 1000 wide gives the factor 3. With no picture, no
  // output width yet, or a picture shown at full size or larger, the factor is 1.
  if (p.comment[0] == 0 && text[0])
    m_info.ApplyDefaultText(current > 0 && current < image.cx ? double(image.cx) / current : 1.0);
  // Text longer than the field is cut, and the field stays terminated.
  std::snprintf(p.comment, sizeof p.comment, "%s", text);
}

// The comparison stops one character short of the field's size, which is as much as StoreComment
// keeps. Text that differs only beyond that point therefore counts as the same comment.
void CZTBitmap::TakeComment(const char* text) {
  if (!text) return;
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  // The same comment again changes nothing, and nothing is to be saved.
  if (std::strncmp(m_info.parameters.comment, text, sizeof m_info.parameters.comment - 1) == 0) return;
  StoreComment(text);
  SetModified(1);
}

// Returns whether the pixels must be loaded again. Edits such as red eyes, sharpness, rotation and
// crop ask for that; colour temperature, HSV, the brightness group and the comment only change the
// parameters and mark them for saving. The request stays in m_info throughout, and Render clears
// it afterwards.
bool CZTBitmap::ApplyRequests() {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  CBitmapInfo& r = m_info;
  const PictureEditRequest& q = r.request;
  PictureEditParameters& p = r.parameters;
  PictureViewState& view = r.view;
  const auto mark = [this] { SetModified(1); };
  const bool processed = !view.loadedWithoutProcessing;
  // The loaded pixels must match the applyEdits switch. If edits are wanted but the picture was
  // loaded without processing, or the other way round, it is loaded again; BIR_RELOAD forces this
  // in both cases.
  bool reload = view.applyEdits ? (!processed || r.HasFlag(BIR_RELOAD)) : (r.HasFlag(BIR_RELOAD) || processed);

  if (r.HasFlag(BIR_COLOR_TEMPERATURE)) p.colorTemperature = q.colorTemperature, mark();
  if (r.HasFlag(BIR_REMOVE_RED_EYE_LIST) && !q.redEyeList.empty()) {
    m_redEyes.RemoveAll(q.redEyeList);
    mark(), reload = true;
  }
  if (r.HasFlag(BIR_ADD_RED_EYE_LIST)) m_redEyes.AddAll(q.redEyeList), mark(), reload = true;
  bool skipPanoramaCheck = false;
  if (r.HasFlag(BIR_PANORAMA_SCROLLING)) {
    SetModifiedExtra(1);
    // The request and the stored parameter use different numbers: a requested 1 switches the
    // panorama view on and is stored as 2, while another value switches it off and is stored as 1.
    if (q.panoramaScrolling == 1) {
      m_panoramaChange = 3;
      p.panoramaScrolling = 2;
      if (m_panoramaView) {
        if (view.noPanorama) SetPanoramaView(false), reload = true;
        skipPanoramaCheck = true;
      } else {
        SetPanoramaView(true), reload = true;
      }
    } else {
      m_panoramaChange = 4;
      p.panoramaScrolling = 1;
      if (m_panoramaView)
        SetPanoramaView(false), reload = true;
      else
        skipPanoramaCheck = true;
    }
  }
  // Also reached right after the view was switched on above: if the caller's view forbids a
  // panorama, it is switched off again in the same pass.
  if (!skipPanoramaCheck && m_panoramaView && view.noPanorama) SetPanoramaView(false), reload = true;
  if (r.HasFlag(BIR_BLUR_SHARP)) {
    p.doBlurSharp = q.blurSharp[0], p.blurSharpAmount = q.blurSharp[1];
    mark(), reload = true;
  }
  if (r.HasFlag(BIR_HSV)) {
    p.hue = q.hsv[0], p.saturation = q.hsv[1], p.value = q.hsv[2], p.replaceHue = q.hsv[3];
    mark();
  }
  if (r.HasFlag(BIR_AUTO_LEVEL)) {
    m_previousAutoLevel = p.autoLevel;
    p.autoLevel = q.autoLevel;
    mark(), reload = true;
  }
  if (r.HasFlag(BIR_COLOR_PALETTE)) {
    p.useColorPalette = q.colorPalette[0], p.colorPalette = q.colorPalette[1];
    mark(), reload = true;
  }
  if (r.HasFlag(BIR_WHITE_BALANCE)) {
    p.doWhiteBalance = q.whiteBalance[0], p.whiteBalanceTarget = static_cast<COLORREF>(q.whiteBalance[1]);
    mark(), reload = true;
  }
  if (r.HasFlag(BIR_BRIGHTNESS_TRAFOS)) {
    // The eight values travel by position alone, so this order must match the one used where the
    // request is filled.
    const int* t = q.brightnessTrafos;
    p.gamma = t[0], p.brightness = t[1], p.contrast = t[2], p.colorAngle = t[3], p.colorStrength = t[4];
    p.gammaOnShadows = t[5], p.gammaOnMidtones = t[6], p.gammaOnLights = t[7];
    mark();
  }
  if (r.HasFlag(BIR_COMMENT)) StoreComment(q.comment), mark();
  // Position and options follow the comment, because the default text that StoreComment applies to
  // a first comment could otherwise replace the values requested here.
  if (r.HasFlag(BIR_TEXT_POSITION)) {
    p.text.dwCenterX = q.text.dwCenterX, p.text.dwCenterY = q.text.dwCenterY;
    mark();
  }
  if (r.HasFlag(BIR_TEXT_OPTIONS)) r.ApplyTextOptions(q.text), mark();
  // The first zoomed pass only asks for a reload, during which Fit or Rotate prepares the zoom
  // from the unscaled picture. Later passes find it prepared and render just the section needed.
  if (view.zoomActive) {
    if (!m_zoomPrepared) {
      view.visibleRectValid = 0;
      reload = true;
      if (IWorkingImageServices* services = GetWorkingImageServices()) services->RequestUpdate(1);
    } else {
      // A pan or a new factor needs another section; the same one is kept.
      m_zoom.Render(r);
      m_zoomFactorPrepared = view.zoomFactor;
    }
    SetPanoramaView(false);
    view.outputFlag = 0;
  } else if (m_zoomPrepared) {
    // Leaving the zoom needs a reload, since m_image was left unfitted while zoomed. The panorama
    // view returns if the stored choice is 2.
    m_zoom.Reset();
    m_zoomPrepared = 0;
    if (p.panoramaScrolling == 2) SetPanoramaView(true);
    reload = true;
  }
  if (r.HasFlag(BIR_ZOOM_RECOMPUTE) && m_zoomPrepared) m_zoom.Render(r, true);
  if (r.HasFlag(BIR_REMOVE_RED_EYE_RECT)) m_redEyes.Remove(q.redEyeRect), mark(), reload = true;
  if (r.HasFlag(BIR_RED_EYE_DETECTION) && !q.redEyeList.empty()) {
    if (IWorkingImageServices* services = GetWorkingImageServices())
      services->RecordRedEyeVector(m_fileName.c_str(), q.redEyeList);
    m_redEyes.AddAll(q.redEyeList), mark(), reload = true;
  }
  if (r.HasFlag(BIR_ADD_RED_EYE_RECT)) m_redEyes.Add(q.redEyeRect), mark(), reload = true;
  if (r.HasFlag(BIR_RED_EYE_RECT)) {
    RECT picture{};
    // The selection is given in view terms and is converted first; if that fails, nothing is
    // recorded or added.
    if (r.SelectionToPictureRect(q.redEyeRect, picture)) {
      if (IWorkingImageServices* services = GetWorkingImageServices())
        services->RecordRedEyeRect(m_fileName.c_str(), picture);
      m_redEyes.Add(picture), mark(), reload = true;
    }
  }
  if (r.HasFlag(BIR_CLEAR_RED_EYES)) m_redEyes.Clear(), mark(), reload = true;
  if (r.HasRotationRequest()) r.ApplyRotation(q.rotationDelta), mark(), reload = true;
  if (r.HasFlag(BIR_RESET_CROP)) {
    double before[5], now[5];
    // The old geometry is copied before p is overwritten, because the history needs both states.
    CropGeometry(p, before);
    p.cropLeft = 0, p.cropRight = 1, p.cropTop = 0, p.cropBottom = 1, p.fixedAspect = 0;
    CropGeometry(p, now);
    if (IWorkingImageServices* services = GetWorkingImageServices())
      services->RecordCrop(m_fileName.c_str(), now, before);
    mark(), reload = true;
  }
  if (r.HasFlag(BIR_CROP)) {
    double before[5], crop[4], aspect = 0;
    CropGeometry(p, before);
    if (r.SelectionToCrop(q.crop[0], q.crop[1], q.crop[2], q.crop[3], crop, aspect)) {
      p.cropLeft = crop[0], p.cropRight = crop[1], p.cropTop = crop[2], p.cropBottom = crop[3], p.fixedAspect = aspect;
      double now[5];
      CropGeometry(p, now);
      if (IWorkingImageServices* services = GetWorkingImageServices())
        services->RecordCrop(m_fileName.c_str(), now, before);
      view.visibleLeft = crop[0], view.visibleRight = crop[1], view.visibleTop = crop[2], view.visibleBottom = crop[3];
      mark();
    }
    reload = true;
  }
  if (r.HasFlag(BIR_CROP_WITH_ASPECT)) {
    // These are finished fractions, so unlike a BIR_CROP selection they are neither converted nor
    // sent to RecordCrop.
    p.cropLeft = q.crop[0], p.cropRight = q.crop[1], p.cropTop = q.crop[2], p.cropBottom = q.crop[3];
    p.fixedAspect = q.crop[4];
    // Marked like every other edit, so that an undone crop reaches the
    // side file.
    mark(), reload = true;
  } else if (!reload && m_image) {
    // No edit asked for a reload, so the view itself may have changed. Fit makes the picture
    // exactly the target size: one prepared at 1280 by 720 is loaded again once the view is 1920
    // by 1080. A changed enlargeSmall counts too, as it alters the scale inside the same size.
    SIZE image{0, 0};
    m_image->GetSize(&image);
    if (m_panoramaView)
      reload = image.cy != view.targetHeight;
    else if (view.fitToView && !view.zoomActive)
      // A zoomed view scales the whole picture, which has no view size.
      reload = view.targetWidth > 0 && view.targetHeight > 0 &&
               (image.cx != view.targetWidth || image.cy != view.targetHeight ||
                view.enlargeSmall != m_enlargePrepared);
  }
  return reload;
}
