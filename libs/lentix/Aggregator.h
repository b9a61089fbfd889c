#pragma once
// Fuses a chain of similarity lists into one list by rank: an item found
// by many lists and ranked high by them gets a small fused key. Keeps no
// state between calls; one instance serves the whole process.

class SimilarityList;

class Aggregator {
 public:
  static Aggregator& instance();
  // Needs at least two lists of the chain holding entries, else
  // StandardException before the output is touched. The third argument is
  // not used.
  void aggregate(const SimilarityList& head, SimilarityList& output, int unused = 0) const;
};
