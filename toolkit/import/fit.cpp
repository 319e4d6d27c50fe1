#include "toolkit/import/fit.h"

#include <algorithm>

namespace kvelan::tools {

namespace {

constexpr std::size_t kFirst = limits::kLocalitiesPerSpecies, kCells = 128;
constexpr int kCellPixels = 52;  // an 8 x 6 grid over the 416 x 310 map
constexpr int kGridColumns = (limits::kMapWidth + kCellPixels - 1) / kCellPixels;

// A fixed shuffle of 64-bit numbers (one to one), so that cells are taken in an order that
// does not follow the map's rows or the input's order.
uint64_t Mix(uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t PlaceCell(int x, int y) {
  return static_cast<uint64_t>(y / kCellPixels * kGridColumns + x / kCellPixels);
}
uint64_t PlaceCell(const Locality& f) { return PlaceCell(f.x, f.y); }

// A cell of space and time: the place's cell and the decade (one more bucket for no date).
uint64_t SpaceTimeCell(uint64_t placeCell, int year) {
  const uint64_t decade = year > 0 ? static_cast<uint64_t>(year / 10) + 1 : 0;
  return placeCell * 1024 + decade;
}

}  // namespace

bool SpeciesCandidates::HasPlace(uint64_t cell) const {
  return cell < 64 ? (places_ >> cell & 1) != 0 : byPlace_.contains(cell);
}

// Asked of every usable record, so the cheaper tests come first.
bool SpeciesCandidates::Offer(const Probe& c) {
  ++usable_;
  const uint64_t cell = PlaceCell(c.x, c.y);
  if (first_.size() < kFirst || !HasPlace(cell)) return true;
  if (c.year > 0 && (!oldest_ || c.year < oldest_->year || c.year > newest_->year)) return true;
  const uint64_t priority = Mix(SpaceTimeCell(cell, c.year));
  return (spread_.size() < kCells || priority < spread_.rbegin()->first) &&
         !spread_.contains(priority);
}

void SpeciesCandidates::Keep(const Candidate& c) {
  if (c.year > 0) {
    if (!oldest_ || c.year < oldest_->year) oldest_ = c;
    if (!newest_ || c.year > newest_->year) newest_ = c;
  }
  const uint64_t cell = PlaceCell(c.find);
  if (byPlace_.try_emplace(cell, c).second && cell < 64) places_ |= uint64_t{1} << cell;
  const uint64_t priority = Mix(SpaceTimeCell(cell, c.year));
  if (!spread_.contains(priority) &&
      (spread_.size() < kCells || priority < spread_.rbegin()->first)) {
    spread_.emplace(priority, c);
    if (spread_.size() > kCells) spread_.erase(std::prev(spread_.end()));
  }
  if (first_.size() < kFirst) first_.push_back(c);
}

std::vector<Locality> SpeciesCandidates::Choose(int quota) const {
  const auto wanted = static_cast<std::size_t>(std::max(quota, 0));
  std::map<uint64_t, const Candidate*> chosen;  // by input order
  const auto take = [&](const Candidate& c) {
    if (chosen.size() < wanted) chosen.emplace(c.order, &c);
  };
  if (usable_ <= wanted) {
    for (const Candidate& c : first_) take(c);
  } else {
    if (oldest_) take(*oldest_);
    if (newest_) take(*newest_);
    std::vector<const Candidate*> places;
    for (const auto& [cell, c] : byPlace_) places.push_back(&c);
    std::sort(places.begin(), places.end(), [](const Candidate* a, const Candidate* b) {
      return Mix(PlaceCell(a->find)) < Mix(PlaceCell(b->find));
    });
    for (const Candidate* c : places) take(*c);
    for (const auto& [priority, c] : spread_) take(c);
    std::vector<const Candidate*> rest;
    for (const Candidate& c : first_) rest.push_back(&c);
    std::sort(rest.begin(), rest.end(),
              [](const Candidate* a, const Candidate* b) { return Mix(a->order) < Mix(b->order); });
    for (const Candidate* c : rest) take(*c);
  }
  std::vector<Locality> finds;
  for (const auto& [order, c] : chosen) finds.push_back(c->find);
  return finds;
}

std::vector<int> FairQuotas(const std::vector<uint64_t>& usable, int perSpecies, int total) {
  std::vector<int> demand;
  int sum = 0;
  for (uint64_t n : usable) {
    demand.push_back(static_cast<int>(std::min<uint64_t>(n, static_cast<uint64_t>(perSpecies))));
    sum += demand.back();
  }
  if (sum <= total) return demand;
  // The highest level that every species may fill up to within the total.
  int level = 0;
  for (int next = 1; next <= perSpecies; ++next) {
    int filled = 0;
    for (int d : demand) filled += std::min(d, next);
    if (filled > total) break;
    level = next;
  }
  std::vector<int> quota;
  int left = total;
  for (int d : demand) {
    quota.push_back(std::min(d, level));
    left -= quota.back();
  }
  for (std::size_t i = 0; i < quota.size() && left > 0; ++i)
    if (quota[i] < demand[i]) ++quota[i], --left;
  return quota;
}

}  // namespace kvelan::tools
