#include "platform/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/TextWrap.h"

namespace engine {
namespace {

// Coverage of each pixel from the rendered surface (white glyphs).
std::vector<std::uint8_t> alphaOf(SDL_Surface* rendered) {
  SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  std::vector<std::uint8_t> alpha;
  if (!s) return alpha;
  alpha.resize(size_t(s->w) * s->h);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) alpha[size_t(y) * s->w + x] = std::uint8_t(row[x] >> 24);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return alpha;
}

// Grows the coverage by `r` pixels each way over a disc with a soft edge, so
// the outline has round, smooth corners.
std::vector<std::uint8_t> dilate(const std::vector<std::uint8_t>& src, int w, int h, int r) {
  struct Tap {
    int dx, dy;
    unsigned weight;  // 0..256: how much of the pixel the disc covers
  };
  std::vector<Tap> taps;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      float cover = std::clamp(r + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
      if (cover > 0) taps.push_back({dx, dy, unsigned(cover * 256)});
    }
  std::vector<std::uint8_t> out(src.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned m = 0;
      for (const Tap& t : taps) {
        int sx = x + t.dx, sy = y + t.dy;
        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
        m = std::max(m, src[size_t(sy) * w + sx] * t.weight >> 8);
      }
      out[size_t(y) * w + x] = std::uint8_t(m);
    }
  return out;
}

}  // namespace

std::string TextRequest::cacheKey() const {
  return std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + (outline ? "o" : "p") +
         std::to_string(int(align)) + '|' + text;
}

int outlineWidth(int pixelSize) { return std::max(1, int(std::lround(pixelSize / 14.0))); }

std::optional<TextPicture> rasterizeText(const TextRequest& request) {
  if (request.text.empty()) return std::nullopt;
  TTF_Font* font = FontLibrary::instance().font(request.pixelSize, request.bold);
  if (!font) return std::nullopt;
  TTF_SetFontWrappedAlign(font, request.align == LineAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                : request.align == LineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                     : TTF_WRAPPED_ALIGN_CENTER);
  // Our own line breaks (Chinese punctuation rules); SDL_ttf then only
  // splits at "\n" and aligns the lines.
  std::string lines = request.text;
  if (request.wrapWidth > 0)
    lines = wrapText(request.text, request.wrapWidth, [font](std::string_view piece) {
      int w = 0, h = 0;
      TTF_SizeUTF8(font, std::string(piece).c_str(), &w, &h);
      return w;
    });
  SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!rendered) return std::nullopt;
  int w = rendered->w, h = rendered->h;
  std::vector<std::uint8_t> fill = alphaOf(rendered);
  SDL_FreeSurface(rendered);
  if (fill.empty()) return std::nullopt;

  TextPicture picture;
  picture.padding = request.outline ? outlineWidth(request.pixelSize) : 0;
  int pad = picture.padding;
  picture.width = w + 2 * pad;
  picture.height = h + 2 * pad;
  std::vector<std::uint8_t> padded(size_t(picture.width) * picture.height, 0);
  for (int y = 0; y < h; ++y) std::copy_n(&fill[size_t(y) * w], w, &padded[size_t(y + pad) * picture.width + pad]);
  std::vector<std::uint8_t> rim = pad ? dilate(padded, picture.width, picture.height, pad) : std::vector<std::uint8_t>();

  // White glyphs over a black rim: premultiplied, the glyphs' coverage is
  // their colour and the rim only adds alpha.
  picture.rgba.resize(padded.size() * 4);
  for (size_t i = 0; i < padded.size(); ++i) {
    unsigned f = padded[i], o = pad ? rim[i] : 0;
    unsigned a = f + o * (255 - f) / 255;
    picture.rgba[i * 4 + 0] = picture.rgba[i * 4 + 1] = picture.rgba[i * 4 + 2] = std::uint8_t(f);
    picture.rgba[i * 4 + 3] = std::uint8_t(a);
  }
  return picture;
}

}  // namespace engine
