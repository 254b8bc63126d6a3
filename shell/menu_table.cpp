#include "shell/menu_table.h"

#include <string>

#include "core/codepage437.h"
#include "menus/menu_bar.h"
#include "menus/status_line.h"
#include "shell/shell_commands.h"
#include "util/program_identity.h"

// Labels and parameters are stored exactly as shown, blanks included: the
// trailing blanks of some labels widen their boxes, and the blanks inside
// parameters are part of the command lines and file names passed on.

namespace {

TMenu* SystemMenu() {
    return NewMenu(NewItem("Ü~b~er Tavrin   "_oem, "F1", kbF1, cmAbout, hcNoContext,
                           NewItem("~C~opyright", "F2", kbF2, cmCopyright, hcNoContext,
                                   NewLine(NewItem("Freier ~S~peicherplatz", "F3", kbF3, cmMemory, hcNoContext)))));
}

TMenu* ShellMenu() {
    return NewMenu(NewItem(
        "~V~ideo-Modus", "Alt-V", kbAltV, cmVideoMode, hcNoContext,
        NewItem("~K~urzhilfe zu Tavrin  ", "TAVRIN.TXT", kbNoKey, cmViewFile, hcNoContext,
                NewLine(NewItem(
                    "Bestellschein ~a~usdrucken", "TILMARES.COM", kbNoKey, cmRunProgram, hcNoContext,
                    NewItem("MS-Dos ~S~hell", "F9", kbF9, cmShell, hcNoContext,
                            NewLine(NewItem("Tavrin ~B~eenden       ", "Alt-X", kbAltX, cmQuit, hcNoContext))))))));
}

// Tool and document items have no shortcut key, so they can only be chosen
// inside their pull-down, which the parameter lookup relies on.
TMenuItem* Run(std::string_view label, std::string_view commandLine, TMenuItem* next) {
    return NewItem(label, commandLine, kbNoKey, cmRunProgram, hcNoContext, next);
}
TMenuItem* View(std::string_view label, std::string_view fileName, TMenuItem* next) {
    return NewItem(label, fileName, kbNoKey, cmViewFile, hcNoContext, next);
}

TMenu* ProgramsMenu() {
    return NewMenu(
        Run("Kalmoor Auto~p~ilot", "KALMOOR.EXE -auto",
            Run("Kalmoor ~F~estplatte", "KALMOOR.EXE C:",
                Run("Kalmoor ~o~hne Parameter", "KALMOOR.EXE",
                    NewLine(Run("Fernho~l~d", "FERNHOLD.EXE",
                                Run("Pell~m~ar", "PELLMAR.EXE",
                                    NewLine(Run("Diskette in ~A~: prüfen"_oem, "KALMOOR.EXE A:",
                                                Run("Diskette in ~B~: prüfen"_oem, "KALMOOR.EXE B:", nullptr))))))))));
}

TMenu* DocumentsMenu() {
    return NewMenu(View(
        "Anleitung Fernhold", "FERNHOLD.DOC ",
        View("Anleitung Pellmar", "PELLMAR.DOC ",
             View("Anleitung Kalmoor", "KALMOOR.DOC ",
                  View("Virengattungen/Virenarten", "BEXLORAN.DOC ",
                       View("Anleitung Quandrel", "QUANDREL.DOC ",
                            View("Anleitung KT", "KT.DOC ",
                                 NewLine(View(
                                     "~S~ignaturen Viren", "KALMOOR.EXT ",
                                     View("Signaturen Trojans", "KALMOOR.TRJ ",
                                          View("Signaturen Malware", "KALMOOR.WSM ",
                                               View("Signaturen Skriptviren", "KALMOOR.IRC ",
                                                    NewLine(View(
                                                        "Viren~l~iste von Kalmoor", "KALMOOR.LST ",
                                                        View("~K~urzreferenz zu Kalmoor", "KALMHELP.TXT",
                                                             View("~E~rweiterungsdatei zu Kalmoor", "KALMOOR.TXT ",
                                                                  View("~V~irenbibel", "DOKU\\SELTAMOR.DOC",
                                                                       View("Viren~b~eschreibung", "DOKU\\NUVARTIK.DOC",
                                                                            View("~H~inweise zum Viren entfernen",
                                                                                 "DOKU\\OSKAMEL.TXT ",
                                                                                 View("Viren~m~eldebogen",
                                                                                      "DOKU\\JORVELT.DOC ",
                                                                                      nullptr))))))))))))))))))));
}

TMenu* ToolsMenu() {
    return NewMenu(
        Run("S~y~stemkonfiguration", "TOOLS\\GARNELOT.EXE",
            Run("~S~peicherbelegung", "TOOLS\\WELMOTAR.EXE",
                NewLine(Run("Dro~c~kan", "TOOLS\\DROCKAN.COM  /p",
                            Run("Anleitung zu Drockan", "TOOLS\\DROCKAN.COM  /?",
                                Run("~H~euristischer Scanner", "TOOLS\\ZOK.COM",
                                    NewLine(Run("Diskette in ~A~: prüfen"_oem, "TOOLS\\DROCKAN.COM  A: /p",
                                                Run("Diskette in ~B~: prüfen"_oem, "TOOLS\\DROCKAN.COM  B: /p",
                                                    NewLine(Run("Virus von A: entfernen", "TOOLS\\PRAVENOL.EXE  A:",
                                                                Run("Virus von B: entfernen",
                                                                    "TOOLS\\PRAVENOL.EXE  B:", nullptr)))))))))))));
}

TMenu* WindowMenu() {
    return NewMenu(NewItem(
        "Fenster ~G~röße/Bewegen"_oem, "Ctrl-F5", kbCtrlF5, cmResize, hcNoContext,
        NewItem("Fenster ~Z~oomen", "F5", kbF5, cmZoom, hcNoContext,
                NewItem("~N~ächstes Fenster"_oem, "F6", kbF6, cmNext, hcNoContext,
                        NewItem("Fenster ~S~chließen"_oem, "Alt-F3", kbAltF3, cmClose, hcNoContext,
                                NewLine(NewItem(
                                    "Fenster ~V~erteilen", "Shift-F4", kbShiftF4, cmTile, hcNoContext,
                                    // "Kacheln" cascades; "Verteilen" tiles.
                                    NewItem("Fenster ~K~acheln", "Shift-F5", kbShiftF5, cmCascade, hcNoContext))))))));
}

}  // namespace

