/*
 * Finds a drivable route for a car by a best-first search over rear-axle poses. Each expansion
 * tries short arcs forward and back, and near the goal also a whole closing curve made of arcs and
 * a straight. DistanceGrid steers the search around obstacles, and Obstacles answers whether the
 * car's box hits something. The first complete route is kept as a bound while the search looks a
 * little further for a cheaper one, then the moves are traced back and sampled into points. The
 * search data belongs to one call of plan and nothing is kept between calls.
 */
#include "gameplay/autopilot/Planner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>
#include <unordered_map>

namespace autopilot {
namespace {

constexpr float kRoutePi = groundplane::kPi;
constexpr float kRouteTwoPi = 2 * kRoutePi;

// The result lies from -pi up to but not including pi: 190 degrees becomes -170, and 180 becomes
// -180. fmod keeps the sign of its input, hence the correction for negative values.
float wrapHeading(float a) {  // to -pi..pi
  a = std::fmod(a + kRoutePi, kRouteTwoPi);
  if (a < 0) a += kRouteTwoPi;
  return a - kRoutePi;
}
float mod2piHeading(float a) {
  a = std::fmod(a, kRouteTwoPi);
  return a < 0 ? a + kRouteTwoPi : a;
}

// Moves a rear-axle pose `length` metres along an arc of curvature `kappa`
// (left positive, as seen driving forward), forward or back.
Pose advance(const Pose& p, float kappa, float length, int direction) {
  float s = direction * length;
  Pose q;
  q.heading = p.heading + kappa * s;
  // The arc formula below divides by kappa, so a nearly straight move is worked out as a line.
  if (std::abs(kappa) < 1e-6f) {
    q.x = p.x + s * std::cos(p.heading);
    q.y = p.y + s * std::sin(p.heading);
  } else {
    // The exact end of the arc, not a sum of small steps. From the origin at heading 0, curvature
    // 0.2 (radius 5 m) over 7.85 m turns 90 degrees and ends at about (5, 5).
    q.x = p.x + (std::sin(q.heading) - std::sin(p.heading)) / kappa;
    q.y = p.y - (std::cos(q.heading) - std::cos(p.heading)) / kappa;
  }
  q.heading = wrapHeading(q.heading);
  return q;
}

// Appends the poses along one move, every kPathSpacing, excluding `from`.
void sweep(const Pose& from, float kappa, float length, int direction, std::vector<PathPoint>& out) {
  // Rounded up, so the gaps are at most kPathSpacing and the last point falls on the full length.
  // Every point is worked out from the start of the move, so rounding does not add up. Even a move
  // of length 0 gives one point.
  int n = std::max(1, int(std::ceil(length / kPathSpacing)));
  for (int i = 1; i <= n; ++i) out.push_back({advance(from, kappa, length * float(i) / float(n), direction), direction});
}

// --- obstacle look-up ------------------------------------------------------------

class Obstacles {
 public:
  // Sorts the obstacles into a coarse grid, so that a query looks at those near the car. An
  // obstacle is listed in every cell under the square around its bounding circle, which covers it
  // at any heading. The layout is held by reference and has to outlive this object.
  Obstacles(const Layout& layout, float cell) : layout_(layout), cell_(cell) {
    cols_ = std::max(1, int(std::ceil((layout.maxX - layout.minX) / cell)));
    rows_ = std::max(1, int(std::ceil((layout.maxY - layout.minY) / cell)));
    cells_.resize(size_t(cols_) * size_t(rows_));
    for (int i = 0; i < int(layout.obstacles.size()); ++i) {
      const Box& b = layout.obstacles[size_t(i)];
      float r = std::hypot(b.halfWidth, b.halfLength);
      forCells(b.x, b.y, r, [&](std::vector<int>& list) { list.push_back(i); });
    }
    seen_.assign(layout.obstacles.size(), 0);
  }

