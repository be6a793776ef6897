/*
 * Turns shape descriptions into pixels and PNG files. A Shape pairs a distance function with a
 * bounding box; the combinators wrap their inputs' functions in new lambdas, and no distance is
 * computed until rasterize walks the box, clipped to the picture, and hands coverage to a visitor.
 * Canvas::fill then asks a Paint for a straight-alpha colour at each touched pixel and blends it
 * over premultiplied storage, so call order is stacking order. Shadows go through a Mask, which
 * holds coverage for the whole canvas so that it can be blurred. Resizing works on the
 * premultiplied pixels, and savePng divides alpha back out.
 */
#pragma once
// A tiny RGBA canvas for build-time pictures. Shapes are signed distance
// functions in pixel units: the distance at a pixel centre gives its edge
// coverage directly, so every edge is anti-aliased without a large
// supersampled buffer, and shapes combine with min/max.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <stb/stb_image_write.h>

namespace pic {

constexpr float kPi = 3.14159265358979f;

struct Vec2 {
  float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float length(Vec2 a) { return std::sqrt(dot(a, a)); }
// With y pointing down a positive angle turns clockwise on screen: (1, 0) by 90 degrees becomes
// (0, 1), which is below. This is the opposite sense to onCircle.
inline Vec2 rotated(Vec2 v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
inline Vec2 rotatedAround(Vec2 p, Vec2 centre, float radians) {
  return centre + rotated(p - centre, radians);
}
// A point on a circle; angles grow counter-clockwise on screen (y points down).
inline Vec2 onCircle(Vec2 centre, float radius, float degrees) {
  const float a = degrees * kPi / 180.0f;
  // Subtracting the sine makes 90 degrees the top: centre (64, 72) with radius 46 gives (64, 26).
  return {centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)};
}

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float smoothstep(float e0, float e1, float v) {
  // e0 and e1 must differ. A quarter of the way along, t = 0.25 gives 0.0625 * 2.5 = 0.156.
  const float t = clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};
inline Color rgb(uint32_t hex, float alpha = 1) {
  return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, alpha};
}
inline Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
// White takes on the colour's own alpha first, so mixing changes only the tone and not the
// transparency.
inline Color lighter(Color c, float t) { return mix(c, withAlpha(rgb(0xFFFFFF), c.a), t); }
inline Color darker(Color c, float t) { return mix(c, withAlpha(rgb(0x000000), c.a), t); }

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Vec2 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
  Box grown(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
  Box moved(Vec2 v) const { return {x0 + v.x, y0 + v.y, x1 + v.x, y1 + v.y}; }
};
inline Box unite(Box a, Box b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
// Boxes that don't overlap give an inverted box (x0 > x1 or y0 > y1). That is a valid result:
// loops over it visit few pixels or none.
inline Box intersect(Box a, Box b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
inline Box boundsOf(const std::vector<Vec2>& points) {
  // Starts inside out so that the first point replaces every side. An empty list keeps the
  // inverted box, which rasterizes to nothing.
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vec2 p : points) b = unite(b, {p.x, p.y, p.x, p.y});
  return b;
}

// Negative inside, positive outside; `bounds` must contain the whole inside.
struct Shape {
  std::function<float(Vec2)> distance;
  Box bounds;
};

inline float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float len2 = dot(ba, ba);
  // h is the nearest point's position along the segment, clamped to its ends. A zero-length
  // segment falls back to the distance from a.
  const float h = len2 > 0 ? clamp01(dot(pa, ba) / len2) : 0.0f;
  return length(pa - ba * h);
}

inline Shape circle(Vec2 c, float r) {
  return {[=](Vec2 p) { return length(p - c) - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}

inline Shape roundedRect(Box b, float radius) {
  const Vec2 c = b.centre();
  const Vec2 half{(b.x1 - b.x0) / 2, (b.y1 - b.y0) / 2};
  // A radius above half the shorter side would turn the inner core inside out, so it is capped
  // there, which gives a pill.
  radius = std::min({radius, half.x, half.y});
  return {[=](Vec2 p) {
            // Measures from the core left after taking the radius off each side. For a 20 by 10
            // box with radius 2, a point 3 pixels right of the edge at mid-height has qx = 5 and
            // qy = -3, so the result is 5 + 0 - 2 = 3. At the centre it is 0 - 3 - 2 = -5.
            const float qx = std::abs(p.x - c.x) - half.x + radius;
            const float qy = std::abs(p.y - c.y) - half.y + radius;
            const float outside = length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
            return outside + std::min(std::max(qx, qy), 0.0f) - radius;
          },
          b};
}

// `radius` runs to the middle of the band: radius 14 and width 5 cover 11.5 to 16.5.
inline Shape ring(Vec2 c, float radius, float width) {
  const float outer = radius + width / 2;
  return {[=](Vec2 p) { return std::abs(length(p - c) - radius) - width / 2; },
          {c.x - outer, c.y - outer, c.x + outer, c.y + outer}};
}

// Round-capped strokes along one or more polylines, all of one width.
inline Shape strokes(std::vector<std::vector<Vec2>> lines, float width) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const auto& line : lines) b = unite(b, boundsOf(line));
  return {[lines = std::move(lines), half = width / 2](Vec2 p) {
            float d = 1e9f;
            for (const auto& line : lines) {
              // A lone point has no segment for the loop below, so it is measured here and becomes
              // a round dot.
              if (line.size() == 1) d = std::min(d, length(p - line[0]));
              for (size_t i = 1; i < line.size(); ++i) d = std::min(d, segmentDistance(p, line[i - 1], line[i]));
            }
            return d - half;
          },
          b.grown(width / 2)};
}
inline Shape line(Vec2 a, Vec2 b, float width) { return strokes({{a, b}}, width); }

// Points along a circular arc from one angle to another (degrees, either way).
inline std::vector<Vec2> arcPoints(Vec2 c, float radius, float fromDeg, float toDeg, int steps = 32) {
  std::vector<Vec2> points;
  // Both ends are included, giving steps + 1 points; fromDeg above toDeg runs clockwise on screen.
  // steps must not be 0.
  for (int i = 0; i <= steps; ++i) points.push_back(onCircle(c, radius, fromDeg + (toDeg - fromDeg) * i / steps));
  return points;
}

// Exact distance to a simple polygon (even-odd inside test).
inline Shape polygon(std::vector<Vec2> v) {
  // The bounds have to be taken before v is moved into the lambda.
  const Box b = boundsOf(v);
  return {[v = std::move(v)](Vec2 p) {
            float d = 1e9f;
            bool inside = false;
            // j starts at the last vertex, so the closing edge is covered and callers need not
            // repeat the first point.
            for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
              d = std::min(d, segmentDistance(p, v[j], v[i]));
              // The one-sided comparison counts a vertex level with p for one side only, so a ray
              // through it isn't counted twice. Horizontal edges fail the test, which also keeps
              // the division below away from zero.
              const bool crosses = (v[i].y > p.y) != (v[j].y > p.y);
              if (crosses && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) inside = !inside;
            }
            return inside ? -d : d;
          },
          b};
}

