// The main menu: the program's main loop.
#pragma once

void MM_MainMenu();
