#include "viewer/document/line_matcher.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "viewer/document/byte_set_scan.h"
#include "viewer/document/regex.h"
#include "viewer/document/text_lines.h"

namespace {

// How far a run from one place of the required text goes before the rest
// of its line is run at once instead.
constexpr std::size_t kStartSteps = 32;

// Follows the lines forward to the one that holds a byte of the text, in
// steps that double (a byte not far on costs a load or two).
class TLineCursor {
public:
    TLineCursor(const TTextLines& lines, int line, int toLine) : lines_(lines), toLine_(toLine) { Take(line); }

    // Moves to the line that holds offset (at or after the line's start).
    void To(std::size_t offset) {
        if (offset < next_) return;
        int low = line_ + 1, step = 1;
        while (low + step < toLine_ && lines_.StartOf(low + step) <= offset) {
            low += step;
            step *= 2;
        }
        Take(lines_.LineOf(offset, low, std::min(low + step, toLine_)));
    }
    int Line() const { return line_; }
    std::size_t Start() const { return start_; }
    // Where the next line starts, SIZE_MAX after the last one.
    std::size_t Next() const { return next_; }
    // What the line holds: up to its first CR or its LF, at most 255 bytes
    // (as TTextLines::At says, without looking its start up again).
    std::string_view Held() const {
        if (next_ == SIZE_MAX) return lines_.At(line_);  // it ends where the text read so far ends
        const char* text = lines_.Text() + start_;
        std::size_t length = std::min<std::size_t>(next_ - 1 - start_, TTextLines::MaxLineLength);
        if (const void* cr = std::memchr(text, '\r', length)) length = std::size_t(static_cast<const char*>(cr) - text);
        return {text, length};
    }

private:
    void Take(int line) {
        line_ = line;
        start_ = lines_.StartOf(line);
        next_ = line + 1 < lines_.Count() ? lines_.StartOf(line + 1) : SIZE_MAX;
    }

    const TTextLines& lines_;
    int toLine_;
    int line_ = 0;
    std::size_t start_ = 0, next_ = 0;
};

// A fixed text, found by the literal engine over the text as it lies.
class TLiteralMatcher final : public TLineMatcher {
public:
    TLiteralMatcher(const TSearchOptions& options)
        : matcher_(options.Text, options.MatchCase), wholeWords_(options.WholeWords) {}

    TTextMatch FindForward(const TTextLines& lines, int fromLine, std::size_t fromColumn, int toLine) const override {
        for (;;) {
            const TTextMatch found = FindInLines(lines, matcher_, fromLine, fromColumn, toLine);
            if (!found.Found() || Alone(lines, found)) return found;
            fromLine = found.Line;
            fromColumn = std::size_t(found.Column) + 1;
        }
    }

    int FindLine(const TTextLines& lines, int fromLine, int toLine) const override {
        return FindForward(lines, fromLine, 0, toLine).Line;
    }

    TTextMatch FindBackward(const TTextLines& lines, int fromLine, std::size_t beforeColumn,
                            int downTo) const override {
        for (;;) {
            const TTextMatch found = FindLastInLines(lines, matcher_, fromLine, beforeColumn, downTo);
            if (!found.Found() || Alone(lines, found)) return found;
            fromLine = found.Line;
            beforeColumn = std::size_t(found.Column);
        }
    }

    TTextMatch FirstIn(std::string_view line, std::size_t from) const override {
        for (std::size_t at = matcher_.Find(line, from); at != std::string_view::npos; at = matcher_.Find(line, at + 1))
            if (!wholeWords_ || StandsAlone(line, at, matcher_.Length())) return {0, int(at), int(matcher_.Length())};
        return {};
    }

    void EachIn(std::string_view line, const std::function<void(int, int)>& each) const override {
        const std::size_t n = matcher_.Length();
        for (std::size_t at = matcher_.Find(line, 0); at != std::string_view::npos; at = matcher_.Find(line, at + 1))
            if (!wholeWords_ || StandsAlone(line, at, n)) each(int(at), int(n));
    }

private:
    bool Alone(const TTextLines& lines, const TTextMatch& found) const {
        return !wholeWords_ || StandsAlone(lines.At(found.Line), std::size_t(found.Column), std::size_t(found.Length));
    }

    TTextMatcher matcher_;
    bool wholeWords_;
};

// A pattern, run line by line; where it names a text every match holds, the
// literal engine picks the lines worth a run.
class TPatternMatcher final : public TLineMatcher {
public:
    explicit TPatternMatcher(TRegexProgram program) : regex_(std::move(program)) {
        if (!regex_.Required().empty()) required_.emplace(regex_.Required(), regex_.MatchCase());
        if (std::array<bool, 256> can{}; regex_.WakingBytes(can)) waking_.emplace(can);
    }

