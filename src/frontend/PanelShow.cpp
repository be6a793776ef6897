/*
 * Wraps SetActive in two methods without arguments, so that buttons can call them by name through
 * the invoke table.
 */
#include "frontend/PanelShow.h"

#include "platform/core/GameObject.h"
#include "platform/core/Invoke.h"

void PanelShow::Show() { gameObject().SetActive(true); }
void PanelShow::Hide() { gameObject().SetActive(false); }

const engine::InvokeTable* PanelShow::invokeTable() const {
  static const auto table = engine::InvokeTable::of<PanelShow>({{"Show", &PanelShow::Show}, {"Hide", &PanelShow::Hide}});
  return &table;
}
