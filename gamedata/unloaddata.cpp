// The items' HUD icons, and giving back everything loading made.
#include "services/messagelog.h"
#include "gamedata/gamedata.h"

void GameData::MakeHudIcons() {
  for (size_t i = 0; i < ItemTypes.size(); ++i) {
    ItemType& item = ItemTypes[i];
    int p = GetPowerUpForItem((int)i);
    Model* model = p >= 0 ? &PowerUpTypes[p].model : nullptr;
    if (model && model->Loaded && model->ProjectionsBuilt && model->SideView) {
      item.HudIcon.CreateFromBitmap(model->SideView);
      item.HudIconOwned = true;
    } else {
      item.HudIcon = PYM_GetDefaultTexture();
      item.HudIconOwned = false;
      LogMessage("LoadData: No suitable HUD icon was generated for item %s", item.name.c_str());
    }
  }
}

void GameData::UnloadData() {
  MapList.clear();

  // An icon that fell back shares the toolkit's default texture, which stays.
  for (ItemType& item : ItemTypes)
    if (item.HudIconOwned) item.HudIcon.Release();
  ItemTypes.clear();

  for (PowerUpType& p : PowerUpTypes) p.model.Unload();
  PowerUpTypes.clear();

  // Unload also frees what a failed model load kept.
  for (ProjectileType& p : ProjectileTypes) {
    p.model.Unload();
    if (p.LineMask.Loaded) p.LineMask.Release();
  }
  ProjectileTypes.clear();

  WeaponTypes.clear();
  PlayerWeapons.clear();
  ObjectClasses.clear();

  for (ObjectType& t : ObjectTypes) t.model.Unload();
  ObjectTypes.clear();

  for (SpriteType& s : SpriteTypes) s.Unload();
  SpriteTypes.clear();

  HealthNormalTexture.Release();
  HealthHurtTexture.Release();
  HealthLowTexture.Release();
  AmmoTexture.Release();
}
