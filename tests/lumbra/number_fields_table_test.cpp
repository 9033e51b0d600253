// Every number field of the core library's pages, in one table: the texts of the typing table typed
// key by key into each, each ended by Return, Escape, Tab, a menu export and a spin click, checked
// in the model. Each page's rows are tried in a test of their own, so that the pages can run side by
// side.
// The OpenGL library's fields have their table in the OpenGL view's tests.

#include "Lumbra/Calculators/CalculationSetupDialog.h"
#include "Lumbra/Calculators/CalculatorSetupPages.h"
#include "Lumbra/Calculators/IteratorCalculators.h"
#include "Lumbra/CrossSectionShapes.h"
#include "Lumbra/Creators/ForceCreator.h"
#include "Lumbra/Creators/JointCreator.h"
#include "Lumbra/Creators/MemberCreator.h"
#include "Lumbra/KitResources.h"
#include "Lumbra/LumbraLibrary.h"
#include "Lumbra/ModelFiles/ModelFileExport.h"
#include "Lumbra/Modifiers/TransformModifiers.h"
#include "Lumbra/Modifiers/TransformPropertiesPagette.h"
#include "Lumbra/Perspective/PerspectivePages.h"
#include "Lumbra/Perspective/PerspectivePagettes.h"
#include "Lumbra/Perspective/PerspectiveViewType.h"
#include "VornData/VornForceDefinition.h"
#include "plugins/PluginManager.h"
#include "plugins/TransformParameters.h"
#include "tests/lumbra/LumbraTestDoubles.h"
#include "tests/lumbra/PerspectiveTestSupport.h"
#include "tests/lumbra/SectionPagesColumn.h"
#include "tests/platform/PlatformTestApplication.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/uikit/NumberFieldTyping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace lumbra;

namespace
{

// The pages of the table, in its order.
constexpr std::array<const char*, 14> tablePages = {
    "JointCreator",      "JointEditor",  "MemberCreator",          "MemberEditor",      "Forces",
    "Transform",         "Materials",    "CrossSectionProperties", "CrossSectionShape", "BasicIterator",
    "AutoBasicIterator", "FullIterator", "VelocityIterator",       "PerspectiveSetup"};

// A fixture that holds one document's plugins and windows for a page of the table. SetUp files the
// plugins, makes the top window and the neutral edit, and makes the perspective view the active
// one. The tests open the pagettes under the top window, pick objects, and read the results back
// from the model. Each instance of the parameterised test builds the whole table but types only
// into the rows of the page named by its parameter.
class NumberFieldsTable : public LumbraCommandTest, public testing::WithParamInterface<const char*>
{
protected:
    // The resources and templates are registered before any window or page is made from them. An
    // ASSERT that fails here returns from SetUp, so the later steps are not run.
    void SetUp() override
    {
        platformApplication();
        registerKitResources();
        registerJointCreatorResources();
        registerMemberCreatorResources();
        registerForceCreatorResources();
        registerCreationPageTemplates();
        registerTransformPagetteTemplate();
        registerCalculationSetupTemplates();
        registerPerspectivePagetteTemplates();
        // The top window is 900 by 900, and every pagette opened by the tests is made under it.
        ASSERT_TRUE(top.create("Window", "every field", platform::WS_OVERLAPPEDWINDOW | platform::WS_VISIBLE,
                               {0, 0, 900, 900}, nullptr));
        // The neutral edit is a child of the top window, placed in its lower right corner. It is
        // passed as the place that Tab and leaving move the focus to.
        ASSERT_TRUE(neutral.create("Edit", "", platform::WS_CHILD | platform::WS_VISIBLE | platform::WS_BORDER,
                                   {800, 860, 880, 880}, &top));

        // A perspective window of the document is the active view.
        perspective->mai = &mai;
        // The registry owns the perspective plugin once it has been filed. The fixture never
        // deletes it.
        perspective->module = thisModule();
        registry.addPlugin(perspective);
        // The size given here matches the 240 by 200 that the SizedView was made with.
        perspectiveView.onSize(240, 200);
        // Once the view has its type info, it becomes the active view. The perspective setup rows
        // read their camera from this view.
        perspective->getViewTypeInfo(&perspectiveView);
        mai.activeView = &perspectiveView;

        // The Shape type is added to the registry before the two shapes are filed under it.
        registry.addPluginType(&mai.pluginLists.shapes, "Shape", nullptr);
        // The shapes are filed in the registry, which owns them from then on. The fixture keeps
        // the pointers to apply the shapes to cross-sections and to read their parameters.
        for (VornPluginShape* shape : {static_cast<VornPluginShape*>(hBeam), static_cast<VornPluginShape*>(rectangle)})
        {
            shape->mai = &mai;
            registry.addPlugin(shape);
        }
        // The creators are members of the fixture and are never filed in the registry. They only
        // need mai and the module before their packaged pagettes are opened.
        for (VornPlugin* creator : {static_cast<VornPlugin*>(&joints), static_cast<VornPlugin*>(&members),
                                    static_cast<VornPlugin*>(&forces)})
        {
            creator->mai = &mai;
            creator->module = thisModule();
        }
        // The transform tools, the Move tool's pagette among them.
        registry.addPluginType(&mai.pluginLists.objectModifiers, "Object Modifier", nullptr);
        // The three modifiers are filed, and so owned, by the registry. The test uses the Move
        // tool's pagette and record directly.
        for (VornPlugin* modifier :
             {static_cast<VornPlugin*>(scale), static_cast<VornPlugin*>(rotate), static_cast<VornPlugin*>(move)})
        {
            modifier->mai = &mai;
            modifier->module = thisModule();
            registry.addPlugin(modifier);
        }
        // Both links are made only after all three modifiers have been filed.
        rotate->linkModifier(scale);
        move->linkModifier(scale);
        joints.addBlockLists(&doc);
        members.addBlockLists(&doc);
        // exportModel writes through this exporter, so it needs mai before any row ends in an
        // export.
        exporter.mai = &mai;
        // The column is made after every registration above, and its create must succeed before
        // any test runs.
        column = std::make_unique<SectionPagesColumn>(mai);
        ASSERT_TRUE(column->create());
        // Queued messages are handled so that the windows made above are settled before the test
        // body runs.
        processMessages();
    }
    // The top window, the parent of the neutral edit and of every pagette window opened by the
    // tests, is destroyed before the column is released. The queued messages are then handled.
    void TearDown() override
    {
        top.destroyWindow();
        column.reset();
        processMessages();
    }

