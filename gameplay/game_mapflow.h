// Playing the map list: the two steps of one level, so that the flow can be
// driven with steps of a test's own.
#pragma once

class GameClass;

struct GameMapFlow {
  bool (*initMap)(GameClass& game, int level);  // loads and starts the level
  int (*playMap)(GameClass& game);              // plays it: GAME_QUIT, ...
  void (*tell)(const char* text) = nullptr;  // tells the player and waits for OK
};

// What the player is told when New Game finds no map to play.
extern const char* const kGameNoMapsText;

// The steps the game uses: GameClass::InitMap, GameClass::PlayMap and a
// message box.
GameMapFlow Game_RealMapFlow();
// Plays the map list from its first entry with the given steps.
void Game_PlayMapList(GameClass& game, const GameMapFlow& flow);
