#include "shell/last_output.h"

#include "app/screen.h"
#include "app/suspension.h"
#include "core/codepage437.h"
#include "dialogs/message_box.h"
#include "dialogs/message_text.h"
#include "views/view.h"

std::string NothingRunYetText() {
    return MessageText({"", CentredLine("Es wurde noch kein Programm ausgeführt."_oem)});
}

std::string OutputNotKeptText() {
    return MessageText({"", CentredLine("Die letzte Ausgabe ist auf diesem Terminal nicht verfügbar."_oem)});
}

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
