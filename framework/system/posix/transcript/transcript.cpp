#include "system/posix/transcript/transcript.h"

#include <vterm.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <new>
#include <vector>

#include "core/codepage437.h"
#include "system/posix/transcript/sequence_guard.h"

namespace {

// A cell holds a code page 437 byte with kSet added, or is empty, or is the
// right half of a wide character (written as one '?').
constexpr std::uint16_t kEmpty = 0;
constexpr std::uint16_t kSet = 0x100;
constexpr std::uint16_t kWideTail = 0x200;

struct TRow {
    std::vector<std::uint16_t> Cells;
    bool Continued = false;  // the row before it wrapped into this one
};

using TGrid = std::vector<TRow>;

// A letter followed by a combining accent (as names written decomposed
// come), the one character code page 437 may have for it.
char32_t Composed(char32_t base, char32_t mark) {
    static const struct {
        char32_t Base, Mark, Whole;
    } pairs[] = {
        {U'a', 0x308, U'ä'}, {U'o', 0x308, U'ö'}, {U'u', 0x308, U'ü'}, {U'A', 0x308, U'Ä'}, {U'O', 0x308, U'Ö'},
        {U'U', 0x308, U'Ü'}, {U'e', 0x308, U'ë'}, {U'i', 0x308, U'ï'}, {U'y', 0x308, U'ÿ'}, {U'e', 0x301, U'é'},
        {U'E', 0x301, U'É'}, {U'a', 0x301, U'á'}, {U'i', 0x301, U'í'}, {U'o', 0x301, U'ó'}, {U'u', 0x301, U'ú'},
        {U'a', 0x300, U'à'}, {U'e', 0x300, U'è'}, {U'i', 0x300, U'ì'}, {U'o', 0x300, U'ò'}, {U'u', 0x300, U'ù'},
    };
    for (const auto& p : pairs)
        if (p.Base == base && p.Mark == mark) return p.Whole;
    return base;
}

std::uint16_t CellOf(const std::uint32_t* chars) {
    // The first 256 characters (ASCII and Latin-1, the umlauts) from a
    // table of their own: most text is among them.
    static const auto latin = [] {
        std::array<std::uint8_t, 256> table{};
        for (char32_t u = 0; u < 256; ++u) table[u] = UnicodeToCp437(u);
        return table;
    }();
    char32_t u = chars[0];
    if (chars[1] != 0) u = Composed(u, chars[1]);
    std::uint8_t b = u < 256 ? latin[u] : UnicodeToCp437(u);
    // Code page 437's pictures for control bytes would end or break a line
    // of the document.
    if (b < 0x20) b = '?';
    return std::uint16_t(kSet | b);
}

void ClearRow(TRow& row) {
    std::fill(row.Cells.begin(), row.Cells.end(), kEmpty);
    row.Continued = false;
}

}  // namespace

struct TTranscript::TImpl {
    VTerm* Vt = nullptr;
    VTermState* State = nullptr;
    TTranscriptCharset Charset;
    std::size_t MaxBytes;
    // Room past the most the text holds between cuts: the line that goes over it.
    static constexpr std::size_t kRoomAfterCut = std::size_t(1) << 16;
    int Rows = 1, Cols = 1;
    TGrid Primary, Alternate;
    bool InAlternate = false;
    VTermPos Cursor{0, 0};
    // The last glyph filled the row's last column and the cursor has not
    // moved since: the next glyph at column 0 continues that row.
    bool Phantom = false;
    VTermPos PhantomAt{0, 0};

    std::string Text;  // whole lines
    std::string Open;  // the line being written, its trailing blanks kept
    bool HasOpen = false;
    bool Cut = false;
    // Rows of the normal screen written to Text when a full-screen program
    // took the alternate one; they come back with the normal screen and are
    // not written twice.
    std::deque<std::string> Written;
    std::string Converted;
    std::string Latin;
    std::string Held, Joined;  // the end of a read, waiting for the next
    static constexpr std::size_t kHeldMax = 32;
    TSequenceGuard Guard;

    TImpl(int rows, int cols, TTranscriptCharset charset, std::size_t maxBytes) : Charset(charset), MaxBytes(maxBytes) {
        Create(rows, cols);
    }

