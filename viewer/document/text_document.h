// A document made from text the program holds rather than from a file: what
// a tool printed, say. The text is copied into a memory image of the
// document's own and split by the reading rules (line_splitter.h) at once, so
// that the lines are complete when the window opens.
#pragma once

#include <memory>
#include <string_view>

#include "viewer/document/text_lines.h"

// The lines of `head` followed by those of `text`, or nullptr when memory for
// them cannot be had. Memory that runs low while the text is split cuts it
// after a whole line; cutShort then tells so.
std::shared_ptr<TTextLines> TextDocument(std::string_view head, std::string_view text, bool& cutShort);