inline std::vector<Vec2> starPoints(Vec2 c, float outer, float inner, int tips = 5, float firstDeg = 90) {
  std::vector<Vec2> v;
  // Even points are tips and odd ones notches, 180 / tips degrees apart: 36 for five tips.
  for (int i = 0; i < tips * 2; ++i) v.push_back(onCircle(c, i % 2 ? inner : outer, firstDeg + 180.0f * i / tips));
  return v;
}

// The half-plane to the left of the line a->b as seen on screen (y down).
inline Shape halfPlane(Vec2 a, Vec2 b, Box bounds) {
  const Vec2 d = b - a;
  // Unit length makes the dot product a distance in pixels, so a and b must differ. For a line
  // running right, n points down: below is positive (outside) and above is inside.
  const Vec2 n = Vec2{-d.y, d.x} * (1.0f / length(d));
  return {[=](Vec2 p) { return dot(p - a, n); }, bounds};
}

inline Shape unite(Shape a, Shape b) {
  const Box box = unite(a.bounds, b.bounds);
  return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) { return std::min(a(p), b(p)); }, box};
}
inline Shape uniteAll(std::vector<Shape> shapes) {
  // Takes the first shape as the start, so the list must not be empty.
  Shape result = std::move(shapes.front());
  for (size_t i = 1; i < shapes.size(); ++i) result = unite(std::move(result), std::move(shapes[i]));
  return result;
}
// Union with a rounded fillet of about `k` pixels where the shapes meet.
inline Shape uniteSmooth(Shape a, Shape b, float k) {
  const Box box = unite(a.bounds, b.bounds);
  return {[a = std::move(a.distance), b = std::move(b.distance), k](Vec2 p) {
            const float da = a(p), db = b(p);
            // k must be above 0. Once the distances differ by k or more, h is 0 or 1 and this is
            // the plain minimum. Where both edges cross (da = db = 0) with k = 10, h is 0.5 and
            // the result -2.5, so the outline swells into the corner.
            const float h = clamp01(0.5f + 0.5f * (db - da) / k);
            return db + (da - db) * h - k * h * (1 - h);
          },
          box};
}
inline Shape intersect(Shape a, Shape b) {
  const Box box = intersect(a.bounds, b.bounds);
  return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) { return std::max(a(p), b(p)); }, box};
}
// Negating b's distance swaps its inside and outside. The result can't reach beyond a, so a's box
// is enough.
inline Shape subtract(Shape a, Shape b) {
  const Box box = a.bounds;
  return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) { return std::max(a(p), -b(p)); }, box};
}
// Grows (or, with a negative amount, shrinks) a shape; growing rounds corners.
inline Shape grown(Shape s, float amount) {
  // When shrinking, the old box is kept: larger than needed, but it still contains the whole
  // inside.
  const Box box = s.bounds.grown(std::max(amount, 0.0f));
  return {[d = std::move(s.distance), amount](Vec2 p) { return d(p) - amount; }, box};
}
// A band of the given width centred on the shape's edge.
inline Shape outline(Shape s, float width) {
  const Box box = s.bounds.grown(width / 2);
  return {[d = std::move(s.distance), width](Vec2 p) { return std::abs(d(p)) - width / 2; }, box};
}
inline Shape moved(Shape s, Vec2 offset) {
  const Box box = s.bounds.moved(offset);
  return {[d = std::move(s.distance), offset](Vec2 p) { return d(p - offset); }, box};
}