    // A new interpreter of rows x cols with empty screens.
    void Create(int rows, int cols) {
        Rows = std::max(rows, 1);
        Cols = std::max(cols, 1);
        Primary = MakeGrid(Rows, Cols);
        Alternate = MakeGrid(Rows, Cols);
        InAlternate = Phantom = false;
        Cursor = {0, 0};
        Guard = TSequenceGuard();
        if (Vt) vterm_free(Vt);
        Vt = vterm_new(Rows, Cols);
        if (Vt == nullptr) throw std::bad_alloc();
        vterm_set_utf8(Vt, 1);
        // Answers to the program's questions come from the real terminal.
        vterm_output_set_callback(
            Vt, [](const char*, std::size_t, void*) {}, nullptr);
        State = vterm_obtain_state(Vt);
        static const VTermStateCallbacks callbacks = {
            .putglyph = [](VTermGlyphInfo* info, VTermPos pos,
                           void* user) { return static_cast<TImpl*>(user)->PutGlyph(*info, pos); },
            .movecursor = [](VTermPos pos, VTermPos, int,
                             void* user) { return static_cast<TImpl*>(user)->MoveCursor(pos); },
            .scrollrect = [](VTermRect rect, int down, int right,
                             void* user) { return static_cast<TImpl*>(user)->Scroll(rect, down, right); },
            .moverect = nullptr,
            .erase = [](VTermRect rect, int, void* user) { return static_cast<TImpl*>(user)->Erase(rect); },
            .initpen = nullptr,
            .setpenattr = nullptr,
            .settermprop = [](VTermProp prop, VTermValue* val,
                              void* user) { return static_cast<TImpl*>(user)->SetProperty(prop, *val); },
            .bell = nullptr,
            .resize = nullptr,
            .setlineinfo = nullptr,
        };
        vterm_state_set_callbacks(State, &callbacks, this);
        vterm_state_reset(State, 1);
    }

    // libvterm 0.1.4's own resize keeps scroll regions and line tables that
    // no longer fit (its next scroll moves a negative count of rows), so a
    // resize starts a new interpreter: the rows above the cursor are written
    // as if scrolled off, the cursor's row (a progress counter's) goes on in
    // the new one, and a full-screen program draws its screen anew, as it
    // does after a resize anyway.
    void Resize(int rows, int cols) {
        FeedUtf8({}, true);
        const bool fullScreen = InAlternate;
        std::string carry;
        bool carryContinues = false;
        int column = 0;
        if (!fullScreen) {
            for (int r = 0; r < Cursor.row && r < Rows; ++r) WriteRow(Primary[std::size_t(r)]);
            if (Cursor.row < Rows) {
                const TRow& row = Primary[std::size_t(Cursor.row)];
                carry = RowText(row);
                carry.erase(carry.find_last_not_of(' ') + 1);
                carryContinues = row.Continued;
                column = Cursor.col;
            }
        }
        Written.clear();
        Create(rows, cols);
        if (fullScreen) {
            FeedUtf8("\x1b[?1049h", true);
            return;
        }
        std::string line;
        for (char c : carry) AppendUtf8(line, std::uint8_t(c));
        FeedUtf8(line + "\r\x1b[" + std::to_string(column + 1) + "G", true);
        if (carryContinues && !carry.empty()) Primary[0].Continued = true;
    }

    ~TImpl() {
        if (Vt) vterm_free(Vt);
    }

    static TGrid MakeGrid(int rows, int cols) {
        TGrid grid{std::size_t(rows)};
        for (auto& row : grid) row.Cells.assign(std::size_t(cols), kEmpty);
        return grid;
    }
    TGrid& Screen() { return InAlternate ? Alternate : Primary; }

    int PutGlyph(const VTermGlyphInfo& info, VTermPos pos) {
        TGrid& grid = Screen();
        if (pos.row < 0 || pos.row >= Rows || pos.col < 0 || pos.col >= Cols) return 1;
        TRow& row = grid[std::size_t(pos.row)];
        if (pos.col == 0 && Phantom) row.Continued = true;
        row.Cells[std::size_t(pos.col)] = CellOf(info.chars);
        if (info.width == 2 && pos.col + 1 < Cols) row.Cells[std::size_t(pos.col) + 1] = kWideTail;
        Phantom = pos.col + std::max(info.width, 1) >= Cols;
        PhantomAt = pos;
        return 1;
    }

    int MoveCursor(VTermPos pos) {
        Cursor = pos;
        if (Phantom && (pos.row != PhantomAt.row || pos.col != PhantomAt.col)) Phantom = false;
        return 1;
    }

