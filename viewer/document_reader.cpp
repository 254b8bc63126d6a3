#include "viewer/document_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr char LineFeed = '\n';
constexpr char CarriageReturn = '\r';
constexpr char EndOfFile = 26;

// Lines handed to TTextLines at a time; enough to make the per-run cost vanish.
constexpr std::size_t RunLines = 512;

const char* Find(const char* p, const char* end, char c) {
    const void* found = std::memchr(p, c, std::size_t(end - p));
    return found ? static_cast<const char*>(found) : end;
}

}  // namespace

bool TDocumentReader::Feed(std::string_view block) {
    if (ended_) return false;
    const char* p = block.data();
    const char* end = p + block.size();
    const char* eof = Find(p, end, EndOfFile);
    end = eof;
    // The next CR at or after p, or end; looked for again once p passes it.
    const char* cr = Find(p, end, CarriageReturn);
    while (p < end && !ended_) {
        if (!lineOpen_) p = ReadPlainLines(p, end, cr);
        if (lineOpen_ && !ended_) p = ReadOpenLine(p, end, cr);
    }
    if (eof != block.data() + block.size() && !ended_) {
        Finish();
        ended_ = true;
    }
    return !ended_;
}

void TDocumentReader::Finish() {
    if (ended_) return;
    if (lineOpen_) {
        lineOpen_ = false;
        if (!lines_.EndLine()) Stop();
    }
    ended_ = true;
}

void TDocumentReader::Stop() {
    cutShort_ = true;
    ended_ = true;
    lineOpen_ = false;
}

const char* TDocumentReader::ReadPlainLines(const char* p, const char* end, const char*& cr) {
    std::uint16_t sizes[RunLines];
    std::size_t count = 0;
    int longest = 0;
    const char* run = p;
    bool stop = false;
    while (p < end) {
        if (AskLowMemory()) {
            stop = true;
            break;
        }
        const char* lf = Find(p, end, LineFeed);
        if (cr < p) cr = Find(p, end, CarriageReturn);
        // A CR right before the LF is part of the line end; any other CR
        // has to be dropped from inside the line.
        const bool crInLine = cr < lf;
        const std::size_t length = std::size_t(lf - p) - (crInLine ? 1 : 0);
        if (lf == end || (crInLine && cr + 1 != lf) || length > TTextLines::MaxLineLength) {
            // Asked for already: the careful reading goes on from here.
            lineOpen_ = true;
            openLength_ = 0;
            break;
        }
        sizes[count++] = std::uint16_t(lf + 1 - p);
        longest = std::max(longest, int(length));
        p = lf + 1;
        if (count == RunLines) {
            if (!lines_.AddLines(run, sizes, count, longest)) {
                Stop();
                return end;
            }
            run = p;
            count = 0;
        }
    }
    if (count != 0 && !lines_.AddLines(run, sizes, count, longest)) stop = true;
    if (stop) Stop();
    return p;
}

const char* TDocumentReader::ReadOpenLine(const char* p, const char* end, const char*& cr) {
    const char* lf = Find(p, end, LineFeed);
    while (p < lf && openLength_ < TTextLines::MaxLineLength) {
        if (cr < p) cr = Find(p, end, CarriageReturn);
        const char* pieceEnd = std::min(cr, lf);
        const std::size_t keep =
            std::min(std::size_t(pieceEnd - p), TTextLines::MaxLineLength - openLength_);
        if (keep != 0 && !lines_.AddText(p, keep)) {
            Stop();
            return end;
        }
        openLength_ += keep;
        // A piece ends at a CR, which is dropped, or at the line's end.
        p = pieceEnd < lf ? pieceEnd + 1 : pieceEnd;
    }
    // Whatever is left of a full line is skipped.
    if (lf == end) return end;
    lineOpen_ = false;
    if (!lines_.EndLine()) {
        Stop();
        return end;
    }
    return lf + 1;
}
