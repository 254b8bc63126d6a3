#include "menus/menu_view.h"

#include <vector>

#include "menus/menu_box.h"
#include "views/group.h"

namespace {
bool IsPressedMove(const TEvent& e) { return (e.What & (evMouseMove | evMouseAuto)) && e.Mouse.Buttons != 0; }
}  // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TView(bounds), Menu(menu), ParentMenu(parentMenu) {
    EventMask |= evBroadcast;
}

TPalette TMenuView::GetPalette() const { return cpMenu; }

std::uint16_t TMenuView::ItemColors(bool selected, bool disabled) const {
    if (selected) return GetColor(disabled ? 0x0505 : 0x0604);
    return GetColor(disabled ? 0x0202 : 0x0301);
}

TRect TMenuView::GetItemRect(const TMenuItem*) const { return TRect(); }

TRect TMenuView::SubMenuBounds(const TMenuItem* item) const {
    // To the right of this box, level with the item.
    TRect ir = GetItemRect(item);
    TPoint at{Origin.X + Size.X, Origin.Y + ir.A.Y};
    TRect limits = Owner ? Owner->GetExtent() : TRect(0, 0, 0x7FFF, 0x7FFF);
    return TMenuBox::BoundsFor(item->SubMenu.get(), at, limits);
}

TMenuView* TMenuView::NewSubView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu) {
    return new TMenuBox(bounds, menu, parentMenu);
}

TMenuItem* TMenuView::ItemAt(TPoint where) const {
    if (!Menu || !MouseInView(where)) return nullptr;
    TPoint local = MakeLocal(where);
    for (TMenuItem* p = Menu->Items.get(); p; p = p->Next.get())
        if (!p->IsSeparator() && GetItemRect(p).Contains(local)) return p;
    return nullptr;
}

TMenuView* TMenuView::MenuAt(TPoint where) {
    for (TMenuView* v = this; v; v = v->ParentMenu)
        if (v->MouseInView(where)) return v;
    return nullptr;
}

TMenuView* TMenuView::TopMenu() {
    TMenuView* v = this;
    while (v->ParentMenu) v = v->ParentMenu;
    return v;
}

std::uint16_t TMenuView::GetHelpCtx() {
    for (TMenuView* v = this; v; v = v->ParentMenu)
        if (v->Current && !v->Current->IsSeparator() && v->Current->HelpCtx != hcNoContext) return v->Current->HelpCtx;
    return HelpCtx;
}

TMenuItem* TMenuView::FirstItem() const {
    for (TMenuItem* p = Menu->Items.get(); p; p = p->Next.get())
        if (!p->IsSeparator()) return p;
    return nullptr;
}

TMenuItem* TMenuView::LastItem() const {
    TMenuItem* last = nullptr;
    for (TMenuItem* p = Menu->Items.get(); p; p = p->Next.get())
        if (!p->IsSeparator()) last = p;
    return last;
}

TMenuItem* TMenuView::StepItem(bool forwards) const {
    std::vector<TMenuItem*> items;
    int at = -1;
    for (TMenuItem* p = Menu->Items.get(); p; p = p->Next.get()) {
        if (p->IsSeparator()) continue;
        if (p == Current) at = int(items.size());
        items.push_back(p);
    }
    if (items.empty()) return nullptr;
    int n = int(items.size());
    if (at < 0) return forwards ? items.front() : items.back();
    return items[(at + (forwards ? 1 : n - 1)) % n];
}

void TMenuView::SetCurrent(TMenuItem* item) {
    if (item == Current) return;
    Current = item;
    CurrentChanged();
    DrawView();
}

TCommand TMenuView::Execute() {
    if (!Menu) return 0;
    TMenuItem* start = StartItem ? StartItem : Menu->Default;
    bool open = StartOpen;
    StartItem = nullptr;
    StartOpen = false;
    if (!start || start->IsSeparator()) start = FirstItem();
    Current = start;
    CurrentChanged();
    Active = true;
    DrawView();

    TCommand result = 0;
    for (;;) {
        bool fromBelow = false;
        if (open && Current && Current->SubMenu) {
            open = false;
            result = RunSubMenu();
            if (result != 0) break;
            // Esc below leaves nothing to hand over: this level stays.
            fromBelow = Handed.has_value();
        }
        TEvent e;
        if (Handed) {
            e = *Handed;
            Handed.reset();
        } else {
            GetEvent(e);
        }
        if (HandleMenuEvent(e, fromBelow, open, result)) break;
    }

    // Innermost first: a level below has already recorded its own.
    if (Current) Menu->Default = Current;
    Current = nullptr;
    Active = false;
    DrawView();
    return result;
}

