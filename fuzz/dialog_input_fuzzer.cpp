// Fuzzes a dialog with two input lines (one for any text, one for digits
// only), their labels, check boxes and two buttons with random keys and
// clicks. Each pair of input bytes is one event: the first picks its kind
// (editing keys, characters, pasted characters, Tab, Enter, Esc, hot
// letters, clicks), the second its detail.
//
// Checked: an input line never holds more than its maximum, its cursor and
// selection stay inside its text and the cursor inside the field; the digits
// line holds only digits; a pasted character never presses a button, turns
// a check box over or moves the focus; and drawing the dialog after every
// event stays inside the frame (AddressSanitizer watches that).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/keys.h"
#include "core/screen_buffer.h"
#include "dialogs/button.h"
#include "dialogs/button_row.h"
#include "dialogs/check_boxes.h"
#include "dialogs/dialog.h"
#include "dialogs/input_line.h"
#include "dialogs/label.h"

namespace {

void Fail(const char* what, std::size_t index) {
    std::fprintf(stderr, "dialog_input_fuzzer: %s (event %zu)\n", what, index);
    std::abort();
}

// A button that counts its presses instead of sending a command to an
// application that is not there.
class TCountingButton : public TButton {
public:
    using TButton::TButton;
    void Press() override { ++Presses; }
    int Presses = 0;
};

constexpr TKeyCode kEditKeys[] = {kbLeft, kbRight,    kbHome,  kbEnd,  kbBack,  kbDel,     kbIns,  kbCtrlY,
                                  kbTab,  kbShiftTab, kbEnter, kbEsc,  kbSpace, kbUp,      kbDown, kbAltN,
                                  kbAltD, kbAltE,     kbAltZ,  kbAltK, kbCtrlF, kbCtrlLeft};

TEvent EventFor(std::uint8_t kind, std::uint8_t detail, const TDialog& dialog) {
    switch (kind % 6) {
    case 0: return TEvent::Key(kEditKeys[detail % std::size(kEditKeys)]);
    case 1:
    case 2: return TEvent::Key(TKeyCode(detail));  // a character, or a glyph below the blank
    case 3: {
        TEvent e = TEvent::Key(TKeyCode(detail));
        e.KeyDown.ControlKeyState = kbPasted;
        return e;
    }
    case 4: {  // a click somewhere on or around the dialog
        const TPoint where{dialog.Origin.X - 2 + detail % (dialog.Size.X + 4),
                           dialog.Origin.Y - 1 + (detail / 16) % (dialog.Size.Y + 2)};
        TEvent e = TEvent::MouseAt(evMouseDown, where);
        e.Mouse.Double = (detail & 0x80) != 0;
        return e;
    }
    default: return TEvent::Key(TKeyCode(detail), kind & 0x40 ? kbAltDown : kbCtrlDown);
    }
}

void CheckLine(const TInputLine& line, std::size_t maxLength, std::size_t index) {
    const std::size_t size = line.Text().size();
    if (size > maxLength) Fail("text longer than the maximum", index);
    if (line.CursorPos() > size) Fail("cursor past the text", index);
    if (line.FirstPos() > line.CursorPos()) Fail("cursor left of the field", index);
    if (line.CursorPos() - line.FirstPos() >= std::size_t(line.Size.X - 2)) Fail("cursor right of the field", index);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TDialog dialog(TRect(5, 3, 45, 15), "Fuzz");
    auto* text = new TInputLine(TRect(10, 2, 22, 3));
    auto* digits = new TInputLine(TRect(10, 4, 18, 5), 6);
    digits->Accepts = [](char c) { return c >= '0' && c <= '9'; };
    auto* boxes = new TCheckBoxes(TRect(3, 6, 30, 8), {"~E~ins", "~Z~wei"});
    const std::vector<TRect> row = ButtonRowBounds(dialog.Size, {"O~K~", "Cancel"});
    auto* ok = new TCountingButton(row[0], "O~K~", cmOK, bfDefault);
    auto* cancel = new TCountingButton(row[1], "Cancel", cmCancel, bfNormal);
    dialog.Insert(new TLabel(TRect(2, 2, 9, 3), "~N~ame", text));
    dialog.Insert(text);
    dialog.Insert(new TLabel(TRect(2, 4, 9, 5), "~D~igits", digits));
    dialog.Insert(digits);
    dialog.Insert(boxes);
    dialog.Insert(ok);
    dialog.Insert(cancel);
    if (size > 0) text->SetText(std::string(data[0] % 40, 'p'));
    text->Select();
    dialog.SetState(sfSelected, true);
    dialog.SetState(sfFocused, true);

    TScreenBuffer frame;
    frame.Resize(50, 20);
    TView::DrawTarget = &frame;
    for (std::size_t i = 1; i + 1 < size; i += 2) {
        TEvent event = EventFor(data[i], data[i + 1], dialog);
        const bool pasted = event.What == evKeyDown && (event.KeyDown.ControlKeyState & kbPasted);
        const int presses = ok->Presses + cancel->Presses;
        const std::uint32_t value = boxes->Value;
        const TView* focused = dialog.Current;
        dialog.HandleEvent(event);
        if (pasted) {
            if (ok->Presses + cancel->Presses != presses) Fail("a pasted character pressed a button", i);
            if (boxes->Value != value) Fail("a pasted character turned a box over", i);
            if (dialog.Current != focused) Fail("a pasted character moved the focus", i);
        }
        CheckLine(*text, TInputLine::kMaxLength, i);
        CheckLine(*digits, 6, i);
        for (char c : digits->Text())
            if (c < '0' || c > '9') Fail("a non-digit in the digits line", i);
        dialog.Draw();
    }
    TView::DrawTarget = nullptr;
    return 0;
}