// Colour at a point. Paints use straight (not premultiplied) alpha.
using Paint = std::function<Color(Vec2)>;
using Stops = std::vector<std::pair<float, Color>>;

inline Color colorAt(const Stops& stops, float t) {
  // Stops must be non-empty and in rising order; t beyond either end takes that end's colour. Two
  // stops at one position make a hard edge.
  if (t <= stops.front().first) return stops.front().second;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].first) {
      const float span = stops[i].first - stops[i - 1].first;
      return mix(stops[i - 1].second, stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 1.0f);
    }
  }
  return stops.back().second;
}
inline Paint solid(Color c) {
  return [=](Vec2) { return c; };
}
inline Paint linear(Vec2 from, Vec2 to, Stops stops) {
  const Vec2 d = to - from;
  const float len2 = dot(d, d);
  // Projects p onto the line, so colour is constant across it. From (33, 0) to (95, 0), a point at
  // x = 64 gives 31 * 62 / 3844 = 0.5. The two ends must differ.
  return [=](Vec2 p) { return colorAt(stops, clamp01(dot(p - from, d) / len2)); };
}
inline Paint linear(Vec2 from, Vec2 to, Color a, Color b) { return linear(from, to, Stops{{0, a}, {1, b}}); }
inline Paint vertical(float y0, float y1, Color top, Color bottom) { return linear({0, y0}, {0, y1}, top, bottom); }
inline Paint vertical(float y0, float y1, Stops stops) { return linear({0, y0}, {0, y1}, std::move(stops)); }
inline Paint radial(Vec2 centre, float radius, Stops stops) {
  return [=](Vec2 p) { return colorAt(stops, clamp01(length(p - centre) / radius)); };
}
inline Paint radial(Vec2 centre, float radius, Color inner, Color outer) {
  return radial(centre, radius, Stops{{0, inner}, {1, outer}});
}

// A single-channel coverage layer, used for soft shadows and repeated stamps.
struct Mask {
  int width = 0, height = 0;
  std::vector<float> alpha;
  float at(int x, int y) const {
    // Outside counts as empty, which lets Canvas::fill look up a shifted mask without clipping it
    // first.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return alpha[static_cast<size_t>(y) * width + x];
  }
};