    int Scroll(VTermRect rect, int down, int right) {
        TGrid& grid = Screen();
        const int top = std::clamp(rect.start_row, 0, Rows), bottom = std::clamp(rect.end_row, 0, Rows);
        const int left = std::clamp(rect.start_col, 0, Cols), end = std::clamp(rect.end_col, 0, Cols);
        if (top >= bottom || left >= end) return 1;
        if (right == 0 && left == 0 && end == Cols) {
            const int height = bottom - top;
            const int n = std::min(std::abs(down), height);
            auto first = grid.begin() + top, last = grid.begin() + bottom;
            if (down > 0) {
                // Rows leaving the top of the normal screen are the
                // scrolled-off lines a terminal keeps.
                if (!InAlternate && top == 0)
                    for (int i = 0; i < n; ++i) WriteRow(grid[std::size_t(i)]);
                std::rotate(first, first + n, last);
                for (auto it = last - n; it != last; ++it) ClearRow(*it);
            } else if (down < 0) {
                std::rotate(first, last - n, last);
                for (auto it = first; it != first + n; ++it) ClearRow(*it);
            }
            return 1;
        }
        // A part of the rows (inserted or deleted characters, a margin):
        // cell by cell.
        const int width = end - left, height = bottom - top;
        std::vector<std::uint16_t> old(std::size_t(width * height));
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c)
                old[std::size_t(r * width + c)] = grid[std::size_t(top + r)].Cells[std::size_t(left + c)];
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c) {
                const int sr = r + down, sc = c + right;
                const bool inside = sr >= 0 && sr < height && sc >= 0 && sc < width;
                grid[std::size_t(top + r)].Cells[std::size_t(left + c)] =
                    inside ? old[std::size_t(sr * width + sc)] : kEmpty;
            }
        return 1;
    }

    int Erase(VTermRect rect) {
        TGrid& grid = Screen();
        const int top = std::clamp(rect.start_row, 0, Rows), bottom = std::clamp(rect.end_row, 0, Rows);
        const int left = std::clamp(rect.start_col, 0, Cols), end = std::clamp(rect.end_col, 0, Cols);
        for (int r = top; r < bottom; ++r) {
            TRow& row = grid[std::size_t(r)];
            std::fill(row.Cells.begin() + left, row.Cells.begin() + end, kEmpty);
            if (left == 0 && end == Cols) row.Continued = false;
        }
        return 1;
    }

    int SetProperty(VTermProp prop, const VTermValue& val) {
        if (prop != VTERM_PROP_ALTSCREEN || bool(val.boolean) == InAlternate) return 1;
        if (val.boolean) {
            // What the normal screen holds goes into the text before the
            // full-screen program's screen, where the user saw it.
            const int last = LastRow(Primary, true);
            std::deque<std::string> rows;
            for (int r = 0; r <= last; ++r) {
                WriteRow(Primary[std::size_t(r)]);
                rows.push_back(RowText(Primary[std::size_t(r)]));
            }
            Written = std::move(rows);
            InAlternate = true;
        } else {
            const int last = LastRow(Alternate, false);
            for (int r = 0; r <= last; ++r) WriteRow(Alternate[std::size_t(r)], false);
            CloseLine();
            InAlternate = false;
        }
        Phantom = false;
        return 1;
    }

    int LastRow(const TGrid& grid, bool withCursor) const {
        int last = -1;
        for (int r = 0; r < Rows; ++r)
            for (std::uint16_t cell : grid[std::size_t(r)].Cells)
                if (cell != kEmpty && cell != (kSet | ' ')) {
                    last = r;
                    break;
                }
        if (withCursor) last = std::max(last, std::min(Cursor.row, Rows) - 1);
        return last;
    }

    static std::string RowText(const TRow& row) {
        std::string text;
        text.reserve(row.Cells.size());
        for (std::uint16_t cell : row.Cells) {
            if (cell == kWideTail) continue;
            text += cell == kEmpty ? ' ' : char(cell & 0xFF);
        }
        return text;
    }

    void WriteRow(const TRow& row, bool normalScreen = true) {
        std::string text = RowText(row);
        if (normalScreen && !Written.empty()) {
            const bool same = Written.front() == text;
            Written.pop_front();
            if (same) return;
            Written.clear();
        }
        if (row.Continued && HasOpen) {
            Open += text;
        } else {
            CloseLine();
            Open = std::move(text);
            HasOpen = true;
        }
        if (Open.size() >= MaxBytes) {  // one line longer than all that is kept
            Open.erase(0, Open.size() - (MaxBytes - 1));
            Text.clear();
            Cut = true;
        }
    }

    void CloseLine() {
        if (!HasOpen) return;
        const std::size_t end = Open.find_last_not_of(' ');
        Text.append(Open, 0, end == std::string::npos ? 0 : end + 1);
        Text += '\n';
        Open.clear();
        HasOpen = false;
        // Cut now and then, not at every line: each cut moves the text. The
        // room for the most it holds between cuts is taken once, so that
        // growing never doubles it past that.
        const std::size_t most = MaxBytes + MaxBytes / 8;
        if (Text.size() > MaxBytes / 2 && Text.capacity() < most + kRoomAfterCut) Text.reserve(most + kRoomAfterCut);
        if (Text.size() > most) Keep(MaxBytes);
    }

    void Keep(std::size_t bytes) {
        if (Text.size() <= bytes) return;
        std::size_t from = Text.size() - bytes;
        if (Text[from - 1] != '\n') {
            const std::size_t next = Text.find('\n', from);
            from = next == std::string::npos ? Text.size() : next + 1;
        }
        Text.erase(0, from);
        Cut = true;
    }

    void Feed(std::string_view bytes) {
        if (Charset == TTranscriptCharset::Utf8) return FeedUtf8(bytes, false);
        Latin.clear();
        for (unsigned char c : bytes) {
            if (c < 0x80) Latin += char(c);
            else if (Charset == TTranscriptCharset::Ascii) Latin += '?';
            else if (c >= 0xA0) AppendUtf8Of(Latin, c);  // Latin-1 is Unicode's first 256
            // 0x80 to 0x9F: control codes in Latin-1, no text
        }
        FeedUtf8(Latin, false);
    }

    // The interpreter gets whole characters only, and a character with the
    // marks that follow it in one piece: a byte that starts no whole
    // character is a '?' of its own, and the end of a read from its last
    // ASCII byte on (a few bytes at most) waits for the next read. Its
    // guesses would otherwise depend on where a read ended.
    void FeedUtf8(std::string_view bytes, bool last) {
        std::string_view data = bytes;
        if (!Held.empty()) {
            Joined = Held;
            Joined.append(bytes);
            Held.clear();
            data = Joined;
        }
        Converted.clear();
        std::string cutOff;
        for (std::size_t i = 0; i < data.size();) {
            // A run of ASCII in one piece.
            std::size_t ascii = i;
            while (ascii < data.size() && static_cast<unsigned char>(data[ascii]) < 0x80) ++ascii;
            if (ascii > i) {
                Converted.append(data, i, ascii - i);
                i = ascii;
                continue;
            }
            const auto c = static_cast<unsigned char>(data[i]);
            const std::size_t n = c < 0x80 ? 1 : c < 0xC2 ? 0 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF5 ? 4 : 0;
            std::size_t k = 1;
            while (k < n && i + k < data.size() && (static_cast<unsigned char>(data[i + k]) & 0xC0) == 0x80) ++k;
            if (n == 2 && k == 2 && c == 0xC2 && static_cast<unsigned char>(data[i + 1]) < 0xA0) {
                i += 2;  // a C1 control written as UTF-8: no text, and no sequence here
            } else if (n > 0 && k == n) {
                Converted.append(data, i, n);
                i += n;
            } else if (n > 0 && i + k == data.size() && !last) {
                cutOff.assign(data.substr(i));
                break;
            } else {
                Converted += '?';
                ++i;
            }
        }
        std::size_t keep = 0;
        for (std::size_t j = Converted.size(); !last && j > 0 && Converted.size() - j < kHeldMax; --j)
            if (static_cast<unsigned char>(Converted[j - 1]) < 0x80) {
                keep = Converted.size() - (j - 1);
                break;
            }
        Held.assign(Converted, Converted.size() - keep, keep);
        Held += cutOff;
        Converted.resize(Converted.size() - keep);
        Guard.Apply(Converted, std::size_t(Rows) * std::size_t(Cols));
        vterm_input_write(Vt, Converted.data(), Converted.size());
    }

    static void AppendUtf8Of(std::string& out, unsigned char c) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    }

    std::string Finish() {
        if (!Held.empty()) FeedUtf8({}, true);
        const TGrid& grid = Screen();
        const int last = LastRow(grid, !InAlternate);
        for (int r = 0; r <= last; ++r) WriteRow(grid[std::size_t(r)], !InAlternate);
        CloseLine();
        Keep(MaxBytes);
        return std::move(Text);
    }
};

TTranscript::TTranscript(int rows, int cols, TTranscriptCharset charset, std::size_t maxBytes)
    : impl_(std::make_unique<TImpl>(rows, cols, charset, maxBytes)) {}

TTranscript::~TTranscript() = default;

void TTranscript::Feed(std::string_view bytes) { impl_->Feed(bytes); }

void TTranscript::Resize(int rows, int cols) { impl_->Resize(rows, cols); }

std::string TTranscript::Finish() { return impl_->Finish(); }

bool TTranscript::Cut() const { return impl_->Cut; }
