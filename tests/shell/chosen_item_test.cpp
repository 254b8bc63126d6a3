// The parameter of the chosen menu item, read from the menu state when its
// command arrives, for every way of choosing; and what happens when the path
// to it is broken.
#include "support/menu_shell_app.h"

using namespace shellmenu;

namespace {

using ChosenItem = ShellMenuTest;

// The one command logged, with the parameter found when it arrived.
::testing::AssertionResult Chose(TCommand command, const std::string& param) {
    if (commandLog.size() != 1) return ::testing::AssertionFailure() << commandLog.size() << " commands logged";
    const TLogged& l = commandLog.front();
    if (l.Command != command || !l.HasParam || l.Param != param)
        return ::testing::AssertionFailure() << "command " << l.Command << " param \"" << l.Param << "\"";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(ChosenItem, BeforeAnyUseThePathFindsTheFirstItem) {
    Start();
    EXPECT_EQ(ChosenItemParam(), "F1");
    S().Send(TEvent::Command(cmRunProgram));  // not from a menu item
    EXPECT_TRUE(Chose(cmRunProgram, "F1"));
}

TEST_F(ChosenItem, ByHotLetter) {
    Start();
    Press(kbAltP);
    Letter('f');
    EXPECT_TRUE(Chose(cmRunProgram, "KALMOOR.EXE C:"));
    commandLog.clear();
    Press(kbAltM);
    Letter('K');
    EXPECT_TRUE(Chose(cmViewFile, "TAVRIN.TXT"));
}

TEST_F(ChosenItem, ByArrowsAndEnter) {
    Start();
    Press(kbAltL);
    Press(kbEnter);
    EXPECT_TRUE(Chose(cmViewFile, "FERNHOLD.DOC "));
    commandLog.clear();
    Press(kbAltT);
    Press(kbDown);
    Press(kbDown);  // over the separator
    Press(kbEnter);
    EXPECT_TRUE(Chose(cmRunProgram, "TOOLS\\DROCKAN.COM  /p"));
    commandLog.clear();
    Press(kbAltT);  // opens on the item chosen last
    Press(kbLeft);  // the documents, still on their first item
    Press(kbUp);    // wraps to the last
    Press(kbEnter);
    EXPECT_TRUE(Chose(cmViewFile, "DOKU\\JORVELT.DOC "));
}

TEST_F(ChosenItem, ByMouse) {
    Start();
    S().Click({kDocumentsX + 2, 0});
    S().Click({kDocumentsX + 5, 15});
    EXPECT_TRUE(Chose(cmViewFile, "KALMHELP.TXT"));
    commandLog.clear();
    S().SendAll({TEvent::MouseAt(evMouseDown, {kProgramsX + 2, 0}), TEvent::MouseAt(evMouseMove, {kProgramsX + 5, 3}),
                 TEvent::MouseAt(evMouseMove, {kProgramsX + 5, 6}),
                 TEvent::MouseAt(evMouseUp, {kProgramsX + 5, 6}, 0)});
    EXPECT_TRUE(Chose(cmRunProgram, "FERNHOLD.EXE"));
}

TEST_F(ChosenItem, TheTwoDisketteItemsGiveTheirOwnCommandLines) {
    Start();
    Press(kbAltP);
    Letter('a');
    EXPECT_TRUE(Chose(cmRunProgram, "KALMOOR.EXE A:"));
    commandLog.clear();
    Press(kbAltT);
    Letter('a');
    EXPECT_TRUE(Chose(cmRunProgram, "TOOLS\\DROCKAN.COM  A: /p"));
}

TEST_F(ChosenItem, LeavingWithEscMovesThePathButSendsNothing) {
    Start();
    Press(kbAltL);
    Press(kbEnd);
    Press(kbEsc);
    Press(kbEsc);
    EXPECT_TRUE(commandLog.empty());
    EXPECT_EQ(ChosenItemParam(), "DOKU\\JORVELT.DOC ");
    Press(kbAltL);  // opens on the remembered item
    EXPECT_EQ(Attr(kDocumentsX + 7, 20), 0x24);
}

TEST(ChosenItemPath, ABrokenPathGivesNoParameter) {
    TMenuBar* saved = MenuBar;
    std::string param = "old";
    MenuBar = nullptr;
    EXPECT_FALSE(ChosenItemParam(param));
    EXPECT_EQ(param, "");

    const TRect r(0, 0, 80, 1);
    // An entry without a submenu; a submenu whose Default is gone, is a
    // separator, or has no parameter.
    TMenuBar commandEntry(r, NewMenu(NewItem("~Q~uit", "x", kbNoKey, 1000)));
    TMenuBar noDefault(r, NewMenu(NewSubMenu("~A~", 0, NewMenu(NewItem("~B~", "p", kbNoKey, 1000)))));
    noDefault.Menu->Items->SubMenu->Default = nullptr;
    TMenuBar separator(r, NewMenu(NewSubMenu("~A~", 0, NewMenu(NewLine(NewItem("~B~", "p", kbNoKey, 1000))))));
    TMenuBar noParam(r, NewMenu(NewSubMenu("~A~", 0, NewMenu(NewItem("~B~", "", kbNoKey, 1000)))));
    TMenuBar emptyRoot(r, NewMenu(nullptr));
    for (TMenuBar* bar : {&commandEntry, &noDefault, &separator, &noParam, &emptyRoot}) {
        MenuBar = bar;
        param = "old";
        EXPECT_FALSE(ChosenItemParam(param));
        EXPECT_EQ(param, "");
        EXPECT_EQ(ChosenItemParam(), "");
    }
    TMenuBar good(r, NewMenu(NewSubMenu("~A~", 0, NewMenu(NewItem("~B~", "RUN.EXE  /x ", kbNoKey, 1000)))));
    MenuBar = &good;
    EXPECT_TRUE(ChosenItemParam(param));
    EXPECT_EQ(param, "RUN.EXE  /x ");
    MenuBar = saved;
}
