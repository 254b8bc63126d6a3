#include "viewer/view_file.h"

#include <new>

#include "app/program.h"
#include "dialogs/message_box.h"
#include "launch/program_search.h"
#include "memory/low_memory.h"
#include "system/os_services.h"
#include "viewer/low_memory_box.h"
#include "viewer/text_window.h"
#include "viewer/viewer_messages.h"
#include "views/desktop.h"

void ViewFile(std::string fileName) {
    // A command chosen after a pause: the memory figure may be old.
    RefreshMemoryFigure();
    if (LowMemory()) {
        ShowLowMemory();
        return;
    }
    std::string path;
    FindProgram(fileName, path);

    // Only a plain file is a document. A directory, a FIFO or a device that
    // carries the name counts as missing: reading a FIFO could wait for ever
    // and a device could deliver bytes without end.
    TDirEntry entry;
    if (!Os().FindEntry(path, entry) || entry.IsDirectory || !entry.IsRegular) {
        MessageBox(NotFoundText(Os().DisplayName(path)), mfError | mfOKButton);
        return;
    }
    if (DocumentTooLarge(entry.Size)) {
        ShowLowMemory();
        return;
    }

    TTextWindow* window = nullptr;
    try {
        window = new TTextWindow(path);
    } catch (const std::bad_alloc&) {
        return;
    }
    // A window whose file could not be opened would refuse to close and keep
    // the program from ending; its box has told the user already.
    if (!window->Valid(cmValid) || !Desktop) {
        delete window;
        return;
    }
    Desktop->Insert(window);
}
