#include "place/town_index.h"

#include <glib.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace helvor {

namespace {

struct GFreer {
  void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GFreer>;

void appendCharacter(std::string& out, gunichar c) {
  gchar bytes[8];
  out.append(bytes, static_cast<std::size_t>(g_unichar_to_utf8(c, bytes)));
}

// A word in lower case, its accents (combining marks once decomposed) dropped.
std::string unaccented(const std::string& word) {
  const GText decomposed(g_utf8_normalize(word.c_str(), -1, G_NORMALIZE_NFD));
  std::string out;
  if (!decomposed) return out;
  for (const gchar* p = decomposed.get(); *p; p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    if (!g_unichar_ismark(c)) appendCharacter(out, g_unichar_tolower(c));
  }
  return out;
}

// A word transliterated to plain lower-case letters and digits ("ß" gives "ss"), or nothing
// when some letter has no transliteration.
std::string transliterated(const std::string& word) {
  const GText ascii(g_str_to_ascii(word.c_str(), "C"));
  std::string out;
  for (const gchar* p = ascii.get(); p && *p; ++p) {
    if (*p == '?') return {};
    if (g_ascii_isalnum(*p)) out += g_ascii_tolower(*p);
  }
  return out;
}

// The text cut into words at anything neither letter, digit nor accent; an invalid byte
// sequence is read with its bad bytes replaced.
std::vector<std::string> wordsOf(std::string_view text) {
  const GText valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
  std::vector<std::string> words;
  std::string word;
  for (const gchar* p = valid.get(); *p; p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    if (g_unichar_isalnum(c) || (g_unichar_ismark(c) && !word.empty())) {
      appendCharacter(word, c);
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

bool beginsWith(std::string_view word, std::string_view start) {
  return word.substr(0, start.size()) == start;
}

}  // namespace

std::vector<std::vector<std::string>> searchWords(std::string_view text) {
  std::vector<std::vector<std::string>> result;
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    // Plain letters: their one form is in lower case.
    std::string word;
    for (const char c : text) {
      if (g_ascii_isalnum(c)) {
        word += g_ascii_tolower(c);
      } else if (!word.empty()) {
        result.push_back({std::move(word)});
        word.clear();
      }
    }
    if (!word.empty()) result.push_back({std::move(word)});
    return result;
  }
  for (const std::string& word : wordsOf(text)) {
    std::vector<std::string> forms;
    for (std::string form : {unaccented(word), transliterated(word)})
      if (!form.empty() && std::find(forms.begin(), forms.end(), form) == forms.end())
        forms.push_back(std::move(form));
    result.push_back(std::move(forms));
  }
  return result;
}

TownIndex::TownIndex(std::vector<Town> towns) : towns_(std::move(towns)) {
  std::stable_sort(towns_.begin(), towns_.end(),
                   [](const Town& a, const Town& b) { return a.population > b.population; });
  // The towns of each folded word; the forms of a region or a country, shared by many
  // towns, are folded once.
  std::unordered_map<std::string, std::vector<Candidate>> holders;
  std::unordered_map<std::string, std::vector<std::string>> placeForms;
  auto formsOf = [](const std::string& text) {
    std::vector<std::string> all;
    for (std::vector<std::string>& forms : searchWords(text))
      for (std::string& form : forms) all.push_back(std::move(form));
    return all;
  };
  for (std::uint32_t rank = 0; rank < towns_.size(); ++rank) {
    const Town& town = towns_[rank];
    for (const std::string& form : formsOf(town.name)) holders[form].push_back({rank, true});
    for (const std::string* place : {&town.region, &town.country}) {
      auto known = placeForms.find(*place);
      if (known == placeForms.end()) known = placeForms.emplace(*place, formsOf(*place)).first;
      for (const std::string& form : known->second) holders[form].push_back({rank, false});
    }
  }
  words_.reserve(holders.size());
  for (const auto& [word, towns] : holders) words_.push_back(word);
  std::sort(words_.begin(), words_.end());
  firstHolder_.reserve(words_.size() + 1);
  for (const std::string& word : words_) {
    firstHolder_.push_back(holders_.size());
    const std::vector<Candidate>& towns = holders[word];
    holders_.insert(holders_.end(), towns.begin(), towns.end());
  }
  firstHolder_.push_back(holders_.size());
}

// The towns having a word that begins with one of the forms of a typed word, by rank.
std::vector<TownIndex::Candidate> TownIndex::townsWithWordBeginning(
    const std::vector<std::string>& forms) const {
  std::vector<Candidate> found;
  for (const std::string& start : forms) {
    for (auto it = std::lower_bound(words_.begin(), words_.end(), start);
         it != words_.end() && beginsWith(*it, start); ++it) {
      const auto i = static_cast<std::size_t>(it - words_.begin());
      found.insert(found.end(), holders_.begin() + static_cast<std::ptrdiff_t>(firstHolder_[i]),
                   holders_.begin() + static_cast<std::ptrdiff_t>(firstHolder_[i + 1]));
    }
  }
  // One candidate per town, in the name when any of its words there matched.
  std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.inName > b.inName;
  });
  found.erase(std::unique(found.begin(), found.end(),
                          [](const Candidate& a, const Candidate& b) { return a.rank == b.rank; }),
              found.end());
  return found;
}

std::vector<Town> TownIndex::find(std::string_view text, std::size_t atMost) const {
  std::vector<Town> result;
  const auto typed = searchWords(text);
  // A typed word with no form (nothing left once folded) matches no town.
  if (typed.empty() || atMost == 0 ||
      std::any_of(typed.begin(), typed.end(), [](const auto& forms) { return forms.empty(); }))
    return result;
  std::vector<Candidate> candidates = townsWithWordBeginning(typed.front());
  for (std::size_t w = 1; w < typed.size() && !candidates.empty(); ++w) {
    const std::vector<Candidate> more = townsWithWordBeginning(typed[w]);
    std::vector<Candidate> both;
    auto m = more.begin();
    for (const Candidate& c : candidates) {
      while (m != more.end() && m->rank < c.rank) ++m;
      if (m != more.end() && m->rank == c.rank) both.push_back({c.rank, c.inName || m->inName});
    }
    candidates = std::move(both);
  }
  for (const Candidate& c : candidates) {
    if (!c.inName) continue;
    result.push_back(towns_[c.rank]);
    if (result.size() == atMost) break;
  }
  return result;
}

}  // namespace helvor
