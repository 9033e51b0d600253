// Every number field of the OpenGL view library, in one table: the texts of the typing table typed
// key by key into each, each ended by Return, Escape, Tab, a menu export and a spin click, checked
// in the view and its document. The core library's fields have their table in its own tests.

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
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace
{

using namespace zintel;

TEST(NumberFieldsTable, EveryNumberFieldOfTheOpenGLViewKeepsWhatItShowsAndTheViewHolds)
{
    ZintelHost& host = ZintelHost::instance();
    if (!host.noGl.empty())
        VORN_WITHOUT_GL("no EGL pbuffer here: " << host.noGl);
    ASSERT_NE(host.info(), nullptr);
    MAI& mai = *host.viewType->mai;
    registerBitmapResources();
    platform::Window top;
    ASSERT_TRUE(top.create("Window", "fields", platform::WS_OVERLAPPEDWINDOW | platform::WS_VISIBLE,
                           {0, 0, 500, 800}, nullptr, 0));
    PluginWindowHandleImpl topHandle(&top);
    host.viewType->windowHandle = mai.createPluginWindow(host.viewType->getWindowRequest(), &topHandle);
    ASSERT_NE(host.viewType->windowHandle, nullptr);
    host.viewType->windowHandle->moveWindow({0, 0, 260, 700}, true);
    host.viewType->windowHandle->showWindow(platform::SW_SHOW);
    platform::Window neutral;
    ASSERT_TRUE(neutral.create("Edit", "", platform::WS_CHILD | platform::WS_VISIBLE | platform::WS_BORDER,
                               {300, 760, 480, 780}, &top));
    PluginScalelessSizeDialog scaleless;
    scaleless.module = thisModule();
    scaleless.mai = &mai;
    std::unique_ptr<PluginWindowHandle> scalelessHandle(
        mai.createPluginWindow(scaleless.getWindowRequest(), &topHandle));
    ASSERT_NE(scaleless.window(), nullptr);
    scaleless.window()->moveWindow({300, 0, 480, 30}, true);

    OpenGLView& view = *host.info();
    DocItemOpenGL& settings = *view.docItem;
    view.zNear = 0.3;
    view.zFar = 200.0;
    settings.setScalelessSize(0.3);
    host.viewType->updatePages();
    scaleless.window()->refresh();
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
    // ---- Advanced View Setup: the active view's camera; the clip distances keep their minimums
    // and far at least twice near, the field of view between 1 and 179 ----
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
    CViewOpenGLPagetteStress& stress = *packaged<PluginVOPageStress>(host.viewType->pages)->pagette;
    rows.push_back({.name = "Stress Exaggeration Factor",
                    .field = &stress.factor,
                    .inEffect = [&settings] { return settings.stressExaggeration; }});

    // ---- the scaleless size of the document's symbols: above 0 ----
    rows.push_back({.name = "Size Scaleless",
                    .field = &scaleless.window()->size,
                    .inEffect = [&settings] { return settings.getScalelessSize(); },
                    .range = NumberRange::Positive});

    std::set<NumberField*> listed;
    for (const FieldRow& row : rows)
        EXPECT_TRUE(listed.insert(row.field).second) << row.name << " is listed twice";
    for (NumberField* field : NumberField::all())
        EXPECT_EQ(listed.count(field), 1u) << "the field \"" << field->name() << "\" is not in the table";
    EXPECT_EQ(rows.size(), 17u);

    for (const FieldRow& row : rows)
        expectEveryEnding(row, neutral, exportModel);

    // With Uniform, the y and z spacings are the x spacing typed.
    uniform(true);
    typeKeyByKey(grid.field(SpacingX), "2.5");
    EXPECT_EQ(settings.gridSpacingY, 2.5);
    EXPECT_EQ(grid.field(SpacingZ).windowText(), "2.5");
    leaveFor(neutral);
    settings.setScalelessSize(0.1);
    scaleless.window()->destroyWindow();
    host.viewType->windowHandle->getWnd()->destroyWindow();
    host.viewType->windowHandle = nullptr;
}

} // namespace
