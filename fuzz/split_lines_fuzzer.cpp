// Fuzzes the line splitter and the TTextLines it fills. The whole input is the
// document, held in memory of exactly its size so that any read past its end
// is caught. It is split six ways: whole; as it would come from a file read
// in pieces of sizes drawn from a generator seeded by the input; as a text
// that is all there but split in slices, each shown before the next is
// split; as a text that reading stopped short of the file's end; with a low-memory test
// that says no before the first stretch or never; and parted, the lines from
// a point drawn from the input on split on a thread of their own while the
// first part is split in slices, then taken over. Each result is held against
// the byte-by-byte model of the reading rules that the unit test uses too
// (support/kit/line_rules.h).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_random.h"
#include "support/kit/line_rules.h"
#include "viewer/document/line_splitter.h"
#include "viewer/document/memory_image.h"
#include "viewer/document/split_worker.h"
#include "viewer/document/text_lines.h"

namespace {

void Fail(const char* what, int line = -1) {
    std::fprintf(stderr, "split_lines_fuzzer: %s (line %d)\n", what, line);
    std::abort();
}

// The document in memory of exactly its size (one byte for an empty one).
std::unique_ptr<TFileImage> ImageOf(std::string_view doc) {
    std::unique_ptr<char[]> bytes(new char[std::max<std::size_t>(doc.size(), 1)]);
    std::memcpy(bytes.get(), doc.data(), doc.size());
    return std::make_unique<TMemoryImage>(std::move(bytes), doc.size());
}

// Checks that lines holds the model's first `count` lines and nothing else.
void Check(const TTextLines& lines, const std::vector<std::string>& model, std::size_t count) {
    if (std::size_t(lines.Count()) != count) Fail("line count differs from the model");
    int longest = 0;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string_view text = lines.At(i);
        if (text.size() > TTextLines::MaxLineLength) Fail("line longer than 255", i);
        if (text.find('\r') != std::string_view::npos) Fail("CR in a line", i);
        if (text != model[std::size_t(i)]) Fail("line differs from the model", i);
        if (lines.IsNull(i) != text.empty()) Fail("IsNull wrong", i);
        longest = std::max(longest, int(text.size()));
    }
    if (lines.LongestLine() != longest) Fail("LongestLine wrong");
}

bool g_low = false;
int g_questions = 0;
bool ScriptedLowMemory() {
    ++g_questions;
    return g_low;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view doc(reinterpret_cast<const char*>(data), size);
    bool unended = false;
    const std::vector<std::string> model = LinesByTheRules(doc, &unended);
    if (model.size() > std::size_t(std::count(doc.begin(), doc.end(), '\n')) + 1) Fail("model broken");
    TRandom random(Hash(data, size));

    {
        TTextLines lines;
        lines.SetText(ImageOf(doc));
        if (!SplitLines(lines, false)) Fail("cut short without a low-memory test");
        Check(lines, model, model.size());
    }
    {
        // Pieces as reads deliver them: mostly short, now and then empty or long.
        TTextLines lines;
        lines.SetText(ImageOf(doc));
        TLineSplitter splitter(lines);
        std::size_t read = 0;
        while (read < doc.size()) {
            const std::uint32_t r = random.Next();
            std::size_t piece = (r & 7) == 0 ? 0 : (r & 7) == 1 ? (r >> 8) % 1024 : 1 + (r >> 8) % 70;
            read += std::min(piece, doc.size() - read);
            if (!splitter.Split(read, read)) break;
        }
        splitter.Finish(true);
        Check(lines, model, model.size());
    }
    {
        // Slices of a text that is all there (a mapped file), each handed to
        // the lines at once: after every slice the lines held are the
        // model's first ones, whole.
        TTextLines lines;
        lines.SetText(ImageOf(doc));
        TLineSplitter splitter(lines);
        std::size_t done = 0;
        bool more = true;
        while (more && done < doc.size()) {
            const std::uint32_t r = random.Next();
            const std::size_t slice = (r & 3) == 0 ? 1 + (r >> 8) % 4096 : 1 + (r >> 8) % 130;
            done += std::min(slice, doc.size() - done);
            more = splitter.Split(done, doc.size());
            splitter.Publish();
            if (std::size_t(lines.Count()) > model.size()) Fail("more lines than the model mid-read");
            Check(lines, model, std::size_t(lines.Count()));
        }
        splitter.Finish(true);
        Check(lines, model, model.size());
    }
    {
        // Reading stopped before the file's end: an unended last line is only
        // part of one and is left out.
        TTextLines lines;
        lines.SetText(ImageOf(doc));
        SplitLines(lines, true);
        Check(lines, model, model.size() - (unended ? 1 : 0));
    }
    {
        g_low = (random.Next() & 1) != 0;
        g_questions = 0;
        TTextLines lines;
        lines.SetText(ImageOf(doc));
        const bool whole = SplitLines(lines, false, ScriptedLowMemory);
        if (whole == (g_low && !doc.empty())) Fail("low-memory answer not followed");
        if (g_questions != int((doc.size() + SplitStretch - 1) / SplitStretch) && !g_low)
            Fail("not asked each stretch");
        Check(lines, model, whole ? model.size() : 0);
    }
    {
        // A second part from any point on, read and split on a thread of its
        // own as the document reader parts a document: the first part's open
        // line runs on to the worker's first line start, then its lines follow.
        TTextLines lines;
        lines.SetText(ImageOf(doc));
        const std::size_t point = random.Next() % (doc.size() + 1);
        if (point < doc.size()) {
            TSplitWorker worker(lines.Text(), doc.size(), point, doc.size(), true, nullptr, Os());
            TLineSplitter splitter(lines);
            std::size_t done = 0;
            bool more = true;
            while (more && done < point) {
                const std::uint32_t r = random.Next();
                done += std::min<std::size_t>(1 + (r >> 8) % 200, point - done);
                more = splitter.Split(done, done);
                splitter.Publish();
                Check(lines, model, std::size_t(lines.Count()));
            }
            while (!worker.Done(1)) {}
            const std::size_t first = worker.FirstStart();
            if (more)
                more = splitter.Split(first != std::string_view::npos ? first : doc.size(),
                                      first != std::string_view::npos ? first : doc.size());
            if (!more || first == std::string_view::npos) {
                // A Ctrl-Z before the worker's lines ends the document; or
                // no line starts in the part.
                splitter.Finish(true);
            } else {
                splitter.Publish();
                if (worker.OutOfMemory()) Fail("worker out of memory");
                if (!lines.Adopt(worker.Lines())) Fail("lines not taken over");
            }
            Check(lines, model, model.size());
        }
    }
    return 0;
}
