// The low-memory test. It answers whether the memory this program may still
// take has fallen below a margin (LowMemoryReserve), from a cached figure so
// that a caller may ask it before every line it reads: the system is asked
// again only after the callers have noted a few MiB taken, after many answers,
// or when a caller asks for a fresh figure.
#pragma once

#include <cstdint>

// Memory kept free when a document stops loading. It has to cover what the
// program still does once the box is shown (screen buffers, dialogs, further
// windows, a command shell or tool started from the menus) and leave the
// system its own working room; it is also an order of magnitude above what a
// reader takes between two answers (one arena block, one offset chunk and the
// read buffer), so that the figure can lag that much behind without harm.
inline constexpr std::uint64_t LowMemoryReserve = std::uint64_t(64) << 20;

// True when the memory this program may still take (Os().AvailableMemory()
// less what was noted since the figure was taken) is below LowMemoryReserve,
// or once an allocation failed and the framework's memory reserve
// (memory_reserve.h) was given back.
bool LowMemory();

// Tells the test that the caller has just taken `bytes` of memory, so that the
// cached figure follows without a system call.
void NoteMemoryTaken(std::uint64_t bytes);

// Makes the next LowMemory ask the system again: after memory was given back,
// or before a decision taken after a pause (a command the user chose).
void RefreshMemoryFigure();
