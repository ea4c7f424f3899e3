// The toolkit's screen for the camera's drawing tests.
#pragma once

// Installs Allegro and AllegroGL once and brings the toolkit up windowed at
// 640 by 480 (PYM.dat must be in the working folder). False when it could not.
bool CameraOpenScreen();
