// What the shaper made of a run of text, kept for the next time the same
// run is measured or drawn: a line that does not change is shaped once, and
// a line that changes in one place is shaped again only in the runs whose
// characters changed.  A run is at most a few dozen characters
// (text_runs.cpp cuts longer ones), so what is kept per run is small; each
// kind of result is kept within a budget of bytes, the least lately used
// going first, and the three budgets together are kKeptRunBytes.  An entry
// costs what it holds on the heap: its key (twice, in the list and in the
// index), their nodes, and its value's own buffers (a surface's pixels).
//
// A run's result depends on its font (which also fixes the size), the
// script and direction it is shaped as, and its characters: that is the key.
// Fonts are kept open for the life of the process, except fallback fonts,
// which tests may swap (font_fallback.h): everything kept is forgotten then,
// as a font opened later may get the address of one closed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct _TTF_Font;
struct SDL_Surface;

namespace winapi::core {

struct RunKey {
  _TTF_Font* font = nullptr;
  int script = 0;
  bool rightToLeft = false;
  std::string utf8;
  bool operator==(const RunKey&) const = default;
};

struct RunKeyHash {
  std::size_t operator()(const RunKey& key) const {
    std::size_t h = std::hash<std::string>{}(key.utf8);
    h ^= std::hash<const void*>{}(key.font) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h ^ (static_cast<std::size_t>(key.script) << 1 | static_cast<std::size_t>(key.rightToLeft));
  }
};

// Counts one run handed to the shaper (see TextShapeCount, text_measures.h).
void CountShapedRun();
// Counts characters laid out into runs (see TextLaidOutCount).
void CountLaidOut(std::size_t characters);

// What the three kinds of results kept together may hold on the heap: the
// glyphs of what a screen shows at once and the widths and caret offsets of
// thousands of runs, a few times what a 4,000-character field needs.
inline constexpr std::size_t kKeptRunBytes = std::size_t{8} << 20;

// The bytes malloc takes for a block of `size` bytes: its header, rounded
// up to 16, and never less than its smallest block.
constexpr std::size_t HeapBlockBytes(std::size_t size) {
  return std::max<std::size_t>(32, (size + sizeof(std::size_t) + 15) / 16 * 16);
}
// What a string holds on the heap beyond itself (none while it fits in
// place; a kept copy's capacity is its size).
inline std::size_t HeapBytesOf(const std::string& text) {
  constexpr std::size_t kInPlace = 15;
  return text.size() > kInPlace ? HeapBlockBytes(text.size() + 1) : 0;
}

// Results of one kind by run, within a budget in bytes: an entry costs its
// key and nodes (EntryBytes) and what `cost` answers for its value's own
// buffers.  A result that alone exceeds the budget is made but not kept.
// Values are handed out as copies, so one evicted meanwhile stays valid.
template <class Value>
class KeptRuns {
 public:
  using Cost = std::size_t (*)(const Value&);

  KeptRuns(std::size_t budget, Cost cost) : budget_(budget), cost_(cost) {}

  // An entry's heap bytes but its value's buffers: the key, kept in the
  // list and in the index, each in a node of its own, and its bucket.
  static std::size_t EntryBytes(const RunKey& key) {
    constexpr std::size_t kListNode = 2 * sizeof(void*) + sizeof(std::pair<RunKey, Value>);
    constexpr std::size_t kIndexNode =
        sizeof(void*) + sizeof(std::pair<const RunKey, void*>) + sizeof(std::size_t);  // with its hash
    return HeapBlockBytes(kListNode) + HeapBlockBytes(kIndexNode) + 2 * HeapBytesOf(key.utf8) + 2 * sizeof(void*);
  }

  // The value kept for key, or what make() answers, then kept.  make runs
  // without the lock held: it calls into SDL_ttf, which may take a while.
  template <class Make>
  Value Get(const RunKey& key, Make make) {
    {
      const std::lock_guard<std::mutex> held(lock_);
      if (const auto found = index_.find(key); found != index_.end()) {
        order_.splice(order_.begin(), order_, found->second);
        return found->second->second;
      }
    }
    CountShapedRun();
    Value made = make();
    if (EntryBytes(key) + cost_(made) <= budget_) {
      const std::lock_guard<std::mutex> held(lock_);
      if (const auto found = index_.find(key); found != index_.end()) {
        Drop(found->second);
      }
      order_.emplace_front(key, made);
      index_.emplace(key, order_.begin());
      spent_ += CostOf(order_.front());
      while (spent_ > budget_) {
        Drop(std::prev(order_.end()));
      }
    }
    return made;
  }

  // Forgets the result kept for key, if any.
  void Forget(const RunKey& key) {
    const std::lock_guard<std::mutex> held(lock_);
    if (const auto found = index_.find(key); found != index_.end()) {
      Drop(found->second);
    }
  }

  void Clear() {
    const std::lock_guard<std::mutex> held(lock_);
    index_.clear();
    order_.clear();
    spent_ = 0;
  }

 private:
  using Entries = std::list<std::pair<RunKey, Value>>;

  // Of the entry as kept: a copy's buffers may be smaller than the
  // original's.
  std::size_t CostOf(const typename Entries::value_type& entry) const {
    return EntryBytes(entry.first) + cost_(entry.second);
  }

  void Drop(typename Entries::iterator entry) {
    spent_ -= CostOf(*entry);
    index_.erase(entry->first);
    order_.erase(entry);
  }

  const std::size_t budget_;
  const Cost cost_;
  std::mutex lock_;
  Entries order_;  // the most lately used first
  std::unordered_map<RunKey, typename Entries::iterator, RunKeyHash> index_;
  std::size_t spent_ = 0;
};

// A run's width, its caret offsets (the width of each of its prefixes, the
// last being the run's width) and its glyphs as text_runs.h renders them.
KeptRuns<int>& KeptWidths();
KeptRuns<std::vector<int>>& KeptCaretOffsets();
KeptRuns<std::shared_ptr<SDL_Surface>>& KeptSurfaces();

// Forgets every result kept for one run: for a caller that knows it will
// not draw that run again soon.
void ForgetShapedRun(const RunKey& key);
// Forgets every result kept; called when fonts close.
void ForgetShapedRuns();
// How many times that happened: runs laid out before it changed may name
// fonts that are closed now.
std::uint64_t ShapedRunsForgotten();

}  // namespace winapi::core
