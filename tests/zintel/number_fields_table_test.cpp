// Every number field of the OpenGL view library, in one table: the texts of the typing table typed
// key by key into each, each ended by Return, Escape, Tab, a menu export and a spin click, checked
// in the view and its document. Each page's rows are tried in a test of their own, so that the pages
// can run side by side. The core library's fields have their table in its own tests.

#include "tests/support/GlRequirement.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/uikit/NumberFieldTyping.h"
#include "tests/zintel/ZintelHost.h"

#include "Lumbra/ModelFiles/ModelFileExport.h"
#include "Zintel/Bitmaps.h"
#include "Zintel/DocItemOpenGL.h"
#include "Zintel/Pages/OpenGLPagettes.h"
#include "Zintel/Pages/ViewPageOpenGL.h"
#include "Zintel/ScalelessSize.h"
#include "platform/SystemValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace zintel;

// The pages of the table, in its order.
constexpr std::array<const char*, 4> tablePages = {"AdvancedViewSetup", "GridSetup", "StressDisplaySettings",
                                                   "ScalelessSize"};

// The view type's page in a top-level window, the dialog of the symbols' scaleless size beside it
// and an edit to leave the fields for, made once for the tests of all pages, as the host makes its
// view type's page once.
class NumberFieldsTable : public testing::TestWithParam<const char*>
{
protected:
    static void SetUpTestSuite()
    {
        ZintelHost& host = ZintelHost::instance();
        if (!host.noGl.empty() || host.info() == nullptr)
            return;
        MAI& mai = *host.viewType->mai;
        registerBitmapResources();
        top = std::make_unique<platform::Window>();
        top->create("Window", "fields", platform::WS_OVERLAPPEDWINDOW | platform::WS_VISIBLE, {0, 0, 500, 800}, nullptr,
                    0);
        topHandle = std::make_unique<PluginWindowHandleImpl>(top.get());
        host.viewType->windowHandle = mai.createPluginWindow(host.viewType->getWindowRequest(), topHandle.get());
        if (host.viewType->windowHandle != nullptr)
        {
            host.viewType->windowHandle->moveWindow({0, 0, 260, 700}, true);
            host.viewType->windowHandle->showWindow(platform::SW_SHOW);
        }
        neutral = std::make_unique<platform::Window>();
        neutral->create("Edit", "", platform::WS_CHILD | platform::WS_VISIBLE | platform::WS_BORDER,
                        {300, 760, 480, 780}, top.get());
        scaleless = std::make_unique<PluginScalelessSizeDialog>();
        scaleless->module = thisModule();
        scaleless->mai = &mai;
        scalelessHandle.reset(mai.createPluginWindow(scaleless->getWindowRequest(), topHandle.get()));
        if (scaleless->window() != nullptr)
            scaleless->window()->moveWindow({300, 0, 480, 30}, true);
        // The view draws a frame for each key that changes what it shows: a small window draws it
        // quickly, and the table reads the view's values, not its pixels.
        frameRect = host.frame->windowRect();
        host.frame->moveWindow({0, 0, 320, 240}, true);
    }
    static void TearDownTestSuite()
    {
        ZintelHost& host = ZintelHost::instance();
        if (top == nullptr)
            return;
        host.info()->docItem->setScalelessSize(0.1);
        if (scaleless->window() != nullptr)
            scaleless->window()->destroyWindow();
        if (host.viewType->windowHandle != nullptr)
            host.viewType->windowHandle->getWnd()->destroyWindow();
        // The handles of the page and of its pagettes are released with it: a repeated run makes
        // new ones.
        for (VornPluginBase* page = host.viewType->pages; page != nullptr; page = page->getNext())
            if (auto* pagette = dynamic_cast<VornPluginWindowed*>(page))
            {
                delete pagette->windowHandle;
                pagette->windowHandle = nullptr;
            }
        delete host.viewType->windowHandle;
        host.viewType->windowHandle = nullptr;
        host.frame->moveWindow(frameRect, true);
        scalelessHandle.reset();
        scaleless.reset();
        neutral.reset();
        topHandle.reset();
        top.reset();
    }

    static inline std::unique_ptr<platform::Window> top;
    static inline std::unique_ptr<PluginWindowHandleImpl> topHandle;
    static inline std::unique_ptr<platform::Window> neutral;
    static inline std::unique_ptr<PluginScalelessSizeDialog> scaleless;
    static inline std::unique_ptr<PluginWindowHandle> scalelessHandle;
    static inline platform::Rect frameRect{};
};

