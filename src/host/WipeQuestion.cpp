/*
 * Builds a modal yes/no question from code and deletes the stored preferences only if the player
 * agrees. ask() creates the whole widget tree under one root object that outlives scene loads,
 * then keeps a handle to it in the shared open_, which also stops a second question from being
 * built. The buttons and the Escape poll all end in No(), which clears that handle and destroys
 * the root; Yes() deletes and saves first, then closes the same way.
 */
#include "host/WipeQuestion.h"

#include <glm/vec2.hpp>

#include "localization/LocalizationText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

engine::Handle<WipeQuestion> WipeQuestion::open_;

namespace {

using engine::GameObject;

// Equal anchors make `size` the widget's own size; anchors {0,0} to {1,1} with a zero size stretch
// it over its parent, as the dim layer and the button labels do.
GameObject& widget(const std::string& name, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                   glm::vec2 position, glm::vec2 size) {
  GameObject& g = GameObject::Create(name);
  g.transform().SetParent(&parent.transform(), false);
  auto& r = g.AddComponent<engine::RectTransform>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return g;
}

engine::Image& picture(GameObject& g, const char* sprite, bool raycast) {
  auto& image = g.AddComponent<engine::Image>();
  image.sprite = engine::Sprite::load(sprite);
  image.raycastTarget = raycast;
  return image;
}

// A label that shows the text table's `key` in the player's language.
engine::Text& label(GameObject& g, const char* key, int size, bool bold) {
  auto& t = g.AddComponent<engine::Text>();
  t.fontSize = size;
  t.bold = bold;
  // Labels let clicks through, so a press on a button's words still reaches the button's picture.
  t.raycastTarget = false;
  auto& localized = g.AddComponent<LocalizationText>();
  localized.key = key;
  // Filled here so the label has its words before the component's own Start runs.
  t.text = localized.currentText();
  return t;
}

const glm::vec2 kCentre{0.5f, 0.5f};

}  // namespace

void WipeQuestion::describeFields(engine::Fields<WipeQuestion>&) {}

void WipeQuestion::ask() {
  if (open_) return;
  GameObject& root = GameObject::Create("WipeQuestion");
  GameObject::DontDestroyOnLoad(root);
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = 1000;  // over every scene's own canvases
  auto& rootRect = root.AddComponent<engine::RectTransform>();
  rootRect.anchorMin = {0, 0};
  rootRect.anchorMax = {1, 1};
  rootRect.sizeDelta = {0, 0};

  // The dim layer takes every click that misses the box.
  GameObject& dim = widget("Dim", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  picture(dim, "UI/white", true).color = engine::Color{0, 0, 0, 0.78f};
  GameObject& box = widget("Box", root, kCentre, kCentre, {0, 0}, {600, 340});
  picture(box, "UI/panel", true);
  label(widget("Title", box, {0.5f, 1}, {0.5f, 1}, {0, -56}, {540, 64}), "wipe.title", 32, true);
  label(widget("Note", box, kCentre, kCentre, {0, 20}, {540, 90}),
        "wipe.note", 24, false);

  auto& question = root.AddComponent<WipeQuestion>();
  GameObject& yes = widget("YesButton", box, kCentre, kCentre, {-130, -100}, {220, 64});
  picture(yes, "UI/button_red", true);
  // The listener holds a handle and looks it up on each click, so a click that comes after the
  // question is gone does nothing.
  yes.AddComponent<engine::Button>().onClick.AddListener([q = engine::Handle<WipeQuestion>(&question)] {
    if (WipeQuestion* w = q.get()) w->Yes();
  });
  label(widget("Label", yes, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "wipe.yes", 24, true);
  GameObject& no = widget("NoButton", box, kCentre, kCentre, {130, -100}, {220, 64});
  picture(no, "UI/button", true);
  no.AddComponent<engine::Button>().onClick.AddListener([q = engine::Handle<WipeQuestion>(&question)] {
    if (WipeQuestion* w = q.get()) w->No();
  });
  label(widget("Label", no, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "wipe.no", 24, true);

  open_ = &question;
}

void WipeQuestion::Update() {
  // Esc answers No; the scene's own back key stays held while this is up.
  if (engine::Input::GetKeyDown(engine::Key::Escape)) No();
}

void WipeQuestion::OnDestroy() {
  // Clears the handle only if it still points here: a newer question opened before this one is
  // torn down keeps its own.
  if (open_.get() == this) open_.reset();
}

void WipeQuestion::Yes() {
  // This also removes "lang" and "lang.chosen", so the language choice goes with the progress.
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::Save();
  engine::Log::message("Every stored preference was deleted");
  No();
}

void WipeQuestion::No() {
  // Reset before Destroy, so isOpen() is false as soon as the answer is given.
  open_.reset();
  GameObject::Destroy(&gameObject());
}
