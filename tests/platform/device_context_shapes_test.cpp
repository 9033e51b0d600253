/*
 * Tests the DeviceContext drawing primitives: lines, styled pens, rectangles, fills and frames,
 * polygons, 3D edges and the system colour table. Each case draws on a fresh Canvas filled with
 * BACKGROUND, so no pen, brush or mix mode carries over from one case to the next. It then
 * compares the whole image row by row with pixel art through imageMatches and SHAPES_PALETTE. The
 * expectations pin down the rule that runs through every shape: right and bottom coordinates are
 * exclusive, and a line leaves out its end pixel.
 */
#include "DrawingExpectations.h"
#include "platform/DeviceContext.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

using namespace platform;
using drawing_test::BACKGROUND;
using drawing_test::imageMatches;

namespace
{

// Every letter in this file's expected rows comes from this table, and '.' stands for a pixel left
// at BACKGROUND; 's' and 'L' are the face and light colours that drawEdge uses.
constexpr std::array<PixelArtColour, 9> SHAPES_PALETTE = {{
    {'.', BACKGROUND},
    {'k', 0x000000},
    {'w', 0xFFFFFF},
    {'g', 0x808080},
    {'s', 0xC0C0C0},
    {'L', 0xDFDFDF},
    {'b', rgb(0, 0, 255)},
    {'r', rgb(255, 0, 0)},
    {'y', rgb(255, 255, 0)},
}};

// A small window image in the background colour with a context over it.
struct Canvas
{
    // surface is declared before dc, so it is built first and dc wraps an existing image; swapping
    // the two member declarations would hand dc an unconstructed surface.
    Canvas(int32_t width, int32_t height) : surface(width, height, BACKGROUND), dc(surface) {}
    Surface surface;
    DeviceContext dc;
};

// One line to draw: its two end points and the expected rows of the 8 x 5 canvas.
struct LineCase
{
    const char* name;
    Point from;
    Point to;
    std::vector<std::string_view> rows;
};

} // namespace

TEST(DeviceContextLines, LeaveOutTheLastPixelInEveryDirection)
{
    // Worked cases: horizontal (1,1)->(5,1) fills x 1..4, while leftwards (5,1)->(1,1) fills x
    // 2..5, so the end point is dropped whichever way the line runs. Shallow (0,0)->(6,2) steps
    // down at x 2 and x 5 and stops before x 6. A zero-length line draws nothing.
    const std::vector<LineCase> cases = {
        {"horizontal", {1, 1}, {5, 1}, {"........", ".kkkk...", "........", "........", "........"}},
        {"leftwards", {5, 1}, {1, 1}, {"........", "..kkkk..", "........", "........", "........"}},
        {"vertical", {2, 0}, {2, 4}, {"..k.....", "..k.....", "..k.....", "..k.....", "........"}},
        {"diagonal", {0, 0}, {4, 4}, {"k.......", ".k......", "..k.....", "...k....", "........"}},
        {"upwards diagonal", {4, 4}, {0, 0}, {"........", ".k......", "..k.....", "...k....", "....k..."}},
        {"shallow", {0, 0}, {6, 2}, {"kk......", "..kkk...", ".....k..", "........", "........"}},
        {"steep", {1, 0}, {2, 4}, {".k......", ".k......", "..k.....", "..k.....", "........"}},
        {"single point", {3, 3}, {3, 3}, {"........", "........", "........", "........", "........"}},
    };
    for (const LineCase& line : cases)
    {
        // A new canvas per case keeps each expected image independent of the lines drawn before
        // it.
        Canvas canvas(8, 5);
        canvas.dc.moveTo(line.from);
        canvas.dc.lineTo(line.to);
        EXPECT_TRUE(imageMatches(canvas.surface, line.rows, SHAPES_PALETTE, std::string("line_") + line.name));
        // lineTo moves the current position to the end point even though that pixel stays undrawn.
        EXPECT_EQ(canvas.dc.getCurrentPosition(), line.to) << line.name;
    }
}

