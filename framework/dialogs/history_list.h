// The texts an input line was given before, most recent first, and the list
// that offers them: Down in the input line (or a click on the arrow beside
// it, a THistoryButton) opens a framed list under the line; Up and Down
// choose, Enter or a double click takes the text chosen, Esc closes the list
// and leaves the line as it was.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "views/view.h"

class TInputLine;

// The texts of one input line, kept for the program's run.
class THistory {
public:
    static constexpr std::size_t kMaxItems = 10;

    // Puts text first (taking it out where it stood); an empty text is not
    // kept, and the oldest falls off past kMaxItems.
    void Add(const std::string& text);
    const std::vector<std::string>& Items() const { return items_; }
    void Clear() { items_.clear(); }

private:
    std::vector<std::string> items_;
};

// Shows history's texts in a list at origin (the screen's coordinates),
// width columns wide, and returns the index taken, or -1.
int RunHistoryList(TPoint origin, int width, const std::vector<std::string>& items);

// The arrow beside an input line that opens the line's history by mouse.
class THistoryButton : public TView {
public:
    // One column wide, right of link.
    THistoryButton(const TRect& bounds, TInputLine* link);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;

private:
    TInputLine* link_;
};
