// The demonstration landscape: its texture, height grid, triangles, shading and drawn geometry from
// a fixed random sequence, and in a document window of the host: off until switched on, and the
// same colours however many GL contexts draw it.
#include "tests/support/GlRequirement.h"
#include "tests/zintel/ZintelHost.h"

#include "Zintel/DrawObjects/TestTerrain.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

using namespace zintel;

// The program's generator from a fixed seed, started again from another fixed seed at each reseed.
TerrainRandom fixedRandom()
{
    // Seeds the program's generator with 7 before the landscape draws anything, so every run of
    // the suite gets the same heights, texture and shading, and the fixed row and column ranges
    // checked below hold.
    platform::seedRandom(7);
    // The pair is the number source and the reseed action; each reseed restarts the sequence from
    // 11 rather than carrying on, so whatever the landscape draws after a reseed is also the same
    // in every run.
    return {platform::randomNumber, [] { platform::seedRandom(11); }};
}

// Heights are stored row by row, gridSize to a row: row 2, column 5 is element 5 + 2 * gridSize.
// The tests below treat 40 as the last row and column.
float heightAt(const TerrainHeights& heights, int32_t row, int32_t column)
{
    return heights[static_cast<size_t>(column + Terrain::gridSize * row)];
}

// Compares the packed word, so red, green, blue and alpha must all agree; a colour that differs
// only in alpha counts as different.
bool sameColour(const ColorRGBA& a, const ColorRGBA& b)
{
    return a.word() == b.word();
}

// One landscape serves the whole suite, together with the triangles built from its heights but not
// yet shaded; the shading test compares the landscape's shaded triangles against these.
class TerrainGeneration : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        landscape = new TerrainLandscape;
        landscape->complete(fixedRandom());
        // Built from the finished heights alone, so these triangles keep the colours they had
        // before shading.
        unshaded = new TerrainTriangles(buildTerrainTriangles(*landscape->heights));
    }
    static void TearDownTestSuite()
    {
        delete unshaded;
        delete landscape;
    }

    static inline TerrainLandscape* landscape = nullptr;
    static inline TerrainTriangles* unshaded = nullptr;
};

// The origin is (-400, -346.4), cells are 20 wide and odd rows start 10 further right: row 1,
// column 2 gives -400 + 2 * 20 + 10 = -350. Rows are 17.32 apart, so row 40 is at 40 * 17.32 -
// 346.4 = 346.4.
TEST(TerrainGrid, RowsAreShiftedHalfACellAndTrianglesTakeTheirCornersByRowParity)
{
    TerrainHeights heights{};
    const std::array<float, 3> origin = terrainPoint(heights, 0, 0);
    EXPECT_FLOAT_EQ(origin[0], -400.0f);
    EXPECT_FLOAT_EQ(origin[1], -346.4f);
    EXPECT_FLOAT_EQ(terrainPoint(heights, 1, 2)[0], -350.0f) << "odd rows half a cell to the right";
    EXPECT_NEAR(terrainPoint(heights, 40, 0)[1], 346.4f, 0.01f);

    using Corners = std::array<std::array<int32_t, 2>, 3>;
    // A triangle index splits into a strip of 80 triangles between rows k and k + 1, a cell of two
    // triangles, and which of the two. For example, 90 is strip 1, cell 5, first triangle, and
    // 3199 is the last triangle of cell 39 in strip 39.
    const struct
    {
        int32_t index;
        Corners corners;
    } cases[] = {
        {0, {{{0, 0}, {0, 1}, {1, 0}}}}, // even row, first
        {1, {{{1, 0}, {0, 1}, {1, 1}}}}, // even row, second
        {80 + 2 * 5, {{{2, 5}, {1, 5}, {2, 6}}}}, // odd row, first
        {80 + 2 * 5 + 1, {{{2, 6}, {1, 5}, {1, 6}}}}, // odd row, second
        {3199, {{{40, 40}, {39, 39}, {39, 40}}}},
    };
    for (const auto& [index, corners] : cases)
        EXPECT_EQ(terrainCorners(index), corners) << index;

    // Even rows lean left, odd rows right; the border has fewer neighbours.
    using Points = std::vector<std::array<int32_t, 2>>;
    // The row's left and right neighbours come first, then the neighbours in the same column above
    // and below, then the two diagonal ones. Those are on the left for even rows (column 4 from
    // row 2) and on the right for odd rows (column 6 from row 3).
    EXPECT_EQ(terrainNeighbours(2, 5), (Points{{2, 4}, {2, 6}, {1, 5}, {3, 5}, {1, 4}, {3, 4}}));
    EXPECT_EQ(terrainNeighbours(3, 5), (Points{{3, 4}, {3, 6}, {2, 5}, {4, 5}, {2, 6}, {4, 6}}));
    EXPECT_EQ(terrainNeighbours(0, 0), (Points{{0, 1}, {1, 0}}));
}

