#include "viewer/document/line_matcher.h"

#include <algorithm>
#include <optional>

#include "viewer/document/regex.h"
#include "viewer/document/text_lines.h"

namespace {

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
        for (int line = std::max(fromLine, 0); line < toLine; ++line) {
            std::size_t from = 0;
            if (required_) {
                const TTextMatch candidate = FindInLines(lines, *required_, line, 0, toLine);
                if (!candidate.Found()) return -1;
                line = candidate.Line;
                // A match that starts with the text starts where it first stands.
                if (regex_.StartsWithRequired()) from = std::size_t(candidate.Column);
            }
            if (regex_.Matches(lines.At(line), from)) return line;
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
    TRegex regex_;
    std::optional<TTextMatcher> required_;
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
