// Taking the screen, the keyboard and the memory reserve over, and handing
// them back. The application's constructor runs the Init routines, its
// destructor the Done routines; the command shell and the program launcher
// run both around a child program.
#pragma once

void InitMemory();  // sets the memory safety pool up
void DoneMemory();  // releases it
void InitVideo();   // takes the screen over in the current mode
void DoneVideo();   // hands it back: start-up line count, cleared
void InitEvents();  // takes keyboard and mouse over
void DoneEvents();
void InitSysError();  // installs the handlers that guard the console
void DoneSysError();
void InitHistory();
void DoneHistory();
void ShowMouse();
void HideMouse();

// True while the memory safety pool is given up (low memory).
bool SafetyPoolExhausted();