  // Whether the box touches an obstacle or has its centre outside the layout. An obstacle listed
  // in several cells is tested once per query: seen_ holds the stamp of the last query that met
  // it, which saves clearing the list each time. Queries change that state, so one object must not
  // be used by two threads at once.
  bool hits(const Box& car) {
    if (car.x < layout_.minX || car.x > layout_.maxX || car.y < layout_.minY || car.y > layout_.maxY) return true;
    ++stamp_;
    bool hit = false;
    forCells(car.x, car.y, std::hypot(car.halfWidth, car.halfLength), [&](std::vector<int>& list) {
      for (int i : list) {
        // forCells has no early way out, so after a hit the remaining entries are just passed
        // over.
        if (hit || seen_[size_t(i)] == stamp_) continue;
        seen_[size_t(i)] = stamp_;
        hit = overlaps(car, layout_.obstacles[size_t(i)]);
      }
    });
    return hit;
  }

 private:
  template <class F>
  void forCells(float x, float y, float r, F f) {
    // Clamping puts whatever lies beyond the edge into the border cells, so obstacles there are
    // still found by a car near the edge.
    int c0 = std::clamp(int((x - r - layout_.minX) / cell_), 0, cols_ - 1);
    int c1 = std::clamp(int((x + r - layout_.minX) / cell_), 0, cols_ - 1);
    int r0 = std::clamp(int((y - r - layout_.minY) / cell_), 0, rows_ - 1);
    int r1 = std::clamp(int((y + r - layout_.minY) / cell_), 0, rows_ - 1);
    for (int row = r0; row <= r1; ++row)
      for (int col = c0; col <= c1; ++col) f(cells_[size_t(row) * size_t(cols_) + size_t(col)]);
  }

