#pragma once
// The generic model and one model per person, with the score each got in
// the last recognition, and their text form:
//
//   QLNAHMMModelGallery: 1
//   numberOfModels: <N>
//   id: <generic id>
//   <generic model>
//
//   id: <person id>
//   <model>
//   ... N entries in gallery order.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "libs/hmm_mirvo/HMM.h"

namespace hmm_mirvo {

struct GalleryEntry {
  HMMPtr model;
  std::string id;
  float score = 0;
};

class HMMModelGallery {
 public:
  std::vector<GalleryEntry>& entries() { return m_entries; }
  const std::vector<GalleryEntry>& entries() const { return m_entries; }
  GalleryEntry& generic() { return m_generic; }
  const GalleryEntry& generic() const { return m_generic; }

  // The first entry with exactly this id, or null.
  GalleryEntry* find(const std::string& id);
  void clear() { m_entries.clear(); }

  // False (writing nothing) while there is no generic model: the format
  // needs one after its first "id: " line.
  bool write(std::ostream& out) const;
  // A text that is not a whole gallery puts the stream into the failed
  // state, after a message for every fault past the header; a model that
  // cannot be read stops the load there, keeping the entries read before it.
  void read(std::istream& in);

 private:
  std::vector<GalleryEntry> m_entries;
  GalleryEntry m_generic;
};

}  // namespace hmm_mirvo
