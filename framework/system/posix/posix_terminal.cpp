// The terminal before the desktop takes it: plain output, and where its
// cursor stands (left to the terminal driver).

#include <unistd.h>

#include "system/posix/posix_io.h"
#include "system/posix/posix_os.h"

// Where the cursor stands is asked by the terminal driver as it takes the
// terminal, without waiting for the answer (which may come late over a slow
// link), and the line is ended at its first hand-back: asked here, the answer
// would hold up the first frame or arrive as a key.
int TPosixOs::ConsoleCursorColumn() { return 0; }

void TPosixOs::WriteStdout(const std::string& text) { posix_io::WriteAll(STDOUT_FILENO, text); }