  const Layout& layout_;
  float cell_;
  int cols_ = 1, rows_ = 1;
  std::vector<std::vector<int>> cells_;
  std::vector<unsigned> seen_;
  unsigned stamp_ = 0;
};

// --- shortest forward paths of bounded curvature (three moves: arcs and a straight) ---

struct Word {
  // 'L' and 'R' are arcs to the left and right, 'S' is the straight.
  char kinds[3];
  float lengths[3];  // metres
};

// The Dubins paths from a to b, shortest first. The problem is scaled to radius 1 and turned so
// that b lies along the x axis; al and be are the two headings in that frame. An arc's angle is
// then also its length, and multiplying by the radius gives metres. For b 10 m straight ahead at
// radius 5, d is 2 and LSL comes out as 0, 2, 0: a plain 10 m line.
std::vector<Word> shortestWords(const Pose& a, const Pose& b, float radius) {
  float dx = (b.x - a.x) / radius, dy = (b.y - a.y) / radius;
  float d = std::hypot(dx, dy);
  float phi = std::atan2(dy, dx);
  float al = mod2piHeading(a.heading - phi), be = mod2piHeading(b.heading - phi);
  float sa = std::sin(al), sb = std::sin(be), ca = std::cos(al), cb = std::cos(be), cab = std::cos(al - be);
  std::vector<Word> words;
  auto add = [&](const char* k, float t, float p, float q) {
    // Written as a negated test so that a NaN is turned away too.
    if (!(t >= 0 && p >= 0 && q >= 0)) return;
    words.push_back({{k[0], k[1], k[2]}, {t * radius, p * radius, q * radius}});
  };
  {  // LSL
    // The square of the straight's length; below zero this kind of path does not exist.
    float p2 = 2 + d * d - 2 * cab + 2 * d * (sa - sb);
    if (p2 >= 0) {
      float tmp = std::atan2(cb - ca, d + sa - sb);
      add("LSL", mod2piHeading(-al + tmp), std::sqrt(p2), mod2piHeading(be - tmp));
    }
  }
  {  // RSR
    float p2 = 2 + d * d - 2 * cab + 2 * d * (sb - sa);
    if (p2 >= 0) {
      float tmp = std::atan2(ca - cb, d - sa + sb);
      add("RSR", mod2piHeading(al - tmp), std::sqrt(p2), mod2piHeading(-be + tmp));
    }
  }
  {  // LSR
    // The straight crosses between the two turning circles, which works only while their centres
    // are at least two radii apart.
    float p2 = -2 + d * d + 2 * cab + 2 * d * (sa + sb);
    if (p2 >= 0) {
      float p = std::sqrt(p2);
      float tmp = std::atan2(-ca - cb, d + sa + sb) - std::atan2(-2.0f, p);
      add("LSR", mod2piHeading(-al + tmp), p, mod2piHeading(-be + tmp));
    }
  }
  {  // RSL
    float p2 = d * d - 2 + 2 * cab - 2 * d * (sa + sb);
    if (p2 >= 0) {
      float p = std::sqrt(p2);
      float tmp = std::atan2(ca + cb, d - sa - sb) - std::atan2(2.0f, p);
      add("RSL", mod2piHeading(al - tmp), p, mod2piHeading(be - tmp));
    }
  }
  {  // RLR
    // Equal to 1 - D*D/8 for circle centres D apart. Beyond D = 4 it falls below -1: a third
    // circle can no longer touch both, and the word is left out.
    float tmp = (6 - d * d + 2 * cab + 2 * d * (sa - sb)) / 8;
    if (std::abs(tmp) <= 1) {
      // acos gives up to pi, so the middle arc is at least half a turn.
      float p = mod2piHeading(kRouteTwoPi - std::acos(tmp));
      float t = mod2piHeading(al - std::atan2(ca - cb, d - sa + sb) + p / 2);
      add("RLR", t, p, mod2piHeading(al - be - t + p));
    }
  }
  {  // LRL
    float tmp = (6 - d * d + 2 * cab + 2 * d * (-sa + sb)) / 8;
    if (std::abs(tmp) <= 1) {
      float p = mod2piHeading(kRouteTwoPi - std::acos(tmp));
      float t = mod2piHeading(-al - std::atan2(ca - cb, d + sa - sb) + p / 2);
      add("LRL", t, p, mod2piHeading(be - al - t + p));
    }
  }
  std::sort(words.begin(), words.end(), [](const Word& x, const Word& y) {
    return x.lengths[0] + x.lengths[1] + x.lengths[2] < y.lengths[0] + y.lengths[1] + y.lengths[2];
  });
  return words;
}

// The points of a word driven in `direction`, or nothing when it misses `to`
// (a word whose figures do not close is dropped rather than trusted).
std::optional<std::vector<PathPoint>> drive(const Pose& from, const Pose& to, const Word& w, float radius, int direction) {
  // Backwards, the car's tail leads: the same curve as a forward one with the headings turned round.
  Pose p = from;
  // The positions stay the same under this half turn, so the move can be swept as a forward one
  // and the headings turned back afterwards.
  if (direction < 0) p.heading = wrapHeading(p.heading + kRoutePi);
  std::vector<PathPoint> pts;
  for (int i = 0; i < 3; ++i) {
    // sweep adds at least one point, so a move of no length would leave a doubled one.
    if (w.lengths[i] < 1e-4f) continue;
    float kappa = w.kinds[i] == 'L' ? 1 / radius : w.kinds[i] == 'R' ? -1 / radius : 0;
    Pose start = pts.empty() ? p : pts.back().pose;
    sweep(start, kappa, w.lengths[i], 1, pts);
  }
  if (pts.empty()) return std::nullopt;
  for (auto& q : pts) {
    if (direction < 0) q.pose.heading = wrapHeading(q.pose.heading - kRoutePi);
    q.direction = direction;
  }
  const Pose& end = pts.back().pose;
  if (std::hypot(end.x - to.x, end.y - to.y) > 0.05f || std::abs(wrapHeading(end.heading - to.heading)) > 0.02f)
    return std::nullopt;
  // What is left of the error, up to 5 cm and 0.02 rad, is removed here so that a straight run
  // added after the target starts exactly from it.
  pts.back().pose = to;
  return pts;
}

// --- the search ------------------------------------------------------------------

struct Node {
  Pose pose;
  // 1 forward, -1 back, 0 for a start at rest, from which neither way counts as a change of
  // direction.
  int direction = 0;
  // Cost so far: metres driven, with the penalties below added.
  float g = 0;
  // Index into the node list; -1 marks the start.
  int parent = -1;
  float kappa = 0;
};

// Poses in the same 0.4 m cell and 5 degree bin, moving the same way, count as one state. kStep is
// longer than the cell's diagonal of about 0.57 m, so a straight step leaves its cell.
constexpr float kCell = 0.4f;
constexpr float kHeadingBin = 5.0f * kRoutePi / 180.0f;
constexpr float kStep = 0.6f;
// The penalties are in metres of forward driving: a metre in reverse costs 1.3, and a change of
// direction as much as 2.5 m ahead.
constexpr float kReversePenalty = 1.3f;
constexpr float kSwitchPenalty = 2.5f;
constexpr float kTurnPenalty = 0.03f;
constexpr int kMaxExpansions = 30000;
constexpr int kExpansionsAfterFirst = 1500;  // looking for a better route once one is found
constexpr float kGreed = 1.3f;  // the guide counts for more than the way so far: found sooner, a little longer
constexpr float kLongestReverse = 16.0f;     // metres of a closing move backwards
constexpr float kEscapeLength = 1.3f;        // metres a car starting against something may move through it

// Grid distances to the goal for the rear axle, around obstacles grown by
// most of the car's half width: a guide to the search, not a limit.
class DistanceGrid {
 public:
  // Spreads distances outward from all goals at once (Dijkstra over eight neighbours), so a cell
  // holds the way to the nearest goal. Cells that are blocked or cut off stay at infinity.
  DistanceGrid(const Layout& layout, const CarShape& car, const std::vector<Pose>& goals) : layout_(layout) {
    cols_ = std::max(1, int(std::ceil((layout.maxX - layout.minX) / kGrid)));
    rows_ = std::max(1, int(std::ceil((layout.maxY - layout.minY) / kGrid)));
    dist_.assign(size_t(cols_) * size_t(rows_), std::numeric_limits<float>::infinity());
    std::vector<char> blocked(dist_.size(), 0);
    float grow = car.halfWidth * 0.8f;
    for (const Box& b : layout.obstacles) {
      float r = std::hypot(b.halfWidth, b.halfLength) + grow;
      int c0 = std::max(0, int((b.x - r - layout.minX) / kGrid)), c1 = std::min(cols_ - 1, int((b.x + r - layout.minX) / kGrid));
      int r0 = std::max(0, int((b.y - r - layout.minY) / kGrid)), r1 = std::min(rows_ - 1, int((b.y + r - layout.minY) / kGrid));
      Box grown = b;
      grown.halfWidth += grow;
      grown.halfLength += grow;
      for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col)
          if (grown.contains(layout.minX + (col + 0.5f) * kGrid, layout.minY + (row + 0.5f) * kGrid))
            blocked[size_t(row * cols_ + col)] = 1;
    }
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    for (const Pose& g : goals) {
      int i = index(g.x, g.y);
      if (i < 0) continue;
      // Set without asking whether the cell is blocked, so a goal close to an obstacle can still
      // spread its distances.
      dist_[size_t(i)] = 0;
      open.push({0.0f, i});
    }
    while (!open.empty()) {
      auto [d, i] = open.top();
      open.pop();
      // The queue cannot lower an entry, so a cell is pushed again when a shorter way turns up;
      // the outdated entries are skipped here.
      if (d > dist_[size_t(i)]) continue;
      int col = i % cols_, row = i / cols_;
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
          if (!dr && !dc) continue;
          int c = col + dc, r = row + dr;
          if (c < 0 || r < 0 || c >= cols_ || r >= rows_) continue;
          int j = r * cols_ + c;
          if (blocked[size_t(j)]) continue;
          float nd = d + kGrid * ((dr && dc) ? 1.4142f : 1.0f);
          if (nd < dist_[size_t(j)]) {
            dist_[size_t(j)] = nd;
            open.push({nd, j});
          }
        }
    }
  }

