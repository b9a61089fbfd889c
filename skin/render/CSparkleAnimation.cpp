#include "skin/render/CSparkleAnimation.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "gfx/dib/CRV_DIB.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/Time.h"

namespace {

// The palette images shared by every sparkle of the process, and how many
// sparkles hold them.
struct Palettes {
  std::mutex mutex;
  int holders = 0;
  std::unique_ptr<CRV_DIB> images[3];
};

Palettes& Shared() {
  static Palettes palettes;
  return palettes;
}

}  // namespace

CSparkleAnimation::CSparkleAnimation(int palette) {
  m_blend.srcWeight = 255;
  m_blend.dstWeight = 0;
  lowLevel = 0;
  Palettes& shared = Shared();
  std::lock_guard<std::mutex> lock(shared.mutex);
  if (shared.holders++ == 0) {
    // Resolved against the program's folder, never the working folder.
    const std::string folder = platform::GetProgramDataFolder() + "\\Palette\\blend";
    for (int i = 0; i < 3; ++i) {
      if (shared.images[i]) continue;
      auto image = std::make_unique<CRV_DIB>();
      if (image->LoadFromFile((folder + std::to_string(i + 1) + ".jpg").c_str()) && !image->IsEmpty() &&
          image->GetBitCount() == 24)
        shared.images[i] = std::move(image);
    }
  }
  const int index = palette == 2 ? 1 : palette == 3 ? 2 : 0;
  m_palette = shared.images[index].get();
}

CSparkleAnimation::~CSparkleAnimation() {
  Palettes& shared = Shared();
  std::lock_guard<std::mutex> lock(shared.mutex);
  if (--shared.holders == 0)
    for (auto& image : shared.images) image.reset();
}

void CSparkleAnimation::Place() {
  m_valid = 0;
  if (!m_palette || m_palette->GetWidth() >= width || std::abs(m_palette->GetHeight()) >= height) return;
  const int r1 = static_cast<int>(m_random() % 32768u);
  const int r2 = static_cast<int>(m_random() % 32768u);
  m_x = static_cast<int>(static_cast<double>(r1) * (width - m_palette->GetWidth()) / 32767);
  m_y = static_cast<int>(static_cast<double>(r2) * (height - std::abs(m_palette->GetHeight())) / 32767);
  m_placed = timeGetTime();
  m_valid = 1;
}

void CSparkleAnimation::ComputeEffect() { Place(); }

bool CSparkleAnimation::RenderFrame(int level, unsigned int) {
  if (!m_valid) return true;
  if (timeGetTime() - m_placed > 2 * duration) Place();
  if (!m_valid) return true;
  mix.factor = level;
  if (!live || !saved || bitCount != 24) return fadingOut && level < 5;
  CopyImage(saved, live);
  if (level > 128) {
    level = 2 * level - 256;
    const int pw = m_palette->GetWidth(), ph = std::abs(m_palette->GetHeight());
    m_blend.Blend(reinterpret_cast<unsigned char*>(live->imageData), width, height, m_palette->GetBits(), pw, ph,
                  m_x, m_y, m_x + pw, m_y + ph, static_cast<unsigned char>(level), 255, 0, 0);
  }
  return fadingOut && level < 5;
}
