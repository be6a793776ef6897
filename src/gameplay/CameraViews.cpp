#include "gameplay/CameraViews.h"

#include "localization/LocalizationText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehicle/CarCameraFollow.h"

void CameraViews::Awake() {
  if (auto* follow = gameObject().GetComponent<engine::CarCameraFollow>()) {
    chaseDistance_ = follow->distance;
    chaseHeight_ = follow->height;
    chaseLookAhead_ = follow->lookAhead;
  } else {
    engine::Log::warning("CameraViews on '" + gameObject().name() + "': no CarCameraFollow beside it; the views change nothing");
  }
  awake_ = true;
  int stored = engine::PlayerPrefs::isOpen() ? engine::PlayerPrefs::GetInt(kPrefKey, 0) : 0;
  // A value from a later version, or edited by hand, falls back to the chase view.
  view_ = stored >= 0 && stored < kViewCount ? CameraView(stored) : CameraView::Chase;
  apply();
}

void CameraViews::Update() {
  if (engine::Input::GetKeyDown(engine::Key::C) || engine::Input::GetKeyDown(engine::Key::GamepadY)) NextView();
}

void CameraViews::NextView() { setView(CameraView((int(view_) + 1) % kViewCount)); }

void CameraViews::setView(CameraView view) {
  if (int(view) < 0 || int(view) >= kViewCount) return;
  view_ = view;
  apply();
  if (engine::PlayerPrefs::isOpen()) {
    engine::PlayerPrefs::SetInt(kPrefKey, int(view_));
    engine::PlayerPrefs::Save();
  }
}

const char* CameraViews::labelKey(CameraView view) {
  switch (view) {
    case CameraView::High: return "hud.view_high";
    case CameraView::TopDown: return "hud.view_top";
    default: return "hud.view_chase";
  }
}

void CameraViews::apply() {
  if (!awake_) return;
  if (auto* follow = gameObject().GetComponent<engine::CarCameraFollow>()) {
    follow->overhead = view_ == CameraView::TopDown;
    switch (view_) {
      case CameraView::Chase:
        follow->distance = chaseDistance_;
        follow->height = chaseHeight_;
        follow->lookAhead = chaseLookAhead_;
        break;
      case CameraView::High:
        follow->distance = highDistance;
        follow->height = highHeight;
        follow->lookAhead = highLookAhead;
        break;
      case CameraView::TopDown: follow->height = topDownHeight; break;
    }
  }
  if (engine::GameObject* l = label.get())
    if (auto* text = l->GetComponent<LocalizationText>()) text->key = labelKey(view_);
}

const engine::InvokeTable* CameraViews::invokeTable() const {
  static const auto table = engine::InvokeTable::of<CameraViews>({{"NextView", &CameraViews::NextView}});
  return &table;
}

void CameraViews::describeFields(engine::Fields<CameraViews>& f) {
  f.add("label", &CameraViews::label)
      .add("highDistance", &CameraViews::highDistance)
      .add("highHeight", &CameraViews::highHeight)
      .add("highLookAhead", &CameraViews::highLookAhead)
      .add("topDownHeight", &CameraViews::topDownHeight);
}