  float at(float x, float y) const {
    int i = index(x, y);
    return i < 0 ? std::numeric_limits<float>::infinity() : dist_[size_t(i)];
  }

 private:
  static constexpr float kGrid = 0.5f;
  int index(float x, float y) const {
    int c = int((x - layout_.minX) / kGrid), r = int((y - layout_.minY) / kGrid);
    if (c < 0 || r < 0 || c >= cols_ || r >= rows_) return -1;
    return r * cols_ + c;
  }
  const Layout& layout_;
  int cols_ = 1, rows_ = 1;
  std::vector<float> dist_;
};

}  // namespace

// The box's centre lies axleToCentre ahead of the rear axle: with 1.3 m, an axle at (2, 3) and
// heading 90 degrees, it is at (2, 4.3). The margin is added on all four sides.
Box carBox(const CarShape& car, const Pose& p, float margin) {
  return {p.x + car.axleToCentre * std::cos(p.heading), p.y + car.axleToCentre * std::sin(p.heading), p.heading,
          car.halfWidth + margin, car.halfLength + margin};
}

// The reverse of carBox for the position: the axle pose that puts the box's centre at (x, y).
Pose rearAxleFor(const CarShape& car, float x, float y, float heading) {
  return {x - car.axleToCentre * std::cos(heading), y - car.axleToCentre * std::sin(heading), wrapHeading(heading)};
}

