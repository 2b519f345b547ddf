/*
 * Lays a new case over the glue sheet by copying the sheet's position and scale, and looks up the
 * sheet's sprite changer. Placing without a sheet is reported, while the lookup quietly gives
 * nullptr.
 */
#include "game/gameplay/CaseManager.h"

#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/LevelTasks.h"
#include "game/masking/ChangeSprites.h"
#include "game/masking/Masking.h"

GLOSSMEND_DEFINE(CaseManager);

void CaseManager::SetPositionAndScale(engine::SceneObject* newCase) {
  Masking* sheet = GlueSheet.Get();
  if (!sheet) {
    gameplay::ReportMissing("CaseManager", "GlueSheet");
    return;
  }
  if (!newCase) return;
  newCase->transform().SetPosition(sheet->transform().position());
  // The scale copied is local, so the sizes match only under equally scaled parents.
  newCase->transform().SetLocalScale(sheet->transform().localScale());
}

ChangeSprites* CaseManager::glueChange() const {
  Masking* sheet = GlueSheet.Get();
  return sheet ? sheet->GetComponent<ChangeSprites>() : nullptr;
}
