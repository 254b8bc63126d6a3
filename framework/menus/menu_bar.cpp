/*
 * Lays the top-level entries out in one row and turns keys, clicks and cmMenu into a modal run of
 * the menu. HandleEvent prepares the run through Handed, StartItem and StartOpen;
 * TMenuView::Execute consumes these, and Run queues the command that comes back. Draw and
 * GetItemRect step along the entries by the same widths, which must stay equal for a click to hit
 * the entry seen there.
 */
#include "menus/menu_bar.h"

#include <algorithm>

#include "menus/menu_box.h"
#include "views/group.h"

namespace {
// Entries start one column in and take a blank on either side of the label.
constexpr int kFirstColumn = 1;
constexpr int kEntryPadding = 2;
}  // namespace

// Bases are initialised before members, so menu still holds the tree when the base reads its
// pointer; only then does ownedMenu_ take it over.
TMenuBar::TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu)
    : TMenuView(bounds, menu.get()), ownedMenu_(std::move(menu)) {
    GrowMode = gfGrowHiX;
    Options |= ofPreProcess;
}

TMenuBar::~TMenuBar() = default;

// A label 4 columns wide takes 6: as the first entry it covers columns 1 to 6, and the next starts
// at 7. Separators take no room in the bar.
TRect TMenuBar::GetItemRect(const TMenuItem* item) const {
    int x = kFirstColumn;
    for (const TMenuItem* p = Menu ? Menu->Items.get() : nullptr; p; p = p->Next.get()) {
        if (p->IsSeparator()) continue;
        int w = CStrLen(p->Name) + kEntryPadding;
        if (p == item) return TRect(x, 0, x + w, 1);
        x += w;
    }
    return TRect();
}

TRect TMenuBar::SubMenuBounds(const TMenuItem* item) const {
    TRect ir = GetItemRect(item);
    TPoint at{Origin.X + ir.A.X, Origin.Y + ir.B.Y};
    TRect limits = Owner ? Owner->GetExtent() : TRect(0, 0, 0x7FFF, 0x7FFF);
    // A pull-down never covers the bar: one too tall for the room below
    // scrolls instead.
    limits.A.Y = std::max(limits.A.Y, at.Y);
    return TMenuBox::BoundsFor(item->SubMenu.get(), at, limits);
}

void TMenuBar::Draw() {
    TDrawBuffer b(Size.X);
    b.MoveChar(0, ' ', std::uint8_t(ItemColors(false, false)), Size.X);
    int x = kFirstColumn;
    for (const TMenuItem* p = Menu ? Menu->Items.get() : nullptr; p; p = p->Next.get()) {
        if (p->IsSeparator()) continue;
        int w = CStrLen(p->Name) + kEntryPadding;
        std::uint16_t colors = ItemColors(Active && p == Current, p->Disabled);
        b.MoveChar(x, ' ', std::uint8_t(colors), w);
        b.MoveCStr(x + 1, p->Name, colors);
        x += w;
    }
    WriteLine(0, 0, Size.X, 1, b);
}

void TMenuBar::Run(TEvent& event) {
    // The event is used up before the loop starts, so a click that the loop needs has to be copied
    // to Handed first.
    ClearEvent(event);
    if (!Owner) return;
    TCommand command = Owner->ExecView(this);
    // Every level has recorded its Default by now.
    if (command != 0 && CommandEnabled(command)) PutEvent(TEvent::Command(command));
}

void TMenuBar::HandleEvent(TEvent& event) {
    // Comes before the Active test so that greying also follows the command set while the menu is
    // open.
    if (event.What == evBroadcast) {
        if (event.Message.Command == cmCommandSetChanged) {
            UpdateDisabled(Menu);
            DrawView();
        }
        return;
    }
    if (Active || !Menu) return;

    switch (event.What) {
    case evMouseDown:
        if (ItemAt(event.Mouse.Where)) {
            // Execute takes this copy as its first event, so the click that starts the bar also
            // selects the entry and opens its box.
            Handed = event;
            Run(event);
        }
        break;
    case evKeyDown: {
        if (char c = GetAltChar(event.KeyDown.KeyCode)) {
            if (TMenuItem* entry = FindHotLetter(Menu, c)) {
                StartItem = entry;
                StartOpen = true;
                Run(event);
                break;
            }
        }
        // An Alt key that matches no entry's hot letter gets here too, and can so serve as a
        // shortcut.
        TMenuItem* shortcut = FindShortcut(Menu, event.KeyDown.KeyCode);
        if (shortcut && CommandEnabled(shortcut->Command)) {
            // The key is rewritten into its command in place, not cleared; the key of a disabled
            // item stays a key event.
            event.What = evCommand;
            event.Message = TMessageEvent{shortcut->Command, nullptr, 0};
        }
        break;
    }
    case evCommand:
        if (event.Message.Command == cmMenu) Run(event);
        break;
    default: break;
    }
}
