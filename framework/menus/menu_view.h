// TMenuView: the common part of the menu bar and the pull-down boxes. It runs
// one level of an open menu modally: moves the highlight, opens the level
// below it (a TMenuBox it creates and frees), hands events that belong to the
// levels above back to them, and on closing records its highlighted item as
// its menu's Default. It shows a menu but does not own it.
#pragma once

#include <optional>

#include "menus/menu.h"
#include "views/view.h"

class TMenuView : public TView {
public:
    TMenuView(const TRect& bounds, TMenu* menu = nullptr, TMenuView* parentMenu = nullptr);

    // Runs this level until an item is chosen (its command is returned) or
    // the level is left (0). Records Current in Menu->Default on the way out.
    TCommand Execute() override;
    // The help context of the innermost highlighted item that has one.
    std::uint16_t GetHelpCtx() override;
    TPalette GetPalette() const override;

    // Where item lies, in local coordinates.
    virtual TRect GetItemRect(const TMenuItem* item) const;
    // The bounds, in the owner's coordinates, of the box that opens item's
    // submenu.
    virtual TRect SubMenuBounds(const TMenuItem* item) const;

    TMenu* Menu;
    TMenuView* ParentMenu;
    TMenuItem* Current = nullptr;  // the highlighted item while the view runs

protected:
    // True for the menu bar: its items run left to right and open their
    // submenus below themselves.
    virtual bool Horizontal() const { return false; }
    virtual TMenuView* NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

    // The item (not a separator) under a screen position, or nullptr.
    TMenuItem* ItemAt(TPoint where) const;
    // The view of this level or a level above that contains a screen
    // position, or nullptr.
    TMenuView* MenuAt(TPoint where);
    TMenuView* TopMenu();
    static bool Choosable(const TMenuItem* item) {
        return item && !item->IsSeparator() && item->Command != 0 && !item->Disabled && CommandEnabled(item->Command);
    }
    // The text attributes for an item: normal in the low byte, hot letter
    // in the high byte.
    std::uint16_t ItemColors(bool selected, bool disabled) const;

    // Called whenever another item becomes the highlighted one.
    virtual void CurrentChanged() {}

    // Set while Execute runs: the bar shows its highlight only then.
    bool Active = false;
    // How the next Execute starts: the item to highlight (else Default) and
    // whether to open its submenu at once.
    TMenuItem* StartItem = nullptr;
    bool StartOpen = false;
    // An event to handle before reading the next one: set by a level below
    // that closed because the event belongs up here, or by the bar for the
    // click that opened it.
    std::optional<TEvent> Handed;

private:
    // Handles one event; true when this level closes. fromBelow tells that
    // the event came from the submenu of Current, which was open until now.
    bool HandleMenuEvent(TEvent& event, bool fromBelow, bool& open, TCommand& result);
    bool HandleMenuMouse(TEvent& event, bool fromBelow, bool& open, TCommand& result);
    bool HandleMenuKey(TEvent& event, bool fromBelow, bool& open, TCommand& result);
    // Highlights item and reports whether choosing it closes the level.
    bool Pick(TMenuItem* item, bool& open, TCommand& result);
    // Opens Current's submenu and waits until it closes.
    TCommand RunSubMenu();
    TMenuItem* FirstItem() const;
    TMenuItem* LastItem() const;
    // The next (or previous) item after Current that is no separator, wrapping.
    TMenuItem* StepItem(bool forwards) const;
    void SetCurrent(TMenuItem* item);
};
