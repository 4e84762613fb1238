/*
 * Keeps its own tally of the spots, taken from the child count before the first update and lowered
 * by each RemoveDirt call, which also refreshes the label and tests for the end.
 */
#include "stage/play/dirt_parent.h"

#include <string>

#include "engine/ui/text_label.h"
#include "framework/data/global_data_script.h"

using Brimvale::GlobalDataScript;

void DirtParent::OnBeforeFirstUpdate() {
  if (auto* s = object()->Find<engine::SoundSource>())
    _audioSource = s->ref<engine::SoundSource>();
  // Read only here, so a child added later goes uncounted, and one that never reports through
  // RemoveDirt keeps the stage from clearing.
  _dirtCount = object()->childCount();
  if (auto* o = txtDirtCnt.get())
    if (auto* t = o->Find<engine::TextLabel>()) _textDirtCnt = t->ref<engine::TextLabel>();
  ShowCount();
}

void DirtParent::RemoveDirt() {
  if (auto* s = _audioSource.get(); s && _soundClear) s->PlayOnce(_soundClear);
  --_dirtCount;
  ShowCount();
  if (_dirtCount <= 0) GlobalDataScript::SetGameMode(GlobalDataScript::E_GAME_MODE::CLEAR);
}

void DirtParent::ShowCount() {
  if (auto* t = _textDirtCnt.get()) t->SetText("×" + std::to_string(_dirtCount));
}
