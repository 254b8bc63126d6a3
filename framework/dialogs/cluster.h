// TCluster: a column of items in a dialog, one a row, each with a box and a
// "~" marked hot letter; what a box shows and what pressing an item does is
// the kind's (check boxes, radio buttons). It owns the item texts and the
// current item, and keeps its value as one bit an item.
//
// Keys while focused: Up and Down choose the current item, Space presses it.
// An item's hot letter (with Alt from anywhere, alone when the focused
// control leaves it or while the cluster has the focus) focuses the cluster
// and presses that item; so does a click released on the item.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "views/view.h"

class TCluster : public TView {
public:
    TCluster(const TRect& bounds, std::vector<std::string> items);

    void HandleEvent(TEvent& event) override;
    // Normal, current item while focused, hot letter: the dialog's cluster
    // entries.
    TPalette GetPalette() const override;

    // Whether item shows its mark, and what pressing it does.
    virtual bool Mark(int item) const = 0;
    virtual void Press(int item) = 0;

    int ItemCount() const { return int(items_.size()); }
    const std::string& Item(int i) const { return items_[std::size_t(i)]; }
    int Current() const { return sel_; }

    std::uint32_t Value = 0;

protected:
    // Draws every item as icon (e.g. " [ ] ") with marker at markerAt when
    // the item is marked, then its text.
    void DrawBox(std::string_view icon, int markerAt, char marker);

private:
    int ItemAt(TPoint local) const;
    void PressAndShow(int item);

    std::vector<std::string> items_;
    std::vector<char> hotKeys_;
    int sel_ = 0;
};