TEST_P(NumberFieldsTable, EveryNumberFieldOfTheOpenGLViewKeepsWhatItShowsAndTheViewHolds)
{
    ZintelHost& host = ZintelHost::instance();
    if (!host.noGl.empty())
        VORN_WITHOUT_GL("no EGL pbuffer here: " << host.noGl);
    ASSERT_NE(host.info(), nullptr);
    MAI& mai = *host.viewType->mai;
    ASSERT_NE(host.viewType->windowHandle, nullptr);
    ASSERT_NE(scaleless->window(), nullptr);

    OpenGLView& view = *host.info();
    DocItemOpenGL& settings = *view.docItem;
    view.zNear = 0.3;
    view.zFar = 200.0;
    settings.setScalelessSize(0.3);
    host.viewType->updatePages();
    scaleless->window()->refresh();
    platform::Application::instance()->processMessages();

    lumbra::PluginFileExportTempFormat exporter;
    exporter.mai = &mai;
    OpenFolder folder("opengl-fields");
    const auto exportModel = [&] {
        const std::string path = folder.file("model.sfa");
        if (!exporter.exportFile(path.c_str()))
            return std::string("export refused");
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    };

    std::vector<FieldRow> rows;
    // Each page's name with the index of its first row.
    std::vector<std::pair<std::string, size_t>> pageStarts;
    const auto page = [&](const char* name) { pageStarts.emplace_back(name, rows.size()); };
    // ---- Advanced View Setup: the active view's camera; the clip distances keep their minimums
    // and far at least twice near, the field of view between 1 and 179 ----
    page("AdvancedViewSetup");
    CViewOpenGLPagetteSetup& setup = *packaged<PluginVOPageAdvancedSettings>(host.viewType->pages)->pagette;
    const std::array<const char*, setupFieldCount> setupNames = {"pov X", "pov Y",  "pov Z",     "Direction", "Tilt",
                                                                 "Roll",  "F.O.V.", "Near Clip", "Far Clip"};
    for (int32_t index = 0; index < setupFieldCount; ++index)
    {
        std::function<double(double)> correct;
        if (index == FieldOfView)
            correct = [](double value) { return std::clamp(value, 1.0, 179.0); };
        else if (index == NearClip)
            correct = [](double value) { return std::max(value, 1e-07); };
        else if (index == FarClip)
            correct = [](double value) { return std::max(value, 3e-07); };
        rows.push_back({.name = setupNames[static_cast<size_t>(index)],
                        .field = &setup.field(index),
                        .inEffect = [&view, index] { return setupValuesOf(view)[index]; },
                        .singlePrecision = index >= Direction && index <= Roll,
                        .correct = correct});
    }

    // ---- Grid Setup: the document's grid; spacings above 0 ----
    page("GridSetup");
    CViewOpenGLPagetteGrid& grid = *packaged<PluginVOPageGrid>(host.viewType->pages)->pagette;
    const std::array<const char*, gridFieldCount> gridNames = {"X", "Y", "Z", "Offset X", "Offset Y", "Offset Z"};
    const auto uniform = [&](bool on) {
        grid.checkDlgButton(CViewOpenGLPagetteGrid::uniformId, on ? platform::BST_CHECKED : platform::BST_UNCHECKED);
        grid.onCommand(CViewOpenGLPagetteGrid::uniformId, platform::BN_CLICKED, {});
    };
    for (int32_t index = 0; index < gridFieldCount; ++index)
        rows.push_back({.name = gridNames[static_cast<size_t>(index)],
                        .field = &grid.field(index),
                        .inEffect = [&settings, index] { return gridValuesOf(settings)[index]; },
                        .range = index <= SpacingZ ? NumberRange::Positive : NumberRange::Any,
                        // Y and Z take typing while Uniform is off; X is tried with it on.
                        .prepare = [&uniform, index] { uniform(index == SpacingX); }});

    // ---- Stress Display Settings: the document's exaggeration factor ----
    page("StressDisplaySettings");
    CViewOpenGLPagetteStress& stress = *packaged<PluginVOPageStress>(host.viewType->pages)->pagette;
    rows.push_back({.name = "Stress Exaggeration Factor",
                    .field = &stress.factor,
                    .inEffect = [&settings] { return settings.stressExaggeration; }});

    // ---- the scaleless size of the document's symbols: above 0 ----
    page("ScalelessSize");
    rows.push_back({.name = "Size Scaleless",
                    .field = &scaleless->window()->size,
                    .inEffect = [&settings] { return settings.getScalelessSize(); },
                    .range = NumberRange::Positive});

    std::set<NumberField*> listed;
    for (const FieldRow& row : rows)
        EXPECT_TRUE(listed.insert(row.field).second) << row.name << " is listed twice";
    for (NumberField* field : NumberField::all())
        EXPECT_EQ(listed.count(field), 1u) << "the field \"" << field->name() << "\" is not in the table";
    EXPECT_EQ(rows.size(), 17u);
    const std::optional<PageRows> ownRows = rowsOfPage(
        pageStarts, rows.size(), std::vector<std::string>(tablePages.begin(), tablePages.end()), GetParam());
    ASSERT_TRUE(ownRows.has_value());
    for (size_t index = ownRows->first; index < ownRows->end; ++index)
        expectEveryEnding(rows[index], *neutral, exportModel);

    if (std::string(GetParam()) == "GridSetup")
    {
        // With Uniform, the y and z spacings are the x spacing typed.
        uniform(true);
        typeKeyByKey(grid.field(SpacingX), "2.5");
        EXPECT_EQ(settings.gridSpacingY, 2.5);
        EXPECT_EQ(grid.field(SpacingZ).windowText(), "2.5");
        leaveFor(*neutral);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, NumberFieldsTable, testing::ValuesIn(tablePages),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
