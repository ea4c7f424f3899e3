// The definition files the fuzz entry writes, by the number its first byte gives.
#pragma once

static const char* const kDefinitionFiles[] = {
    "game.ini",    "MapList.ini",       "items.ini",         "PowerUps.ini",   "projectiles.ini",
    "weapons.ini", "PlayerWeapons.ini", "ObjectClasses.ini", "ObjectTypes.ini"};
static const int kDefinitionFileCount = 9;
