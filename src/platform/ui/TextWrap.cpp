/*
 * Breaks text into lines by measuring candidate pieces with the caller's function. wrapText splits
 * at existing newlines and hands each paragraph to wrapParagraph, which decodes it into characters
 * and fills lines greedily. The character tests decide where a break is allowed, while byte
 * offsets kept with each character let lines be cut from the original text without encoding it
 * again.
 */
#include "platform/ui/TextWrap.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Glyph {
  size_t begin, end;  // bytes of this character in the paragraph
  char32_t code;
};

std::vector<Glyph> decode(std::string_view s) {
  std::vector<Glyph> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    // The lead byte's top bits give the length of a UTF-8 sequence; a byte that fits no pattern
    // counts as one character, so the loop still advances.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text must not be read past it.
    n = std::min(n, s.size() - i);
    // The shift leaves the lead byte's payload bits, and each further byte adds six: E4 B8 AD
    // gives 4, then 0x138, then 0x4E2D.
    char32_t code = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) code = code << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back({i, i + n, code});
    i += n;
  }
  return out;
}

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Ideographs, kana, Hangul, CJK and full-width punctuation: each one a word.
bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

bool isClosing(char32_t c) {
  static constexpr char32_t closing[] = {0xFF0C, 0x3002, 0xFF01, 0xFF1F, 0x3001, 0xFF1B, 0xFF1A, 0xFF09, 0x300D,
                                         0x300F, 0x300B, 0x3009, 0x3011, 0x201D, 0x2019, 0x2026, 0xFF0E, 0xFF3D,
                                         0xFF5D, 0x30FC, ',', '.', '!', '?', ';', ':', ')', ']', '}', '%'};
  return std::find(std::begin(closing), std::end(closing), c) != std::end(closing);
}

bool isOpening(char32_t c) {
  static constexpr char32_t opening[] = {0xFF08, 0x300C, 0x300E, 0x300A, 0x3008, 0x3010, 0x201C, 0x2018,
                                         0xFF3B, 0xFF5B, '(', '[', '{'};
  return std::find(std::begin(opening), std::end(opening), c) != std::end(opening);
}

// Whether a line may start at glyph b, right after glyph a.
bool mayBreakBetween(char32_t a, char32_t b) {
  // Refusals come first, so they override the CJK rule below. Refusing before a space puts the
  // break after the last space of a run.
  if (isSpace(b) || isClosing(b) || isOpening(a)) return false;
  if (isSpace(a)) return true;
  return isCjk(a) || isCjk(b);
}

// Each pass takes at least one character, even one wider than the line, so the loop ends for any
// width.
void wrapParagraph(std::string_view p, int width, const TextMeasure& measure, std::string& out) {
  std::vector<Glyph> glyphs = decode(p);
  size_t start = 0;  // glyph index where the current line starts
  while (start < glyphs.size()) {
    size_t lineEnd = glyphs.size();  // glyph index after the line
    // Zero can mean none because candidates start at start + 1.
    size_t lastBreak = 0;            // best break found so far (0: none)
    auto textOf = [&](size_t from, size_t to) {
      while (to > from && isSpace(glyphs[to - 1].code)) --to;  // trailing spaces do not count
      return p.substr(glyphs[from].begin, (to > from ? glyphs[to - 1].end : glyphs[from].begin) - glyphs[from].begin);
    };
    // The whole remainder is tried first, so text that fits costs one measurement and no search.
    if (measure(textOf(start, glyphs.size())) > width) {
      for (size_t i = start + 1; i < glyphs.size(); ++i) {
        if (!mayBreakBetween(glyphs[i - 1].code, glyphs[i].code)) continue;
        // Stops at the first candidate that is too wide, keeping the last one that fitted. With
        // room for five equal letters, "hello world" breaks at index 6, since the trailing space
        // is not measured.
        if (measure(textOf(start, i)) > width) break;
        lastBreak = i;
      }
      if (lastBreak) {
        lineEnd = lastBreak;
      } else {
        // Nothing breaks in time: cut the word at the last character that fits.
        lineEnd = start + 1;
        while (lineEnd < glyphs.size() && measure(textOf(start, lineEnd + 1)) <= width) ++lineEnd;
      }
    }
    out += textOf(start, lineEnd);
    start = lineEnd;
    while (start < glyphs.size() && isSpace(glyphs[start].code)) ++start;
    // Written only when characters remain, so a paragraph does not end in an extra newline.
    if (start < glyphs.size()) out += '\n';
  }
}

}  // namespace

// An empty paragraph adds nothing itself, but its newline is still copied, so blank lines survive.
std::string wrapText(std::string_view text, int width, const TextMeasure& measure) {
  std::string out;
  out.reserve(text.size() + 8);
  size_t from = 0;
  while (true) {
    size_t nl = text.find('\n', from);
    wrapParagraph(text.substr(from, nl == std::string_view::npos ? std::string_view::npos : nl - from), width, measure,
                  out);
    if (nl == std::string_view::npos) break;
    out += '\n';
    from = nl + 1;
  }
  return out;
}

}  // namespace engine
