#pragma once
// The one font the UI writes with: a face that covers Chinese as well as
// Latin text, found once per run with fontconfig ("Noto Sans CJK SC" for
// zh-cn, else any installed font with CJK coverage). Without one, one clear
// error is logged and texts are not drawn; nothing else breaks.
#include <map>
#include <optional>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontFace {
  std::string file;
  int index = 0;  // face inside a collection (.ttc)
};

// Asks fontconfig for a CJK face (bold or regular); none when no installed
// font covers Chinese.
std::optional<FontFace> findCjkFont(bool bold);

class FontLibrary {
 public:
  static FontLibrary& instance();
  ~FontLibrary();

  // The font at a pixel size, opened on first use; null without a font.
  TTF_Font* font(int pixelSize, bool bold);
  bool available();

  // Uses these faces instead of searching (a font shipped with the game, or
  // tests); a missing regular face means "no font".
  void useFaces(std::optional<FontFace> regular, std::optional<FontFace> bold);

 private:
  FontLibrary() = default;
  void discover();
  void closeFonts();

  bool discovered_ = false;
  bool reportedMissing_ = false;
  std::optional<FontFace> regular_, bold_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace engine
