// The frame the OpenGL view shows after each thing a person does to a small model equals, pixel
// for pixel, a frame drawn from scratch in a new GL context: the Move, Rotate and Scale handles
// dragged and released, a click, a rubber band with its pre-selection, a setting of each of the
// view's pagettes, a joint's supports and a cross-section edited, and a calculation run, reset and
// stopped. After each action the program paints what was asked for and the view-update timer
// refreshes the views, as in the running program.
#include "tests/lumbra/LumbraTestDoubles.h"
#include "tests/lumbra/SectionPagesColumn.h"
#include "tests/support/GlRequirement.h"
#include "tests/support/ImageCheck.h"
#include "tests/uikit/NumberFieldTyping.h"
#include "tests/zintel/ZintelHost.h"

#include "Lumbra/CalculationMenuItems.h"
#include "Lumbra/Calculators/IteratorCalculators.h"
#include "Lumbra/Creators/JointEditPages.h"
#include "Lumbra/EditMenuItems.h"
#include "Lumbra/Modifiers/TransformModifiers.h"
#include "Zintel/Bitmaps.h"
#include "Zintel/DocItemOpenGL.h"
#include "Zintel/ModifierTools/DraggingTool.h"
#include "Zintel/ModifierTools/ModifierToolPlugins.h"
#include "Zintel/Pages/ViewPageOpenGL.h"
#include "plugins/DocumentLock.h"
#include "plugins/TransformParameters.h"
#include "plugins/VornPluginMenuItem.h"
#include "platform/InputSimulation.h"
#include "platform/Services.h"
#include "platform/SystemValues.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>

namespace
{

using zintel::OpenGLView;

// The menu item of the application with that menu path.
VornPluginMenuItem* menuItem(MAI& mai, const char* path)
{
    for (VornPluginBase* plugin = mai.pluginLists.menuItems; plugin != nullptr; plugin = plugin->getNext())
    {
        auto* item = static_cast<VornPluginMenuItem*>(plugin);
        if (item->getMenuPath() != nullptr && std::strcmp(item->getMenuPath(), path) == 0)
            return item;
    }
    return nullptr;
}

// A small truss in the plane x = 0, which the camera at (20, 0, 8), turned 20 degrees down, sees
// from the front and a little above (screen right is +y, up is +z): the bottom chord B0 (0,-3,-2) - B1 (0,0,-2) - B2 (0,3,-2), the top chord
// T0 (0,-1.5,0.6) - T1 (0,1.5,0.6) and the diagonals, square sections of side 0.2, B0 pinned, B2
// on a roller, every joint held in the plane, and a load on B1.
class ShownFrames : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ZintelHost& host = ZintelHost::instance();
        if (!host.noGl.empty() || host.info() == nullptr)
            return;
        model = new ModelDocument(host.document());
        buildTruss(host);
        // The plugins and the windows beside the view are the program's, made once.
        if (select != nullptr)
            return;
        CVornInterfaceApp& app = testHost();
        MAI& mai = app.mai();
        // The modifiers package their menu items; the view's tools find them by name.
        for (VornPlugin* modifier : {static_cast<VornPlugin*>(new lumbra::PluginModifierMove),
                                     static_cast<VornPlugin*>(new lumbra::PluginModifierRotate),
                                     static_cast<VornPlugin*>(new lumbra::PluginModifierScale)})
        {
            modifier->mai = &mai;
            app.registry().addPlugin(modifier);
        }
        select = new lumbra::PluginMenuItemSelect;
        calculate = new lumbra::PluginMenuItemCalculate;
        reset = new lumbra::PluginMenuItemResetCalculation;
        calculator = new lumbra::PluginCalculatorAutoBasicIterator;
        support = new lumbra::PluginCreatorJointEditPageSupport;
        for (VornPlugin* plugin : {static_cast<VornPlugin*>(select), static_cast<VornPlugin*>(calculate),
                                   static_cast<VornPlugin*>(reset), static_cast<VornPlugin*>(calculator),
                                   static_cast<VornPlugin*>(support)})
            plugin->mai = &mai;
        sections = new SectionPagesColumn(mai);
        sections->create({700, 40, 1200, 520});

