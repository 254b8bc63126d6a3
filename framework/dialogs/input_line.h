// TInputLine: a one-row field of a dialog in which the user edits a text of
// code page 437 characters. It owns the text, the cursor position, the part
// of the text scrolled out to the left and the selection.
//
// Keys while focused: characters insert (or, after Ins, overwrite) at the
// cursor; Left, Right, Home and End move it, and with Shift held select from
// where the cursor stood; Backspace and Del delete; typing, Backspace and Del
// replace a selection; Ctrl-Y empties the line. A text set before the line
// gets the focus is selected whole, so that typing replaces it. A click
// places the cursor, a double click selects everything. Pasted text is
// inserted as typed text. A line with a History opens it with Down.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "views/view.h"

class THistory;

class TInputLine : public TView {
public:
    static constexpr std::size_t kMaxLength = 255;

    // The bounds are one row high; the first and the last column hold the
    // arrows that show text scrolled out of the field.
    explicit TInputLine(const TRect& bounds, std::size_t maxLength = kMaxLength);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    // Passive, active, selected text, arrows: the dialog's input entries.
    TPalette GetPalette() const override;
    // Getting the focus selects the whole text.
    void SetState(std::uint16_t state, bool enable) override;

    const std::string& Text() const { return text_; }
    // Replaces the text (cut to the maximum), selects it whole and puts the
    // cursor after it.
    void SetText(std::string text);
    void SelectAll();

    std::size_t CursorPos() const { return cursor_; }
    std::size_t FirstPos() const { return first_; }
    bool HasSelection() const { return selEnd_ > selStart_; }

    // The texts given before, offered by Down; none when null.
    THistory* History = nullptr;
    // Shows History's list under the line and takes the text chosen.
    void OpenHistory();

    // The characters the line takes; every character when empty. A digits
    // field, for example, sets it to a test for '0' to '9'.
    std::function<bool(char)> Accepts;

private:
    int FieldWidth() const { return Size.X > 2 ? Size.X - 2 : 1; }
    bool EditKey(const TKeyEvent& key);
    // Moves the cursor to `to`, selecting from the selection's other end (or
    // from where the cursor stood) when extend.
    void MoveCursor(std::size_t to, bool extend);
    void TypeChar(char c);
    void DeleteSelection();
    void ClearSelection() { selStart_ = selEnd_ = 0; }
    // Scrolls so that the cursor stands inside the field.
    void KeepCursorVisible();

    std::string text_;
    std::size_t maxLength_;
    std::size_t cursor_ = 0;
    std::size_t first_ = 0;  // the first character shown
    std::size_t selStart_ = 0;
    std::size_t selEnd_ = 0;
    bool overwrite_ = false;
};
