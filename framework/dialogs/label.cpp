/*
 * Shows a text that stands for another control: a click or hot letter passes the focus to link_,
 * and the label lights up while that control has it. FocusLink does the first part, and the focus
 * broadcasts handled in HandleEvent do the second. The label itself is not made selectable.
 */
#include "dialogs/label.h"

#include "core/keys.h"
#include "dialogs/hot_key.h"
#include "views/group.h"

namespace {
// 1 normal, 2 lit, 3 and 4 hot letter: the dialog's label entries.
constexpr TPalette cpLabel = "\x07\x08\x09\x09";
}  // namespace

TLabel::TLabel(const TRect& bounds, std::string text, TView* link)
    : TView(bounds), text_(std::move(text)), link_(link), hotKey_(HotLetterOf(text_)) {
    Options |= ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
}

TPalette TLabel::GetPalette() const { return cpLabel; }

void TLabel::Draw() {
    const std::uint8_t color = MapColor(light_ ? 2 : 1);
    TDrawBuffer b(Size.X);
    b.MoveChar(0, ' ', color, Size.X);
    b.MoveCStr(1, text_, std::uint16_t(MapColor(3) << 8 | color));
    WriteLine(0, 0, Size.X, 1, b);
}

void TLabel::FocusLink(TEvent& event) {
    // A null, unselectable or disabled link gets no focus, yet the click or key is used up all the
    // same.
    if (link_ && (link_->Options & ofSelectable) && !link_->GetState(sfDisabled)) link_->Focus();
    ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
    case evMouseDown: FocusLink(event); break;
    case evKeyDown:
        // The plain letter waits for the post-process phase, so a focused input line can take it
        // as text first.
        if (IsHotKey(event.KeyDown, hotKey_, Owner && Owner->Phase == phPostProcess)) FocusLink(event);
        break;
    case evBroadcast:
        if (link_ && (event.Message.Command == cmReceivedFocus || event.Message.Command == cmReleasedFocus)) {
            // The link's own state is read instead of the broadcast's sender, so the label is
            // right whichever view gained or lost the focus. It redraws only when the light
            // changes.
            const bool lit = link_->GetState(sfFocused);
            if (lit != light_) {
                light_ = lit;
                DrawView();
            }
        }
        break;
    default: break;
    }
}