// A 256 by 256 RGB texture in which each pixel has equal channels. The brightest pixel must exceed
// the darkest, so the texture is not one flat grey.
TEST_F(TerrainGeneration, TheTextureIsGreyFrom128To255)
{
    ASSERT_EQ(landscape->texture.size(), 3u * 256u * 256u);
    uint8_t lowest = 255, highest = 0;
    for (size_t pixel = 0; pixel < landscape->texture.size(); pixel += 3)
    {
        const uint8_t red = landscape->texture[pixel];
        ASSERT_EQ(landscape->texture[pixel + 1], red) << pixel / 3;
        ASSERT_EQ(landscape->texture[pixel + 2], red) << pixel / 3;
        lowest = std::min(lowest, red);
        highest = std::max(highest, red);
    }
    EXPECT_GE(lowest, 128);
    EXPECT_GT(highest, lowest) << "the grown lines show";
}

// Each height is either exactly the water level or non-negative, and the highest point lies in
// rows and columns 13 to 28, the middle of 0 to 40.
TEST_F(TerrainGeneration, HeightsAreWaterOrLandAndTheHillsStandInTheMiddle)
{
    const TerrainHeights& heights = *landscape->heights;
    int32_t land = 0;
    float highest = -1e9f;
    int32_t highestRow = 0, highestColumn = 0;
    for (int32_t row = 0; row < Terrain::gridSize; ++row)
        for (int32_t column = 0; column < Terrain::gridSize; ++column)
        {
            const float h = heightAt(heights, row, column);
            ASSERT_TRUE(h == Terrain::waterLevel || h >= 0.0f) << row << ", " << column << ": " << h;
            land += h >= 0.0f ? 1 : 0;
            if (h > highest)
            {
                highest = h;
                highestRow = row;
                highestColumn = column;
            }
        }
    EXPECT_GT(land, 0);
    EXPECT_GE(highestRow, 13);
    EXPECT_LE(highestRow, 28);
    EXPECT_GE(highestColumn, 13);
    EXPECT_LE(highestColumn, 28);
    // The edges stay sea.
    for (int32_t k = 0; k < Terrain::gridSize; ++k)
        for (const auto& [row, column] : {std::array{0, k}, std::array{40, k}, std::array{k, 0}, std::array{k, 40}})
            EXPECT_EQ(heightAt(heights, row, column), Terrain::waterLevel);
}

// A triangle is water only when all three corners sit at the water level. Corner colours follow
// from that: blue for water, dark for a land triangle's corner at the water level, green for a dry
// corner.
TEST_F(TerrainGeneration, WaterIsExactlyWhereAllCornersAreAtTheWaterLevelAndShoresAreDark)
{
    const TerrainHeights& heights = *landscape->heights;
    int32_t shores = 0;
    for (int32_t index = 0; index < Terrain::triangleCount; ++index)
    {
        const TerrainTriangle& triangle = (*unshaded)[static_cast<size_t>(index)];
        const auto corners = terrainCorners(index);
        int wet = 0;
        for (const auto& [row, column] : corners)
            wet += heightAt(heights, row, column) == Terrain::waterLevel ? 1 : 0;
        ASSERT_EQ(triangle.land, wet == 3 ? 0 : 1) << index;
        for (int corner = 0; corner < 3; ++corner)
        {
            const bool atWater = heightAt(heights, corners[corner][0], corners[corner][1]) == Terrain::waterLevel;
            const ColorRGBA expected = wet == 3 ? ColorRGBA{64, 64, 127, 64}
                : atWater                       ? ColorRGBA{32, 32, 32, 0}
                                                : ColorRGBA{51, 127, 38, 64};
            ASSERT_TRUE(sameColour(triangle.colors[corner], expected)) << index << " corner " << corner;
        }
        // Shores are land triangles with at least one wet corner; the fixed landscape must have
        // some.
        shores += triangle.land != 0 && wet > 0 ? 1 : 0;
        const float* n = triangle.faceNormal;
        // Face normals are unit length and point up (positive z), whatever the slope.
        EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0f, 1e-5f);
        EXPECT_GT(n[2], 0.0f) << "every face looks up";
    }
    EXPECT_GT(shores, 0);
}