    TTextMatch FindForward(const TTextLines& lines, int fromLine, std::size_t fromColumn, int toLine) const override {
        toLine = std::min(toLine, lines.Count());
        if (fromLine < 0) fromLine = 0, fromColumn = 0;
        if (fromLine >= toLine) return {};
        if (fromColumn > 0) {
            // The rest of the first line, from the column on.
            const std::string_view text = lines.At(fromLine);
            if (fromColumn <= text.size())
                if (const TRegexSpan span = regex_.Find(text, fromColumn); span.Found())
                    return {fromLine, int(span.Start), int(span.Length)};
            ++fromLine;
        }
        const int line = FindLine(lines, fromLine, toLine);
        if (line < 0) return {};
        const TRegexSpan span = regex_.Find(lines.At(line), 0);
        return {line, int(span.Start), int(span.Length)};
    }

    int FindLine(const TTextLines& lines, int fromLine, int toLine) const override {
        toLine = std::min(toLine, lines.Count());
        fromLine = std::max(fromLine, 0);
        if (fromLine >= toLine) return -1;
        if (required_ && regex_.StartsWithRequired()) return FindLineByStarts(lines, fromLine, toLine);
        if (waking_) return FindLineByWaking(lines, fromLine, toLine);
        for (int line = fromLine; line < toLine; ++line) {
            if (required_) {
                const TTextMatch candidate = FindInLines(lines, *required_, line, 0, toLine);
                if (!candidate.Found()) return -1;
                line = candidate.Line;
            }
            if (regex_.Matches(lines.At(line))) return line;
        }
        return -1;
    }

    TTextMatch FindBackward(const TTextLines& lines, int fromLine, std::size_t beforeColumn,
                            int downTo) const override {
        if (fromLine >= lines.Count()) {
            fromLine = lines.Count() - 1;
            beforeColumn = SIZE_MAX;
        }
        downTo = std::max(downTo, 0);
        for (int line = fromLine; line >= downTo; --line) {
            if (required_ && line != fromLine) {
                const TTextMatch candidate = FindLastInLines(lines, *required_, line, SIZE_MAX, downTo);
                if (!candidate.Found()) return {};
                line = candidate.Line;
            }
            const std::string_view text = lines.At(line);
            if (!regex_.Matches(text)) continue;
            const std::size_t before = line == fromLine ? beforeColumn : SIZE_MAX;
            TTextMatch last;
            for (const TRegexSpan& span : regex_.All(text))
                if (span.Start < before) last = {line, int(span.Start), int(span.Length)};
            if (last.Found()) return last;
        }
        return {};
    }

    TTextMatch FirstIn(std::string_view line, std::size_t from) const override {
        const TRegexSpan span = regex_.Find(line, from);
        if (!span.Found()) return {};
        return {0, int(span.Start), int(span.Length)};
    }

    void EachIn(std::string_view line, const std::function<void(int, int)>& each) const override {
        if (!regex_.Matches(line)) return;
        for (const TRegexSpan& span : regex_.All(line)) each(int(span.Start), int(span.Length));
    }

private:
    // Where in the text the search ends: at line toLine's start, or at the
    // end of what the last line holds (kept, as the search asks again and
    // again while the lines stay as many).
    std::size_t EndOf(const TTextLines& lines, int toLine) const {
        if (toLine < lines.Count()) return lines.StartOf(toLine);
        if (lines.Text() != endText_ || toLine != endCount_ || lines.StartOf(toLine - 1) != endStart_) {
            const std::string_view last = lines.At(toLine - 1);
            end_ = std::size_t(last.data() - lines.Text()) + last.size();
            endText_ = lines.Text();
            endCount_ = toLine;
            endStart_ = lines.StartOf(toLine - 1);
        }
        return end_;
    }

    // Every match starts with the required text: each place the literal
    // engine finds it in the text is tried as a start, and only a place that
    // starts a match is looked up among the lines.
    // Kept out of line: inlined beside the run from a waking byte it lost
    // 2% (the code around its loop laid out anew).
    [[gnu::noinline]] int FindLineByStarts(const TTextLines& lines, int fromLine, int toLine) const {
        const char* text = lines.Text();
        const std::size_t end = EndOf(lines, toLine);
        TLineCursor cursor(lines, fromLine, toLine);
        for (std::size_t from = cursor.Start(); from < end;) {
            const std::size_t at = required_->FindIn(text, from, end);
            if (at == std::string_view::npos) return -1;
            cursor.To(at);
            const std::string_view held = cursor.Held();
            const std::size_t column = at - cursor.Start();
            if (column >= held.size()) {
                from = cursor.Next();  // past what the line holds
                continue;
            }
            switch (regex_.MatchesAt(held, column, kStartSteps)) {
            case TRegex::TAnswer::Match: return cursor.Line();
            case TRegex::TAnswer::NoMatch: from = at + 1; break;
            case TRegex::TAnswer::Unknown:
                // A long run from here: one run over the rest of the line
                // answers for every later start too, so no byte is gone over
                // more than a bounded number of times.
                if (regex_.Matches(held, column)) return cursor.Line();
                from = cursor.Next();
                break;
            }
        }
        return -1;
    }

