/*
 * Builds each dialog for a single call, has the desktop run it and reads its controls back before
 * it is destroyed. The two input dialogs share the same parts: a centred frame, an input line with
 * a history arrow, and an OK/Cancel row. What was entered reaches the caller and the histories
 * only after OK. A pattern is turned into a matcher here merely to learn whether it is valid; that
 * matcher is dropped at once.
 */
#include "viewer/find_dialog.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "app/background_work.h"
#include "app/program.h"
#include "core/codepage437.h"
#include "dialogs/button.h"
#include "dialogs/button_row.h"
#include "dialogs/check_boxes.h"
#include "dialogs/dialog.h"
#include "dialogs/input_line.h"
#include "dialogs/label.h"
#include "dialogs/message_box.h"
#include "dialogs/static_text.h"
#include "util/text_routines.h"
#include "viewer/viewer_messages.h"
#include "views/desktop.h"

// Input lines keep a plain pointer to these, so they live for the whole program, longer than any
// dialog, and are common to all windows.
THistory FindHistory;
THistory GoToHistory;

namespace {

// A line number has at most ten digits (the largest int has ten).
constexpr std::size_t kLineDigits = 10;

// The check boxes of "Suchen", in their order.
enum TFindOption { kMatchCase, kWholeWords, kPattern, kBackwards, kListAll };

// The rectangle at 0,0 gives only the size; ofCentered leaves the position to the view that runs
// the dialog.
std::unique_ptr<TDialog> CentredDialog(int width, int height, const std::string& title) {
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, width, height), title);
    dialog->Options |= ofCentered;
    return dialog;
}

// OK (the default) and Cancel.
void AddButtons(TDialog& dialog) {
    InsertButtonRow(dialog, {{ViewerDialogTexts().Ok, cmOK}, {ViewerDialogTexts().Cancel, cmCancel}});
}

// Without a desktop this answers cmCancel, so each caller takes its ordinary way out. The dialog
// stays the caller's, which can still read the controls afterwards.
TCommand Run(TDialog& dialog) {
    if (!Desktop) return cmCancel;
    return Desktop->ExecView(&dialog);
}

// An input line with the arrow of its history beside it.
TInputLine* InsertInputLine(TDialog& dialog, const TRect& bounds, THistory& history, std::size_t maxLength) {
    // The history arrow takes the one column right of bounds, which the caller must leave free:
    // bounds from 14 to 46 put it in column 46.
    auto* input = new TInputLine(bounds, maxLength);
    input->History = &history;
    dialog.Insert(input);
    dialog.Insert(new THistoryButton(TRect(bounds.B.X, bounds.A.Y, bounds.B.X + 1, bounds.B.Y), input));
    return input;
}

// The count line of "Gehe zu Zeile", asked again each idle pass while the
// document is still read.
class TLineCountLine : public TStaticText, private TBackgroundWork {
public:
    // The base class is built first, so its text comes from the parameters. They are moved into
    // the members after that, and the body must ask reading_, not reading.
    TLineCountLine(const TRect& bounds, std::function<int()> count, std::function<bool()> reading)
        : TStaticText(bounds, LineCountText(count(), reading())),
          count_(std::move(count)),
          reading_(std::move(reading)) {
        if (reading_()) Start();
    }
    // Stops the idle work while count_ and reading_ still exist, as a slice calls both.
    ~TLineCountLine() override { Stop(); }

private:
    bool RunSlice() override {
        // Asked once, before the count, so that the text and the answer agree. The slice that
        // finds the reading over still writes the final count, then ends the work.
        const bool reading = reading_();
        SetText(LineCountText(count_(), reading));
        return reading;
    }

    std::function<int()> count_;
    std::function<bool()> reading_;
};

}  // namespace