TEST(DeviceContextLines, ClosedPolylineCoversEveryCornerOnce)
{
    // Drawn with XOR: a pixel drawn twice would come back to the background.
    Canvas canvas(7, 6);
    // A black pen with R2_XORPEN leaves every pixel as it was, so this canvas must come out all
    // background.
    canvas.dc.selectObject(Pen{PS_SOLID, 1, 0x000000});
    canvas.dc.setROP2(R2_XORPEN);
    canvas.dc.moveTo(1, 1);
    for (Point corner : {Point{5, 1}, Point{5, 4}, Point{1, 4}, Point{1, 1}})
        canvas.dc.lineTo(corner);
    // XOR with black changes nothing; use white to see it.
    Canvas white(7, 6);
    white.dc.selectObject(Pen{PS_SOLID, 0, 0xFFFFFF});
    white.dc.setROP2(R2_XORPEN);
    white.dc.moveTo(1, 1);
    for (Point corner : {Point{5, 1}, Point{5, 4}, Point{1, 4}, Point{1, 1}})
        white.dc.lineTo(corner);
    // 'x' is a pixel XORed once with white; a pixel drawn twice would read '.' again.
    const std::array<PixelArtColour, 2> xorPalette = {{{'.', BACKGROUND}, {'x', BACKGROUND ^ 0xFFFFFF}}};
    // Every corner shows 'x', so each segment's dropped end pixel is drawn exactly once, as the
    // first pixel of the next segment or of the first segment.
    EXPECT_TRUE(imageMatches(white.surface, {".......", ".xxxxx.", ".x...x.", ".x...x.", ".xxxxx.", "......."},
                             xorPalette, "closed_polyline_xor"));
    EXPECT_TRUE(imageMatches(canvas.surface, {".......", ".......", ".......", ".......", ".......", "......."},
                             SHAPES_PALETTE, "closed_polyline_xor_black"));
}

TEST(DeviceContextPens, StyledPensRepeatTheirPatternWithTransparentOrOpaqueGaps)
{
    struct PatternCase
    {
        int32_t style;
        int32_t backgroundMode;
        std::string_view row;
    };
    // The patterns in pixels: PS_DOT is 2 on and 2 off, PS_DASH is 6 on and 2 off, and PS_DASHDOT
    // is 6 on, 2 off, 2 on and 2 off, repeating after 12. In OPAQUE mode the gaps take the
    // background colour (white); in TRANSPARENT mode they are left alone. PS_NULL draws nothing in
    // either mode.
    const PatternCase cases[] = {
        {PS_SOLID, TRANSPARENT, "kkkkkkkkkkkkkkkk"}, {PS_DOT, TRANSPARENT, "kk..kk..kk..kk.."},
        {PS_DOT, OPAQUE, "kkwwkkwwkkwwkkww"},        {PS_DASHDOT, TRANSPARENT, "kkkkkk..kk..kkkk"},
        {PS_DASHDOT, OPAQUE, "kkkkkkwwkkwwkkkk"},    {PS_DASH, TRANSPARENT, "kkkkkk..kkkkkk.."},
        {PS_NULL, OPAQUE, "................"},
    };
    for (const PatternCase& pattern : cases)
    {
        Canvas canvas(17, 1);
        canvas.dc.selectObject(Pen{pattern.style, 0, 0x000000});
        canvas.dc.setBkMode(pattern.backgroundMode);
        canvas.dc.setBkColor(0xFFFFFF);
        canvas.dc.moveTo(0, 0);
        canvas.dc.lineTo(16, 0);
        // The 17th pixel, x 16, is the line's end point and is never drawn, so every expected row
        // gains a '.'.
        const std::string expected = std::string(pattern.row) + ".";
        EXPECT_TRUE(imageMatches(canvas.surface, {std::string_view(expected)}, SHAPES_PALETTE,
                                 "pen_style_" + std::to_string(pattern.style) + "_mode_" +
                                     std::to_string(pattern.backgroundMode)));
    }
}

