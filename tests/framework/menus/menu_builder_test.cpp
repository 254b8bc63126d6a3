// The builders of menu and status data: what they skip, what they cut and
// what they take from the command set.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menus/menu.h"
#include "menus/status_def.h"
#include "views/view.h"

namespace {

// Lies within 0..255, the range whose commands can be switched off; the 1000s used by the other
// items lie above it and stay enabled whatever the set holds.
constexpr TCommand cmSome = 200;  // can be disabled

using MenuBuilder = ::testing::Test;

}  // namespace

TEST_F(MenuBuilder, ItemsWithoutNameOrCommandAreSkipped) {
    // Each builder hands the rest back unchanged when it makes nothing.
    TMenuItemPtr rest = NewItem("~R~est", "", kbNoKey, 1000);
    // Each builder takes the chain by move and returns its head, so rest changes hands at every
    // step. The plain pointer keeps the node's identity, to show that the same item comes back and
    // not a copy.
    TMenuItem* const restItem = rest.get();
    rest = NewItem("", "P", kbF1, 1000, 0, std::move(rest));
    EXPECT_EQ(rest.get(), restItem);
    // Command 0 is what counts as no command here; the name alone does not save the item.
    rest = NewItem("~N~ame", "P", kbF1, 0, 0, std::move(rest));
    EXPECT_EQ(rest.get(), restItem);
    rest = NewSubMenu("", 0, NewMenu(NewItem("~X~", "", kbNoKey, 1000)), std::move(rest));  // frees the submenu
    EXPECT_EQ(rest.get(), restItem);
    rest = NewSubMenu("~S~ub", 0, nullptr, std::move(rest));
    EXPECT_EQ(rest.get(), restItem);
    // The chain now belongs to the menu, and its first item becomes the Default.
    TMenuPtr menu = NewMenu(std::move(rest));
    EXPECT_EQ(menu->Items.get(), restItem);
    EXPECT_EQ(menu->Default, restItem);
    EXPECT_EQ(restItem->Next, nullptr);
}

TEST_F(MenuBuilder, NameAndParamAreCutTo31Characters) {
    std::string longText(40, 'x');
    std::unique_ptr<TMenuItem> item(NewItem("~L~" + longText, longText, kbNoKey, 1000));
    // The tildes count towards the limit: "~L~" takes 3 of the 31 characters, which leaves 28 of
    // the 40 x's.
    EXPECT_EQ(item->Name, "~L~" + std::string(28, 'x'));
    EXPECT_EQ(item->Param, std::string(31, 'x'));
    std::unique_ptr<TMenuItem> exact(NewItem(std::string(31, 'a'), "  two  blanks  ", kbNoKey, 1000));
    EXPECT_EQ(exact->Name.size(), 31u);
    EXPECT_EQ(exact->Param, "  two  blanks  ");
    // A menu without items is still a menu, so this entry is made, whereas a null submenu is
    // skipped.
    std::unique_ptr<TMenuItem> sub(NewSubMenu(longText, 7, NewMenu(nullptr)));
    EXPECT_EQ(sub->Name.size(), 31u);
    EXPECT_EQ(sub->HelpCtx, 7);
}

TEST_F(MenuBuilder, DisabledFollowsTheCommandSetAtBuildTime) {
    // Must come before the items are built, since each one reads the command set while it is made.
    TView::DisableCommands({cmSome});
    std::unique_ptr<TMenu> menu(
        NewMenu(NewItem("~A~", "", kbNoKey, cmSome, 0,
                        NewItem("~B~", "", kbNoKey, 3000,  // above 255: never disabled
                                0, NewSubMenu("~C~", 0, NewMenu(NewItem("~D~", "", kbNoKey, cmSome)))))));
    TMenuItem* a = menu->Items.get();
    TMenuItem* b = a->Next.get();
    TMenuItem* c = b->Next.get();
    EXPECT_TRUE(a->Disabled);
    EXPECT_FALSE(b->Disabled);
    EXPECT_FALSE(c->Disabled);  // an entry that opens a submenu never is
    EXPECT_TRUE(c->SubMenu->Items->Disabled);
    EXPECT_EQ(menu->Default, a);

    TView::EnableCommands({cmSome});
    EXPECT_TRUE(a->Disabled);  // only recomputed on request
    // Walks into submenus as well: the item under C is enabled again along with A.
    UpdateDisabled(menu.get());
    EXPECT_FALSE(a->Disabled);
    EXPECT_FALSE(c->SubMenu->Items->Disabled);
}

TEST_F(MenuBuilder, SeparatorsShortcutsAndHotLetters) {
    std::unique_ptr<TMenu> menu(
        NewMenu(NewItem("~O~pen", "F3", kbF3, 1000, 0,
                        NewLine(NewSubMenu("S~u~b", 0, NewMenu(NewItem("~D~eep", "F9", kbF9, 1001)),
                                           NewItem("Plain", "", kbNoKey, 1002))))));
    TMenuItem* line = menu->Items->Next.get();
    EXPECT_TRUE(line->IsSeparator());
    EXPECT_EQ(line->Command, 0);
    EXPECT_EQ(line->HelpCtx, 0);
    EXPECT_EQ(FindShortcut(menu.get(), kbF9)->Name, "~D~eep");  // found in the submenu
    // "Plain" itself carries kbNoKey, yet a search for it must not match, or items without a
    // shortcut would answer to it.
    EXPECT_EQ(FindShortcut(menu.get(), kbNoKey), nullptr);
    // Case is ignored both ways: 'o' finds "~O~pen" and 'U' finds "S~u~b".
    EXPECT_EQ(FindHotLetter(menu.get(), 'o')->Name, "~O~pen");
    EXPECT_EQ(FindHotLetter(menu.get(), 'U')->Name, "S~u~b");
    EXPECT_EQ(FindHotLetter(menu.get(), 'D'), nullptr);  // not in the submenu
    EXPECT_EQ(FindHotLetter(menu.get(), 'P'), nullptr);  // no tilde, no hot letter
}

TEST_F(MenuBuilder, StatusKeysAndDefinitionsChainInOrder) {
    // Unlike a menu item, a status key with empty text is kept, as is a definition without keys.
    std::unique_ptr<TStatusDef> defs(NewStatusDef(1, 5, NewStatusKey("~A~", kbF1, 1000, NewStatusKey("", kbF2, 1001)),
                                                  NewStatusDef(0, 0xFFFF, nullptr)));
    EXPECT_EQ(defs->Min, 1);
    EXPECT_EQ(defs->Max, 5);
    EXPECT_EQ(defs->Items->Text, "~A~");
    EXPECT_EQ(defs->Items->Next->KeyCode, kbF2);
    EXPECT_EQ(defs->Next->Max, 0xFFFF);
    EXPECT_EQ(defs->Next->Items, nullptr);
}
