#pragma once
// What the engine draws over a finished frame when the user switched it
// on: the video descriptor (a skin panel with the engine's frame time in
// three digits) and the music tags of the song that plays, each blended in
// with the overlay fade level. The panels lie in the program's "Palette"
// folder; where they stand comes from the main window's skin file, with
// places of our own where the skin names none.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "effects/text/CScrollingTextGenerator.h"
#include "platform/base/WinTypes.h"

class CEngineOverlays {
 public:
  // Bits of the overlay flags.
  static constexpr int kDescriptor = 0x1;
  static constexpr int kTags = 0x2;
  static constexpr int kTagPanels = 3;
  static constexpr int kTagTexts = 8;
  static constexpr int kFrameTimeSamples = 25;

  // The tag fields of the song that plays.
  struct SongTags {
    std::string title, artist, album, year, genre, comment;
    int bitRate = 0;
    int genreIndex = -1;
    int lengthSeconds = 0;
    bool operator==(const SongTags&) const = default;
  };
  // A rectangle of the skin file: false when the skin does not name it.
  using RectReader = std::function<bool(const char* section, const char* key, RECT& rect)>;

  // `folder` ends with a separator. A panel that does not load leaves its
  // overlay off.
  void Load(const std::string& folder, const RectReader& readRect);
  bool HasDescriptor() const { return !m_descriptor[0].Empty(); }
  bool HasTags() const;

  // Times of composed frames, in ms; the digits show their average once 25
  // were seen.
  void AddFrameTime(double milliseconds);
  // The value the digits show (the average × 10, rounded, at most 999), or
  // -1 while fewer than 25 frames were timed.
  int FrameTimeValue() const;

  // `bits`: the frame's bottom-up rows padded to 4 bytes. `deck` 1 shows
  // the second descriptor; `tags` null while no song plays.
  void Draw(int flags, int fadeLevel, BYTE* bits, int width, int height, int deck, const SongTags* tags);

  // The widest tag panel not wider than the frame (the first below the
  // second's width), or -1 without panels.
  int PickTagPanel(int width) const;
  // "mm:ss", or "hh:mm:ss" above one hour.
  static std::string FormatLength(int seconds);
  RECT GetDescriptorRect() const { return m_descriptorRect; }

 private:
  // A picture in the frame's layout: bottom-up rows padded to 4 bytes.
  struct Panel {
    int width = 0, height = 0;
    std::vector<BYTE> bits;
    bool Empty() const { return bits.empty(); }
    bool Load(const std::string& path);
  };
  static void Blend(const Panel& panel, const RECT& at, int alpha, BYTE* bits, int width, int height);
  void DrawDigits(int value);
  void DrawTagTexts(int panel, const SongTags& tags);

  std::array<Panel, 2> m_descriptor;
  Panel m_digits;
  std::array<Panel, kTagPanels> m_tagPanels;
  std::array<Panel, kTagPanels> m_tagWork;
  RECT m_descriptorRect{};
  std::array<RECT, 3> m_digitRects{};
  std::array<std::array<RECT, kTagTexts>, kTagPanels> m_tagRects{};
  std::vector<double> m_frameTimes;
  size_t m_nextTime = 0;
  int m_drawnValue = -1;
  SongTags m_drawnTags;
  int m_drawnPanel = -1;
  int m_drawnWidth = -1;
  CScrollingTextGenerator m_text;
};