    // Over the text as it lies, to the next byte that can wake a thread of
    // the automaton, and from that byte on (not from its line's start) a run
    // over the text itself to its line's end; only a match is looked up
    // among the lines (and checked against what the line holds). The run
    // needs no line start but where a line's held part may end before its
    // CR or LF: a line start known no more than a held part's length back.
    int FindLineByWaking(const TTextLines& lines, int fromLine, int toLine) const {
        const char* text = lines.Text();
        const std::size_t end = EndOf(lines, toLine);
        TLineCursor cursor(lines, fromLine, toLine);
        std::size_t floor = cursor.Start();  // a line starts here, at or before the bytes to come
        for (std::size_t from = floor; from < end;) {
            const std::size_t at = waking_->Find(text, from, end);
            if (at >= end) return -1;
            if (at - floor >= TTextLines::MaxLineLength) {
                const std::size_t start = LineStartBefore(text, at, floor);
                if (start == SIZE_MAX) {  // past what its line holds
                    cursor.To(at);
                    from = floor = cursor.Next();
                    continue;
                }
                floor = start;
            }
            const bool lineStart = at == floor || text[at - 1] == '\n';
            const std::size_t limit = std::min(end, floor + TTextLines::MaxLineLength);
            std::size_t stop = 0;
            const TRegex::TRun run = regex_.RunFrom(text, at, limit, lineStart, stop);
            if (run == TRegex::TRun::Idle) {
                from = stop;
                continue;
            }
            // A run cut at the limit, which may lie before the held part's end
            // when the known start is not this line's: the start looked up and
            // the run taken again.
            const bool atEnd = stop == limit || text[stop] == '\n' || text[stop] == '\r';
            if (stop == limit && limit < end && text[stop] != '\n' && text[stop] != '\r')
                if (const std::size_t start = LineStartBefore(text, at, floor); start != SIZE_MAX && start > floor) {
                    floor = start;
                    from = at;
                    continue;
                }
            if (run == TRegex::TRun::Match) {
                cursor.To(at);
                const std::string_view held = cursor.Held();
                const std::size_t column = at - cursor.Start();
                const std::size_t heldEnd = cursor.Start() + held.size();
                if (column < held.size() && (atEnd ? stop == heldEnd : stop < heldEnd) && (column == 0) == lineStart)
                    return cursor.Line();
                // Bytes past the line's held part, left as they were read:
                // the line as it is held.
                if (column < held.size() && regex_.Matches(held, column)) return cursor.Line();
                from = floor = cursor.Next();
                continue;
            }
            if (stop < end && text[stop] == '\n') {
                from = floor = stop + 1;
                continue;
            }
            if (stop + 1 < end && text[stop] == '\r' && text[stop + 1] == '\n') {
                from = floor = stop + 2;
                continue;
            }
            cursor.To(at);
            const std::string_view held = cursor.Held();
            const std::size_t column = at - cursor.Start();
            if (column < held.size() && regex_.Matches(held, column)) return cursor.Line();
            from = floor = cursor.Next();
        }
        return -1;
    }

    // Where the line that holds text[at] starts, going back no further than
    // floor (a line start) and a held part's length; SIZE_MAX when no line
    // start is that near.
    static std::size_t LineStartBefore(const char* text, std::size_t at, std::size_t floor) {
        const std::size_t lowest = at - floor > TTextLines::MaxLineLength ? at - TTextLines::MaxLineLength : floor;
        for (std::size_t i = at; i > lowest; --i)
            if (text[i - 1] == '\n') return i;
        return lowest == floor ? floor : SIZE_MAX;
    }

    TRegex regex_;
    std::optional<TTextMatcher> required_;
    // Where no line's start or end matters by itself: the bytes to look for.
    std::optional<TByteSetScan> waking_;
    mutable const char* endText_ = nullptr;
    mutable int endCount_ = 0;
    mutable std::size_t endStart_ = 0;
    mutable std::size_t end_ = 0;
};

}  // namespace

bool StandsAlone(std::string_view line, std::size_t column, std::size_t length) {
    if (column > 0 && IsWordByte(static_cast<unsigned char>(line[column - 1]))) return false;
    const std::size_t end = column + length;
    return end >= line.size() || !IsWordByte(static_cast<unsigned char>(line[end]));
}

std::unique_ptr<TLineMatcher> MakeLineMatcher(const TSearchOptions& options, TRegexFault* fault) {
    if (fault) *fault = TRegexFault::None;
    if (options.Text.empty()) return nullptr;
    if (!options.Pattern) return std::make_unique<TLiteralMatcher>(options);
    TRegexProgram program;
    const TRegexFault wrong = CompileRegex(options.Text, options.MatchCase, options.WholeWords, program);
    if (fault) *fault = wrong;
    if (wrong != TRegexFault::None) return nullptr;
    return std::make_unique<TPatternMatcher>(std::move(program));
}
