/*
 * Switches off the enabled cameras and the enabled graphics under sibling objects, and keeps
 * handles to them so that OnDisable can restore exactly those. Whatever was already off is not
 * recorded, and so stays off afterwards.
 */
#include "platform/ui/OpaqueOverlay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"

namespace engine {

void OpaqueOverlay::describeFields(Fields<OpaqueOverlay>&) {}

void OpaqueOverlay::OnEnable() {
  for (Camera* c : Camera::allCameras())
    if (c->enabled()) {
      c->setEnabled(false);
      cameras_.push_back(Handle<Camera>(c));
    }
  // Shown widgets only: a panel that opens later over this one draws as usual.
  if (Transform* parent = transform().parent())
    for (Transform* sibling : parent->children()) {
      // The panel's own subtree must keep drawing. Without a parent there are no siblings to hide,
      // and only cameras are affected.
      if (sibling == &transform()) continue;
      for (Graphic* g : sibling->gameObject().GetComponentsInChildren<Graphic>())
        if (g->enabled()) graphics_.push_back(Handle<Graphic>(g));
    }
  for (auto& g : graphics_) g->setEnabled(false);
}

void OpaqueOverlay::OnDisable() {
  // A handle may come back empty by now, so each one is tested before use.
  for (auto& h : cameras_)
    if (Camera* c = h.get()) c->setEnabled(true);
  for (auto& h : graphics_)
    if (Graphic* g = h.get()) g->setEnabled(true);
  // Emptied so that the next OnEnable does not add to an old record.
  cameras_.clear();
  graphics_.clear();
}

}  // namespace engine