        // The view's page with its four pagettes, as the console shows it.
        zintel::registerBitmapResources();
        host.showViewPage();
    }

    // The truss goes with its document; a run of the suite again builds it afresh.
    static void TearDownTestSuite()
    {
        if (model == nullptr)
            return;
        delete model;
        model = nullptr;
        ZintelHost::instance().replaceDocument();
    }

    static void buildTruss(const ZintelHost& host)
    {
        VornCrossSection* box = host.squareSection(*model, 0.2);
        box->name.set(model->strings(), "Box");
        VornMaterial* steel = model->materials->add();
        steel->name.set(model->strings(), "Steel");
        steel->setColor(0x3060C0);
        steel->setElasticity(2.0e11);
        steel->setPoissonRatio(0.3);
        steel->setDensity(7850.0);
        constexpr uint8_t plane = JointSupport::TranslationX;
        model->addJoint("B0", 0, -3, -2)->supportFlags = plane | JointSupport::TranslationY | JointSupport::TranslationZ;
        model->addJoint("B1", 0, 0, -2)->supportFlags = plane;
        model->addJoint("B2", 0, 3, -2)->supportFlags = plane | JointSupport::TranslationZ;
        model->addJoint("T0", 0, -1.5, 0.6)->supportFlags = plane;
        model->addJoint("T1", 0, 1.5, 0.6)->supportFlags = plane;
        const char* ends[][2] = {{"B0", "B1"}, {"B1", "B2"}, {"B0", "T0"}, {"T0", "B1"},
                                 {"B1", "T1"}, {"T1", "B2"}, {"T0", "T1"}};
        int number = 0;
        for (const auto& [start, end] : ends)
        {
            VornMember* member = model->addMember(("M" + std::to_string(++number)).c_str(), start, end);
            member->setCrossSection(box);
            member->setMaterial(steel);
        }
        VornForceDefinition* load = model->definitions->add();
        load->name.set(model->strings(), "Load");
        load->setVector(0, 0, -2.0e7);
        VornForceInstance* force = model->forces->add();
        force->name.set(model->strings(), "F1");
        force->setJoint(model->named<VornJoint>("B1"));
        force->setForceDefinition(load);
        for (uint32_t index = 0; index < model->joints->getCount(); ++index)
            (*model->joints)[index].getBasePosition() = (*model->joints)[index].getPosition();
    }

    void SetUp() override
    {
        if (!host.noGl.empty())
            VORN_WITHOUT_GL("no EGL pbuffer here: " << host.noGl);
        ASSERT_NE(host.info(), nullptr);
        OpenGLView& state = *host.info();
        // A little above the truss, so that its shadows fall in sight.
        state.povX = 20.0;
        state.povZ = 8.0;
        state.tilt = 20.0f;
        // Every layer but the demonstration landscape.
        for (DrawObject* object = state.drawObjects; object != nullptr; object = object->next)
            object->enabled = std::string(object->plugin->getName()) == "Test" ? 0 : 1;
        host.paint();
    }

    // What the view shows once the program has painted what the action asked for and the
    // view-update timer has refreshed the views.
    platform::Surface shown() const
    {
        host.view()->updateWindow();
        host.refresh();
        return *host.view()->surface();
    }
    // A frame drawn in a new GL context, with no earlier frame to show again.
    platform::Surface drawnFromScratch() const
    {
        host.info()->deleteContext();
        host.paint();
        return *host.view()->surface();
    }

    platform::Point at(const char* joint) const
    {
        const Vector3& position = model->named<VornJoint>(joint)->getPosition();
        return host.windowPointOf(position.x, position.y, position.z);
    }
    platform::Point at(double y, double z) const { return host.windowPointOf(0.0, y, z); }

    // The person's mouse over the view window.
    void mouse(uint32_t action, platform::Point point) const
    {
        platform::simulateMouse(host.view()->handle(), action, point);
        platform::Application::instance()->processMessages();
    }
    void press(platform::Point point) const
    {
        mouse(platform::WM_MOUSEMOVE, point);
        mouse(platform::WM_LBUTTONDOWN, point);
    }
    void release(platform::Point point) const { mouse(platform::WM_LBUTTONUP, point); }

    // The active record's tool, and the window point the given tool units from the tool's centre
    // (the record's pivot moved by its move vector) along +y and +z.
    zintel::DraggingTool* tool() const
    {
        for (DrawObject* object = host.info()->drawObjects; object != nullptr; object = object->next)
            if (auto* layer = dynamic_cast<zintel::OpenGLDrawObjectMTool*>(object))
                return dynamic_cast<zintel::DraggingTool*>(layer->currentTool);
        return nullptr;
    }
    struct ToolUnits
    {
        double y, z;
    };
    platform::Point besidePivot(ToolUnits units) const
    {
        VornModifier* record = host.viewInterface()->document->getActiveModifier();
        TransformParameters parameters;
        readTransformParameters(*record, parameters);
        const double s = tool() != nullptr ? tool()->scaleFactor : 0.0;
        return host.windowPointOf(record->pivot.x + parameters.move.x, record->pivot.y + parameters.move.y + units.y * s,
                                  record->pivot.z + parameters.move.z + units.z * s);
    }
    // The named joints become the document's selection, as a pick commits it.
    static VornSelection* selectJoints(const std::vector<const char*>& names)
    {
        VornSelection* selection = model->document->newSelection();
        for (const char* name : names)
        {
            VornJoint* joint = model->named<VornJoint>(name);
            selection->add(joint);
            joint->setFlagBits(VornFlag::Selected);
        }
        return selection;
    }
    // "&Modify\&Move" or another of the modifiers' items, for the named joints selected.
    void modify(const char* path, const std::vector<const char*>& joints) const
    {
        selectJoints(joints);
        VornPluginMenuItem* item = menuItem(testHost().mai(), path);
        ASSERT_NE(item, nullptr) << path;
        item->execute(host.viewInterface());
        ASSERT_NE(host.viewInterface()->document->getActiveModifier(), nullptr) << path;
        host.paint(); // the tool measures itself in the frame
    }
    // The tool of a modifier's item, made for the named joints, grabbed and dragged.
    void dragHandle(const char* path, const std::vector<const char*>& joints, ToolUnits from, ToolUnits to) const
    {
        endModifying();
        modify(path, joints);
        press(besidePivot(from));
        mouse(platform::WM_MOUSEMOVE, besidePivot(to));
        EXPECT_TRUE(tool()->dragging);
    }
    void letGo(ToolUnits at) const
    {
        release(besidePivot(at));
        EXPECT_FALSE(tool()->dragging);
        EXPECT_EQ(tool()->highlightMask, 7);
    }
    void endModifying() const
    {
        select->execute(host.viewInterface());
        host.viewInterface()->document->setActiveModifier(nullptr);
        for (uint32_t index = 0; index < model->joints->getCount(); ++index)
            (*model->joints)[index].clearFlagBits(VornFlag::Selected | VornFlag::PreSelected);
        model->document->getModifiableSelection()->clear();
        host.paint();
    }

    static void typeInto(platform::Dialog& pagette, int32_t editId, const std::string& text, platform::Window& next)
    {
        typeKeyByKey(*pagette.dlgItem(editId), text);
        leaveFor(next);
    }
    template <class Pagette, class Page>
    static Pagette& pagette()
    {
        return *packaged<Page>(ZintelHost::instance().viewType->pages)->pagette;
    }

    // Lets the running calculation iterate `count` times more, then holds the model so that its
    // results stay as they are while the frames are compared.
    void iterateAndHold(int32_t count)
    {
        heldModel = {};
        VornDocument& document = *model->document;
        const int32_t target = document.iterationCount.load() + count;
        EXPECT_TRUE(eventually([&] { return document.iterationCount.load() >= target; }));
        heldModel = std::unique_lock<DocumentLock>(*host.viewInterface()->document->getLock());
    }

    ZintelHost& host = ZintelHost::instance();
    std::unique_lock<DocumentLock> heldModel;
    static inline ModelDocument* model = nullptr;
    static inline SectionPagesColumn* sections = nullptr;
    static inline lumbra::PluginMenuItemSelect* select = nullptr;
    static inline lumbra::PluginMenuItemCalculate* calculate = nullptr;
    static inline lumbra::PluginMenuItemResetCalculation* reset = nullptr;
    static inline lumbra::PluginCalculatorAutoBasicIterator* calculator = nullptr;
    static inline lumbra::PluginCreatorJointEditPageSupport* support = nullptr;
};

