// The script queue: event statements waiting for the next game update, run
// each in the engine of the script that defines the function it calls.
#pragma once
#include <string>

static const int SC_SCRIPT_QUEUE_SIZE = 512;

struct ScriptQueue {
  std::string statements[SC_SCRIPT_QUEUE_SIZE];  // in queuing order
  int count = 0;
};

extern ScriptQueue TheScriptQueue;

// Set by SC_SetMapTile: the terrain must be rebuilt after the queue has run.
extern bool SC_MapChanged;
// Set by SC_EndLevel: the map is complete once the update is over.
extern bool SC_LevelComplete;

// Queues a statement. Dropped without a message while no script is compiled,
// and with onlyIfDefined when neither script defines its function; logged
// and dropped when the queue is full.
void SC_AddScriptToQueue(const char* statement, bool onlyIfDefined);
// Clears both flags, then runs every queued statement, also those queued by
// the statements themselves, and empties the queue.
void SC_RunScriptQueue();
// Empties the queue.
void SC_ClearScriptQueue();
