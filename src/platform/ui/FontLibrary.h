#pragma once
// The one font the UI writes with: a face that covers Chinese as well as
// Latin text, found once per run with fontconfig ("Noto Sans CJK SC" for
// zh-cn, else any installed font with CJK coverage). Without one, one clear
// error is logged and texts are not drawn; nothing else breaks.
#include <optional>
#include <string>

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

  // The font at a pixel size; null without a font. Each face is opened once
  // and set to the size asked for, so the pointer is good for that size until
  // the next call: render with it straight away.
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
  struct OpenFace {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
  };
  // By face, regular and bold. A face of a CJK collection holds about a
  // megabyte of tables whatever its size, so sizes share it.
  OpenFace faces_[2];
};

}  // namespace engine