// The edge ramp is one pixel wide: half a pixel inside gives 1, on the edge 0.5, half a pixel
// outside 0. It relies on distances being in pixels.
inline float coverage(float distance) { return clamp01(0.5f - distance); }

// Calls visit(x, y, coverage) for every pixel the shape touches.
template <typename Visit>
void rasterize(const Shape& s, int width, int height, Visit&& visit) {
  // Coverage reaches half a pixel beyond the shape, so the box is widened before rounding.
  // Clipping to the picture then lets visitors index pixels without checks.
  const Box b = s.bounds.grown(1);
  const int x0 = std::max(0, static_cast<int>(std::floor(b.x0)));
  const int y0 = std::max(0, static_cast<int>(std::floor(b.y0)));
  const int x1 = std::min(width, static_cast<int>(std::ceil(b.x1)));
  const int y1 = std::min(height, static_cast<int>(std::ceil(b.y1)));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float c = coverage(s.distance({x + 0.5f, y + 0.5f}));
      if (c > 0) visit(x, y, c);
    }
  }
}

inline Mask maskOf(const Shape& s, int width, int height) {
  Mask m{width, height, std::vector<float>(static_cast<size_t>(width) * height, 0.0f)};
  rasterize(s, width, height, [&](int x, int y, float c) { m.alpha[static_cast<size_t>(y) * width + x] = c; });
  return m;
}

// Three box blurs in a row approximate a Gaussian of about `radius` pixels.
inline Mask blurred(Mask m, int radius) {
  std::vector<float> tmp(m.alpha.size());
  auto pass = [&](bool horizontal) {
    const int lines = horizontal ? m.height : m.width;
    const int count = horizontal ? m.width : m.height;
    const float norm = 1.0f / (2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
      auto idx = [&](int i) {
        return horizontal ? static_cast<size_t>(l) * m.width + i : static_cast<size_t>(i) * m.width + l;
      };
      // Samples past the border are 0, so a blur fades out toward the picture's edge.
      auto sample = [&](int i) { return (i < 0 || i >= count) ? 0.0f : m.alpha[idx(i)]; };
      float sum = 0;
      for (int i = -radius; i <= radius; ++i) sum += sample(i);
      for (int i = 0; i < count; ++i) {
        tmp[idx(i)] = sum * norm;
        // Slides the window instead of summing it again, so the cost doesn't grow with the radius.
        // With radius 1, moving on from i = 0 adds sample 2 and drops sample -1.
        sum += sample(i + radius + 1) - sample(i - radius);
      }
    }
    // Results go to tmp because the window still needs unblurred values behind it; the swap then
    // makes them the next pass's input.
    m.alpha.swap(tmp);
  };
  if (radius <= 0) return m;
  for (int i = 0; i < 3; ++i) {
    pass(true);
    pass(false);
  }
  return m;
}

