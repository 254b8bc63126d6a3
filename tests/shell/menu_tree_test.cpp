// The whole menu tree and status line, item by item, against the table they
// are specified by: labels (with their blanks and hot letters), parameters
// (with theirs), key codes, commands, help contexts, separators and order.
// Key codes and commands are written as numbers here, not with the names the
// table in the code uses, so that a slip in either shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/codepage437.h"
#include "core/keys.h"
#include "menus/menu_bar.h"
#include "menus/status_line.h"
#include "shell/menu_table.h"
#include "util/program_identity.h"

namespace {

// One expected item. A key of 0 means that the item has no shortcut. The status line test uses the
// same type and leaves param empty, as status entries have none.
struct TRow {
    std::string label;  // empty: a separator
    std::string param;
    unsigned key;
    unsigned command;
};

// One expected top-level entry with the rows below it, from top to bottom.
struct TPullDown {
    std::string label;
    unsigned helpCtx;
    std::vector<TRow> rows;
};

// The one separator row, used in the written-out lists and by Runs.
const TRow kLine{"", "", 0, 0};

// Builds the rows of a pull-down whose items differ only in label and parameter: they all get the
// same command and no key. A pair with an empty label becomes a separator and its parameter is
// dropped, so an item without a label cannot be expressed here.
std::vector<TRow> Runs(std::vector<std::pair<std::string, std::string>> items, unsigned command) {
    std::vector<TRow> rows;
    for (auto& [label, param] : items) {
        if (label.empty()) rows.push_back(kLine);
        else rows.push_back({label, param, 0, command});
    }
    return rows;
}

// The specification as data, in the order of the screen. Labels are in code page 437: _oem
// converts those with umlauts, and plain ASCII needs no conversion. Tildes enclose the hot letter,
// and blanks at the end of a label or parameter are significant because the strings are compared
// whole. In the Tools list the letters A and B are taken by the diskette rows, so the two rows for
// removing a virus have no hot letter.
std::vector<TPullDown> Expected() {
    return {
        {"~\xF0~",
         200,
         {{"Ü~b~er Tavrin   "_oem, "F1", 0x3B00, 102},
          {"~C~opyright", "F2", 0x3C00, 104},
          kLine,
          {"Freier ~S~peicherplatz", "F3", 0x3D00, 103}}},
        {"~M~enü"_oem,
         100,
         {{"~V~ideo-Modus", "Alt-V", 0x2F00, 105},
          {"~K~urzhilfe zu Tavrin  ", "TAVRIN.TXT", 0, 2002},
          kLine,
          {"Bestellschein ~a~usdrucken", "TILMARES.COM", 0, 2003},
          {"MS-Dos ~S~hell", "F9", 0x4300, 2001},
          kLine,
          {"Tavrin ~B~eenden       ", "Alt-X", 0x2D00, 1}}},
        {"~P~rogramme", 0,
         Runs({{"Kalmoor Auto~p~ilot", "KALMOOR.EXE -auto"},
               {"Kalmoor ~F~estplatte", "KALMOOR.EXE C:"},
               {"Kalmoor ~o~hne Parameter", "KALMOOR.EXE"},
               {"", ""},
               {"Fernho~l~d", "FERNHOLD.EXE"},
               {"Pell~m~ar", "PELLMAR.EXE"},
               {"", ""},
               {"Diskette in ~A~: prüfen"_oem, "KALMOOR.EXE A:"},
               {"Diskette in ~B~: prüfen"_oem, "KALMOOR.EXE B:"}},
              2003)},
        {"~L~esen", 0,
         Runs({{"Anleitung Fernhold", "FERNHOLD.DOC "},
               {"Anleitung Pellmar", "PELLMAR.DOC "},
               {"Anleitung Kalmoor", "KALMOOR.DOC "},
               {"Virengattungen/Virenarten", "BEXLORAN.DOC "},
               {"Anleitung Quandrel", "QUANDREL.DOC "},
               {"Anleitung KT", "KT.DOC "},
               {"", ""},
               {"~S~ignaturen Viren", "KALMOOR.EXT "},
               {"Signaturen Trojans", "KALMOOR.TRJ "},
               {"Signaturen Malware", "KALMOOR.WSM "},
               {"Signaturen Skriptviren", "KALMOOR.IRC "},
               {"", ""},
               {"Viren~l~iste von Kalmoor", "KALMOOR.LST "},
               {"~K~urzreferenz zu Kalmoor", "KALMHELP.TXT"},
               {"~E~rweiterungsdatei zu Kalmoor", "KALMOOR.TXT "},
               {"~V~irenbibel", "DOKU\\SELTAMOR.DOC"},
               {"Viren~b~eschreibung", "DOKU\\NUVARTIK.DOC"},
               {"~H~inweise zum Viren entfernen", "DOKU\\OSKAMEL.TXT "},
               {"Viren~m~eldebogen", "DOKU\\JORVELT.DOC "}},
              2002)},
        {"~T~ools", 0,
         Runs({{"S~y~stemkonfiguration", "TOOLS\\GARNELOT.EXE"},
               {"~S~peicherbelegung", "TOOLS\\WELMOTAR.EXE"},
               {"", ""},
               {"Dro~c~kan", "TOOLS\\DROCKAN.COM  /p"},
               {"Anleitung zu Drockan", "TOOLS\\DROCKAN.COM  /?"},
               {"~H~euristischer Scanner", "TOOLS\\ZOK.COM"},
               {"", ""},
               {"Diskette in ~A~: prüfen"_oem, "TOOLS\\DROCKAN.COM  A: /p"},
               {"Diskette in ~B~: prüfen"_oem, "TOOLS\\DROCKAN.COM  B: /p"},
               {"", ""},
               {"Virus von A: entfernen", "TOOLS\\PRAVENOL.EXE  A:"},
               {"Virus von B: entfernen", "TOOLS\\PRAVENOL.EXE  B:"}},
              2003)},
        {"~F~enster",
         0,
         {{"Fenster ~G~röße/Bewegen"_oem, "Ctrl-F5", 0x6200, 6},
          {"Fenster ~Z~oomen", "F5", 0x3F00, 5},
          {"~N~ächstes Fenster"_oem, "F6", 0x4000, 7},
          {"Fenster ~S~chließen"_oem, "Alt-F3", 0x6A00, 4},
          kLine,
          {"Fenster ~V~erteilen", "Shift-F4", 0x5700, 25},
          {"Fenster ~K~acheln", "Shift-F5", 0x5800, 26}}},
    };
}

// Walks the real menu, a linked list of entries with a linked list of items under each, in step
// with the expected table. A missing row, an extra one or two in the wrong order therefore shows
// at its place.
TEST(MenuTree, EveryEntryAsSpecified) {
    // The bar owns the whole tree; the plain pointers below are good only as long as it lives.
    std::unique_ptr<TMenuBar> bar = NewShellMenuBar(TRect(0, 0, 80, 1));
    ASSERT_TRUE(bar->Menu);
    const std::vector<TPullDown> expected = Expected();
    const TMenuItem* top = bar->Menu->Items.get();
    // The entry marked as default has to be the first one, here and in each pull-down.
    EXPECT_EQ(bar->Menu->Default, top);
    for (const TPullDown& pull : expected) {
        ASSERT_NE(top, nullptr) << "missing pull-down " << pull.label;
        EXPECT_EQ(top->Name, pull.label);
        // An entry that opens a pull-down sends no command and has no shortcut key in the table.
        EXPECT_EQ(top->Command, 0u) << pull.label;
        EXPECT_EQ(top->HelpCtx, pull.helpCtx) << pull.label;
        EXPECT_EQ(top->KeyCode, 0u) << pull.label;
        // Has to stop the test, since the next line follows the pointer.
        ASSERT_TRUE(top->SubMenu) << pull.label;
        const TMenuItem* item = top->SubMenu->Items.get();
        EXPECT_EQ(top->SubMenu->Default, item) << pull.label;
        int index = 0;
        for (const TRow& row : pull.rows) {
            // Rows are counted from 1 with separators included, so the number in a message matches
            // the position in the table above.
            const std::string where = pull.label + " row " + std::to_string(++index);
            // A menu that is too short ends the test here, before the null item is used.
            ASSERT_NE(item, nullptr) << where << " missing";
            EXPECT_EQ(item->Name, row.label) << where;
            EXPECT_EQ(item->IsSeparator(), row.label.empty()) << where;
            EXPECT_EQ(item->Param, row.param) << where;
            EXPECT_EQ(item->KeyCode, row.key) << where;
            EXPECT_EQ(item->Command, row.command) << where;
            // Help contexts are set on the pull-downs alone; an item has none and opens no further
            // level.
            EXPECT_EQ(item->HelpCtx, 0u) << where;
            EXPECT_FALSE(item->SubMenu) << where;
            item = item->Next.get();
        }
        // The table is used up at this point, so anything left in the list is an item that was not
        // specified.
        EXPECT_EQ(item, nullptr) << pull.label << " has more rows than specified";
        top = top->Next.get();
    }
    EXPECT_EQ(top, nullptr) << "more pull-downs than specified";
}

// Within an open pull-down a letter picks one item, so a second item with the same letter could
// not be reached by it. The same letter in different pull-downs is allowed, which is why the
// record starts empty for each.
TEST(MenuTree, HotLettersDifferWithinEachPullDown) {
    std::unique_ptr<TMenuBar> bar = NewShellMenuBar(TRect(0, 0, 80, 1));
    for (const TMenuItem* top = bar->Menu->Items.get(); top; top = top->Next.get()) {
        std::string seen;
        // Counts on each entry having a pull-down, as EveryEntryAsSpecified asserts.
        for (const TMenuItem* item = top->SubMenu->Items.get(); item; item = item->Next.get()) {
            const char hot = item->IsSeparator() ? 0 : HotLetterOf(item->Name);
            // Separators and items without a hot letter give 0. They have to be skipped: the Lesen
            // list has several such items, and the second 0 would be reported as a repeat.
            if (!hot) continue;
            EXPECT_EQ(seen.find(hot), std::string::npos) << top->Name << ": " << item->Name;
            seen += hot;
        }
    }
}

TEST(StatusKeys, AsSpecified) {
    // Set before the status line is built, because the label of its first entry contains the
    // program's name.
    ProgName = "Tavrin";
    ProgName += "/Win32";
    std::unique_ptr<TStatusLine> line = NewShellStatusLine(TRect(0, 24, 80, 25));
    ASSERT_TRUE(line->Defs);
    // One definition covers the contexts from 0 to 0xFFFF and none follows it, so the 200 and 100
    // of the first two pull-downs bring up the same keys as the desktop.
    EXPECT_EQ(line->Defs->Min, 0u);
    EXPECT_EQ(line->Defs->Max, 0xFFFFu);
    EXPECT_FALSE(line->Defs->Next);
    // The first entry has no key and can only be clicked; it sends the same command as F10. The
    // bar \xB3 is outside the tildes and so is not highlighted with the name.
    const TRow keys[] = {
        {"~Tavrin/Win32~ \xB3", "", 0, 3}, {"~F1~ Info", "", 0x3B00, 102},    {"~Alt-F3~ Schließen"_oem, "", 0x6A00, 4},
        {"~F6~ Fenster", "", 0x4000, 7},   {"~F10~ Menü"_oem, "", 0x4400, 3}, {"~Alt-X~ Ende", "", 0x2D00, 1},
    };
    const TStatusItem* key = line->Defs->Items.get();
    for (const TRow& row : keys) {
        ASSERT_NE(key, nullptr) << row.label << " missing";
        EXPECT_EQ(key->Text, row.label);
        EXPECT_EQ(key->KeyCode, row.key) << row.label;
        EXPECT_EQ(key->Command, row.command) << row.label;
        key = key->Next.get();
    }
    // The list must end with the sixth entry.
    EXPECT_EQ(key, nullptr);
}

}  // namespace
