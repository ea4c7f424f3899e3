// The player's side of the game: the object steered, the item counts, the
// current weapon and the firing state.
#pragma once
#include <cstdint>
#include <vector>

#include "toolkit/pym_math.h"
#include "toolkit/pym_timer.h"

class GameObject;

// The interface sound slots the weapons use.
enum {
  PLAYER_SOUND_WEAPON_SELECT = 5,  // "interface\weapsel"
  PLAYER_SOUND_NO_WEAPON = 6,      // "interface\noweapon"
};

// Plays an interface sound by its slot; tests put their own in its place.
extern void (*PlayerSound)(int slot);
void Player_PlayInterfaceSound(int slot);
// The sound number of an interface sound slot, -1 when it has none.
int Player_InterfaceSoundNumber(int slot);

class PlayerClass {
 public:
  bool mouseLook = false;
  int32_t boundObjectId = 0;  // ID of the player's game object
  int32_t objectIndex = -1;   // its index in the object list, -1 none
  std::vector<int32_t> itemCounts;  // one per item type, in game data order
  int32_t currentWeapon = -1;       // index of the player weapon, -1 none
  int32_t fireInterval = 0;         // hundredths between shots; 0 not firing
  PYM_TimeStamp lastShot = {};
  bool fireAtOnce = false;
  int32_t objectUnderMouse = -1;
  bool playerDead = false;
  Angle firstPersonPitch;
  // A new game asked for a weapon before the player's object existed: the
  // first weapon update with the object selects one.
  bool selectWeaponWhenBound = false;

  void InitItemCounts();
  void ResetItemCounts();
  void ResetItems(bool all);
  void GiveAllItems();
  bool PickUpPowerUp(int index);
  void SelectWeapon(int index);
  int FindPreviousWeapon(int from, bool wrap);
  int FindNextWeapon(int from, bool wrap);
  void PreviousWeapon(bool wrap);
  void NextWeapon(bool wrap);
  // Once the player's object exists: selects the first usable weapon when
  // none is current (silently when there is none).
  void SelectFirstWeapon();
  // When the current weapon's item is no longer held (a new map reset the
  // items, a script took it): the next usable weapon, or none.
  void DropWeaponNotHeld();
  void StartFiring();
  void StopFiring();
  int AutoAim(int range);
  // Once a frame: fires the current weapon when it is due.
  void UpdateWeapon();

  // The player's object in the game's list; null when it does not exist.
  GameObject* GetObject() const;
  // The count of an item; 0 for an index outside the list.
  int GetItemCount(int item) const;
  // Whether the player weapon can be selected: it needs no item or its item
  // is held.
  bool IsWeaponUsable(int index) const;
};