struct Action
{
    const char* name;
    std::function<void()> act;
};

// A name that can be a file name.
std::string fileNameOf(const char* name)
{
    std::string file = name;
    for (char& character : file)
        if (!std::isalnum(static_cast<unsigned char>(character)))
            character = '_';
    return file;
}

} // namespace

TEST_F(ShownFrames, AfterEachActionTheViewShowsWhatAFrameDrawnFromScratchShows)
{
    MAI_View& view = *host.viewInterface();
    MAI_Doc& document = *view.document;
    select->execute(&view);
    ASSERT_EQ(document.getActiveMenuItem(), select);
    platform::ScriptedInteraction person;
    person.colourAnswers = {0x00405060u};
    // A typed field is left by a click into the view.
    platform::Window& elsewhere = *host.view();

    const Action actions[] = {
        // The modifier tools: the handle grabbed and dragged, then let go.
        {"Move: the Y arrow dragged", [&] { dragHandle("&Modify\\&Move", {"T0", "T1"}, {60, 0}, {100, 0}); }},
        {"Move: the Y arrow let go", [&] { letGo({100, 0}); }},
        // From the ring's marker at +Y an eighth of a turn around.
        {"Rotate: the X ring dragged",
         [&] { dragHandle("&Modify\\&Rotate", {"T0", "T1"}, {60, 0}, {60 * std::sqrt(0.5), 60 * std::sqrt(0.5)}); }},
        {"Rotate: the X ring let go", [&] { letGo({60 * std::sqrt(0.5), 60 * std::sqrt(0.5)}); }},
        {"Scale: the Y handle dragged", [&] { dragHandle("&Modify\\&Scale", {"B1", "B2"}, {50, 0}, {90, 0}); }},
        {"Scale: the Y handle let go", [&] { letGo({90, 0}); }},
        // The selection tool.
        {"a click on a member",
         [&] {
             endModifying();
             press(at(1.5, -2.0));
             release(at(1.5, -2.0));
         }},
        {"a rubber band being dragged over the top chord",
         [&] {
             press(at(-2.5, 1.5));
             mouse(platform::WM_MOUSEMOVE, at(0.0, 0.0));
             mouse(platform::WM_MOUSEMOVE, at(2.5, 0.0));
         }},
        {"the rubber band let go", [&] { release(at(2.5, 0.0)); }},
        // A setting of each pagette of the view's page (the stress display's below, once there are
        // results).
        {"the background colour",
         [&] {
             pagette<zintel::CViewOpenGLPagetteColors, zintel::PluginVOPageColors>().onCommand(
                 1107, platform::BN_CLICKED, {});
         }},
        {"the grid spacing",
         [&] {
             auto& grid = pagette<zintel::CViewOpenGLPagetteGrid, zintel::PluginVOPageGrid>();
             typeInto(grid, 1095, "0.5", elsewhere);
         }},
        {"the field of view",
         [&] {
             auto& setup = pagette<zintel::CViewOpenGLPagetteSetup, zintel::PluginVOPageAdvancedSettings>();
             typeInto(setup, 1061, "25", elsewhere);
         }},
        // The model's editors.
        {"a joint's supports",
         [&] {
             support->updateFromSelection(0, selectJoints({"T1"}));
             support->apply({0, JointSupport::TranslationY | JointSupport::TranslationZ});
         }},
        {"a cross-section's width",
         [&] {
             sections->selectSection(model->named<VornCrossSection>("Box"));
             typeInto(sections->shape(), lumbra::CPageCrossSectionShapeProperties::editIds[1], "0.35", elsewhere);
         }},
        // A calculation; while it runs, the model is held whenever the frames are compared.
        {"a calculation run",
         [&] {
             document.setActiveCalculator(calculator);
             calculate->execute(&view);
             iterateAndHold(20);
         }},
        {"the calculation reset", [&] { reset->execute(&view); }},
        {"the stress exaggeration",
         [&] {
             iterateAndHold(20);
             auto& stress = pagette<zintel::CViewOpenGLPagetteStress, zintel::PluginVOPageStress>();
             typeInto(stress, zintel::CViewOpenGLPagetteStress::factorId, "200", elsewhere);
         }},
        {"the calculation stopped",
         [&] {
             iterateAndHold(20);
             heldModel = {};
             calculate->execute(&view);
         }},
    };
    platform::Surface before = shown();
    for (const Action& action : actions)
    {
        SCOPED_TRACE(action.name);
        action.act();
        const platform::Surface afterwards = shown();
        EXPECT_GT(vorn_test::differingPixels(afterwards, before, {}), 0) << "the action shows in the view";
        EXPECT_TRUE(vorn_test::imagesMatch(afterwards, drawnFromScratch(), fileNameOf(action.name), vorn_test::testBuildFolder()));
        before = afterwards;
    }
    EXPECT_NE(calculator->getCalculationState(model->document.get()), VornPluginCalculator::Running);
    document.setActiveCalculator(nullptr);
}