TCommand TMenuView::RunSubMenu() {
    if (!Owner) return 0;
    std::unique_ptr<TMenuView> box(NewSubView(SubMenuBounds(Current), Current->SubMenu.get(), this));
    return Owner->ExecView(box.get());
}

bool TMenuView::HandleMenuEvent(TEvent& e, bool fromBelow, bool& open, TCommand& result) {
    if (e.What & evMouse) return HandleMenuMouse(e, fromBelow, open, result);
    if (e.What == evKeyDown) return HandleMenuKey(e, fromBelow, open, result);
    if (e.What == evCommand) {
        // A command from elsewhere (a status key, F10) closes every level;
        // cmMenu only closes, any other is passed on once the menu is shut.
        if (ParentMenu) ParentMenu->Handed = e;
        else if (e.Message.Command != cmMenu) PutEvent(e);
        return true;
    }
    return false;
}

bool TMenuView::Pick(TMenuItem* item, bool& open, TCommand& result) {
    SetCurrent(item);
    if (item->SubMenu) {
        open = true;
        return false;
    }
    if (!Choosable(item)) return false;
    result = item->Command;
    return true;
}

bool TMenuView::HandleMenuMouse(TEvent& e, bool fromBelow, bool& open, TCommand& result) {
    bool down = e.What == evMouseDown, up = e.What == evMouseUp, drag = IsPressedMove(e);
    if (!down && !up && !drag) return false;  // wheel, or moving with no button held
    TPoint where = e.Mouse.Where;

    if (MouseInView(where)) {
        TMenuItem* item = ItemAt(where);
        if (down) {
            // A click beside the bar's entries, or a second click on the
            // entry whose box is open, closes the menu.
            if (!item) return Horizontal();
            if (item == Current && fromBelow) return true;
            SetCurrent(item);
            if (item->SubMenu) open = true;
            return false;
        }
        if (drag) {
            if (item && item != Current) {
                SetCurrent(item);
                if (item->SubMenu) open = true;
            }
            return false;
        }
        return item ? Pick(item, open, result) : false;  // released
    }

    if (TMenuView* above = ParentMenu ? ParentMenu->MenuAt(where) : nullptr) {
        // Over a level above: only a click there, or reaching another of
        // its items, concerns it. Resting on the entry that opened this box
        // leaves the box open.
        TMenuItem* target = above->ItemAt(where);
        if (down || (target && target != above->Current)) {
            ParentMenu->Handed = e;
            return true;
        }
        return false;
    }

    // Outside every level: a click, or releasing a drag, closes them all.
    // The click then does what it does on the desktop (a close box, the
    // status line), as if no menu had been open.
    if (down || up) {
        if (ParentMenu) ParentMenu->Handed = e;
        else if (down) PutEvent(e);
        return true;
    }
    return false;
}

bool TMenuView::HandleMenuKey(TEvent& e, bool fromBelow, bool& open, TCommand& result) {
    TKeyCode key = e.KeyDown.KeyCode;
    switch (key) {
    case kbEsc: return true;  // this level only
    case kbEnter: return Current ? Pick(Current, open, result) : false;
    case kbHome: SetCurrent(FirstItem()); return false;
    case kbEnd: SetCurrent(LastItem()); return false;
    case kbUp:
    case kbDown:
        if (Horizontal()) {
            if (key == kbDown && Current && Current->SubMenu) open = true;
        } else {
            SetCurrent(StepItem(key == kbDown));
        }
        return false;
    case kbLeft:
    case kbRight:
        if (Horizontal()) {
            // Moving along the bar keeps a box open if one was.
            SetCurrent(StepItem(key == kbRight));
            if (fromBelow && Current && Current->SubMenu) open = true;
            return false;
        }
        if (ParentMenu && ParentMenu->Horizontal()) {
            ParentMenu->Handed = e;
            return true;
        }
        if (key == kbLeft) return true;
        if (Current && Current->SubMenu) open = true;
        return false;
    default: break;
    }

    if (char alt = GetAltChar(key)) {
        // Alt with a letter of the bar switches to that entry's box.
        if (ParentMenu && FindHotLetter(TopMenu()->Menu, alt)) {
            ParentMenu->Handed = e;
            return true;
        }
        if (TMenuItem* item = FindHotLetter(Menu, alt)) return Pick(item, open, result);
    } else if (std::uint8_t c = e.KeyDown.CharCode(); c > ' ') {
        if (TMenuItem* item = FindHotLetter(Menu, char(c))) return Pick(item, open, result);
        return false;
    }

    TMenuItem* shortcut = FindShortcut(TopMenu()->Menu, key);
    if (shortcut && CommandEnabled(shortcut->Command)) {
        result = shortcut->Command;
        return true;
    }
    return false;
}
