/*
 * Puts up one fixed error text with a single OK button.
 */
#include "viewer/low_memory_box.h"

#include "dialogs/message_box.h"
#include "viewer/viewer_messages.h"

void ShowLowMemory() { MessageBox(LowMemoryText(), mfError | mfOKButton); }
