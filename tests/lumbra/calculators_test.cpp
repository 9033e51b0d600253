// The four calculator plugins: their identities and result kinds, and runs on a worker through
// start, getResults and stop that reach the direct-stiffness answer of a small truss.
#include "Lumbra/CalculationMenuItems.h"
#include "Lumbra/Calculators/IteratorCalculators.h"
#include "plugins/DocumentChangeLock.h"
#include "tests/lumbra/LumbraTestDoubles.h"
#include "tests/lumbra/ReferenceStiffness.h"
#include "tests/support/CalculationRuns.h"
#include "tests/support/HeldLock.h"
#include "tests/support/Structures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

using namespace lumbra;
using namespace std::chrono_literals;

namespace
{

// One row of expected identity per calculator, compared field by field in the identity test.
struct Identity
{
    // A factory rather than an instance, so that each pass of the loop builds a fresh calculator.
    std::function<std::unique_ptr<IteratorCalculator>()> make;
    const char* name;
    const char* key;
    const char* menuPath;
    // Ids in the order getResultTypes lists them. They also decide which probed ids getResults
    // must answer.
    std::vector<int32_t> resultIds;
};

// Only the Full Iterator lists four result kinds ({0, 1, 2, 3}); the other three list {0, 1}.
std::vector<Identity> identities()
{
    return {
        {[] { return std::make_unique<PluginCalculatorBasicIterator>(); },
         "Basic Iterator",
         "CALCBASICITERATOR",
         "&Calculate\\&Method\\&Basic Iteration",
         {0, 1}},
        {[] { return std::make_unique<PluginCalculatorAutoBasicIterator>(); },
         "Auto Basic Iterator",
         "CALCAUTOBASICITER",
         "&Calculate\\&Method\\&Automated Basic Iteration",
         {0, 1}},
        {[] { return std::make_unique<PluginCalculatorVelocityIterator>(); },
         "Velocity Iterator",
         "CALC_V_ITERATOR",
         "&Calculate\\&Method\\&Velocity Iteration",
         {0, 1}},
        {[] { return std::make_unique<PluginCalculatorFullIterator>(); },
         "Full Iterator",
         "CALC_FULL_ITERATOR",
         "&Calculate\\&Method\\&Full Iteration",
         {0, 1, 2, 3}},
    };
}

// A two-bar truss loaded at its apex, with loads and weights small enough that the iteration on
// the deformed geometry stays within 1e-9 of the linear answer.
Structure twoBarTruss()
{
    // Both bars lie in the XZ plane, so nothing stiffens the apex along Y, and its support holds
    // that direction. Its other two directions are free to carry the load (10, 0, -20).
    Structure truss;
    const uint8_t held = JointSupport::TranslationX | JointSupport::TranslationY | JointSupport::TranslationZ;
    truss.addJoint(-1, 0, 0, held);
    truss.addJoint(1, 0, 0, held);
    truss.addJoint(0, 0, 1, JointSupport::TranslationY, Vector3(10, 0, -20));
    truss.addMember(0, 2);
    truss.addMember(2, 1);
    truss.section.density = 100;
    return truss;
}

// The members are built in declaration order: doc takes &mai and model takes doc.document.
// Reordering the declarations would hand each constructor a member that is not yet built.
class Calculators : public ::testing::Test
{
protected:
    ScriptedMAI mai;
    CountingDoc doc{&mai};
    StructureModel model{twoBarTruss(), doc.document};
};

// For each calculator this checks its name, that it is not a single run, its result ids and its
// menu path. It then runs one start and stop on an empty model.
TEST(CalculatorIdentities, IdentitiesItemsAndResultKinds)
{
    // A model without joints or members: the plain run, which no value can end.
    ScriptedMAI mai;
    CountingDoc doc{&mai};
    StructureModel model{Structure{}, doc.document};
    for (const Identity& identity : identities())
    {
        SCOPED_TRACE(identity.name);
        std::unique_ptr<IteratorCalculator> calculator = identity.make();
        calculator->mai = &mai;
        EXPECT_STREQ(calculator->getName(), identity.name);
        EXPECT_FALSE(calculator->isSingleRun());
        std::vector<int32_t> ids;
        // The result-type array ends with an entry whose name is null; that entry is not
        // collected.
        for (const CalculatorResultType* type = calculator->getResultTypes(); type->name != nullptr; ++type)
            ids.push_back(type->id);
        EXPECT_EQ(ids, identity.resultIds);

        // The test owns the returned plugin, so the unique_ptr deletes it. Index 2 must give null.
        std::unique_ptr<VornPluginBase> method(calculator->GetPackagedPlugin(0));
        ASSERT_NE(method, nullptr);
        EXPECT_STREQ(method->getName(), identity.menuPath);
        EXPECT_EQ(calculator->GetPackagedPlugin(2), nullptr);

        // Before any start there is no run: the state is 0, stop answers 1 and no results are
        // given.
        EXPECT_EQ(calculator->getCalculationState(&doc.document), 0);
        EXPECT_EQ(calculator->stopCalculation(&doc.document), 1);
        EXPECT_EQ(calculator->getResults(&doc, 0, 1), nullptr);
        ASSERT_EQ(calculator->startCalculation(&doc.document), 0);
        EXPECT_NE(calculator->findItem(doc.document), nullptr);
        EXPECT_STREQ(calculator->findItem(doc.document)->getName(), identity.key);
        // The empty model can never end the run, so the state read right after the start is still
        // 2.
        EXPECT_EQ(calculator->getCalculationState(&doc.document), 2);
        for (int32_t id : {0, 1, 2, 3, jointVelocitiesId})
        {
            // Any probed id that is missing from resultIds, jointVelocitiesId included, must give
            // a null result.
            const bool answered =
                std::find(identity.resultIds.begin(), identity.resultIds.end(), id) != identity.resultIds.end();
            // Each request passes a different third argument, 10 + id.
            EXPECT_EQ(calculator->getResults(&doc, id, 10 + id) != nullptr, answered) << "result " << id;
        }
        EXPECT_EQ(calculator->stopCalculation(&doc.document), 0);
        // The test deletes the item found for the document before the next calculator runs.
        delete calculator->findItem(doc.document);
    }
}

// Basic and Auto Basic are compared with the reference solution with bending switched off. Only
// Auto Basic's reference includes the applied forces.
TEST_F(Calculators, AxialCalculatorsReachTheDirectStiffnessAnswerOnTheirWorker)
{
    struct Case
    {
        std::function<std::unique_ptr<IteratorCalculator>()> make;
        bool appliedForces;
    };
    const Case cases[] = {
        {[] { return std::make_unique<PluginCalculatorBasicIterator>(); }, false},
        {[] { return std::make_unique<PluginCalculatorAutoBasicIterator>(); }, true},
    };
    for (const Case& each : cases)
    {
        std::unique_ptr<IteratorCalculator> calculator = each.make();
        SCOPED_TRACE(calculator->getName());
        ReferenceOptions options;
        options.appliedForces = each.appliedForces;
        options.bending = false;
        // The reference is solved from the same joint and member lists that the worker iterates.
        const ReferenceSolution reference = solveReference(*model.joints, *model.members, options);

        ASSERT_EQ(calculator->startCalculation(&doc.document), 0);
        // Results are already published right after the start; stamp 0 is used for this first
        // request.
        auto* published = static_cast<BlockList<CalcDisplacement>*>(calculator->getResults(&doc, 0, 0));
        ASSERT_NE(published, nullptr);
        // Each poll passes the next stamp, so no two requests in one case pass the same value.
        int stamp = 1;
        // The published displacements and forces belong to one iteration: both must have arrived.
        const auto close = [&] {
            published = static_cast<BlockList<CalcDisplacement>*>(calculator->getResults(&doc, 0, stamp++));
            auto* forces = static_cast<BlockList<CalcNForce>*>(model.members->getChild("NForces"));
            const Vector3& expected = reference.displacements[2];
            const Vector3& actual = (*published)[2].displacement;
            const Vector3 error(actual.x - expected.x, actual.y - expected.y, actual.z - expected.z);
            return error.length() <= 1e-6 * expected.length() &&
                std::abs((*forces)[0].axialForce - reference.normalForces[0]) <=
                1e-6 * std::abs(reference.normalForces[0]);
        };
        // eventually repeats close. If it never holds, the streamed message shows the last apex x
        // and z next to the reference.
        EXPECT_TRUE(eventually(close)) << (*published)[2].displacement.x << " " << (*published)[2].displacement.z
                                       << " expected " << reference.displacements[2].x << " "
                                       << reference.displacements[2].z;
        EXPECT_EQ(calculator->stopCalculation(&doc.document), 0);
        // The cases share the fixture's document, so the first case's item is deleted before the
        // second starts.
        delete calculator->findItem(doc.document);
    }
}

// The Full Iterator answers result id 1 with a normal-force list. This polls until member 0
// carries a non-zero force.
TEST_F(Calculators, TheFullIteratorPublishesNormalForcesOfItsOwn)
{
    PluginCalculatorFullIterator full;
    full.mai = &mai;
    ASSERT_EQ(full.startCalculation(&doc.document), 0);
    // The dynamic_cast checks that the item made for the document has the Full Iterator's type.
    auto* item = dynamic_cast<FullIteratorItem*>(full.findItem(doc.document));
    ASSERT_NE(item, nullptr);
    int stamp = 1;
    EXPECT_TRUE(eventually([&] {
        auto* forces = static_cast<BlockList<CalcNForce>*>(full.getResults(&doc, 1, stamp++));
        return forces != nullptr && (*forces)[0].axialForce != 0.0;
    }));
    EXPECT_EQ(full.stopCalculation(&doc.document), 0);
    // gtest evaluates the streamed text only on failure, and then boxes is not empty, so boxes[0]
    // is never read from an empty vector.
    EXPECT_TRUE(mai.boxes.empty()) << mai.boxes[0].text;
}

// Doubling the E-factor during the run must raise the biggest stiffness the worker records. A
// reset must succeed, and neither may count as an edit of the document.
TEST_F(Calculators, ParametersChangedWhileRunningTakeEffectAndResetClearsTheStatistics)
{
    PluginCalculatorAutoBasicIterator autoBasic;
    autoBasic.mai = &mai;
    ASSERT_EQ(autoBasic.startCalculation(&doc.document), 0);
    auto* item = dynamic_cast<AutoBasicIteratorItem*>(autoBasic.findItem(doc.document));
    ASSERT_NE(item, nullptr);
    // First wait until the worker has recorded a positive stiffness, then keep that value as the
    // baseline.
    EXPECT_TRUE(eventually([&] { return item->statistics.biggestStiffness.load() > 0; }));
    const double stiffness = item->statistics.biggestStiffness.load();
    // The parameters are edited in place while the worker runs. The bound of 1.5 times the
    // baseline leaves room below a factor of two: a baseline of 4e6 must pass 6e6.
    item->changeParameters([](AutoBasicParameters& values) { values.eFactor *= 2; });
    EXPECT_TRUE(eventually([&] { return item->statistics.biggestStiffness.load() > 1.5 * stiffness; }));
    ASSERT_EQ(autoBasic.resetCalculation(&doc.document), 0);
    EXPECT_EQ(autoBasic.stopCalculation(&doc.document), 0);
    EXPECT_FALSE(doc.hasUnexportedChanges()) << "a calculation and its reset are no edits of the model";
}

// A steel bar 5 cm long, held at one end and loaded at the other: stiff enough that a Time Base of
// 1e-6 at an E-factor of 1 makes the iterations that step through time blow up.
Structure stiffShortBar()
{
    // Joint 1 is free only along X, the bar's axis, and is pulled along it with 1000.
    Structure bar;
    bar.addJoint(0, 0, 0, JointSupport::TranslationX | JointSupport::TranslationY | JointSupport::TranslationZ);
    bar.addJoint(0.05, 0, 0, JointSupport::TranslationY | JointSupport::TranslationZ, Vector3(1000, 0, 0));
    bar.addMember(0, 1);
    return bar;
}

// With E-factor 1 and Time Base 1e-6, the Velocity and Full iterators must end with a box that
// names the non-finite value, the Time Base and the E-factor.
TEST(CalculatorsBlowingUp, TheTimeSteppingIterationsNameTheTimeBaseAsTheSettingToChange)
{
    // Each run builds its own MAI, document and model, so the boxes of the two calculators never
    // mix.
    const auto run = [](IteratorCalculator& calculator, const auto& setParameters) {
        ScriptedMAI mai;
        CountingDoc doc{&mai};
        StructureModel model{stiffShortBar(), doc.document};
        // The box comes from the worker; the flag, set after the box is recorded, hands it over.
        std::atomic<bool> shown{false};
        mai.onBox = [&] { shown.store(true); };
        calculator.mai = &mai;
        EXPECT_EQ(calculator.startCalculation(&doc.document), 0);
        // The diverging parameters are set on the running item, after the start.
        setParameters(calculator.findItem(doc.document));
        EXPECT_TRUE(eventually([&] { return shown.load(); }));
        calculator.stopCalculation(&doc.document);
        // If no box came, the text stays empty, so the checks below fail rather than reading
        // front() of an empty list.
        std::string text = shown.load() ? mai.boxes.front().text : std::string();
        delete calculator.findItem(doc.document);
        return text;
    };
    PluginCalculatorVelocityIterator velocity;
    const std::string velocityText = run(velocity, [](DocItemCalc* item) {
        static_cast<VelocityIteratorItem*>(item)->changeParameters([](auto& values) {
            values.eFactor = 1;
            values.timeBase = 1e-6;
        });
    });
    PluginCalculatorFullIterator full;
    const std::string fullText = run(full, [](DocItemCalc* item) {
        static_cast<FullIteratorItem*>(item)->changeParameters([](auto& values) {
            values.eFactor = 1;
            values.timeBase = 1e-6;
        });
    });
    for (const std::string& text : {velocityText, fullText})
    {
        EXPECT_NE(text.find("not a finite number"), std::string::npos) << text;
        EXPECT_NE(text.find("The Time Base is too large for this model's stiffness"), std::string::npos) << text;
        EXPECT_NE(text.find("E-factor"), std::string::npos) << text;
    }
}

// A steel bar 5 cm long hanging from a held joint, loaded along its axis at its free end: every
// calculator blows up on it when its step is made too large.
Structure hangingShortBar()
{
    // Joint 1 is free only along Z, the bar's axis, and is loaded with -1000 along it.
    Structure bar;
    bar.addJoint(0, 0, 0, Held);
    bar.addJoint(0, 0, -0.05, JointSupport::TranslationX | JointSupport::TranslationY, Vector3(0, 0, -1000));
    bar.addMember(0, 1);
    return bar;
}

// A run that a value that is not finite ends shows what its box says, "the results are those of
// the last finite iteration": the published lists, which the property list, the views and an
// export read by name, hold that iteration's displacements and forces, also when nobody asked for
// results while the run lasted, and the views are told to show them.
TEST(CalculatorsBlowingUp, ShowTheLastFiniteIterationOnceStopped)
{
    // One calculator per row. kernel picks the iteration that iterateOnce runs, so the expected
    // result comes from the same arithmetic as the plugin.
    struct Case
    {
        Calculator kernel;
        std::function<std::unique_ptr<IteratorCalculator>()> make;
        // Makes the step too large in the kernel's settings and in the item, before the start.
        std::function<void(KernelSettings&)> diverge;
        // Copies the settings that diverge produced into the item's parameters, so the plugin and
        // the reference loop step alike.
        std::function<void(DocItemCalc&, const KernelSettings&)> apply;
    };
    // Basic and Auto Basic are made to diverge through a displacement factor of 1e3 (Auto Basic
    // with its automatic mode off). Velocity and Full diverge through E-factor 1 and Time Base
    // 1e-6.
    const Case cases[] = {
        {Calculator::Basic, [] { return std::make_unique<PluginCalculatorBasicIterator>(); },
         [](KernelSettings& settings) { settings.basic.inverseDisplacementFactor = 1e3; },
         [](DocItemCalc& item, const KernelSettings& settings) {
             static_cast<BasicIteratorItem&>(item).changeParameters(
                 [&](BasicParameters& values) { values = settings.basic; });
         }},
        {Calculator::AutoBasic, [] { return std::make_unique<PluginCalculatorAutoBasicIterator>(); },
         [](KernelSettings& settings) {
             settings.autoBasic.automatic = false;
             settings.autoBasic.factor = 1e3;
         },
         [](DocItemCalc& item, const KernelSettings& settings) {
             static_cast<AutoBasicIteratorItem&>(item).changeParameters(
                 [&](AutoBasicParameters& values) { values = settings.autoBasic; });
         }},
        {Calculator::Velocity, [] { return std::make_unique<PluginCalculatorVelocityIterator>(); },
         [](KernelSettings& settings) {
             settings.velocity.eFactor = 1;
             settings.velocity.timeBase = 1e-6;
         },
         [](DocItemCalc& item, const KernelSettings& settings) {
             static_cast<VelocityIteratorItem&>(item).changeParameters(
                 [&](VelocityParameters& values) { values = settings.velocity; });
         }},
        {Calculator::Full, [] { return std::make_unique<PluginCalculatorFullIterator>(); },
         [](KernelSettings& settings) {
             settings.full.eFactor = 1;
             settings.full.timeBase = 1e-6;
         },
         [](DocItemCalc& item, const KernelSettings& settings) {
             static_cast<FullIteratorItem&>(item).changeParameters(
                 [&](FullParameters& values) { values = settings.full; });
         }},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(calculatorName(each.kernel));
        KernelSettings settings;
        each.diverge(settings);

        // The same iterations run here: the last finite one is the expected result.
        StructureModel expectedModel{hangingShortBar()};
        PreparedModel prepared;
        prepared.build(*expectedModel.joints, *expectedModel.members);
        CalculationLists lists(prepared);
        IterationScratch scratch;
        int finiteIterations = 0;
        // Counts the finite iterations until one is not. The ASSERT caps the loop at 100000
        // iterations, so settings that never blow up fail instead of looping forever.
        while (iterateOnce(each.kernel, prepared, settings, lists, scratch).finite)
            ASSERT_LT(++finiteIterations, 100000) << "the step does not blow up";
        // At least two finite iterations are needed, so the expected lists hold more than the
        // first step.
        ASSERT_GT(finiteIterations, 1);
        const auto expected = lists.source();

        ScriptedMAI mai;
        CountingDoc doc{&mai};
        StructureModel model{hangingShortBar(), doc.document};
        // The box comes from the worker; the flag, set after the box is recorded, hands it over.
        std::atomic<bool> shown{false};
        mai.onBox = [&] { shown.store(true); };
        std::unique_ptr<IteratorCalculator> calculator = each.make();
        calculator->mai = &mai;
        // itemOf gives the item before the start, so the run begins with the diverging parameters
        // already in place.
        each.apply(calculator->itemOf(doc.document), settings);
        ASSERT_EQ(calculator->startCalculation(&doc.document), 0);
        // No getResults call is made while the run lasts; the only wait is for the box.
        ASSERT_TRUE(eventually([&] { return shown.load(); }));
        EXPECT_NE(mai.boxes.front().text.find("The results are those of the last finite iteration."),
                  std::string::npos);
        EXPECT_GE(doc.invalidations, 1) << "the views show the results";

        // The lists are looked up by the names under which the joints and members publish them.
        auto* displacements = static_cast<BlockList<CalcDisplacement>*>(model.joints->getChild("Displacements"));
        auto* forces = static_cast<BlockList<CalcNForce>*>(model.members->getChild("NForces"));
        ASSERT_NE(displacements, nullptr);
        ASSERT_NE(forces, nullptr);
        const Vector3& moved = (*displacements)[1].displacement;
        EXPECT_TRUE(std::isfinite(moved.z));
        EXPECT_NE(moved.z, 0.0);
        // The comparisons are exact: the plugin and the loop above run the same iterations, so the
        // last finite values must match bit for bit.
        EXPECT_EQ(moved.z, (*expected.displacements)[1].displacement.z);
        EXPECT_EQ((*forces)[0].axialForce, (*expected.forces)[0].axialForce);
        // The blow-up ends the run, so the state is back to 0 before stop is called.
        EXPECT_EQ(calculator->getCalculationState(&doc.document), 0);
        calculator->stopCalculation(&doc.document);
        delete calculator->findItem(doc.document);
    }
}

// The Calculate command shows an iterator's run as it is, however the run ends, and one click
// starts the next run; a reset goes on with the run.
TEST(CalculateCommand, ShowsTheRunAsItIsHoweverItEndsAndOneClickStartsTheNext)
{
    ScriptedMAI mai;
    CountingDoc doc{&mai};
    FakeView view{&doc};
    StructureModel model{stiffShortBar(), doc.document};
    PluginCalculatorVelocityIterator velocity;
    PluginMenuItemCalculate calculate;
    PluginMenuItemResetCalculation reset;
    // The calculator and both menu items share one MAI, so every box they show is recorded in one
    // place.
    velocity.mai = calculate.mai = reset.mai = &mai;
    // Making velocity the active calculator is what makes Calculate and Reset act on it.
    doc.setActiveCalculator(&velocity);
    // Boxes come from the worker; the flag, set after the box is recorded, hands it over.
    std::atomic<bool> boxShown{false};
    mai.onBox = [&] { boxShown.store(true); };
    // Asks a menu item for its command state against the view and returns what it recorded, check
    // and enabled.
    const auto shown = [&](auto& item) {
        RecordedCommandState state;
        item.updateCommandUI(&state, &view);
        return state;
    };
    const auto setTimeBase = [&](double eFactor, double timeBase) {
        static_cast<VelocityIteratorItem&>(velocity.itemOf(doc.document)).changeParameters([&](auto& values) {
            values.eFactor = eFactor;
            values.timeBase = timeBase;
        });
    };
    // The usual timings are kept and restored at the end. Meanwhile documentLock is shortened to
    // 20 ms.
    const RunTimings usual = runTimings();
    runTimings().documentLock = 20ms;

    struct End
    {
        const char* how;
        std::function<void()> end;
    };
    // Three ways a run ends: a second click, a non-finite value and an abandoned wait for the
    // lock. Each must leave Calculate unchecked but enabled, and Reset disabled.
    const End ends[] = {
        {"the user clicks Calculate again", [&] { calculate.execute(&view); }},
        {"a value that is not finite (a Time Base too large)",
         [&] {
             // Only the box of this end counts: the reset before may have asked for the lock.
             boxShown = false;
             setTimeBase(1, 1e-6);
             ASSERT_TRUE(eventually([&] { return boxShown.load(); }));
         }},
        {"the user gives up waiting for the model",
         [&] {
             boxShown = false;
             // The queued IDABORT answers the box the worker shows while the lock stays held.
             mai.answers = {platform::IDABORT};
             // The lock is held on this thread until the box appears, and is released when the
             // lambda returns.
             HeldLock editing(doc.lock);
             ASSERT_TRUE(eventually([&] { return boxShown.load(); }));
         }},
    };
    for (const End& end : ends)
    {
        SCOPED_TRACE(end.how);
        // Each end starts from E-factor 0.01 and Time Base 1e-9, so the run itself stays finite
        // until the end under test.
        setTimeBase(0.01, 1e-9);
        calculate.execute(&view);
        ASSERT_EQ(velocity.getCalculationState(&doc.document), VornPluginCalculator::Running) << "one click starts";
        EXPECT_EQ(shown(calculate).check, 1);
        reset.execute(&view);
        EXPECT_EQ(shown(calculate).check, 1) << "a reset goes on with the run";
        EXPECT_EQ(shown(reset).enabled, 1);

        end.end();
        EXPECT_TRUE(eventually([&] { return shown(calculate).check == 0; }));
        EXPECT_EQ(shown(calculate).enabled, 1);
        EXPECT_EQ(shown(reset).enabled, 0);
    }
    // The run is stopped after the loop, then the timings are restored and the item deleted.
    velocity.stopCalculation(&doc.document);
    runTimings() = usual;
    delete velocity.findItem(doc.document);
}

} // namespace

