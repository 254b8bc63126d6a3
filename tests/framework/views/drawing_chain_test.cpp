/*
 * Checks how a view's colour index becomes a screen attribute and how nested views are combined
 * into one frame. An index passes through the palette of each owner in turn up to the
 * application's, and DrawnFrame then shows clipping, stacking order and shadows in the cells.
 * TFill paints its whole area with one character, so every cell tells which view it came from.
 */
#include <gtest/gtest.h>

#include "support/drawn_view.h"
#include "views/group.h"

namespace {

class TFill : public TView {
public:
    TFill(const TRect& r, char c, std::uint8_t colorIndex) : TView(r), c_(c), index_(colorIndex) {}
    void Draw() override {
        TDrawBuffer b(Size.X);
        b.MoveChar(0, c_, MapColor(index_), Size.X);
        WriteLine(0, 0, Size.X, Size.Y, b);
    }

private:
    char c_;
    std::uint8_t index_;
};

std::string Row(const TScreenBuffer& s, int y) {
    std::string r;
    for (int x = 0; x < s.Width(); ++x) r.push_back(char(s.At(x, y).Char));
    return r;
}

}  // namespace

TEST(ColourChain, IndicesMapThroughEachOwnerToTheApplicationPalette) {
    TPaletteGroup app(TRect(0, 0, 80, 25), cpAppColor);
    auto* clock = new TView(TRect(71, 0, 80, 1));
    auto* window = new TPaletteGroup(TRect(0, 1, 40, 10), cpBlueWindow);
    auto* text = new TView(TRect(1, 1, 39, 8));
    app.Insert(clock);
    app.Insert(window);
    window->Insert(text);
    EXPECT_EQ(clock->GetColor(2), 0x70);
    EXPECT_EQ(text->GetColor(3), 0x1A);
    // A 16-bit index holds two colours, and each byte is mapped by itself: 02 gives 1F and 01
    // gives 17.
    EXPECT_EQ(text->GetColor(0x0201), 0x1F17);
    EXPECT_EQ(text->GetColor(9), kErrorAttr);  // past the window's palette
}

TEST(Composition, BackToFrontClippedToOwnersWithShadows) {
    TPaletteGroup root(TRect(0, 0, 12, 5), cpAppColor);
    root.Insert(new TFill(TRect(0, 0, 12, 5), '.', 1));
    // The empty palette passes indices on unchanged, so index 2 inside the box gives the
    // application's 0x70, as it does for the clock above.
    auto* box = new TPaletteGroup(TRect(1, 1, 6, 3), {});
    box->Insert(new TFill(TRect(-2, 0, 10, 2), '#', 2));  // wider than its owner
    box->SetState(sfShadow, true);
    root.Insert(box);
    const TScreenBuffer frame = DrawnFrame(root);
    EXPECT_EQ(Row(frame, 0), "............");
    EXPECT_EQ(Row(frame, 1), ".#####......");
    EXPECT_EQ(Row(frame, 2), ".#####......");
    EXPECT_EQ(frame.At(1, 1).Attr, 0x70);
    // Shadow: two columns right of the box from its second row, one row below.
    EXPECT_EQ(frame.At(6, 1).Attr, 0x71);
    EXPECT_EQ(frame.At(6, 2).Attr, ShadowAttr);
    EXPECT_EQ(frame.At(7, 3).Attr, ShadowAttr);
    EXPECT_EQ(frame.At(3, 3).Attr, ShadowAttr);
    EXPECT_EQ(frame.At(2, 3).Attr, 0x71);
    EXPECT_EQ(frame.At(8, 3).Attr, 0x71);
}