TEST(DeviceContextPens, PatternRunsOnAcrossLineToAndRestartsAtMoveTo)
{
    Canvas canvas(12, 2);
    canvas.dc.selectObject(Pen{PS_DOT, 0, 0x000000});
    canvas.dc.setBkMode(TRANSPARENT);
    canvas.dc.moveTo(0, 0);
    // x 0..2 are drawn: two dots and then the first gap pixel at x 2.
    canvas.dc.lineTo(3, 0);
    canvas.dc.lineTo(9, 0); // continues: pixel 3 is the second pixel of the first gap
    // moveTo resets the pattern, so row 1 starts with a full two-pixel dot at x 1 and 2 instead of
    // continuing the phase of row 0.
    canvas.dc.moveTo(1, 1);
    canvas.dc.lineTo(7, 1); // starts the pattern afresh at x = 1
    EXPECT_TRUE(
        imageMatches(canvas.surface, {"kk..kk..k...", ".kk..kk....."}, SHAPES_PALETTE, "pen_pattern_continues"));
}

TEST(DeviceContextShapes, RectangleOutlinesInThePenAndFillsInTheBrush)
{
    // The joint symbol: Rectangle(x-2, y-2, x+3, y+3) is a 5 x 5 square around (x, y).
    Canvas canvas(9, 7);
    // selectObject answers the object it replaced; here that is the context's initial pen.
    const Pen oldPen = canvas.dc.selectObject(Pen{PS_SOLID, 0, rgb(255, 0, 0)});
    const Brush oldBrush = canvas.dc.selectObject(Brush::solid(rgb(0, 0, 255)));
    // The rect {2, 1, 7, 6} covers x 2..6 and y 1..5: the red pen outlines that square and the
    // blue brush fills the 3 x 3 inside.
    canvas.dc.rectangle({4 - 2, 3 - 2, 4 + 3, 3 + 3});
    EXPECT_TRUE(imageMatches(
        canvas.surface, {".........", "..rrrrr..", "..rbbbr..", "..rbbbr..", "..rbbbr..", "..rrrrr..", "........."},
        SHAPES_PALETTE, "rectangle_joint"));
    // The previous objects come back from selecting.
    EXPECT_EQ(canvas.dc.selectObject(oldPen), (Pen{PS_SOLID, 0, rgb(255, 0, 0)}));
    EXPECT_EQ(canvas.dc.selectObject(oldBrush), Brush::solid(rgb(0, 0, 255)));
    // A fresh context starts with BLACK_PEN and WHITE_BRUSH.
    EXPECT_EQ(oldPen, Pen::stock(BLACK_PEN));
    EXPECT_EQ(oldBrush, Brush::stock(WHITE_BRUSH));
}

TEST(DeviceContextShapes, RectangleWithHollowBrushNullPenAndSwappedCorners)
{
    Canvas canvas(12, 5);
    canvas.dc.selectObject(Brush::stock(HOLLOW_BRUSH));
    // Under the hollow brush only the black outline of x 0..3, y 0..3 appears, and the inside
    // stays background.
    canvas.dc.rectangle({0, 0, 4, 4});
    canvas.dc.selectObject(Pen::stock(NULL_PEN));
    canvas.dc.selectObject(Brush::stock(GRAY_BRUSH));
    canvas.dc.rectangle({5, 0, 8, 4}); // no outline: the fill stops a pixel short
    canvas.dc.selectObject(Pen::stock(WHITE_PEN));
    canvas.dc.selectObject(Brush::stock(BLACK_BRUSH));
    // This comes out the same as {9, 1, 12, 5}: a white outline over x 9..11 and y 1..4, with
    // black inside.
    canvas.dc.rectangle({12, 5, 9, 1}); // corners given the other way round
    EXPECT_TRUE(imageMatches(canvas.surface,
                             {"kkkk.gg.....", "k..k.gg..www", "k..k.gg..wkw", "kkkk.....wkw", ".........www"},
                             SHAPES_PALETTE, "rectangle_variants"));
}

