// The scan for the first byte of a set: sets of one to five runs of bytes
// (the SIMD ranges and the table past them) over texts that hold the set's
// bytes, their neighbours and none, from every start and to every end,
// against the plain definition. Each text lies in a buffer of its own size,
// so that a read past its end shows under AddressSanitizer.
#include "viewer/document/byte_set_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

std::size_t ModelFind(const std::array<bool, 256>& set, const char* p, std::size_t from, std::size_t end) {
    for (std::size_t i = from; i < end; ++i)
        if (set[static_cast<unsigned char>(p[i])]) return i;
    return end;
}

TEST(ByteSetScan, EverySetOfRunsFindsWhatThePlainLoopFinds) {
    std::mt19937 random(2027);
    for (int round = 0; round < 400; ++round) {
        // One to five runs of one to four bytes, apart or side by side, now
        // and then at the first or the last byte.
        std::array<bool, 256> set{};
        const int runs = 1 + round % 5;
        for (int r = 0; r < runs; ++r) {
            const int low = int(random() % 256), span = int(random() % 4);
            for (int b = low; b <= std::min(low + span, 255); ++b) set[std::size_t(b)] = true;
        }
        std::vector<unsigned char> members, neighbours;
        for (int b = 0; b < 256; ++b) {
            if (set[std::size_t(b)]) members.push_back(static_cast<unsigned char>(b));
            else if ((b > 0 && set[std::size_t(b - 1)]) || (b < 255 && set[std::size_t(b + 1)]))
                neighbours.push_back(static_cast<unsigned char>(b));
        }
        const TByteSetScan scan(set);
        // The bytes right beside the runs, and now and then one of a run (in
        // every other text none at all).
        const std::size_t size = random() % 300;
        auto text = std::make_unique<char[]>(size);
        for (std::size_t i = 0; i < size; ++i) {
            const bool member = round % 2 == 0 && random() % 60 == 0;
            text[i] = char(member ? members[random() % members.size()] : neighbours[random() % neighbours.size()]);
        }
        for (std::size_t from = 0; from <= size; ++from)
            for (const std::size_t end : {size, from + (size - from) / 2, std::min(size, from + 17)})
                ASSERT_EQ(scan.Find(text.get(), from, end), ModelFind(set, text.get(), from, end))
                    << "round " << round << " from " << from << " to " << end;
    }
}

}  // namespace
