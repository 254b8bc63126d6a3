// Golden screens: a test states the cells it expects as the rows a user sees,
// written in UTF-8 with the box-drawing characters themselves, and compares
// them with the code page 437 cells of a frame (a TScreenBuffer, or the last
// frame of a THeadlessSession), starting at a given cell.
//
//     const TAttrLegend kColours = {{'F', 0x1F}, {'i', 0x1A}};
//     const TGoldenRows frame = {
//         "╔═[■]═ Doc ═╗",
//         "║           ║",
//     };
//     const TGoldenRows colours = {
//         "FFFiFFFFFFFFF",
//         "F           F",
//     };
//     EXPECT_TRUE(ScreenShows(session, {2, 2}, frame, colours, kColours));
//
// Each character of a text row is one cell; the rows may differ in width.
// Attribute rows are optional and stand for the text rows of the same index:
// one legend letter a cell, where a blank (or the end of a shorter row, or a
// missing row) leaves that cell's attribute unchecked. A failure names the
// first differing cell and prints the expected and the shown rows, both in
// UTF-8 (attributes as legend letters, '?' for one the legend lacks), with a
// marker under the first differing column.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "core/geometry.h"
#include "core/screen_buffer.h"

// Letters of attribute rows and the attributes they stand for.
using TAttrLegend = std::map<char, std::uint8_t>;

// Rows of text (UTF-8, one character a cell) or of attribute letters.
using TGoldenRows = std::vector<std::string>;

// True when the cells from at on show the text rows and, where attrs gives a
// letter, that letter's attribute.
::testing::AssertionResult ScreenShows(const TScreenBuffer& screen, TPoint at, const TGoldenRows& text,
                                       const TGoldenRows& attrs = {}, const TAttrLegend& legend = {});
// The same on the frame that the session's driver shows last.
::testing::AssertionResult ScreenShows(THeadlessSession& session, TPoint at, const TGoldenRows& text,
                                       const TGoldenRows& attrs = {}, const TAttrLegend& legend = {});

// Rows of the frame as UTF-8, for messages and for writing golden rows.
std::string Utf8Rows(const TScreenBuffer& screen, const TRect& area);