class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {
    // A default Color is opaque black, so the pixels must be cleared to transparent explicitly.
    for (Color& c : pixels_) c = {0, 0, 0, 0};
  }
  int width() const { return width_; }
  int height() const { return height_; }

  void fill(const Shape& s, const Paint& paint, float opacity = 1) {
    rasterize(s, width_, height_, [&](int x, int y, float c) { blend(x, y, paint({x + 0.5f, y + 0.5f}), c * opacity); });
  }
  void fill(const Shape& s, Color c, float opacity = 1) { fill(s, solid(c), opacity); }

  // Paints through a mask placed `dx`,`dy` pixels from the origin.
  void fill(const Mask& m, const Paint& paint, int dx = 0, int dy = 0, float opacity = 1) {
    // Walks the canvas rather than the mask, so a mask of another size or offset needs no special
    // case.
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const float c = m.at(x - dx, y - dy);
        if (c > 0) blend(x, y, paint({x + 0.5f, y + 0.5f}), c * opacity);
      }
    }
  }

  // Every pixel, e.g. for textures computed per pixel.
  void fillAll(const Paint& paint) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) blend(x, y, paint({x + 0.5f, y + 0.5f}), 1);
  }

  // A blurred, offset copy of the shape behind whatever is drawn next.
  void shadow(const Shape& s, Vec2 offset, int blurRadius, Color c) {
    // The offset is applied to the shape before it becomes a mask, so fractions of a pixel count.
    // The mask is canvas-sized: whatever moves past the border is lost before the blur.
    fill(blurred(maskOf(moved(s, offset), width_, height_), blurRadius), solid(c));
  }

  // Returns the stored premultiplied colour and does no range check.
  Color at(int x, int y) const { return pixels_[index(x, y)]; }

  // The picture at another size: each new pixel the average of the area it
  // covers (smaller), or blended from its four nearest (larger). Premultiplied,
  // so soft edges keep their colour.
  Canvas resized(int width, int height) const {
    Canvas out(width, height);
    const float sx = float(width_) / width, sy = float(height_) / height;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        Color sum{0, 0, 0, 0};
        float weight = 0;
        auto add = [&](int px, int py, float w) {
          const Color p = pixels_[index(std::clamp(px, 0, width_ - 1), std::clamp(py, 0, height_ - 1))];
          sum = {sum.r + p.r * w, sum.g + p.g * w, sum.b + p.b * w, sum.a + p.a * w};
          weight += w;
        };
        // Averaging needs both axes to shrink or stay equal; if either grows, the four-neighbour
        // blend handles both.
        if (sx >= 1 && sy >= 1) {
          // Neighbouring blocks share their truncated limits and so don't overlap: 256 to 48
          // pixels gives columns 0-4, 5-9, then 10-15.
          for (int py = int(y * sy); py < int((y + 1) * sy); ++py)
            for (int px = int(x * sx); px < int((x + 1) * sx); ++px) add(px, py, 1);
        } else {
          // The half-pixel terms line up pixel centres. At double size, x = 0 gives fx = -0.25, x0
          // = -1 and tx = 0.75; add clamps column -1 to 0.
          const float fx = (x + 0.5f) * sx - 0.5f, fy = (y + 0.5f) * sy - 0.5f;
          const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
          const float tx = fx - x0, ty = fy - y0;
          add(x0, y0, (1 - tx) * (1 - ty));
          add(x0 + 1, y0, tx * (1 - ty));
          add(x0, y0 + 1, (1 - tx) * ty);
          add(x0 + 1, y0 + 1, tx * ty);
        }
        if (weight > 0) out.pixels_[out.index(x, y)] = {sum.r / weight, sum.g / weight, sum.b / weight, sum.a / weight};
      }
    }
    return out;
  }

  // Writes an 8-bit PNG; a tiny fixed dither keeps soft gradients from banding.
  bool savePng(const std::filesystem::path& path) const {
    // This overload throws when a directory can't be created, whereas a failed image write returns
    // false.
    std::filesystem::create_directories(path.parent_path());
    std::vector<uint8_t> bytes(pixels_.size() * 4);
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const Color p = pixels_[index(x, y)];
        // Ranges from -0.469 to +0.469 of an 8-bit step, so a value already on a whole step still
        // rounds to itself.
        const float dither = (bayer4(x, y) + 0.5f) / 16.0f - 0.5f;
        const float unpremultiply = p.a > 0 ? 1.0f / p.a : 0.0f;
        const float channels[4] = {p.r * unpremultiply, p.g * unpremultiply, p.b * unpremultiply, p.a};
        for (int k = 0; k < 4; ++k) {
          // Alpha is dithered only where it is partial, leaving fully clear and fully opaque areas
          // exact.
          const float v = channels[k] * 255.0f + (k < 3 || (p.a > 0 && p.a < 1) ? dither : 0.0f);
          bytes[index(x, y) * 4 + k] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
        }
      }
    }
    return stbi_write_png(path.string().c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
  }

 private:
  size_t index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
  static int bayer4(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return m[y & 3][x & 3];
  }
  // Source-over onto premultiplied pixels.
  void blend(int x, int y, Color src, float cov) {
    // Colours arrive straight and are multiplied by a here. White at a = 0.5 over an empty pixel
    // stores 0.5 in each channel; a second layer gives 0.5 + 0.5 * 0.5 = 0.75.
    const float a = clamp01(src.a * cov);
    if (a <= 0) return;
    Color& d = pixels_[index(x, y)];
    d.r = src.r * a + d.r * (1 - a);
    d.g = src.g * a + d.g * (1 - a);
    d.b = src.b * a + d.b * (1 - a);
    d.a = a + d.a * (1 - a);
  }

  int width_, height_;
  // Premultiplied colours, row by row from the top.
  std::vector<Color> pixels_;
};

}  // namespace pic