bool RunFindDialog(TFindRequest& request) {
    const TViewerDialogTexts& texts = ViewerDialogTexts();
    // Choices are gathered in a copy, so a cancel leaves request alone even after rounds with a
    // faulty pattern.
    TFindRequest asked = request;
    for (;;) {
        auto dialog = CentredDialog(50, 13, texts.FindTitle);
        TInputLine* input = InsertInputLine(*dialog, TRect(14, 2, 46, 3), FindHistory, TInputLine::kMaxLength);
        dialog->Insert(new TLabel(TRect(2, 2, 13, 3), texts.FindLabel, input));
        auto* options = new TCheckBoxes(
            TRect(3, 4, 47, 9), {texts.MatchCase, texts.WholeWords, texts.Pattern, texts.Backwards, texts.ListAll});
        dialog->Insert(options);
        AddButtons(*dialog);
        input->SetText(asked.Text);
        options->SetChecked(kMatchCase, asked.MatchCase);
        options->SetChecked(kWholeWords, asked.WholeWords);
        options->SetChecked(kPattern, asked.Pattern);
        options->SetChecked(kBackwards, asked.Backwards);
        input->Select();
        if (Run(*dialog) != cmOK) return false;
        asked.Text = input->Text();
        asked.MatchCase = options->Checked(kMatchCase);
        asked.WholeWords = options->Checked(kWholeWords);
        asked.Pattern = options->Checked(kPattern);
        asked.Backwards = options->Checked(kBackwards);
        asked.ListAll = options->Checked(kListAll);
        // Noted before the pattern is checked, so a faulty one can be fetched back from the
        // history too.
        FindHistory.Add(asked.Text);
        TRegexFault fault = TRegexFault::None;
        // An empty pattern is let through without a check; otherwise a missing matcher means a
        // fault, which the call has put into fault for the box.
        if (asked.Pattern && !asked.Text.empty() && !MakeLineMatcher(asked, &fault)) {
            MessageBox(PatternFaultText(fault), mfError | mfOKButton);
            continue;  // once more, with the text as it was typed
        }
        request = asked;
        return true;
    }
}

int RunGoToLineDialog(int topLine, const std::function<int()>& lineCount, const std::function<bool()>& stillReading) {
    // Wide enough for the count of the largest document while it is read.
    auto dialog = CentredDialog(62, 9, ViewerDialogTexts().GoToTitle);
    TInputLine* input = InsertInputLine(*dialog, TRect(11, 2, 24, 3), GoToHistory, kLineDigits);
    // Only digits are accepted, which the conversion after the dialog relies on when it takes c -
    // '0' unchecked.
    input->Accepts = [](char c) { return c >= '0' && c <= '9'; };
    dialog->Insert(new TLabel(TRect(2, 2, 10, 3), ViewerDialogTexts().GoToLabel, input));
    dialog->Insert(new TLineCountLine(TRect(3, 4, 59, 5), lineCount, stillReading));
    AddButtons(*dialog);
    input->SetText(std::to_string(topLine));
    input->Select();
    if (Run(*dialog) != cmOK) return -1;
    GoToHistory.Add(input->Text());
    long long number = 0;
    // Capped after each digit, so the next multiplication cannot overflow: 2500000000 reaches
    // 250000000 after nine digits, and the tenth brings it to 2147483647. An empty field skips the
    // loop and gives 0.
    for (char c : input->Text()) number = std::min<long long>(number * 10 + (c - '0'), INT_MAX);
    return int(number);
}

int RunGoToLineDialog(int topLine, int lineCount, bool stillReading) {
    // Wraps the fixed values as functions; the count line then shows the same figures for as long
    // as the dialog is open.
    return RunGoToLineDialog(
        topLine, [lineCount] { return lineCount; }, [stillReading] { return stillReading; });
}

bool GoOnFromTheOtherEnd(bool backwards, bool nothingThere) {
    if (nothingThere) {
        MessageBox(SearchNotFoundText(), mfInformation | mfOKButton);
        return false;
    }
    auto dialog = CentredDialog(52, 9, ViewerDialogTexts().FindTitle);
    dialog->Insert(new TStaticText(TRect(3, 2, 49, 4), GoOnFromTheOtherEndText(backwards)));
    // "Ja" focused: Enter takes it.
    InsertButtonRow(*dialog, {{ViewerDialogTexts().Yes, cmYes}, {ViewerDialogTexts().No, cmNo}}).front()->Select();
    // Anything but "Ja" counts as no, a missing desktop included.
    return Run(*dialog) == cmYes;
}
