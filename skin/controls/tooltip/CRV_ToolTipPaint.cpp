// Drawing of the skinned tooltip: row bands, outline frame and static
// images into an off-screen layer, then the text lines and links.
#include <algorithm>
#include <cstdlib>

#include "platform/gdi/Gdi.h"
#include "platform/mfc/CPaintDC.h"
#include "platform/user/User.h"
#include "skin/controls/tooltip/CRV_ToolTip.h"
#include "skin/controls/tooltip/TooltipMarkupScanner.h"
#include "skin/controls/tooltip/TooltipShared.h"

namespace {

constexpr COLORREF kSeparatorDefault = RGB(255, 255, 225);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(dc, &rect, brush);
  ::DeleteObject(brush);
}

// Fills a band with its border colour, then its inset with its background.
void PaintBand(HDC dc, const RECT& band, const tagsTTRow& row) {
  Fill(dc, band, row.borderColor);
  RECT inner = band;
  InflateRect(&inner, -row.borderWidth, -row.borderWidth);
  Fill(dc, inner, row.background);
}

// Paints the outline of `region` `width` pixels wide.
void FrameRegion(HDC dc, HRGN region, COLORREF colour, int width) {
  HRGN inner = ::CreateRectRgn(0, 0, 0, 0);
  HRGN moved = ::CreateRectRgn(0, 0, 0, 0);
  ::CombineRgn(inner, region, nullptr, RGN_COPY);
  const POINT shifts[4] = {{width, 0}, {-width, 0}, {0, width}, {0, -width}};
  for (const POINT& shift : shifts) {
    ::CombineRgn(moved, region, nullptr, RGN_COPY);
    ::OffsetRgn(moved, shift.x, shift.y);
    ::CombineRgn(inner, inner, moved, RGN_AND);
  }
  HRGN frame = ::CreateRectRgn(0, 0, 0, 0);
  ::CombineRgn(frame, region, inner, RGN_DIFF);
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRgn(dc, frame, brush);
  ::DeleteObject(brush);
  ::DeleteObject(frame);
  ::DeleteObject(moved);
  ::DeleteObject(inner);
}

void DrawKeyed(HDC dc, const CRV_DIB& image, int x, int y, int sourceX, int width) {
  image.DrawKeyedPart(dc, x, y, sourceX, 0, width, std::abs(image.GetHeight()), kMagenta);
}

}  // namespace