TEST(DeviceContextShapes, FillsAndFramesExcludeTheRightAndBottomEdges)
{
    Canvas canvas(10, 6);
    // Fills cover x 0..2 and y 0..1, never column 3 or row 2.
    canvas.dc.fillRect({0, 0, 3, 2}, Brush::stock(GRAY_BRUSH));
    // A hollow brush fills nothing, so x 3..4 stay background.
    canvas.dc.fillRect({3, 0, 5, 2}, Brush::hollow());
    canvas.dc.fillRect({6, 0, 5, 2}, Brush::stock(BLACK_BRUSH)); // inverted: nothing
    canvas.dc.fillSolidRect({4, 0, 6, 1}, 0xC0C0C0);
    EXPECT_EQ(canvas.dc.getBkColor(), 0xC0C0C0u); // as the framework's, it leaves its colour behind
    canvas.dc.frameRect({0, 2, 4, 6}, Brush::solid(rgb(0, 0, 255)));
    // The top and left sides take the first colour and the bottom and right the second; the
    // top-right corner (8, 2) is grey, so the second colour wins where the sides meet.
    canvas.dc.draw3dRect({5, 2, 9, 6}, 0xFFFFFF, 0x808080);
    EXPECT_TRUE(imageMatches(canvas.surface,
                             {"ggg.ss....", "ggg.......", "bbbb.wwwg.", "b..b.w..g.", "b..b.w..g.", "bbbb.gggg."},
                             SHAPES_PALETTE, "fills_and_frames"));
}

TEST(DeviceContextShapes, PolygonFillsInsideTheOutlineWithoutGaps)
{
    Canvas canvas(9, 6);
    canvas.dc.selectObject(Brush::solid(rgb(0, 0, 255)));
    // Unlike lineTo, the outline includes every vertex: (7, 1) and (4, 4) are drawn in the default
    // black pen, and the blue fill shows only inside the outline.
    const Point triangle[] = {{1, 1}, {7, 1}, {4, 4}};
    canvas.dc.polygon(triangle);
    EXPECT_TRUE(imageMatches(canvas.surface,
                             {".........", ".kkkkkkk.", "..kbbbk..", "...kbk...", "....k....", "........."},
                             SHAPES_PALETTE, "polygon_triangle"));
    // The support symbol in a hollow brush: the outline only.
    Canvas hollow(9, 6);
    hollow.dc.selectObject(Brush::hollow());
    hollow.dc.selectObject(Pen{PS_SOLID, 1, 0xFFFFFF});
    hollow.dc.polygon(triangle);
    EXPECT_TRUE(imageMatches(hollow.surface,
                             {".........", ".wwwwwww.", "..w...w..", "...w.w...", "....w....", "........."},
                             SHAPES_PALETTE, "polygon_hollow"));
}

TEST(DeviceContextShapes, ConcavePolygonFillsAlternately)
{
    Canvas canvas(9, 7);
    // With no pen, only the fill shows, so the exclusive right and bottom rule is visible:
    // vertices reach x 8 and y 6, but the yellow stops at x 7 and y 5.
    canvas.dc.selectObject(Pen::stock(NULL_PEN));
    canvas.dc.selectObject(Brush::solid(rgb(255, 255, 0)));
    // A "U": the notch at the top stays empty.
    const Point shape[] = {{1, 1}, {3, 1}, {3, 4}, {6, 4}, {6, 1}, {8, 1}, {8, 6}, {1, 6}};
    // The notch covers x 3..5 in rows 1..3, while column 6 is filled; this matches spans that
    // include their left edge and exclude their right edge.
    canvas.dc.polygon(shape);
    EXPECT_TRUE(imageMatches(
        canvas.surface, {".........", ".yy...yy.", ".yy...yy.", ".yy...yy.", ".yyyyyyy.", ".yyyyyyy.", "........."},
        SHAPES_PALETTE, "polygon_concave"));
}

struct EdgeCase
{
    const char* name;
    Rect rect;
    uint32_t edge;
    uint32_t flags;
    std::vector<std::string_view> rows;
    // The rect drawEdge writes back; it differs from rect only when BF_ADJUST shrinks it by the
    // width of the border drawn.
    Rect adjusted;
};

