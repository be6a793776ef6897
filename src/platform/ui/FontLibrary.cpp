/*
 * Chooses a regular and a bold face through fontconfig and hands out SDL_ttf fonts for them,
 * keeping one open font per face and resizing it on demand. A call to font() triggers the search,
 * which runs once unless useFaces has already set the faces, then starts the font engine if
 * needed, opens the face and sets size and style. Failures to find, start or open give null, and
 * share one flag so that a single error is logged until useFaces clears it.
 */
#include "platform/ui/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Characters the chosen face must have: "停车场" (car park).
constexpr FcChar32 kProbe[] = {0x505C, 0x8F66, 0x573A};

// The character set still belongs to the pattern, so it is not freed here.
bool coversChinese(FcPattern* font) {
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
  return std::all_of(std::begin(kProbe), std::end(kProbe), [&](FcChar32 c) { return FcCharSetHasChar(chars, c); });
}

std::optional<FontFace> faceOf(FcPattern* font) {
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  // The path is copied into the FontFace, so the result outlives the pattern it came from.
  return FontFace{reinterpret_cast<const char*>(file), index};
}

}  // namespace

std::optional<FontFace> findCjkFont(bool bold) {
  if (!FcInit()) return std::nullopt;
  std::optional<FontFace> found;
  FcPattern* want = FcPatternCreate();
  FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>("Noto Sans CJK SC"));
  FcPatternAddString(want, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
  if (bold) FcPatternAddInteger(want, FC_WEIGHT, FC_WEIGHT_BOLD);
  // Fontconfig expects both substitutions to be applied to a pattern before it is matched.
  FcConfigSubstitute(nullptr, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result;
  if (FcPattern* match = FcFontMatch(nullptr, want, &result)) {
    // Fontconfig answers with the closest font even if the family is not installed, so the
    // characters themselves are checked.
    if (coversChinese(match)) found = faceOf(match);
    FcPatternDestroy(match);
  }
  // The family is not there: any font with the characters will do.
  if (!found) {
    if (FcFontSet* sorted = FcFontSort(nullptr, want, FcTrue, nullptr, &result)) {
      // The set is sorted by closeness to the request, so the first font that covers the probe is
      // the best one.
      for (int i = 0; i < sorted->nfont && !found; ++i)
        if (coversChinese(sorted->fonts[i])) found = faceOf(sorted->fonts[i]);
      FcFontSetDestroy(sorted);
    }
  }
  FcPatternDestroy(want);
  return found;
}

FontLibrary& FontLibrary::instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::~FontLibrary() { closeFonts(); }

void FontLibrary::closeFonts() {
  // Once SDL_ttf has shut down its fonts must not be closed any more, which can be the case when
  // the static instance is destroyed.
  if (!TTF_WasInit()) return;
  for (OpenFace& face : faces_) {
    if (face.font) TTF_CloseFont(face.font);
    face = {};
  }
}

void FontLibrary::discover() {
  if (discovered_) return;
  // Set before the search, so a search without a result is not repeated on each call.
  discovered_ = true;
  regular_ = findCjkFont(false);
  bold_ = findCjkFont(true);
}

void FontLibrary::useFaces(std::optional<FontFace> regular, std::optional<FontFace> bold) {
  // Open fonts are kept by weight, not by file, so the old ones would otherwise go on being used
  // for the new faces.
  closeFonts();
  discovered_ = true;
  reportedMissing_ = false;
  regular_ = std::move(regular);
  bold_ = std::move(bold);
}

bool FontLibrary::available() {
  discover();
  return regular_.has_value();
}

TTF_Font* FontLibrary::font(int pixelSize, bool bold) {
  discover();
  if (!regular_) {
    if (!reportedMissing_) Log::error("No CJK font found; install fonts-noto-cjk");
    reportedMissing_ = true;
    return nullptr;
  }
  pixelSize = std::clamp(pixelSize, 4, 512);
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (!reportedMissing_) Log::error(std::string("The font engine does not start: ") + TTF_GetError());
    reportedMissing_ = true;
    return nullptr;
  }
  // A bold face of its own looks better than the synthetic bold.
  bool ownBold = bold && bold_ && (bold_->file != regular_->file || bold_->index != regular_->index);
  const FontFace& face = ownBold ? *bold_ : *regular_;
  // If fontconfig gave the same face for both weights, bold shares the regular slot and gets the
  // synthetic style.
  OpenFace& open = faces_[ownBold ? 1 : 0];
  if (!open.font) {
    open.font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (!open.font) {
      if (!reportedMissing_) Log::error("The font '" + face.file + "' cannot be opened: " + TTF_GetError());
      reportedMissing_ = true;
      return nullptr;
    }
    open.pixelSize = pixelSize;
    TTF_SetFontHinting(open.font, TTF_HINTING_LIGHT);
  } else if (open.pixelSize != pixelSize) {
    // Drops the face's glyph cache; texts are rasterized once and kept as pictures.
    if (TTF_SetFontSize(open.font, pixelSize) != 0) return nullptr;
    open.pixelSize = pixelSize;
  }
  TTF_Font* font = open.font;
  // The regular face also stands in for bold when there is no bold face.
  const int style = bold && !ownBold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
  // The regular slot may serve both weights in turn, so the style is checked on each call and not
  // just when opening.
  if (TTF_GetFontStyle(font) != style) TTF_SetFontStyle(font, style);
  return font;
}

}  // namespace engine