    // A pagette plugin of the library with its window made under the top window, as the host makes it.
    template <class Plugin>
    Plugin* open(VornPluginBase* packaged)
    {
        auto* plugin = dynamic_cast<Plugin*>(packaged);
        EXPECT_NE(plugin, nullptr);
        owned.emplace_back(plugin);
        plugin->mai = &mai;
        plugin->module = thisModule();
        plugin->registerListeners();
        plugin->getWindowRequest();
        EXPECT_TRUE(plugin->dialogObject->create(&top, thisModule()));
        processMessages();
        return plugin;
    }

    // dynamic_cast gives nullptr when the dialog item is missing or is not a NumberField.
    static NumberField* fieldOf(platform::Dialog& page, int32_t editId)
    {
        return dynamic_cast<NumberField*>(page.dlgItem(editId));
    }

    // The user picks the named objects, and the edit pagettes show them.
    VornSelection* pick(std::initializer_list<const char*> names)
    {
        // Only the pagettes in editPagettes are told of the selection. A page that was never added
        // there does not follow a pick.
        VornSelection* selection = select(std::vector<const char*>(names));
        for (VornPluginEditPagette* pagette : editPagettes)
            pagette->updateFromSelection(0, selection);
        return selection;
    }

    // File > Export of the model: the text of the file it writes.
    std::string exportModel()
    {
        // The export goes to model.sfa in the test folder. A refused export gives the marker text
        // "export refused", which the endings compare against. Otherwise the whole file is read
        // back as one string.
        const std::string path = folder.file("model.sfa");
        if (!exporter.exportFile(path.c_str()))
            return "export refused";
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // This reads the joint's creation coordinate, not its current position. The axis runs from 0
    // to 2 for x, y and z.
    double coordinateOf(const char* name, int axis) { return model.named<VornJoint>(name)->getCreationCoordinate()[axis]; }

    PluginManager registry;
    platform::Window top;
    platform::Window neutral;
    // The perspective plugin is allocated here and owned by the registry after SetUp files it.
    PluginViewPerspective* perspective = new PluginViewPerspective;
    // The view is built on the base fixture's doc, at the size that SetUp gives again through
    // onSize.
    SizedView perspectiveView{&doc, 240, 200};
    // Both shapes are owned by the registry once SetUp files them.
    PluginShapeHBeam* hBeam = new PluginShapeHBeam;
    PluginShapeRectangle* rectangle = new PluginShapeRectangle;
    // The creators live by value in the fixture, and so they outlive every pagette opened from
    // them.
    PluginCreatorJoint joints;
    PluginCreatorMember members;
    PluginCreatorForce forces;
    // The registry owns the plugins it filed.
    PluginModifierScale* scale = new PluginModifierScale;
    PluginModifierRotate* rotate = new PluginModifierRotate;
    PluginModifierMove* move = new PluginModifierMove;
    // The calculators live by value. The test opens their setup pages and reads their items in the
    // document.
    PluginCalculatorBasicIterator basic;
    PluginCalculatorAutoBasicIterator autoBasic;
    PluginCalculatorFullIterator full;
    PluginCalculatorVelocityIterator velocity;
    PluginFileExportTempFormat exporter;
    // This folder receives the model file that every menu export writes.
    OpenFolder folder{"number-fields"};
    std::unique_ptr<SectionPagesColumn> column;
    // The packaged pagette plugins that open() took over. They are freed before the registry,
    // which is declared first.
    std::vector<std::unique_ptr<VornPluginBase>> owned;
    // These are the pagettes that pick() updates from a selection. A page's test adds its edit
    // pagettes here.
    std::vector<VornPluginEditPagette*> editPagettes;
};

// Every instance builds all pages and rows and checks that the table covers each visible number
// field exactly once. It then runs the endings only on the rows of its own page, so a page's fault
// shows in that page's test alone.
TEST_P(NumberFieldsTable, EveryNumberFieldKeepsWhatItShowsAndTheModelHolds)
{
    using Row = FieldRow;
    // The rows of every page, in the order of tablePages.
    std::vector<Row> rows;
    // Each page's name with the index of its first row.
    std::vector<std::pair<std::string, size_t>> pageStarts;
    // A page's start is the row count at the moment page() is called. Its rows run up to the next
    // page's start, or to the end of the table. For example, JointCreator starts at 0 and
    // JointEditor starts at 6.
    const auto page = [&](const char* name) { pageStarts.emplace_back(name, rows.size()); };
    const auto xyz = std::array<const char*, 3>{"X", "Y", "Z"};

    // ---- the joint creator: the coordinates and orientation of the next joint, read by CREATE ----
    page("JointCreator");
    auto* coordinates = open<PluginCreatorJointPageCoordinates>(joints.GetPackagedPlugin(4));
    auto* orientation = open<PluginCreatorJointPageOrientation>(joints.GetPackagedPlugin(2));
    // One row per axis. The field index equals the axis. The value in effect is the page's own
    // model, which a command reads later, so readByCommand is set. The lambdas capture the page
    // pointer and the axis by value, so they stay valid after the loop ends.
    for (size_t axis = 0; axis < 3; ++axis)
        rows.push_back({.name = xyz[axis],
                        .field = &coordinates->window()->field(static_cast<int32_t>(axis)),
                        .inEffect = [=] { return coordinates->model.value(axis); },
                        .readByCommand = true});
    const std::array<const char*, 3> angles = {"alfa", "beta", "gamma"};
    // The angles are laid out the same way as the coordinates: field index 0 to 2 matches the
    // model value 0 to 2.
    for (size_t axis = 0; axis < 3; ++axis)
        rows.push_back({.name = angles[axis],
                        .field = &orientation->window()->field(static_cast<int32_t>(axis)),
                        .inEffect = [=] { return orientation->model.value(axis); },
                        .readByCommand = true});

    // ---- the joint editor: one selected joint, moved as typed ----
    page("JointEditor");
    // Adding the editor to editPagettes lets pick() show J2 in it.
    auto* jointEditor = open<PluginCreatorJointEditPageCoordinates>(joints.GetPackagedPlugin(8));
    editPagettes.push_back(jointEditor);
    // Before each text, J2 is picked again. The row checks J2's creation coordinate on the typed
    // axis.
    for (size_t axis = 0; axis < 3; ++axis)
        rows.push_back({.name = xyz[axis],
                        .field = &jointEditor->window()->field(static_cast<int32_t>(axis)),
                        .inEffect = [=, this] { return coordinateOf("J2", static_cast<int>(axis)); },
                        .prepare = [this] { pick({"J2"}); }});

    // ---- the member creator's start and end joints, read when a member is made ----
    page("MemberCreator");
    auto* memberJoints = open<PluginCreatorMemberPageJoints>(members.GetPackagedPlugin(2));
    const std::array<const char*, 6> ends = {"Start X", "Start Y", "Start Z", "End X", "End Y", "End Z"};
    // Rows 0 to 2 belong to the start joint and rows 3 to 5 to the end joint. Row % 3 gives the
    // axis. For example, row 4 reads the end block at axis 1, which is "End Y".
    for (size_t row = 0; row < 6; ++row)
        rows.push_back({.name = ends[row],
                        .field = &memberJoints->window()->field(static_cast<int32_t>(row)),
                        .inEffect = [=] {
                            const MemberEndFields& block = row < 3 ? memberJoints->model.start : memberJoints->model.end;
                            return block.coordinates.value(row % 3);
                        },
                        .readByCommand = true});

    // ---- the member editor: a member of fixed length ----
    page("MemberEditor");
    // The length and cross-section pagettes both follow the pick, so both are added to
    // editPagettes.
    auto* lengthPage = open<PluginCreatorMemberEditPageLength>(members.GetPackagedPlugin(4));
    auto* sectionPage = open<PluginCreatorMemberEditPageCrossSection>(members.GetPackagedPlugin(5));
    editPagettes.push_back(lengthPage);
    editPagettes.push_back(sectionPage);
    VornMember& m2 = *model.named<VornMember>("M2");
    // The flag is set once, before any row runs, and the rows' prepare steps never clear it.
    m2.setFlagBits(VornFlag::LengthFixed);
    // The length must be above 0, and each text starts with M2 picked.
    rows.push_back({.name = "Length",
                    .field = &lengthPage->window()->length,
                    .inEffect = [&] { return m2.getLength(); },
                    .range = NumberRange::Positive,
                    .prepare = [this] { pick({"M2"}); }});
    // The angle row gives no range.
    rows.push_back({.name = "Angle",
                    .field = &sectionPage->window()->angle,
                    .inEffect = [&] { return m2.getAngle(); },
                    .prepare = [this] { pick({"M2"}); }});

    // ---- the force creator: a new definition's vector, read by CREATE AND APPLY; the edited one ----
    page("Forces");
    // The settings page belongs to a new definition and the edit page to the picked force. Only
    // the edit page follows the pick.
    auto* forceSettings = open<PluginCreatorForcePageSettings>(forces.GetPackagedPlugin(1));
    auto* forceEditor = open<PluginCreatorForceEditPageSettings>(forces.GetPackagedPlugin(2));
    editPagettes.push_back(forceEditor);
    // A new definition's vector is read from the pagette window, not from the model, because it is
    // held there until the command uses it.
    for (size_t axis = 0; axis < 3; ++axis)
        rows.push_back({.name = xyz[axis],
                        .field = &forceSettings->window()->rows.field(axis),
                        .inEffect = [=] { return forceSettings->window()->vector[static_cast<int>(axis)]; },
                        .readByCommand = true});
    // The edit rows pick F1 and check the vector of the definition named Load.
    VornForceDefinition& load = *model.named<VornForceDefinition>("Load");
    for (size_t axis = 0; axis < 3; ++axis)
        rows.push_back({.name = xyz[axis],
                        .field = &forceEditor->window()->rows.field(axis),
                        .inEffect = [&, axis] { return load.getVector()[static_cast<int>(axis)]; },
                        .prepare = [this] { pick({"F1"}); }});

    // ---- the transform pagette: the active record of the Move tool, single precision ----
    page("Transform");
    // The transform pagette comes from the Move tool itself rather than from a packaged plugin. It
    // is not put into owned, so it is wired and made here by hand and registers no listeners.
    auto* transform = dynamic_cast<PluginModifierPageTransformProperties*>(move->transformPagettes);
    ASSERT_NE(transform, nullptr);
    transform->mai = &mai;
    transform->module = thisModule();
    transform->getWindowRequest();
    ASSERT_TRUE(transform->dialogObject->create(&top, thisModule()));
    // The record stays null until the first transform row prepares. It is shared by reference with
    // every transform row.
    VornModifier* record = nullptr;
    // The parameters are read fresh from the record on each call. Rows 0 to 2 are move, 3 to 5 are
    // rotate, and 6 to 8 are scale, and row % 3 picks x, y or z. For example, row 7 gives scale.y,
    // widened from float to double.
    const auto parameter = [&record](size_t row) {
        TransformParameters parameters{};
        readTransformParameters(*record, parameters);
        const Point3f& group = row < 3 ? parameters.move : row < 6 ? parameters.rotate : parameters.scale;
        return static_cast<double>(row % 3 == 0 ? group.x : row % 3 == 1 ? group.y : group.z);
    };
    const std::array<const char*, 9> transformNames = {"X",     "Y",       "Z",       "Rot X",  "Rot Y",
                                                       "Rot Z", "Scale X", "Scale Y", "Scale Z"};
    // The field index equals the row, and the values are compared in single precision because the
    // parameters are floats.
    for (size_t row = 0; row < 9; ++row)
        rows.push_back({.name = transformNames[row],
                        .field = &transform->window()->field(row),
                        .inEffect = [=] { return parameter(row); },
                        .singlePrecision = true,
                        .prepare =
                            [&, this] {
                                // J3 is picked and Move activated only for the first transform
                                // row. Later rows go on with the same record, so each type-and-end
                                // run acts on the same record.
                                if (record != nullptr)
                                    return;
                                pick({"J3"});
                                // The record comes from activating Move on the document. The
                                // pagette is then set onto it.
                                record = move->activate(&doc, nullptr, 0);
                                transform->setObject(record);
                            }});

    // ---- the materials' and cross-sections' pagettes ----
    page("Materials");
    VornMaterial& steel = *model.named<VornMaterial>("Steel");
    CPageMaterialValues& materialPage = column->material();
    CPageMaterialValues& strengthPage = column->strength();
    // A material's values are never below 0.
    const std::array<std::pair<CPageMaterialValues*, const char*>, 4> materialRows = {
        {{&materialPage, "Elasticity"}, {&materialPage, "Density"}, {&strengthPage, "Tension"}, {&strengthPage, "Compr."}}};
    // The member pointers are in the same order as materialRows, so one row index picks both the
    // name and its getter.
    double (VornMaterial::*const materialValues[4])() const = {&VornMaterial::getElasticity, &VornMaterial::getDensity,
                                                              &VornMaterial::getTension, &VornMaterial::getCompression};
    // Row % 2 gives the field on its page. Elasticity and Density are fields 0 and 1 of the
    // material page, and Tension and Compr. are fields 0 and 1 of the strength page. For example,
    // row 3 is field 1 of the strength page, read by getCompression. Each text starts with steel
    // selected in the column.
    for (size_t row = 0; row < 4; ++row)
        rows.push_back({.name = materialRows[row].second,
                        .field = &materialRows[row].first->field(static_cast<int32_t>(row % 2)),
                        .inEffect = [&, row] { return (steel.*materialValues[row])(); },
                        .range = NumberRange::NotNegative,
                        .prepare = [&, this] { column->selectMaterial(&steel); }});

    page("CrossSectionProperties");
    VornCrossSection& box = *model.named<VornCrossSection>("Box");
    // Box takes the HBeam shape, and its properties rows below check Box's values.
    hBeam->applyToCrossSection(&box);
    // Frame is a new cross-section that only the shape rows use. It takes the rectangle shape, has
    // two of its switches turned off, and then takes the shape once more.
    VornCrossSection& frame = *model.crossSections->add();
    frame.name.set(model.strings(), "Frame");
    rectangle->applyToCrossSection(&frame);
    rectangle->setBoolParameter(0, &frame, false); // not square: the height edits too
    rectangle->setBoolParameter(3, &frame, false); // hollow: the inner extents edit
    rectangle->applyToCrossSection(&frame);
    CPageCrossSectionProperties& properties = column->properties();
    // An HBeam keeps the values typed: its area above 0, its moments of inertia not below 0, Ixy
    // of either sign.
    const std::array<std::pair<const char*, NumberRange>, 5> sectionRows = {{{"Area", NumberRange::Positive},
                                                                             {"Ix", NumberRange::NotNegative},
                                                                             {"Iy", NumberRange::NotNegative},
                                                                             {"Ixy", NumberRange::Any},
                                                                             {"J", NumberRange::NotNegative}}};
    // The getters are in the same order as sectionRows.
    double (VornCrossSection::*const sectionValues[5])() const = {&VornCrossSection::getArea, &VornCrossSection::getIx,
                                                                 &VornCrossSection::getIy, &VornCrossSection::getIxy,
                                                                 &VornCrossSection::getJ};
    // The field index equals the row, and each text starts with Box selected.
    for (size_t row = 0; row < 5; ++row)
        rows.push_back({.name = sectionRows[row].first,
                        .field = &properties.field(static_cast<int32_t>(row)),
                        .inEffect = [&, row] { return (box.*sectionValues[row])(); },
                        .range = sectionRows[row].second,
                        .prepare = [&, this] { column->selectSection(&box); }});
    // The rectangle's extents, in single precision: outer ones above 0, inner ones not below 0.
    page("CrossSectionShape");
    // The shape page's rows are selected on Frame and read the rectangle's parameters on it.
    CPageCrossSectionShapeProperties& shapePage = column->shape();
    // The parameter index serves both as the field index on the shape page and as the rectangle's
    // parameter. Indexes 4 and above are the inner extents, which take NotNegative and a base of
    // 0.05. The outer extents take Positive and 3.0.
    const std::array<std::pair<int32_t, const char*>, 4> extents = {
        {{1, "width"}, {2, "height"}, {4, "inner width"}, {5, "inner height"}}};
    for (const auto& [index, name] : extents)
        rows.push_back({.name = name,
                        .field = &shapePage.field(index),
                        .inEffect = [&, index] { return rectangle->getDoubleParameter(index, &frame); },
                        .range = index >= 4 ? NumberRange::NotNegative : NumberRange::Positive,
                        .singlePrecision = true,
                        .base = index >= 4 ? 0.05 : 3.0,
                        .prepare = [&, this] { column->selectSection(&frame); }});

    // ---- the calculators' setup pages, each on its item in the document ----
    struct CalculatorRow
    {
        // One setup field of one calculator, with its row name.
        IteratorCalculator* calculator;
        int32_t editId;
        const char* name;
    };
    // These are 16 rows, grouped by calculator in the order basic, autoBasic, full, velocity. The
    // grouping matters because a new page is started only when the calculator differs from the
    // last page's.
    const CalculatorRow calculatorRows[] = {
        {&basic, SetupControl::factor, "Inv.Disp.factor"},
        {&basic, SetupControl::eFactor, "E-factor"},
        {&basic, SetupControl::g, "g"},
        {&autoBasic, SetupControl::factor, "Factor"},
        {&autoBasic, SetupControl::factorBase, "FactorBase"},
        {&autoBasic, SetupControl::eFactor, "E-factor"},
        {&autoBasic, SetupControl::g, "g"},
        {&full, SetupControl::eFactor, "E-factor"},
        {&full, SetupControl::g, "g"},
        {&full, SetupControl::timeBase, "Time Base"},
        {&full, SetupControl::drag, "Drag"},
        {&velocity, SetupControl::eFactor, "E-factor"},
        {&velocity, SetupControl::g, "g"},
        {&velocity, SetupControl::timeBase, "Time Base"},
        {&velocity, SetupControl::drag, "Drag"},
        {&velocity, SetupControl::floorHeight, "Floor"},
    };
    std::map<IteratorCalculator*, IteratorSetupPage*> setupPages;
    // Each calculator is wired before its setup page is opened. The page is updated once after its
    // window has been made.
    for (IteratorCalculator* calculator : {static_cast<IteratorCalculator*>(&basic),
                                           static_cast<IteratorCalculator*>(&autoBasic),
                                           static_cast<IteratorCalculator*>(&full),
                                           static_cast<IteratorCalculator*>(&velocity)})
    {
        calculator->mai = &mai;
        calculator->module = thisModule();
        auto* page = open<IteratorSetupPage>(calculator->GetPackagedPlugin(1));
        page->updateSetupPage();
        setupPages[calculator] = page;
    }
    // Damping and the floor on, so that their edits are enabled; Automatic chooses between the
    // factor and the factor base.
    const auto tick = [&](IteratorCalculator* calculator, int32_t id, uint32_t state) {
        CalculatorPageWindow& window = *setupPages[calculator]->pageWindow();
        window.checkDlgButton(id, state);
        window.onCommand(static_cast<uint32_t>(id), platform::BN_CLICKED, platform::WindowHandle::None);
    };
    // These three boxes are ticked once, before any row runs, and no row's prepare step unticks
    // them.
    tick(&full, SetupControl::dragOn, platform::BST_CHECKED);
    tick(&velocity, SetupControl::dragOn, platform::BST_CHECKED);
    tick(&velocity, SetupControl::floorOn, platform::BST_CHECKED);
    // The floor height is read from the document whatever the calculator. Otherwise the item's
    // type picks the parameter set. For basic, any id other than factor and eFactor gives g. Full
    // and velocity share the damped lookup. For example, (&velocity, drag) falls through to
    // dragValue of the velocity item. An item of none of these types makes the last reference cast
    // throw std::bad_cast.
    const auto parameterOf = [this](IteratorCalculator* calculator, int32_t editId) -> double {
        DocItemCalc& item = calculator->itemOf(doc.document);
        if (editId == SetupControl::floorHeight)
            return doc.document.floorHeight.load();
        if (auto* basicItem = dynamic_cast<BasicIteratorItem*>(&item))
        {
            const BasicParameters values = basicItem->parameters();
            return editId == SetupControl::factor ? values.inverseDisplacementFactor
                   : editId == SetupControl::eFactor ? values.eFactor
                                                     : values.g;
        }
        if (auto* autoItem = dynamic_cast<AutoBasicIteratorItem*>(&item))
        {
            const AutoBasicParameters values = autoItem->parameters();
            return editId == SetupControl::factor       ? values.factor
                   : editId == SetupControl::factorBase ? values.factorBase
                   : editId == SetupControl::eFactor    ? values.eFactor
                                                        : values.g;
        }
        const auto damped = [editId](const auto& values) {
            return editId == SetupControl::eFactor    ? values.eFactor
                   : editId == SetupControl::g        ? values.g
                   : editId == SetupControl::timeBase ? values.timeBase
                                                      : values.dragValue;
        };
        if (auto* fullItem = dynamic_cast<FullIteratorItem*>(&item))
            return damped(fullItem->parameters());
        return damped(dynamic_cast<VelocityIteratorItem&>(item).parameters());
    };
    const std::map<IteratorCalculator*, const char*> calculatorPages = {{&basic, "BasicIterator"},
                                                                        {&autoBasic, "AutoBasicIterator"},
                                                                        {&full, "FullIterator"},
                                                                        {&velocity, "VelocityIterator"}};
    for (const CalculatorRow& row : calculatorRows)
    {
        // A page is started on the first row of each calculator only. For example, the basic rows
        // open BasicIterator once, and the first autoBasic row opens AutoBasicIterator.
        if (pageStarts.back().first != calculatorPages.at(row.calculator))
            page(calculatorPages.at(row.calculator));
        // Rows other than autoBasic's factor and factor base get an empty prepare step.
        std::function<void()> prepare;
        if (row.calculator == &autoBasic && (row.editId == SetupControl::factor || row.editId == SetupControl::factorBase))
            prepare = [&tick, &autoBasic = autoBasic, row] {
                tick(&autoBasic, SetupControl::automatic,
                     row.editId == SetupControl::factor ? platform::BST_UNCHECKED : platform::BST_CHECKED);
            };
        // Here the page window's field() already gives a pointer, and the value in effect is read
        // through parameterOf on every check.
        rows.push_back({.name = row.name,
                        .field = setupPages[row.calculator]->pageWindow()->field(row.editId),
                        .inEffect = [=] { return parameterOf(row.calculator, row.editId); },
                        .prepare = prepare});
    }

    // ---- the perspective view's setup pagette: the active window's camera ----
    page("PerspectiveSetup");
    // The setup pagette is found among the perspective plugin's page plugins, which own it. It is
    // not put into owned.
    auto* setup = packaged<PluginVPPageAdvancedSettings>(perspective->pagePlugins);
    ASSERT_NE(setup, nullptr);
    setup->getWindowRequest();
    ASSERT_TRUE(setup->pagette->create(&top, thisModule()));
    // The pagette is refreshed once, after its window exists and before any row reads it.
    setup->pagette->refresh();
    const std::array<const char*, 7> cameraNames = {"pov X", "pov Y", "pov Z", "Direction", "Tilt", "Roll", "Zoom"};
    for (int32_t index = 0; index < 7; ++index)
    {
        // The indexes from Direction to Roll are compared in single precision.
        const bool angle = index >= Direction && index <= Roll;
        // Each check reads the camera setup values of the active view at the row's index. Only the
        // zoom must be above 0.
        rows.push_back({.name = cameraNames[static_cast<size_t>(index)],
                        .field = &setup->pagette->field(index),
                        .inEffect = [=, this] { return setupValuesOf(*perspectiveOf(&perspectiveView))[index]; },
                        .range = index == Zoom ? NumberRange::Positive : NumberRange::Any,
                        .singlePrecision = angle,
                        // The spin button stores the zoom in single precision.
                        .spun = index == Zoom ? std::function<double(double)>([](double value) {
                            // The zoom that the spin gives back is the typed value rounded through
                            // a float and widened again.
                            return static_cast<double>(static_cast<float>(value));
                        })
                                              : std::function<double(double)>()});
    }

    // Every number field of the library's pages is in the table, once.
    std::set<NumberField*> listed;
    // A null field stops the test at once. A field that appears twice in the table is reported
    // with its name.
    for (const Row& row : rows)
    {
        ASSERT_NE(row.field, nullptr) << row.name;
        EXPECT_TRUE(listed.insert(row.field).second) << row.name << " is listed twice";
    }
    // The shape pagette's rows for parameters the rectangle does not have, or shows as a check box,
    // are hidden: no text can be typed there.
    for (NumberField* field : NumberField::all())
        EXPECT_TRUE((field->style() & platform::WS_VISIBLE) == 0 || listed.count(field) == 1)
            << "the field \"" << field->name() << "\" is not in the table";
    // The count is 6 + 3 + 6 + 2 + 6 + 9 + 4 + 5 + 4 + 16 + 7 = 68 rows.
    EXPECT_EQ(rows.size(), 68u);
    // The row range is taken from the page starts, the table's length, the page order and this
    // instance's page name. The range runs from first and stops before end.
    const std::optional<PageRows> ownRows = rowsOfPage(
        pageStarts, rows.size(), std::vector<std::string>(tablePages.begin(), tablePages.end()), GetParam());
    ASSERT_TRUE(ownRows.has_value());
    // Each of this page's rows runs its endings, with the neutral edit as the next focus and a
    // menu export as the export ending.
    for (size_t index = ownRows->first; index < ownRows->end; ++index)
        expectEveryEnding(rows[index], neutral, [this] { return exportModel(); });
}

// Each instance is named after its page, for example
// Pages/NumberFieldsTable.EveryNumberFieldKeepsWhatItShowsAndTheModelHolds/Forces.
INSTANTIATE_TEST_SUITE_P(Pages, NumberFieldsTable, testing::ValuesIn(tablePages),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace

namespace
{

// A field that stands for several objects, as the table sees it: what puts the objects into
// their own state (and the page onto them), their values read from the model, and the values
// they hold once a taken value is theirs.
struct SeveralObjectsRow
{
    // The label that the scoped trace shows.
    std::string name;
    NumberField* field = nullptr;
    // The range that the expected reading of a typed text is judged by.
    NumberRange range = NumberRange::Any;
    // Whether the field takes typing for these objects: closed while it shows a mean.
    bool open = true;
    // Runs before every text and ending, and puts the objects back into their own values and the
    // field onto them.
    std::function<void()> prepare;
    // The objects' values in a fixed order, read from the model at each check.
    std::function<std::vector<double>()> values;
    // The values expected in the same order once a taken value applies to all the objects.
    std::function<std::vector<double>(double)> taking;
};

// Types every text of the typing table key by key into the row's field, from the objects' own
// state, and ends it by Return, Escape, Tab and a menu export. Every object keeps its own value
// unless the field took the whole text: then all hold exactly that value. A field that shows a
// mean of values that differ stays closed.
void expectEachKeepsItsOwn(const SeveralObjectsRow& row, platform::Window& next,
                           const std::function<std::string()>& exportModel)
{
    // A null field returns from this helper alone, and the calling test goes on to the next row.
    ASSERT_NE(row.field, nullptr) << row.name;
    NumberField& field = *row.field;
    enum class Ending
    {
        Return,
        Escape,
        Tab,
        Export,
    };
    // Each typed text runs four times, once per ending. Each run starts over from the row's
    // prepare step.
    for (const TypedText& typed : typedTexts())
        for (const Ending ending : {Ending::Return, Ending::Escape, Ending::Tab, Ending::Export})
        {
            const char* endingName = ending == Ending::Return   ? "Return"
                                     : ending == Ending::Escape ? "Escape"
                                     : ending == Ending::Tab    ? "Tab"
                                                                : "export";
            SCOPED_TRACE(row.name + " \"" + typed.text + "\" " + endingName);
            // Preparing again before every run keeps a value taken in one run from carrying into
            // the next.
            row.prepare();
            // The objects' own values, recorded before any key is typed.
            const std::vector<double> own = row.values();
            // The scripted interaction lives for this run only.
            platform::ScriptedInteraction person;
            typeKeyByKey(field, typed.text);
            const ExpectedReading& reading = expectedReading(typed, row.range, false);
            // A closed field is neither enabled nor holding the typing. An open field is both.
            EXPECT_EQ(field.isEnabled(), row.open);
            EXPECT_EQ(field.holdsTyping(), row.open);
            // A closed field never takes a text, whatever the reading. For example, in the
            // agreeing two members' Angle row, a taken reading of 25 expects {25, 25}. In the
            // differing row, the values stay {10, 30}.
            const bool taken = reading.taken && row.open;
            const std::vector<double> all = taken ? row.taking(reading.value) : own;
            // The values are checked while the text is still typed, before any ending.
            EXPECT_EQ(row.values(), all) << "while typed";
            switch (ending)
            {
            case Ending::Return:
                pressKey(field, "Return");
                break;
            case Ending::Escape:
                pressKey(field, "Esc");
                break;
            case Ending::Tab:
                leaveFor(next);
                break;
            case Ending::Export:
                // The export must not be refused, and the values are checked after it as after the
                // other endings.
                EXPECT_NE(exportModel(), "export refused");
                break;
            }
            // No ending may change what the objects held while the text was typed.
            EXPECT_EQ(row.values(), all) << "after the text ended";
            // The focus is moved to the next window even after Tab, so that every ending is
            // followed by leaving the field.
            leaveFor(next);
            EXPECT_EQ(row.values(), all) << "once left";
        }
}

} // namespace

// Two members of different lengths, two and three joints, two forces: a field for them all gives
// each its own value back whenever a text is not taken, never the mean it shows.
TEST_F(NumberFieldsTable, AFieldForSeveralObjectsKeepsEachObjectsOwnValueUnlessATextIsTaken)
{
    // J4 sits 3 above J1, so M3 from J1 to J4 has length 3, beside M1's 5. J6 is added for the
    // three joints' rows.
    model.addJoint("J4", 0, 0, 3);
    model.addJoint("J6", 7, 4, -2);
    model.addMember("M3", "J1", "J4");
    VornForceDefinition& load = *model.named<VornForceDefinition>("Load");
    // F2 is a second instance of the Load definition, placed on J2.
    VornForceInstance& f2 = *model.forces->add();
    f2.name.set(model.strings(), "F2");
    f2.setJoint(model.named<VornJoint>("J2"));
    f2.setForceDefinition(&load);

    // The four edit pagettes are opened, and then editPagettes is set to exactly them.
    auto* lengthPage = open<PluginCreatorMemberEditPageLength>(members.GetPackagedPlugin(4));
    auto* sectionPage = open<PluginCreatorMemberEditPageCrossSection>(members.GetPackagedPlugin(5));
    auto* jointEditor = open<PluginCreatorJointEditPageCoordinates>(joints.GetPackagedPlugin(8));
    auto* forceEditor = open<PluginCreatorForceEditPageSettings>(forces.GetPackagedPlugin(2));
    editPagettes = {lengthPage, sectionPage, jointEditor, forceEditor};

    std::vector<SeveralObjectsRow> rows;

    // Lengths 5 and 3, both following their joints; "Automatic" clicked makes them fixed.
    VornMember& m1 = *model.named<VornMember>("M1");
    VornMember& m3 = *model.named<VornMember>("M3");
    // The length row is closed: the field shows lengths that differ and must leave each member's
    // own length.
    rows.push_back({.name = "two members' Length",
                    .field = &lengthPage->window()->length,
                    .range = NumberRange::Positive,
                    .open = false,
                    .prepare =
                        [&, this] {
                            // Each member's fixed flag is cleared and its length recomputed from
                            // its joints, so the run starts from 5 and 3.
                            for (VornMember* member : {&m1, &m3})
                            {
                                member->clearFlagBits(VornFlag::LengthFixed);
                                member->updateLength();
                            }
                            // Automatic is clicked only after the pick, so it acts on both picked
                            // members.
                            pick({"M1", "M3"});
                            lengthPage->window()->onCommand(CPageEditMemberLength::automaticId, platform::BN_CLICKED,
                                                            platform::WindowHandle::None);
                        },
                    .values = [&] { return std::vector<double>{m1.getLength(), m3.getLength()}; },
                    .taking = [](double value) { return std::vector<double>{value, value}; }});

    // Angles 10 and 30 show their mean, closed; two angles of 10 take the value for both.
    for (const auto& [name, second, agree] :
         {std::tuple{"two members' Angle, differing", 30.0, false}, {"two members' Angle", 10.0, true}})
    {
        // The angle is copied into a plain local so that the lambda can capture it by value.
        const double otherAngle = second;
        rows.push_back({.name = name,
                        .field = &sectionPage->window()->angle,
                        .open = agree,
                        .prepare =
                            [&, this, otherAngle] {
                                // M1 gets 10 and M3 gets 30 or 10, depending on the row, before
                                // both are picked.
                                m1.setAngle(10.0);
                                m3.setAngle(otherAngle);
                                pick({"M1", "M3"});
                            },
                        .values = [&] { return std::vector<double>{m1.getAngle(), m3.getAngle()}; },
                        .taking = [](double value) { return std::vector<double>{value, value}; }});
    }

    // Joints where they were made and where they are: the field of an axis on which they agree
    // (z of J1 and J2, y of J2, J3 and J6) takes the value for all; one on which they differ
    // stays closed.
    struct Place
    {
        // A joint's name and the coordinate it is put back to before every run.
        const char* name;
        Vector3 at;
    };
    // J4 is not in this list. It keeps where it was added.
    const std::vector<Place> places = {
        {"J1", {0, 0, 0}}, {"J2", {3, 4, 0}}, {"J3", {3, 4, 5}}, {"J6", {7, 4, -2}}};
    // Each joint's creation coordinate is reset and its modifiers applied again, so that the
    // position follows before the pick.
    const auto placeJoints = [this, places] {
        for (const Place& place : places)
        {
            VornJoint& joint = *model.named<VornJoint>(place.name);
            joint.getCreationCoordinate() = place.at;
            joint.applyModifiers();
        }
    };
    // Six values per joint: first the three creation coordinates, then the three of the current
    // position. For example, the two joints give 12 values.
    const auto jointValues = [this](std::vector<const char*> names) {
        return [this, names] {
            std::vector<double> values;
            for (const char* name : names)
            {
                VornJoint& joint = *model.named<VornJoint>(name);
                for (int axis = 0; axis < 3; ++axis)
                    values.push_back(joint.getCreationCoordinate()[axis]);
                for (int axis = 0; axis < 3; ++axis)
                    values.push_back(joint.getPosition()[axis]);
            }
            return values;
        };
    };
    // For each name in order, the expected values are the joint's reset place with the typed axis
    // replaced, written twice. For example, two joints' Z taking 2.5 gives J1 as (0, 0, 2.5) twice
    // and J2 as (3, 4, 2.5) twice. A name missing from places adds nothing.
    const auto jointsTaking = [places](std::vector<const char*> names, int axis) {
        return [places, names, axis](double value) {
            std::vector<double> values;
            for (const char* name : names)
                for (const Place& place : places)
                    if (std::string(place.name) == name)
                    {
                        Vector3 at = place.at;
                        at[axis] = value;
                        for (int repeat = 0; repeat < 2; ++repeat) // made there, and there now
                            for (int each = 0; each < 3; ++each)
                                values.push_back(at[each]);
                    }
            return values;
        };
    };
    const std::vector<const char*> two = {"J1", "J2"};
    const std::vector<const char*> three = {"J2", "J3", "J6"};
    // The joints agree when every picked joint has the same value on the axis. The z of J1 and J2
    // is 0 for both, so that row is open. Their x is 0 and 3, so it is closed. The y of J2, J3 and
    // J6 is 4 for all, so open. Their z is 0, 5 and -2, so closed.
    const std::array<std::tuple<const char*, std::vector<const char*>, int, bool>, 4> jointRows = {{
        {"two joints' Z", two, 2, true},
        {"two joints' X", two, 0, false},
        {"three joints' Y", three, 1, true},
        {"three joints' Z", three, 2, false},
    }};
    for (const auto& [name, names, axis, agree] : jointRows)
    {
        // The names are copied so that the prepare lambda holds them by value.
        const std::vector<const char*> picked = names;
        rows.push_back({.name = name,
                        .field = &jointEditor->window()->field(axis),
                        .open = agree,
                        .prepare =
                            [this, placeJoints, picked] {
                                // The joints are put back first, so that each run selects them at
                                // their listed places and shows them in every edit pagette.
                                placeJoints();
                                VornSelection* selection = select(picked);
                                for (VornPluginEditPagette* pagette : editPagettes)
                                    pagette->updateFromSelection(0, selection);
                            },
                        .values = jointValues(names),
                        .taking = jointsTaking(names, axis)});
    }

    // Two forces of one definition: the field changes the definition, and so both.
    VornForceInstance& f1 = *model.named<VornForceInstance>("F1");
    // The force row is open, since both forces share one definition and so show one value.
    rows.push_back({.name = "two forces' Z",
                    .field = &forceEditor->window()->rows.field(2),
                    .prepare =
                        [&, this] {
                            // The definition's vector is reset and passed on to its instances
                            // before both forces are picked.
                            load.setVector(0, 0, -1000);
                            load.updateInstances();
                            pick({"F1", "F2"});
                        },
                    .values =
                        [&] {
                            // The definition's z and both instances' z must follow a taken value.
                            // Their x must stay at 0.
                            return std::vector<double>{load.getVector().z, f1.getVector().z, f2.getVector().z,
                                                       f1.getVector().x, f2.getVector().x};
                        },
                    .taking = [](double value) { return std::vector<double>{value, value, value, 0.0, 0.0}; }});

    // Each row runs through every text and ending on its own, with the neutral edit as the next
    // focus.
    for (const SeveralObjectsRow& row : rows)
        expectEachKeepsItsOwn(row, neutral, [this] { return exportModel(); });
}