// Land corners whose normal leans towards +x get a blend of their colour and (99, 127, 70). Water
// corners end with a flat normal and are either foam or plain water.
TEST_F(TerrainGeneration, ShadingLightsLandFromPlusXAndPutsFoamBesideIt)
{
    const TerrainTriangles& shaded = landscape->triangles;
    int32_t lit = 0, foam = 0;
    for (size_t index = 0; index < shaded.size(); ++index)
    {
        const TerrainTriangle& triangle = shaded[index];
        for (int corner = 0; corner < 3; ++corner)
        {
            const ColorRGBA& colour = triangle.colors[corner];
            if (triangle.land == 0)
            {
                // Every water corner ends flat: foam where the smoothing bent it, plain water elsewhere.
                EXPECT_EQ(triangle.normals[corner][2], 1.0f);
                const bool isFoam = sameColour(colour, {127, 112, 112, 80});
                EXPECT_TRUE(isFoam || sameColour(colour, {64, 64, 127, 64})) << index;
                foam += isFoam ? 1 : 0;
                continue;
            }
            // The normal's x lies in -1..1, so w is at most 0.5. For w <= 0 the colour stays as it
            // was before shading.
            const float w = 0.5f * triangle.normals[corner][0];
            const ColorRGBA& before = (*unshaded)[index].colors[corner];
            if (w <= 0.0f)
            {
                EXPECT_TRUE(sameColour(colour, before)) << index;
                continue;
            }
            ++lit;
            // The blend truncates: with w = 0.4 and a red of 51 before, 0.4 * 51 + 0.6 * 99 =
            // 79.8, stored as 79.
            EXPECT_EQ(colour.red, static_cast<uint8_t>(w * before.red + (1.0f - w) * 99.0f)) << index;
            EXPECT_EQ(colour.green, static_cast<uint8_t>(w * before.green + (1.0f - w) * 127.0f)) << index;
            EXPECT_EQ(colour.blue, static_cast<uint8_t>(w * before.blue + (1.0f - w) * 70.0f)) << index;
            EXPECT_EQ(colour.alpha, before.alpha);
        }
    }
    EXPECT_GT(lit, 0);
    EXPECT_GT(foam, 0);
}

TEST_F(TerrainGeneration, LandIsMirroredInTheWaterLevelAndTheLeftEdgeReachesTheHorizon)
{
    // Land is drawn as six vertices per land triangle: the triangle itself, then its mirror image.
    const std::vector<TerrainVertex> land = terrainLandVertices(*landscape);
    const auto landTriangles = std::count_if(landscape->triangles.begin(), landscape->triangles.end(),
                                             [](const TerrainTriangle& t) { return t.land != 0; });
    ASSERT_EQ(land.size(), static_cast<size_t>(6 * landTriangles));
    for (size_t first = 0; first < land.size(); first += 6)
    {
        // The mirror takes the corners first, third, second.
        for (const auto& [mirror, original] : {std::pair{3, 0}, std::pair{4, 2}, std::pair{5, 1}})
        {
            const TerrainVertex& a = land[first + original];
            const TerrainVertex& b = land[first + mirror];
            EXPECT_EQ(b.position[0], a.position[0]);
            EXPECT_EQ(b.position[1], a.position[1]);
            // z' = -50 - z mirrors about z = -25; a corner at height 10 reappears at -60.
            EXPECT_FLOAT_EQ(b.position[2], -50.0f - a.position[2]);
            EXPECT_TRUE(sameColour(a.color, b.color));
        }
    }
    // Every drawn vertex takes its texture from its drawn position; only column 0 moves left.
    const std::vector<TerrainVertex> water = terrainWaterVertices(*landscape);
    // Water vertices sample the texture at 0.025 times their x and y, one repeat every 40 units
    // (two cells), and all lie at the water level.
    ASSERT_FALSE(water.empty());
    bool skirt = false;
    for (const TerrainVertex& vertex : water)
    {
        EXPECT_FLOAT_EQ(vertex.texture[0], 0.025f * vertex.position[0]);
        EXPECT_FLOAT_EQ(vertex.texture[1], 0.025f * vertex.position[1]);
        EXPECT_EQ(vertex.position[2], Terrain::waterLevel);
        // Recovers the row from y. For example, y = -329.08 gives (17.32 / 17.32) = row 1, which
        // is odd, so that row starts at x = -390.
        const bool oddRow = std::fmod(std::round((vertex.position[1] + 346.4f) / 17.32f), 2.0f) != 0.0f;
        const float rowStart = oddRow ? -390.0f : -400.0f;
        // Only the left edge is stretched: a vertex left of its row's start must be exactly 500
        // further left.
        if (vertex.position[0] < rowStart)
        {
            EXPECT_FLOAT_EQ(vertex.position[0], rowStart - 500.0f);
            skirt = true;
        }
        // 410 is where odd rows end (-390 + 40 * 20), so nothing reaches past the right border.
        EXPECT_LE(vertex.position[0], 410.0f) << "no other edge is extended";
    }
    EXPECT_TRUE(skirt);
}