BOOL CRV_ToolTip::OnEraseBkgnd(CDC* target) {
  RECT client;
  GetClientRect(&client);
  const int width = client.right, height = client.bottom;
  if (width <= 0 || height <= 0) return TRUE;
  HDC screen = target->GetSafeHdc();
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
  PaintBackground(dc, client);
  ::BitBlt(screen, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  ::SelectObject(dc, oldBitmap);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  return TRUE;
}

void CRV_ToolTip::PaintBackground(HDC dc, const RECT& client) {
  tagsTTTool* tool = CurrentTool();
  if ((m_flags & TT_MULTILINE) && tool) {
    Fill(dc, client, tool->borderColor);
    RECT area = client;
    InflateRect(&area, -tool->borderWidth, -tool->borderWidth);
    Fill(dc, area, tool->body.background);
    RECT content{area.left + tool->spacing[0], area.top + tool->spacing[1], area.right - tool->spacing[2],
                 area.bottom - tool->spacing[3]};
    OffsetRect(&content, m_contentOffset.x, m_contentOffset.y);
    int top = content.top;
    if (tool->header.lines > 0) {
      const tagsTTRow& row = tool->header;
      RECT band{content.left, top, content.right,
                top + row.spacing[3] + 2 * row.borderWidth + row.spacing[1] + row.bandHeight};
      PaintBand(dc, band, row);
      top = band.bottom;
    }
    const int bodyLines = tool->body.bandHeight - (tool->spacing[1] + tool->spacing[3] + 2 * tool->borderWidth);
    RECT body{content.left, top, content.right,
              top + tool->body.spacing[3] + 2 * tool->body.borderWidth + tool->body.spacing[1] + bodyLines};
    PaintBand(dc, body, tool->body);
    if (tool->footer.lines > 0) {
      const tagsTTRow& row = tool->footer;
      RECT band{content.left, body.bottom, content.right,
                body.bottom + row.bandHeight + row.spacing[3] + row.spacing[1] + 2 * row.borderWidth};
      PaintBand(dc, band, row);
    }
  } else if (m_flags & TT_MULTILINE) {
    COLORREF upper = static_cast<COLORREF>(-1), lower = static_cast<COLORREF>(-1);
    GetSeparatorColors(&upper, &lower);
    if (upper == static_cast<COLORREF>(-1)) upper = kSeparatorDefault;
    RECT top = client;
    top.bottom = std::min<LONG>(client.bottom, g_ttLineHeight);
    Fill(dc, top, kSeparatorDefault);
    RECT rest = client;
    rest.top = top.bottom + 1;
    Fill(dc, rest, upper);
  } else {
    Fill(dc, client, tool ? tool->body.background : g_ttDefaultColors[5]);
  }
  HRGN region = ::CreateRectRgn(0, 0, 0, 0);
  if (::GetWindowRgn(m_hWnd, region) != ERROR)
    FrameRegion(dc, region, tool ? tool->borderColor : g_ttDefaultColors[9], tool ? tool->borderWidth : 1);
  ::DeleteObject(region);
  if (tool) PaintStatics(dc, client, *tool);
}

void CRV_ToolTip::PaintStatics(HDC dc, const RECT& client, tagsTTTool& tool) {
  const int header = tool.header.lines > 0 ? tool.header.bandHeight : 0;
  const int footer = tool.footer.lines > 0 ? tool.footer.bandHeight : 0;
  const int body = tool.body.bandHeight;
  for (const tagsTTStatic& item : tool.statics) {
    if (!item.image || item.image->IsEmpty()) continue;
    RECT band = client;
    const tagsTTRow* row = nullptr;
    switch (item.band) {
      case 1:
        band.bottom -= body + footer;
        row = &tool.header;
        break;
      case 2:
        band.top += header;
        band.bottom -= footer;
        row = &tool.body;
        break;
      case 4:
        band.top += body + header;
        row = &tool.footer;
        break;
      default:
        break;
    }
    if (row) {
      InflateRect(&band, -row->borderWidth, -row->borderWidth);
      OffsetRect(&band, m_contentOffset.x, m_contentOffset.y);
    }
    const int w = item.image->GetWidth(), h = std::abs(item.image->GetHeight());
    const int sx = std::max(item.startX, 0), sy = std::max(item.startY, 0);
    const int L = band.left, T = band.top, R = band.right, B = band.bottom;
    int x = L, y = T;
    switch (item.alignment) {
      case 0: x = L + sx; y = T + sy; break;
      case 1: x = L + (R - L) / 2 - w / 2; y = T; break;
      case 2: x = R - sx - w; y = T + sy; break;
      case 3: x = L; y = T + (B - T) / 2 - h / 2; break;
      case 4: x = L + (R - L) / 2 - w / 2; y = T + (B - T) / 2 - h / 2; break;
      case 5: x = R - w; y = T + (B - T) / 2 - h / 2; break;
      case 6: x = L + sx; y = B - sy - h; break;
      case 7: x = L + (R - L) / 2 - w / 2; y = B - sy - h; break;
      case 8: x = R - sx - w; y = B - sy - h; break;
      default: break;
    }
    if (item.hStretch[0] < 0) {
      item.image->DrawSkipMagenta(dc, x, y);
    } else {
      const tagsTTRow& spacingRow = row ? *row : tool.body;
      const int left = L + spacingRow.spacing[0] + item.hStretch[0];
      const int right = R - spacingRow.spacing[2] - item.hStretch[1];
      item.image->StretchDraw(dc, left, y, right - left, h, 0, 0, w, h, SRCCOPY);
    }
  }
}

void CRV_ToolTip::OnPaint() {
  CPaintDC paint(this);
  RECT client;
  GetClientRect(&client);
  PaintText(paint.GetSafeHdc(), client);
}

void CRV_ToolTip::PaintText(HDC dc, const RECT& client) {
  tagsTTTool* tool = CurrentTool();
  if (!tool && m_ownerTextPending) tool = FindTool(0);
  if (!tool) return;
  const std::string& text = m_layoutText;
  HGDIOBJ oldFont = ::SelectObject(dc, tooltip_shared::State().font);
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextAlign(dc, TA_LEFT | TA_TOP);
  const COLORREF textColor = tool->body.textColor;
  ::SetTextColor(dc, textColor);
  TEXTMETRIC metrics{};
  ::GetTextMetrics(dc, &metrics);
  const int textHeight = metrics.tmHeight;
  const int count = static_cast<int>(tool->lines.size());
  if (count == 0) {
    ::SelectObject(dc, oldFont);
    return;
  }
  const int outer = tool->borderWidth;
  const tagsTTRow* row = tool->header.lines > 0 ? &tool->header : &tool->body;
  int y = outer + tool->spacing[1] + row->borderWidth + row->spacing[1] + m_contentOffset.y;
  const int headerLines = std::min(tool->header.lines, count);
  const int footerLines = std::min(tool->footer.lines, count - headerLines);
  size_t link = 0;
  size_t pos = 0;
  for (int line = 0; line < count; ++line) {
    const int lineWidth = tool->lines[line].width, lineHeight = tool->lines[line].height;
    const int leftInset = outer + tool->spacing[0] + row->borderWidth + row->spacing[0];
    const int rightEdge = client.right - outer - tool->spacing[2] - row->borderWidth - row->spacing[2];
    int x = 0;
    if (row->alignment == 0)
      x = leftInset;
    else if (row->alignment == 2)
      x = rightEdge - lineWidth;
    else if (row->alignment == 6)
      x = leftInset + (rightEdge - leftInset - lineWidth) / 2;
    x += m_contentOffset.x;
    const int textTop = y + (lineHeight - textHeight) / 2;
    size_t end = text.find('\n', pos);
    if (end == std::string::npos || count == 1) end = text.size();
    size_t run = pos;
    auto flush = [&](size_t stop) {
      if (stop <= run) return;
      ::TextOut(dc, x, textTop, text.data() + run, static_cast<int>(stop - run));
      SIZE size{0, 0};
      ::GetTextExtentPoint32(dc, text.data() + run, static_cast<int>(stop - run), &size);
      x += size.cx;
    };
    for (size_t i = pos; i < end; ++i) {
      const char c = text[i];
      if ((c != TooltipMarkupScanner::kGraphicLinkMark && c != TooltipMarkupScanner::kTextLinkMark) ||
          link >= tool->links.size())
        continue;
      flush(i);
      run = i + 1;
      tagsTTLink& item = tool->links[link++];
      const int width = LinkWidth(item, dc, nullptr);
      if (!item.graphic) {
        HGDIOBJ previous = ::SelectObject(dc, LinkFont(item));
        ::SetTextColor(dc, item.state == 3 ? item.pressedColor : item.state == 2 ? item.hoverColor : item.normalColor);
        ::TextOut(dc, x, textTop, item.label.data(), static_cast<int>(item.label.size()));
        ::SetTextColor(dc, textColor);
        ::SelectObject(dc, previous);
      } else {
        const CRV_DIB* image = item.state == 3 ? item.pressed.get() : item.state == 2 ? item.hover.get()
                                                                                     : item.normal.get();
        if (image && !image->IsEmpty()) {
          const int iw = image->GetWidth(), ih = std::abs(image->GetHeight());
          if (!item.label.empty() && item.leftCap >= 0 && item.rightCap >= 0) {
            const int labelWidth = width - item.leftCap - item.rightCap;
            DrawKeyed(dc, *image, x, y, 0, item.leftCap);
            DrawKeyed(dc, *image, x + item.leftCap + labelWidth, y, iw - item.rightCap, item.rightCap);
            image->StretchDraw(dc, x + item.leftCap, y, labelWidth, ih, item.leftCap, 0,
                               iw - item.leftCap - item.rightCap, ih, SRCCOPY);
            HGDIOBJ previous = ::SelectObject(dc, LinkFont(item));
            ::TextOut(dc, x + item.leftCap, textTop, item.label.data(), static_cast<int>(item.label.size()));
            ::SelectObject(dc, previous);
          } else {
            image->DrawSkipMagenta(dc, x, y);
          }
        }
      }
      item.rect = RECT{x, textTop, x + width, textTop + textHeight};
      x += width;
    }
    flush(end);
    pos = end + 1;
    y += lineHeight;
    if (line == headerLines - 1 && row == &tool->header) {
      y += tool->header.spacing[3] + tool->header.borderWidth + tool->body.borderWidth + tool->body.spacing[1] + 1;
      row = &tool->body;
    } else if (footerLines > 0 && line == count - footerLines - 1 && row == &tool->body) {
      y += tool->body.spacing[3] + tool->body.borderWidth + tool->footer.borderWidth + tool->footer.spacing[1] + 1;
      row = &tool->footer;
    }
  }
  ::SelectObject(dc, oldFont);
}
