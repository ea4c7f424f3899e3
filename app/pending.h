// Steps of start-up and shut-down whose modules are not built yet.
// Each is a function that does nothing yet; a module that lands removes its
// line here and start-up calls the real one.
#pragma once

void Pending_InitAudio();             // audio: not built yet
void Pending_ShutdownAudio();         // audio: not built yet