// The landscape in the OpenGL view, looked at from above.
class TerrainInWindow : public ::testing::Test
{
protected:
    // Dropping the GL context and replacing the shared landscape with an empty one means each test
    // begins with no landscape generated and no texture in the view's context.
    void SetUp() override
    {
        if (!host.noGl.empty())
            VORN_WITHOUT_GL("no EGL pbuffer here: " << host.noGl);
        ASSERT_NE(host.info(), nullptr);
        OpenGLView& state = *host.info();
        // The landscape is made at the first draw with it on, and kept: each test starts as the
        // program does, with none made and no texture of one in the view's context.
        state.deleteContext();
        sharedTerrainLandscape() = TerrainLandscape{};
        // Every layer but the landscape is switched off. The landscape layer keeps its own enabled
        // value, which the test checks.
        for (DrawObject* object = state.drawObjects; object != nullptr; object = object->next)
        {
            if (std::string(object->plugin->getName()) == "Test")
                terrain = static_cast<OpenGLDrawObjectTest*>(object);
            else
                object->enabled = 0;
        }
        ASSERT_NE(terrain, nullptr) << "every view gets the landscape";
        // A camera 600 above the origin looking straight down. The far plane is 2000, so the whole
        // landscape fits. Fog is off, and the projection is marked dirty so the next paint
        // recomputes it.
        state.povX = 0.0;
        state.povY = 0.0;
        state.povZ = 600.0;
        state.tilt = 90.0f; // looking straight down
        state.direction = 0.0f;
        state.zFar = 2000.0;
        state.fogOn = false;
        state.projectionDirty = true;
    }

    // The pixels of the middle of the window, where the islands stand.
    std::vector<uint32_t> middlePixels() const
    {
        // Samples every seventh pixel, in both directions, across the central half of the client
        // area.
        std::vector<uint32_t> pixels;
        const platform::Rect client = host.view()->clientRect();
        for (int y = client.height() / 4; y < 3 * client.height() / 4; y += 7)
            for (int x = client.width() / 4; x < 3 * client.width() / 4; x += 7)
                pixels.push_back(host.pixel(x, y));
        return pixels;
    }

    ZintelHost& host = ZintelHost::instance();
    OpenGLDrawObjectTest* terrain = nullptr;
};

TEST_F(TerrainInWindow, OffNothingIsMadeOrDrawnOnTheSameColoursInEveryNewContext)
{
    EXPECT_EQ(terrain->enabled, 0) << "a new view does not show the landscape";
    host.paint();
    const std::vector<uint32_t> background = middlePixels();
    // While the layer is off, painting leaves the shared landscape empty: no texture and no
    // heights.
    EXPECT_TRUE(sharedTerrainLandscape().texture.empty()) << "nothing is generated while it is off";
    EXPECT_EQ(sharedTerrainLandscape().heights, nullptr);

    terrain->enabled = 1;
    host.paint();
    ASSERT_FALSE(sharedTerrainLandscape().triangles.empty());
    EXPECT_NE(terrain->textureName, 0u);
    const std::vector<uint32_t> first = middlePixels();
    EXPECT_NE(first, background) << "the landscape shows";

    // Each new context (a view that opens, a view type shown again) draws the very same colours.
    for (int context = 0; context < 2; ++context)
    {
        // Deactivating the view discards its context and, with it, the layer's texture. The next
        // paint makes a new context and texture, and must reproduce the first frame's colours from
        // the kept landscape.
        host.viewType->deactivateView(host.viewInterface(), nullptr);
        EXPECT_EQ(terrain->textureName, 0u) << "the texture went with its context";
        host.paint();
        EXPECT_NE(terrain->textureName, 0u);
        EXPECT_EQ(middlePixels(), first) << "context " << context + 2;
    }
    // Leaves the landscape off, as a new view has it.
    terrain->enabled = 0;
}

} // namespace