TStatusLine* NewShellStatusLine(TRect r) {
    // The program's name labels the line; clicking it opens the menu bar.
    std::string nameKey = "~" + ProgName.Str() + "~ \xB3";
    return new TStatusLine(
        r,
        NewStatusDef(
            0, 0xFFFF,
            NewStatusKey(
                nameKey, kbNoKey, cmMenu,
                NewStatusKey("~F1~ Info", kbF1, cmAbout,
                             NewStatusKey("~Alt-F3~ Schließen"_oem, kbAltF3, cmClose,
                                          NewStatusKey("~F6~ Fenster", kbF6, cmNext,
                                                       NewStatusKey("~F10~ Menü"_oem, kbF10, cmMenu,
                                                                    NewStatusKey("~Alt-X~ Ende", kbAltX, cmQuit)))))),
            nullptr));
}

TMenuBar* NewShellMenuBar(TRect r) {
    return new TMenuBar(
        r, NewMenu(NewSubMenu(
               "~\xF0~", 200, SystemMenu(),
               NewSubMenu("~M~enü"_oem, 100, ShellMenu(),
                          NewSubMenu("~P~rogramme", hcNoContext, ProgramsMenu(),
                                     NewSubMenu("~L~esen", hcNoContext, DocumentsMenu(),
                                                NewSubMenu("~T~ools", hcNoContext, ToolsMenu(),
                                                           NewSubMenu("~F~enster", hcNoContext, WindowMenu()))))))));
}
