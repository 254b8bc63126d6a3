// The memory reserve: a block given back to the heap when an allocation
// fails, so that the program can still show its low-memory box. The
// application sets it up and releases it; a child program (the command shell,
// a tool) runs without it.
#pragma once

void InitMemory();  // sets the memory reserve up (again)
void DoneMemory();  // releases it

// True once an allocation failed and the reserve was given back to the heap,
// so that the program can still show its low-memory box; InitMemory sets the
// reserve up again.
bool SafetyPoolExhausted();