namespace
{

// A Warren truss calculated while the interface thread adds and removes members and changes the
// section under the document lock, as the editing commands do. Built under ThreadSanitizer in CI.
TEST(CalculatorsWhileEditing, TheModelStaysSoundAndTheWorkerFollowsIt)
{
    ScriptedMAI mai;
    CountingDoc doc{&mai};
    // The calculation runs on this truss while the loop below edits it.
    StructureModel model{warrenTruss(6, 2.0, 0, Vector3(0, 0, -10)), doc.document};
    PluginCalculatorAutoBasicIterator calculator;
    calculator.mai = &mai;
    ASSERT_EQ(calculator.startCalculation(&doc.document), 0);

    // The first material and cross-section are reused by every added member and every section
    // change.
    VornMaterial* material = &(*model.materials)[0];
    VornCrossSection* section = &(*model.crossSections)[0];
    // The edits cycle in threes: add a member, remove the last member, change the section. The
    // removal takes the member just added, so the member count returns to its start every three
    // edits.
    for (int edit = 0; edit < 150; ++edit)
    {
        {
            // The lock is scoped to the inner block, so it is released before getResults is
            // called.
            DocumentChangeLock lock(&doc, "Test edit");
            ASSERT_TRUE(lock.isLocked());
            switch (edit % 3)
            {
            case 0: {
                VornMember* member = model.members->add();
                // With n joints, edit 3 joins joint 3 % n to joint 6 % n.
                member->setStartJoint(&(*model.joints)[edit % model.joints->getCount()]);
                member->setEndJoint(&(*model.joints)[(edit + 3) % model.joints->getCount()]);
                member->setMaterial(material);
                member->setCrossSection(section);
                break;
            }
            case 1:
                (*model.members)[model.members->getCount() - 1].removeFromList();
                break;
            default:
                // The first value cycles through edit % 5: edits 2, 5, 8, 11 and 14 give 0.012,
                // 0.010, 0.013, 0.011 and 0.014.
                section->setValues(0.01 + 0.001 * (edit % 5), 1e-5, 6e-6, 0, 1.2e-5);
                break;
            }
        }
        // Asks for results between edits with a rising stamp (edit + 1), while the worker keeps
        // running.
        calculator.getResults(&doc, 0, edit + 1);
    }
    EXPECT_EQ(calculator.stopCalculation(&doc.document), 0);
    EXPECT_TRUE(mai.boxes.empty());

    // After the stop, every remaining member must still refer to both of its joints.
    for (uint32_t index = 0; index < model.members->getCount(); ++index)
    {
        const VornMember& member = (*model.members)[index];
        EXPECT_NE(member.getStartJoint(), nullptr) << index;
        EXPECT_NE(member.getEndJoint(), nullptr) << index;
    }
    // The published lists must match the model's final counts: one displacement per joint and one
    // force per member.
    EXPECT_EQ(model.joints->getChild("Displacements")->getCount(), model.joints->getCount());
    EXPECT_EQ(model.members->getChild("NForces")->getCount(), model.members->getCount());
}

} // namespace
