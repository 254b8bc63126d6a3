// What a terminal showed, as lines of text: the bytes a program wrote to its
// terminal go in, the lines a user saw come out, in code page 437. Lines that
// scrolled off are kept, a line rewritten in place (a progress counter after
// CR or cursor moves) is kept as it stood last, colours and other attributes
// are dropped, and the last screen of a full-screen program (the alternate
// screen) is kept. A row that the terminal wrapped is one line with the row
// it continues. The escape sequences are interpreted by libvterm's state
// layer; this unit owns only the cells it reports.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// The character set a program's bytes are in: the user's locale's.
enum class TTranscriptCharset { Utf8, Latin1, Ascii };

class TTranscript {
public:
    // A terminal of rows x cols; text beyond maxBytes keeps its end, in
    // whole lines. Throws std::bad_alloc when the interpreter cannot be had.
    TTranscript(int rows, int cols, TTranscriptCharset charset, std::size_t maxBytes);
    ~TTranscript();
    TTranscript(const TTranscript&) = delete;
    TTranscript& operator=(const TTranscript&) = delete;

    void Feed(std::string_view bytes);
    // The terminal's new size (rows that no longer fit scroll off).
    void Resize(int rows, int cols);
    // The lines so far and the screen's rows down to the last one written
    // (the cursor's row at least), each ended by '\n'. Ends the transcript.
    std::string Finish();
    // Whether lines were dropped at the front to keep within maxBytes.
    bool Cut() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};
