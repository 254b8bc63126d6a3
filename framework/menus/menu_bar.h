// TMenuBar: the row of top-level menu entries. It owns the whole menu tree,
// opens itself for Alt with an entry's hot letter, for cmMenu (F10) and for
// a click on an entry, turns items' shortcut keys into their commands from
// anywhere (it sees keys before the focused view), and keeps every item's
// Disabled in step with the command set.
#pragma once

#include <memory>

#include "menus/menu_view.h"

class TMenuBar : public TMenuView {
public:
    TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu);
    ~TMenuBar() override;

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TRect GetItemRect(const TMenuItem* item) const override;
    TRect SubMenuBounds(const TMenuItem* item) const override;

protected:
    bool Horizontal() const override { return true; }

private:
    // Runs the bar modally, then queues the command chosen, if any.
    void Run(TEvent& event);

    std::unique_ptr<TMenu> ownedMenu_;
};
