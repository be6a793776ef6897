#pragma once
// Keeps the text widget on its object showing the text of `key` in the
// current language. It compares every frame, so a language switch shows in
// the next frame and any other change of the widget's text is undone. A key
// that is not in the table shows the key itself, so a missing text is seen
// and named instead of leaving an empty label.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class Text;
}

class LocalizationText : public engine::Component {
 public:
  std::string key = " ";
  // Fill the text's "{0}", "{1}"... (a count, an age), set by the code that owns the widget.
  std::vector<std::string> arguments;

  void Start() override;
  void Update() override;

  // What the widget shows for `key` now ("@@" already a line break).
  std::string currentText() const;

  static void describeFields(engine::Fields<LocalizationText>& f);

 private:
  engine::Text* widget();
  bool warned_ = false;
};
