#pragma once
// Helvor's own index over a gazetteer's towns, built once: every word of each town's name,
// region and country folded to lower case without accents ("Sept-Îles" gives "sept" and
// "iles"), sorted so that the words beginning with a few typed letters are one range.
//
// A search finds the towns where each typed word begins a word of the town's name, region
// or country, at least one of them in the name: "saint eti" finds Saint-Étienne, "paris
// texas" the Paris of Texas.  The most populous come first.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/place.h"

namespace helvor {

// The words of a text as a search compares them, each in its folded forms: lower case
// without accents, and, when it differs, its transliteration to plain letters ("łódź" and
// "lodz", "ærø" and "aeroe").  Anything neither letter nor digit separates words.
std::vector<std::vector<std::string>> searchWords(std::string_view text);

class TownIndex {
 public:
  explicit TownIndex(std::vector<Town> towns);

  // The towns matching the text, most populous first, at most `atMost` of them.
  std::vector<Town> find(std::string_view text, std::size_t atMost) const;
  std::size_t size() const { return towns_.size(); }

 private:
  // A town having a word, and whether that word is in its name.
  struct Candidate {
    std::uint32_t rank = 0;  // the town's place in towns_
    bool inName = false;
  };

  std::vector<Candidate> townsWithWordBeginning(const std::vector<std::string>& forms) const;

  std::vector<Town> towns_;  // most populous first
  // Every distinct folded word, sorted; the towns having words_[i] are
  // holders_[firstHolder_[i]] up to holders_[firstHolder_[i + 1]].
  std::vector<std::string> words_;
  std::vector<std::size_t> firstHolder_;
  std::vector<Candidate> holders_;
};

}  // namespace helvor
