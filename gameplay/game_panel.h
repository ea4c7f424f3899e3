// The performance panel: twelve switches that turn parts of the update and
// the drawing on and off, shown with F8.
#pragma once

class GameClass;

// One frame of the panel (inside 2D mode): draws it, lets a click toggle a
// row and acts on the switches whose change needs it.
void Game_UpdatePerformancePanel(GameClass& game);
// What a change of "Flat Shaded Models", "Texture Terrain", "Draw Tile
// Tops", "Draw Tile Sides" or "Wireframe" since previousSwitches needs.
void Game_ApplySwitchChanges(GameClass& game);
