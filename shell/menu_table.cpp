#include "shell/menu_table.h"

#include <string>
#include <vector>

#include "core/codepage437.h"
#include "shell/shell_commands.h"
#include "util/program_identity.h"

namespace {

// One row of a pull-down: a command item, or a separator line (no label).
// Labels and parameters are stored exactly as shown, blanks included: the
// trailing blanks of some labels widen their boxes, and the blanks inside
// parameters are part of the command lines and file names passed on.
struct TItemRow {
    std::string Label;  // code page 437, with ~hot letter~; empty for a separator
    std::string Param;
    TKeyCode Key = kbNoKey;
    TCommand Command = 0;
};

// One entry of the menu bar and the rows of its pull-down.
struct TPullDownRow {
    std::string Label;
    std::uint16_t HelpCtx;
    std::vector<TItemRow> Items;
};

const TItemRow kLine{};

// Tool and document items have no shortcut key, so they can only be chosen
// inside their pull-down, which the parameter lookup relies on.
TItemRow Run(std::string label, std::string commandLine) {
    return {std::move(label), std::move(commandLine), kbNoKey, cmRunProgram};
}
TItemRow View(std::string label, std::string fileName) {
    return {std::move(label), std::move(fileName), kbNoKey, cmViewFile};
}

// clang-format off: one row an item, in columns.
std::vector<TPullDownRow> MenuTable() {
    return {
        {"~\xF0~",
         200,
         {
             {"Ü~b~er Tavrin   "_oem, "F1", kbF1, cmAbout},
             {"~C~opyright", "F2", kbF2, cmCopyright},
             kLine,
             {"Freier ~S~peicherplatz", "F3", kbF3, cmMemory},
         }},
        {"~M~enü"_oem,
         100,
         {
             {"~V~ideo-Modus", "Alt-V", kbAltV, cmVideoMode},
             View("~K~urzhilfe zu Tavrin  ", "TAVRIN.TXT"),
             kLine,
             Run("Bestellschein ~a~usdrucken", "TILMARES.COM"),
             {"MS-Dos ~S~hell", "F9", kbF9, cmShell},
             kLine,
             {"Tavrin ~B~eenden       ", "Alt-X", kbAltX, cmQuit},
         }},
        {"~P~rogramme",
         hcNoContext,
         {
             Run("Kalmoor Auto~p~ilot", "KALMOOR.EXE -auto"),
             Run("Kalmoor ~F~estplatte", "KALMOOR.EXE C:"),
             Run("Kalmoor ~o~hne Parameter", "KALMOOR.EXE"),
             kLine,
             Run("Fernho~l~d", "FERNHOLD.EXE"),
             Run("Pell~m~ar", "PELLMAR.EXE"),
             kLine,
             Run("Diskette in ~A~: prüfen"_oem, "KALMOOR.EXE A:"),
             Run("Diskette in ~B~: prüfen"_oem, "KALMOOR.EXE B:"),
         }},
        {"~L~esen",
         hcNoContext,
         {
             View("Anleitung Fernhold", "FERNHOLD.DOC "),
             View("Anleitung Pellmar", "PELLMAR.DOC "),
             View("Anleitung Kalmoor", "KALMOOR.DOC "),
             View("Virengattungen/Virenarten", "BEXLORAN.DOC "),
             View("Anleitung Quandrel", "QUANDREL.DOC "),
             View("Anleitung KT", "KT.DOC "),
             kLine,
             View("~S~ignaturen Viren", "KALMOOR.EXT "),
             View("Signaturen Trojans", "KALMOOR.TRJ "),
             View("Signaturen Malware", "KALMOOR.WSM "),
             View("Signaturen Skriptviren", "KALMOOR.IRC "),
             kLine,
             View("Viren~l~iste von Kalmoor", "KALMOOR.LST "),
             View("~K~urzreferenz zu Kalmoor", "KALMHELP.TXT"),
             View("~E~rweiterungsdatei zu Kalmoor", "KALMOOR.TXT "),
             View("~V~irenbibel", "DOKU\\SELTAMOR.DOC"),
             View("Viren~b~eschreibung", "DOKU\\NUVARTIK.DOC"),
             View("~H~inweise zum Viren entfernen", "DOKU\\OSKAMEL.TXT "),
             View("Viren~m~eldebogen", "DOKU\\JORVELT.DOC "),
         }},
        {"~T~ools",
         hcNoContext,
         {
             Run("S~y~stemkonfiguration", "TOOLS\\GARNELOT.EXE"),
             Run("~S~peicherbelegung", "TOOLS\\WELMOTAR.EXE"),
             kLine,
             Run("Dro~c~kan", "TOOLS\\DROCKAN.COM  /p"),
             Run("Anleitung zu Drockan", "TOOLS\\DROCKAN.COM  /?"),
             Run("~H~euristischer Scanner", "TOOLS\\ZOK.COM"),
             kLine,
             Run("Diskette in ~A~: prüfen"_oem, "TOOLS\\DROCKAN.COM  A: /p"),
             Run("Diskette in ~B~: prüfen"_oem, "TOOLS\\DROCKAN.COM  B: /p"),
             kLine,
             Run("Virus von A: entfernen", "TOOLS\\PRAVENOL.EXE  A:"),
             Run("Virus von B: entfernen", "TOOLS\\PRAVENOL.EXE  B:"),
         }},
        {"~F~enster",
         hcNoContext,
         {
             {"Fenster ~G~röße/Bewegen"_oem, "Ctrl-F5", kbCtrlF5, cmResize},
             {"Fenster ~Z~oomen", "F5", kbF5, cmZoom},
             {"~N~ächstes Fenster"_oem, "F6", kbF6, cmNext},
             {"Fenster ~S~chließen"_oem, "Alt-F3", kbAltF3, cmClose},
             kLine,
             {"Fenster ~V~erteilen", "Shift-F4", kbShiftF4, cmTile},
             // "Kacheln" cascades; "Verteilen" tiles.
             {"Fenster ~K~acheln", "Shift-F5", kbShiftF5, cmCascade},
         }},
    };
}
// clang-format on

// The status keys in the order shown; the first is the program's name.
struct TStatusRow {
    std::string Text;
    TKeyCode Key;
    TCommand Command;
};

// clang-format off
std::vector<TStatusRow> StatusTable() {
    return {
        // The program's name labels the line; clicking it opens the menu bar.
        {"~" + ProgName.Str() + "~ \xB3",   kbNoKey,    cmMenu},
        {"~F1~ Info",                       kbF1,       cmAbout},
        {"~Alt-F3~ Schließen"_oem,          kbAltF3,    cmClose},
        {"~F6~ Fenster",                    kbF6,       cmNext},
        {"~F10~ Menü"_oem,                  kbF10,      cmMenu},
        {"~Alt-X~ Ende",                    kbAltX,     cmQuit},
    };
}
// clang-format on

// A chain is built from its last row towards its first, each builder taking
// the rest as its next, so that the chain shows in the table's order.
TMenuPtr BuildPullDown(const std::vector<TItemRow>& rows) {
    TMenuItemPtr chain;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        chain = row->Label.empty()
                    ? NewLine(std::move(chain))
                    : NewItem(row->Label, row->Param, row->Key, row->Command, hcNoContext, std::move(chain));
    }
    return NewMenu(std::move(chain));
}

}  // namespace

std::unique_ptr<TStatusLine> NewShellStatusLine(TRect r) {
    const std::vector<TStatusRow> rows = StatusTable();
    TStatusItemPtr keys;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        keys = NewStatusKey(row->Text, row->Key, row->Command, std::move(keys));
    return std::make_unique<TStatusLine>(r, NewStatusDef(0, 0xFFFF, std::move(keys)));
}

std::unique_ptr<TMenuBar> NewShellMenuBar(TRect r) {
    const std::vector<TPullDownRow> table = MenuTable();
    TMenuItemPtr entries;
    for (auto pull = table.rbegin(); pull != table.rend(); ++pull)
        entries = NewSubMenu(pull->Label, pull->HelpCtx, BuildPullDown(pull->Items), std::move(entries));
    return std::make_unique<TMenuBar>(r, NewMenu(std::move(entries)));
}