// Tests one pose against the whole obstacle list. Unlike Obstacles::hits it does not look at the
// layout's bounds.
bool clear(const Layout& layout, const CarShape& car, const Pose& p, float margin) {
  Box b = carBox(car, p, margin);
  for (const Box& o : layout.obstacles)
    if (overlaps(b, o)) return false;
  return true;
}

// The bay is a rectangle, so the car is inside when its four corners are, each at least `inset`
// from the edge.
bool standsIn(const CarShape& car, const Pose& p, const Box& bay, float inset) {
  Box b = carBox(car, p, 0);
  float c = std::cos(b.heading), s = std::sin(b.heading);
  for (float sl : {-1.0f, 1.0f})
    for (float sw : {-1.0f, 1.0f}) {
      float px = b.x + sl * b.halfLength * c - sw * b.halfWidth * s;
      float py = b.y + sl * b.halfLength * s + sw * b.halfWidth * c;
      if (!bay.contains(px, py, inset)) return false;
    }
  return true;
}

// Returns nothing when the open list runs out or kMaxExpansions is reached without a route. The
// margin widens the car in the collision tests but not in the test for having arrived. A
// startDirection of 0 means the car is at rest; escapeDirection matters only when the start itself
// is blocked, and 0 then allows both ways.
std::optional<PlanResult> plan(const Layout& layout, const CarShape& car, const Pose& start, int startDirection,
                               const Goal& goal, float margin, int escapeDirection) {
  Obstacles obstacles(layout, 4.0f);
  auto free = [&](const Pose& p) { return !obstacles.hits(carBox(car, p, margin)); };
  auto pathFree = [&](const std::vector<PathPoint>& pts) {
    // Every third point is enough to follow the car's sweep at this spacing; the last is tested
    // separately because the stride may step over it.
    for (size_t i = 0; i < pts.size(); i += 3)
      if (!free(pts[i].pose)) return false;
    return pts.empty() || free(pts.back().pose);
  };

  // Goal poses for the closing move: centred in the zone along its axis, either way round.
  std::vector<Pose> goals;
  for (float turn : {0.0f, kRoutePi})
    goals.push_back(rearAxleFor(car, goal.zone.x, goal.zone.y, goal.zone.heading + turn));
  // Where a closing move may end: a goal pose, or for a bay a point on its
  // line short of it or past it, from which the car goes straight in.
  struct Target {
    Pose pose;
    float straight = 0;
    int straightDirection = 1;
  };
  std::vector<Target> targets;
  for (const Pose& g : goals)
    for (float shift : {0.0f, 1.0f, -1.0f, 2.5f, -2.5f}) {
      // A parking goal gets ten targets, five for each way round; other goals get the two centred
      // poses.
      if (shift != 0 && goal.kind != Goal::Park) continue;
      Pose pre = shift == 0 ? g : advance(g, 0, std::abs(shift), shift > 0 ? 1 : -1);
      // A point 2.5 m past the goal is left backwards and one 2.5 m short of it forwards, so the
      // run into the bay is along its own axis.
      targets.push_back({pre, std::abs(shift), shift > 0 ? -1 : 1});
    }
  auto reached = [&](const Pose& p) {
    if (goal.kind == Goal::Park) {
      // Either way round will do: 178 degrees off the zone's heading counts as 2. Parking allows
      // 0.04 rad, about 2.3 degrees, and needs all corners inside; other goals need the car's
      // centre in the zone and allow 0.6 rad, about 34 degrees.
      float off = std::abs(wrapHeading(p.heading - goal.zone.heading));
      return std::min(off, kRoutePi - off) < 0.04f && standsIn(car, p, goal.zone, 0.06f);
    }
    Box b = carBox(car, p, 0);
    float off = std::abs(wrapHeading(p.heading - goal.zone.heading));
    return goal.zone.contains(b.x, b.y, 0.0f) && std::min(off, kRoutePi - off) < 0.6f;
  };
  DistanceGrid guide(layout, car, goals);
  auto heuristic = [&](const Pose& p) {
    float e = std::numeric_limits<float>::infinity();
    for (const Pose& g : goals) e = std::min(e, std::hypot(p.x - g.x, p.y - g.y));
    float grid = guide.at(p.x, p.y);
    // A pose in a cell the grid could not reach may still be drivable, as the grid is coarse. It
    // gets 20 m on top of the straight distance, so it is tried late but not ruled out.
    return std::isfinite(grid) ? std::max(e, grid) : e + 20.0f;
  };

  const bool startBlocked = !free(start);
  std::vector<Node> nodes;
  nodes.push_back({start, startDirection, 0, -1, 0});
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  open.push({kGreed * heuristic(start), 0});
  std::unordered_map<std::int64_t, float> best;
  auto key = [&](const Pose& p, int dir) {
    std::int64_t ix = std::int64_t(std::floor((p.x - layout.minX) / kCell));
    std::int64_t iy = std::int64_t(std::floor((p.y - layout.minY) / kCell));
    std::int64_t ih = std::int64_t(std::floor(mod2piHeading(p.heading) / kHeadingBin));
    // Packs the state into one number: the heading bin stays under 128, the row has to stay under
    // 4096 (about 1638 m), and the lowest bit is the direction. An offset of (1, 2.1) m at 92
    // degrees, forward, has column 2, row 5, bin 18 and key 2098469.
    return ((ix * 4096 + iy) * 128 + ih) * 2 + (dir > 0 ? 1 : 0);
  };

  // Shares of the tightest turn, from full right through straight to full left.
  const float curvatures[] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
  PlanResult result;
  std::vector<PathPoint> closing;
  int last = -1;
  float bestCost = std::numeric_limits<float>::infinity();
  int expandedAtFirst = 0;
  while (!open.empty() && result.expanded < kMaxExpansions) {
    const auto [f, top] = open.top();
    const int i = top;  // a plain variable: the lambda below takes it, which clang 14 refuses for a binding
    open.pop();
    // The cheapest way still open costs more than a route in hand: that route it is.
    if (f >= bestCost || (last >= 0 && result.expanded - expandedAtFirst > kExpansionsAfterFirst)) break;
    // A copy, because the push_back further down may move the nodes while n is still in use.
    Node n = nodes[size_t(i)];
    // A cheaper way into the same state has turned up since this node was queued.
    if (auto k = best.find(key(n.pose, n.direction)); k != best.end() && k->second < n.g - 1e-4f) continue;
    ++result.expanded;
    // Takes node i plus a closing move as the route in hand. The count at the first find is kept,
    // so a later improvement does not extend the search.
    auto found = [&](float cost, std::vector<PathPoint> pts) {
      if (last < 0) expandedAtFirst = result.expanded;
      bestCost = cost;
      last = i;
      closing = std::move(pts);
    };
    if (i > 0 && reached(n.pose)) {
      if (n.g < bestCost) found(n.g, {});
      // Nothing is gained by driving on from a pose that already meets the goal.
      continue;
    }
    // A closing move to a goal pose, tried while the goal is near: the shortest
    // curve there (forward or back, at two radii), or to a point on the bay's
    // line and then straight in; the cheapest few that are clear.
    float h = heuristic(n.pose);
    // Closing curves cost far more to try than a step, so between 10 and 30 m from the goal only
    // every other expansion does it.
    if (h < 30.0f && (result.expanded % 2 == 1 || h < 10.0f)) {
      struct Candidate {
        float cost;
        const Target* target;
        Word word;
        float radius;
        int dir;
      };
      std::vector<Candidate> candidates;
      for (const Target& t : targets)
        for (int dir : {1, -1})
          for (float radius : {car.turnRadius, car.turnRadius * 1.6f}) {
            // For reverse both ends are turned round, to match how drive plays the word back.
            auto words = shortestWords(dir > 0 ? n.pose : Pose{n.pose.x, n.pose.y, wrapHeading(n.pose.heading + kRoutePi)},
                                       dir > 0 ? t.pose : Pose{t.pose.x, t.pose.y, wrapHeading(t.pose.heading + kRoutePi)}, radius);
            if (words.empty()) continue;
            // Only the shortest: longer ones loop about. Backwards only a short way.
            const Word& w = words.front();
            float length = w.lengths[0] + w.lengths[1] + w.lengths[2];
            // A curve much longer than the estimated way is a loop: at h = 8 the limit is 30 m.
            if (length > 2.5f * h + 10.0f || (dir < 0 && length > kLongestReverse)) continue;
            // Uses the same reverse and switch penalties as the single steps, so both kinds of
            // route can be compared. From g = 12 driving forward, a 6 m curve ahead and then 2.5 m
            // backwards into the bay cost 12 + 6 + 3.25 + 2.5 = 23.75.
            float cost = n.g + length * (dir < 0 ? kReversePenalty : 1.0f) +
                         (n.direction != 0 && n.direction != dir ? kSwitchPenalty : 0.0f) +
                         t.straight * (t.straightDirection < 0 ? kReversePenalty : 1.0f) +
                         (t.straight > 0 && t.straightDirection != dir ? kSwitchPenalty : 0.0f);
            if (cost < bestCost) candidates.push_back({cost, &t, w, radius, dir});
          }
      std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
      // The list is sorted, so the first clear one is the best of those tried; three at most keeps
      // the cost of collision tests down.
      for (size_t k = 0; k < candidates.size() && k < 3; ++k) {
        const Candidate& c = candidates[k];
        if (c.cost >= bestCost) break;
        auto pts = drive(n.pose, c.target->pose, c.word, c.radius, c.dir);
        if (!pts) continue;
        if (c.target->straight > 0) sweep(c.target->pose, 0, c.target->straight, c.target->straightDirection, *pts);
        if (pathFree(*pts)) {
          found(c.cost, std::move(*pts));
          break;
        }
      }
    }
    for (int dir : {1, -1})
      for (float c : curvatures) {
        float kappa = c / car.turnRadius;
        // Testing the middle too leaves 0.3 m between tested poses, so a step does not jump over a
        // thin obstacle.
        Pose mid = advance(n.pose, kappa, kStep / 2, dir);
        Pose next = advance(n.pose, kappa, kStep, dir);
        // With the start blocked, each first step would be refused and no route found, so early
        // steps go untested. The limit is compared with the cost before the step: straight ahead
        // from rest, 0, 0.6 and 1.2 pass, which makes three steps; in reverse 0 and 0.78 pass,
        // which makes two.
        bool escaping = startBlocked && n.g < kEscapeLength && (escapeDirection == 0 || dir == escapeDirection);
        if (!escaping && (!free(mid) || !free(next))) continue;
        float g = n.g + kStep * (dir < 0 ? kReversePenalty : 1.0f);
        if (n.direction != 0 && n.direction != dir) g += kSwitchPenalty;
        // A small charge for turning and for moving the wheel: going from full right to full left
        // adds 0.03 + 0.06, enough to prefer the calmer of two similar routes.
        g += kTurnPenalty * std::abs(c) + kTurnPenalty * std::abs(kappa - n.kappa) * car.turnRadius;
        std::int64_t k = key(next, dir);
        auto it = best.find(k);
        if (it != best.end() && it->second <= g) continue;
        best[k] = g;
        nodes.push_back({next, dir, g, i, kappa});
        open.push({g + kGreed * heuristic(next), int(nodes.size()) - 1});
      }
  }
  if (last < 0) return std::nullopt;
  result.cost = bestCost;

  // The moves from the start to the last node, then the closing move.
  std::vector<int> chain;
  // Stops at node 0, the start, whose pose is not part of the route's points. If the closing move
  // began right there, the chain is empty.
  for (int i = last; i > 0; i = nodes[size_t(i)].parent) chain.push_back(i);
  std::reverse(chain.begin(), chain.end());
  for (int i : chain) {
    const Node& n = nodes[size_t(i)];
    sweep(nodes[size_t(n.parent)].pose, n.kappa, kStep, n.direction, result.points);
    result.points.back().pose = n.pose;
  }
  result.points.insert(result.points.end(), closing.begin(), closing.end());
  if (goal.kind == Goal::Pass && !result.points.empty()) {
    // On through the gate, so the car is not aiming to stop in it.
    PathPoint end = result.points.back();
    std::vector<PathPoint> beyond;
    sweep(end.pose, 0, 4.0f, end.direction, beyond);
    for (const PathPoint& p : beyond) {
      // The run beyond the gate is an extra and ends at the first blocked point; the route up to
      // the gate is kept either way, and its cost is unchanged.
      if (!free(p.pose)) break;
      result.points.push_back(p);
    }
  }
  return result;
}

}  // namespace autopilot
