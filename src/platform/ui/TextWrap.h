#pragma once
// Line breaking for UI texts in Chinese and English: breaks between Chinese
// characters and at spaces, never inside an English word that fits on a
// line, never before closing punctuation ("，。！？）」" ...) or after opening
// punctuation ("（「《" ...). A word longer than a line is cut where it must.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Width of a piece of text in pixels.
using TextMeasure = std::function<int(std::string_view)>;

// The text with "\n" inserted so that no line is wider than `width`
// (existing "\n" are kept; spaces at the breaks are dropped).
std::string wrapText(std::string_view text, int width, const TextMeasure& measure);

}  // namespace engine