TEST(DeviceContextEdges, FollowTheClassicPixelRules)
{
    // Raised draws an outer ring in light ('L') top-left and black bottom-right, and an inner ring
    // in white and grey; sunken uses grey and white outside, black and light inside. A two-ring
    // edge with BF_ADJUST shrinks {0,0,6,6} to {2,2,4,4}. A single ring (grip) shrinks by 1.
    // Etched on the bottom only moves the bottom from 3 to 1. BF_MIDDLE fills the inside with the
    // face colour 's'.
    const std::vector<EdgeCase> cases = {
        {"raised",
         {0, 0, 6, 6},
         EDGE_RAISED,
         BF_RECT,
         {"LLLLLk", "Lwwwgk", "Lw..gk", "Lw..gk", "Lggggk", "kkkkkk"},
         {0, 0, 6, 6}},
        {"sunken",
         {0, 0, 6, 6},
         EDGE_SUNKEN,
         BF_RECT | BF_ADJUST,
         {"gggggw", "gkkkLw", "gk..Lw", "gk..Lw", "gLLLLw", "wwwwww"},
         {2, 2, 4, 4}},
        {"raised middle",
         {0, 0, 6, 6},
         EDGE_RAISED,
         BF_RECT | BF_MIDDLE,
         {"LLLLLk", "Lwwwgk", "Lwssgk", "Lwssgk", "Lggggk", "kkkkkk"},
         {0, 0, 6, 6}},
        {"etched bottom",
         {0, 0, 6, 3},
         EDGE_ETCHED,
         BF_BOTTOM | BF_ADJUST,
         {"......", "gggggg", "wwwwww"},
         {0, 0, 6, 1}},
        {"etched left", {0, 0, 3, 3}, EDGE_ETCHED, BF_LEFT, {"gw.", "gw.", "gw."}, {0, 0, 3, 3}},
        {"etched header",
         {0, 0, 6, 4},
         EDGE_ETCHED,
         BF_LEFT | BF_TOP | BF_RIGHT | BF_MIDDLE,
         {"gggggw", "gwwwgw", "gwssgw", "gwssgw"},
         {0, 0, 6, 4}},
        {"grip", {0, 0, 4, 4}, BDR_RAISEDINNER, BF_RECT | BF_ADJUST, {"wwwg", "w..g", "w..g", "gggg"}, {1, 1, 3, 3}},
        {"fold box", {0, 0, 4, 4}, BDR_SUNKENOUTER, BF_RECT, {"gggw", "g..w", "g..w", "wwww"}, {0, 0, 4, 4}},
    };
    for (const EdgeCase& edge : cases)
    {
        // The canvas is sized from the expected rows, so every case must give rows of equal
        // length.
        const int32_t width = static_cast<int32_t>(edge.rows.front().size());
        Canvas canvas(width, static_cast<int32_t>(edge.rows.size()));
        // drawEdge takes the rect by reference and may change it, so it works on a copy and the
        // case data stays intact for the comparison that follows.
        Rect rect = edge.rect;
        EXPECT_TRUE(canvas.dc.drawEdge(rect, edge.edge, edge.flags)) << edge.name;
        EXPECT_TRUE(imageMatches(canvas.surface, edge.rows, SHAPES_PALETTE, std::string("edge_") + edge.name));
        EXPECT_EQ(rect, edge.adjusted) << edge.name;
    }
    Canvas canvas(4, 4);
    Rect rect{0, 0, 4, 4};
    // Two outer borders at once is a combination drawEdge refuses, and it answers false.
    EXPECT_FALSE(canvas.dc.drawEdge(rect, BDR_RAISEDOUTER | BDR_SUNKENOUTER, BF_RECT));
}

TEST(DeviceContextEdges, SystemColoursComeFromTheClassicPalette)
{
    EXPECT_EQ(getSysColor(COLOR_BTNFACE), 0xC0C0C0u);
    EXPECT_EQ(getSysColor(COLOR_BTNSHADOW), 0x808080u);
    EXPECT_EQ(getSysColor(COLOR_BTNHIGHLIGHT), 0xFFFFFFu);
    EXPECT_EQ(getSysColor(COLOR_3DDKSHADOW), 0x000000u);
    EXPECT_EQ(getSysColor(COLOR_WINDOW), 0xFFFFFFu);
    EXPECT_EQ(getSysColor(COLOR_WINDOWTEXT), 0x000000u);
    EXPECT_EQ(getSysColor(COLOR_HIGHLIGHT), 0x800000u);
    EXPECT_EQ(getSysColor(COLOR_HIGHLIGHTTEXT), 0xFFFFFFu);
    // Indices outside the table, below or above it, answer 0 instead of failing.
    EXPECT_EQ(getSysColor(-1), 0u);
    EXPECT_EQ(getSysColor(1000), 0u);
}
