#include "shell/last_output.h"

#include "app/screen.h"
#include "app/suspension.h"
#include "dialogs/message_box.h"
#include "shell/shell_texts.h"
#include "views/view.h"

void ShowLastOutput() {
    TDriver& console = CurrentDriver();
    // A console that loses the output never has any to show, whatever ran.
    if (!console.KeepsConsole()) {
        MessageBox(OutputNotKeptText(), mfInformation | mfOKButton);
        return;
    }
    if (!ConsoleEverHandedOver()) {
        MessageBox(NothingRunYetText(), mfInformation | mfOKButton);
        return;
    }
    console.ShowConsole();
    TView::RedrawRequested = true;
}
