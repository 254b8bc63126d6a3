// Fuzzes TDocumentReader and the TTextLines it fills. The whole input is the
// document. It is read four times into the same lines: in one block, a byte
// at a time, in blocks of sizes drawn from a generator seeded by the input,
// and once more in such blocks with a low-memory test that gives out after a
// number of lines. Each result is held against a plain byte-by-byte model of
// the reading rules: lines end at LF, CR is dropped, Ctrl-Z ends the
// document, a line keeps 255 bytes, a last line without LF counts; and all
// lines must read back unchanged at the end and after ShrinkToFit.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_random.h"
#include "viewer/document_reader.h"
#include "viewer/text_lines.h"

namespace {

void Fail(const char* what, int line = -1) {
    std::fprintf(stderr, "document_reader_fuzzer: %s (line %d)\n", what, line);
    std::abort();
}

std::vector<std::string> ModelLines(std::string_view doc) {
    if (std::size_t eof = doc.find('\x1a'); eof != std::string_view::npos) doc = doc.substr(0, eof);
    std::vector<std::string> lines;
    std::string current;
    bool open = false;
    for (char c : doc) {
        if (c == '\n') {
            lines.push_back(current);
            current.clear();
            open = false;
            continue;
        }
        open = true;
        if (c != '\r' && current.size() < TTextLines::MaxLineLength) current += c;
    }
    if (open) lines.push_back(current);
    return lines;
}

// Lines put in before the document, so that its lines cross the end of an
// arena block or of an offset chunk, which a document of a few KiB never
// reaches alone: `empty` empty lines, then lines of 255 bytes and one shorter
// one until `bytes` bytes are held. Returns the longest line put in.
int Prefill(TTextLines& lines, std::size_t empty, std::size_t bytes) {
    static const std::string text = [] {
        std::string t;
        for (int i = 0; i < 256; ++i) t += i == 255 ? '\n' : char('A' + i % 26);
        return t;
    }();
    static std::vector<std::uint16_t> sizes;
    static std::string run;
    sizes.assign(empty, 1);
    run.assign(empty, '\n');
    int longest = 0;
    for (std::size_t held = empty; held < bytes;) {
        const std::size_t size = std::min<std::size_t>(256, bytes - held);
        run.append(text, 256 - size, size);
        sizes.push_back(std::uint16_t(size));
        longest = std::max(longest, int(size) - 1);
        held += size;
    }
    if (!sizes.empty() && !lines.AddLines(run.data(), sizes.data(), sizes.size(), longest)) Fail("prefill failed");
    for (std::size_t i = 0; i < sizes.size(); i += 997)
        if (lines.At(int(i)).size() != std::size_t(sizes[i] - 1)) Fail("prefilled line wrong", int(i));
    return longest;
}

// The low-memory test takes no context; the budget is the number of lines it
// lets start.
long g_budget = -1;
bool BudgetLowMemory() { return g_budget-- <= 0; }

// Checks that lines holds, after `first` lines of its own, the model's
// lines, all of them unless cutShort; longest is the longest of the first.
void Check(const TTextLines& lines, const std::vector<std::string>& model, bool cutShort, int first = 0,
           int longest = 0) {
    const int count = lines.Count() - first;
    if (count < 0 || std::size_t(count) > model.size()) Fail("more lines than the model");
    if (!cutShort && std::size_t(count) != model.size()) Fail("lines missing without a cut");
    for (int i = 0; i < count; ++i) {
        const std::string_view text = lines.At(first + i);
        if (text.size() > TTextLines::MaxLineLength) Fail("line longer than 255", i);
        if (text.find('\r') != std::string_view::npos) Fail("CR in a line", i);
        if (text.find('\n') != std::string_view::npos) Fail("LF in a line", i);
        if (text.find('\x1a') != std::string_view::npos) Fail("text after Ctrl-Z", i);
        if (text != model[std::size_t(i)]) Fail("line differs from the model", i);
        if (lines.IsNull(first + i) != text.empty()) Fail("IsNull wrong", i);
        longest = std::max(longest, int(text.size()));
    }
    if (lines.LongestLine() != longest) Fail("LongestLine wrong");
}

void ReadInBlocks(TDocumentReader& reader, std::string_view doc, TRandom* random) {
    std::size_t pos = 0;
    while (pos < doc.size()) {
        std::size_t size = 1;
        if (random) {
            // Mostly short blocks, now and then an empty or a long one.
            const std::uint32_t r = random->Next();
            switch (r & 7) {
            case 0: size = 0; break;
            case 1: size = (r >> 8) % 1024; break;
            default: size = 1 + (r >> 8) % 16; break;
            }
        }
        size = std::min(size, doc.size() - pos);
        const bool more = reader.Feed(doc.substr(pos, size));
        pos += size;
        if (!more) {
            // Once ended, further blocks are ignored (Check sees any line
            // they would add).
            if (reader.Feed(doc.substr(pos))) Fail("a block read after the end");
            break;
        }
    }
    reader.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view doc(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> model = ModelLines(doc);

    // One line at most per LF, plus the last one.
    if (model.size() > std::size_t(std::count(doc.begin(), doc.end(), '\n')) + 1) Fail("model broken");

    // Every reading appends to the same lines, as a second document read into
    // them would: the arena's 4 MiB block is costly under the sanitizers, and
    // each reading after the first starts at another place in the block.
    TRandom random(Hash(data, size));
    TTextLines lines;
    // One input in four starts a little before the end of the first arena
    // block, of the first offset chunk, or of both.
    const std::uint32_t where = random.Next();
    std::size_t empty = 0, bytes = 0;
    if (where & 0x10000) empty = TTextLines::ChunkSize - (where & 0x3FF);
    if (where & 0x20000) bytes = TTextLines::BlockSize - (where >> 20);
    if ((where & 0xC0000) != 0) empty = bytes = 0;
    const int prefilled = Prefill(lines, empty, std::max(empty, bytes));
    const int first = lines.Count();
    std::vector<std::string_view> expected;
    auto expect = [&](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) expected.push_back(model[i]);
    };

    {
        const int before = lines.Count();
        TDocumentReader reader(lines);
        reader.Feed(doc);
        reader.Finish();
        if (reader.CutShort()) Fail("cut short without a low-memory test");
        Check(lines, model, false, before, prefilled);
        expect(model.size());
    }
    {
        const int before = lines.Count();
        const int longest = lines.LongestLine();
        TDocumentReader reader(lines);
        ReadInBlocks(reader, doc, nullptr);
        Check(lines, model, false, before, longest);
        expect(model.size());
    }
    {
        const int before = lines.Count();
        const int longest = lines.LongestLine();
        TDocumentReader reader(lines);
        ReadInBlocks(reader, doc, &random);
        Check(lines, model, false, before, longest);
        expect(model.size());
    }
    {
        const int before = lines.Count();
        const int longest = lines.LongestLine();
        const long budget = long(random.Next() % (model.size() + 2));
        g_budget = budget;
        TDocumentReader reader(lines, BudgetLowMemory);
        ReadInBlocks(reader, doc, &random);
        Check(lines, model, reader.CutShort(), before, longest);
        if (std::size_t(lines.Count() - before) != std::min(std::size_t(budget), model.size()))
            Fail("lines read do not match the low-memory budget");
        // The test said no more exactly when the budget went below zero.
        if (reader.CutShort() != (g_budget < 0)) Fail("low-memory answer not followed");
        expect(std::size_t(lines.Count() - before));
    }
    // A line added afterwards reads back cut to 255 bytes.
    std::string extra(doc.substr(0, std::min<std::size_t>(doc.size(), 300)));
    std::replace(extra.begin(), extra.end(), '\r', ' ');
    if (!lines.Add(extra)) Fail("Add refused a line");
    expected.push_back(std::string_view(extra).substr(0, TTextLines::MaxLineLength));

    // Giving back the end of the block keeps every line.
    for (int pass = 0; pass < 2; ++pass) {
        if (std::size_t(lines.Count() - first) != expected.size()) Fail("line count wrong");
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (lines.At(first + int(i)) != expected[i]) Fail(pass ? "line lost by ShrinkToFit" : "line changed later", int(i));
        lines.ShrinkToFit();
    }
    return 0;
}
