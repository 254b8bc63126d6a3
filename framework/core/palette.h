// Palettes: a view's palette maps its colour indices (1-based) to indices of
// its owner's palette, up to the application's, whose entries are attributes.
// An empty palette passes indices through unchanged.
#pragma once

#include <string_view>

using TPalette = std::string_view;

// Entries of the application's colour palette (cpAppColor), by index.
//  1       desktop background
//  2..7    menu bar, menu boxes and status line: normal, disabled, shortcut,
//          selected, selected disabled, selected shortcut
//  8..15   blue window:  frame passive, frame active, frame icon, scroll bar
//          page, scroll bar controls, scroller normal, scroller selected,
//          the marks of further matches in a document
//  16..23  cyan window, same layout
//  24..31  grey window, same layout
//  32..63  grey dialog: frame passive, frame active, frame icon, scroll bar
//          page, scroll bar controls, static text, label normal, label
//          selected, label shortcut, button normal, button default, button
//          selected, button disabled, button shortcut, button shadow, ...
extern const TPalette cpAppColor;
extern const TPalette cpAppBlackWhite;
extern const TPalette cpAppMonochrome;

// The attribute drawn for a colour index that no palette can map.
constexpr unsigned char kErrorAttr = 0xCF;

// Window palettes (8 entries each), mapping into the application's.
extern const TPalette cpBlueWindow;
extern const TPalette cpCyanWindow;
extern const TPalette cpGrayWindow;
extern const TPalette cpGrayDialog;  // 32 entries

// The menu bar's, the menu boxes' and the status line's palette: normal,
// disabled, shortcut, selected, selected disabled, selected shortcut, the
// application's entries 2 to 7.
extern const TPalette cpMenu;
