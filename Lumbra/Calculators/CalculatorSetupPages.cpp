/*
 * Implements the setup pages of the four iterator calculators: the page plugins, their dialog
 * windows, and the dialog templates registered at the end. A page plugin creates its window on the
 * first request. updateSetupPage calls itemOf on the calculator for the active document and then
 * refreshes the window. Each window binds its edit fields to the active document's calculator item
 * through addField and addParameter: the getter reads the item's parameter, or the page's kept
 * value when there is no item, and the setter writes both. The refresh and clicked methods of each
 * page kind handle the check boxes for automatic factor, drag and floor, and the statistics shown.
 */
#include "Lumbra/Calculators/CalculatorSetupPages.h"

#include "Lumbra/LumbraLibrary.h"
#include "VornData/CalcResults.h"
#include "VornData/VornDocument.h"
#include "VornData/generalException.h"
#include "platform/DialogTemplate.h"
#include "platform/Resources.h"
#include "platform/SystemValues.h"
#include "platform/Time.h"
#include "plugins/MAI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

namespace lumbra
{

namespace
{

// One identity per page kind. IteratorSetupPage reads from it the about text, the dialog id and
// the thrower name reported on running out of memory.
const SetupPageIdentity basicPage{"Basic Iterator Setup", "Basic Iterator Setup:\nSetup calculator.",
                                  "Basic Iterator Setup", CPageCalcSetupBasicIterator::dialogId,
                                  "PluginCalculatorBasicIteratorSetupPage::update()"};
const SetupPageIdentity autoBasicPage{"Auto Basic Iterator Setup",
                                      "Automatic Basic Iterator Setup:\nSetup calculator.",
                                      "Automatic Basic Iterator Setup", CPageCalcSetupAutoBasicIterator::dialogId,
                                      "PluginCalculatorAutoBasicIteratorSetupPage::update()"};
const SetupPageIdentity fullPage{"Full Iterator Setup", "Full Iterator Setup:\nSetup calculator.",
                                 "Full Iterator Setup", CPageCalcSetupFullIterator::dialogId,
                                 "PluginCalculatorFullIteratorSetupPage::update()"};
const SetupPageIdentity velocityPage{"Velocity Iterator Setup", "Velocity Iterator Setup:\nSetup calculator.",
                                     "Velocity Iterator Setup", CPageCalcSetupVelocityIterator::dialogId,
                                     "PluginCalculatorVelocityIteratorSetupPage::update()"};

// The first snprintf, given a null buffer, only measures the output. The second writes into the
// sized string, passing size + 1 so the terminator lands past the last character. For example,
// "%.7f" of 1.5 measures 9 and yields "1.5000000".
template <class... Values>
std::string formatted(const char* format, Values... values)
{
    // "%f" of a diverged calculation's value runs to hundreds of digits.
    std::string text(static_cast<size_t>(std::snprintf(nullptr, 0, format, values...)), '\0');
    std::snprintf(text.data(), text.size() + 1, format, values...);
    return text;
}

} // namespace

// ---- page plugins ----

IteratorSetupPage::IteratorSetupPage(IteratorCalculator* calculator, const SetupPageIdentity& identity)
    : CalculatorSetupPage(calculator), identity(identity)
{
}

IteratorSetupPage::~IteratorSetupPage() = default;

void IteratorSetupPage::about(PluginWindowHandle* parent)
{
    showAboutBox(parent, "Calculator", std::string(identity.aboutText) + "\n2000");
}

PluginWindowRequest* IteratorSetupPage::getWindowRequest()
{
    // The window is made once and reused for later requests. dialogObject points at it for the
    // base class.
    if (window == nullptr)
    {
        window = makeWindow();
        dialogObject = window.get();
    }
    return requestWindow(identity.dialogId);
}

void IteratorSetupPage::updateSetupPage()
{
    MAI_Doc* document = mai != nullptr ? mai->activeDocument : nullptr;
    if (document == nullptr)
        return;
    try
    {
        // Called only for its effect on the calculator; the returned item is not used here. A
        // bad_alloc becomes an Exc_OutOfMemory named by the page's identity.
        iteratorCalculator().itemOf(document->document);
    }
    catch (const std::bad_alloc&)
    {
        throw Exc_OutOfMemory(identity.updateThrower);
    }
    // The window is refreshed only once it exists as a window; before that, onInitDialog and
    // refresh fill it later.
    if (window != nullptr && window->exists())
        window->showActiveDocument();
}

// Each page kind differs only in the identity it passes.
PluginCalculatorBasicIteratorSetupPage::PluginCalculatorBasicIteratorSetupPage(IteratorCalculator* calculator)
    : IteratorSetupPageOf(calculator, basicPage)
{
}

PluginCalculatorAutoBasicIteratorSetupPage::PluginCalculatorAutoBasicIteratorSetupPage(
    IteratorCalculator* calculator)
    : IteratorSetupPageOf(calculator, autoBasicPage)
{
}

PluginCalculatorFullIteratorSetupPage::PluginCalculatorFullIteratorSetupPage(IteratorCalculator* calculator)
    : IteratorSetupPageOf(calculator, fullPage)
{
}

PluginCalculatorVelocityIteratorSetupPage::PluginCalculatorVelocityIteratorSetupPage(IteratorCalculator* calculator)
    : IteratorSetupPageOf(calculator, velocityPage)
{
}

// ---- page windows ----

CalculatorPageWindow::CalculatorPageWindow(int32_t templateId, VornPluginWindowed* plugin)
    : Dialog(templateId), page(dynamic_cast<IteratorSetupPage*>(plugin))
{
}

CalculatorPageWindow::~CalculatorPageWindow() = default;

bool CalculatorPageWindow::onInitDialog()
{
    Dialog::onInitDialog();
    // Fields attach only after the base init, because their edit controls exist only from then on.
    for (const std::unique_ptr<NumberField>& field : fields)
        field->attach();
    return true;
}

void CalculatorPageWindow::addField(int32_t id, const char* name, std::function<std::optional<double>(MAI_Doc&)> get,
                                    std::function<void(MAI_Doc&, double)> set)
{
    // Wraps the document-taking accessors so that the field deals with the active document alone.
    // Without a document the getter yields nullopt and the setter does nothing. readsLater reports
    // whether the calculation is running, and subject hands back the active document pointer.
    fields.push_back(std::make_unique<NumberField>(
        *this, id,
        NumberFieldBinding{.name = name,
                           .get = [this, get = std::move(get)]() -> std::optional<double> {
                               MAI_Doc* document = activeDocument();
                               return document != nullptr ? get(*document) : std::nullopt;
                           },
                           .set =
                               [this, set = std::move(set)](double value) {
                                   if (MAI_Doc* document = activeDocument())
                                       set(*document, value);
                               },
                           .readsLater = [this] { return calculationRuns(); },
                           .subject = [this]() -> const void* { return activeDocument(); }}));
}

void CalculatorPageWindow::showActiveDocument()
{
    if (activeDocument() == nullptr)
        return;
    // Statistics belong to the previous document, so they are cleared before the fields and values
    // are shown again.
    forgetStatistics();
    refresh();
}

NumberField* CalculatorPageWindow::field(int32_t id) const
{
    // A linear search by edit id; null when no field has that id.
    for (const std::unique_ptr<NumberField>& field : fields)
        if (field->editId() == id)
            return field.get();
    return nullptr;
}

void CalculatorPageWindow::showFields()
{
    for (const std::unique_ptr<NumberField>& field : fields)
        field->show();
}

bool CalculatorPageWindow::onCommand(uint32_t id, uint32_t code, platform::WindowHandle control)
{
    // Every button click goes to the page kind's clicked, with a document that may be null. Other
    // notifications go to the base dialog.
    if (code == platform::BN_CLICKED)
    {
        clicked(activeDocument(), static_cast<int32_t>(id));
        return true;
    }
    return Dialog::onCommand(id, code, control);
}

bool CalculatorPageWindow::calculationRuns() const
{
    MAI_Doc* document = activeDocument();
    // False without a page or a document; otherwise true only when the calculator reports Running
    // for this document.
    return page != nullptr && document != nullptr &&
           page->iteratorCalculator().getCalculationState(&document->document) == VornPluginCalculator::Running;
}

MAI_Doc* CalculatorPageWindow::activeDocument() const
{
    return page != nullptr && page->mai != nullptr ? page->mai->activeDocument : nullptr;
}

template <class Item>
Item* CalculatorPageWindow::itemIn(MAI_Doc& document) const
{
    // Only looks the item up; a missing item, or an item of another kind, gives null.
    return page != nullptr ? dynamic_cast<Item*>(page->iteratorCalculator().findItem(document.document)) : nullptr;
}

void CalculatorPageWindow::enableControls(std::initializer_list<int32_t> ids, bool enable)
{
    // Ids without a control on this template are skipped.
    for (int32_t id : ids)
        if (platform::Window* control = dlgItem(id))
            control->enableWindow(enable);
}

// Scans the published Displacements list of the joints for the longest displacement, and the
// NForces list of the members for the largest absolute axial force. A missing or differently typed
// list leaves its field as PublishedExtremes starts it.
PublishedExtremes publishedExtremes(VornDocument& document)
{
    PublishedExtremes extremes;
    BlockListBase* joints = document.getBlockList("VornJoint");
    BlockListBase* members = document.getBlockList("VornMember");
    if (auto* displacements =
            dynamic_cast<BlockList<CalcDisplacement>*>(joints ? joints->getChild("Displacements") : nullptr))
        for (uint32_t index = 0; index < displacements->getCount(); ++index)
            extremes.displacement = std::max(extremes.displacement, (*displacements)[index].displacement.length());
    if (auto* forces = dynamic_cast<BlockList<CalcNForce>*>(members ? members->getChild("NForces") : nullptr))
        for (uint32_t index = 0; index < forces->getCount(); ++index)
            extremes.axialForce = std::max(extremes.axialForce, std::fabs((*forces)[index].axialForce));
    return extremes;
}

template <class Item>
void ParameterPageWindow<Item>::addParameter(int32_t id, const char* name, double* shown,
                                             double Parameters::*parameter)
{
    // The pair lets showItem copy the item's parameters into the shown doubles.
    shownValues.push_back({shown, parameter});
    this->addField(
        id, name,
        [this, shown, parameter](MAI_Doc& document) -> std::optional<double> {
            Item* item = this->template itemIn<Item>(document);
            // Without an item the page's kept value is shown, so entries made before an item
            // exists are not lost.
            return item != nullptr ? item->parameters().*parameter : *shown;
        },
        [this, shown, parameter](MAI_Doc& document, double value) {
            *shown = value;
            // The kept value is always updated; the item gets the value through changeParameters
            // only if it exists.
            if (Item* item = this->template itemIn<Item>(document))
                item->changeParameters([&](Parameters& values) { values.*parameter = value; });
        });
}

template <class Item>
auto ParameterPageWindow<Item>::showItem(MAI_Doc& document) -> std::optional<Parameters>
{
    Item* item = this->template itemIn<Item>(document);
    // Without an item, nullopt lets callers keep their check boxes and enabling as they were.
    if (item == nullptr)
        return std::nullopt;
    // The values are returned for callers that need more than the bound doubles, such as automatic
    // and the drag pair.
    const Parameters values = item->parameters();
    for (const Shown& shown : shownValues)
        *shown.value = values.*shown.parameter;
    return values;
}

// ---- Basic ----

CPageCalcSetupBasicIterator::CPageCalcSetupBasicIterator(platform::Window*, VornPluginWindowed* plugin)
    : ParameterPageWindow(dialogId, plugin)
{
    addParameter(SetupControl::factor, "Inv.Disp.factor", &inverseDisplacementFactor,
                 &BasicParameters::inverseDisplacementFactor);
    addParameter(SetupControl::eFactor, "E-factor", &eFactor, &BasicParameters::eFactor);
    addParameter(SetupControl::g, "g", &g, &BasicParameters::g);
}

void CPageCalcSetupBasicIterator::doDataExchange(platform::DataExchange& exchange)
{
    // Only the load direction is handled. Each statistic shows its number when it has one, and its
    // text otherwise.
    if (exchange.saveAndValidate)
        return;
    for (const auto& [id, statistic] : {std::pair{SetupControl::biggestDisplacement, &biggestDisplacement},
                                        std::pair{SetupControl::biggestForce, &biggestForce},
                                        std::pair{SetupControl::residual, &residual}})
        if (statistic->value)
            setDlgItemNumber(id, *statistic->value, statistic->text);
        else
            setDlgItemText(id, statistic->text);
}

void CPageCalcSetupBasicIterator::refresh()
{
    MAI_Doc* document = activeDocument();
    if (document == nullptr)
        return;
    // Order matters: the item's values go into the shown doubles, updateData(false) puts them into
    // the controls, and the fields show last.
    showItem(*document);
    updateData(false);
    showFields();
}

void CPageCalcSetupBasicIterator::clicked(MAI_Doc* document, int32_t id)
{
    // Only the Update button acts, and only for a document that holds a Basic item.
    auto* item = document != nullptr && id == SetupControl::update ? itemIn<BasicIteratorItem>(*document) : nullptr;
    if (item == nullptr)
        return;
    // The results are requested from the calculator before the lists are read, so the extremes
    // come from freshly published lists.
    if (VornPluginCalculator* active = document->getActiveCalculator())
    {
        // One stamp for both kinds: the calculator publishes once.
        const auto stamp = static_cast<int32_t>(platform::tickCount());
        active->getResults(document, jointDisplacements.id, stamp);
        active->getResults(document, memberNormalForces.id, stamp);
    }
    const PublishedExtremes extremes = publishedExtremes(document->document);
    // The residual comes from the item's statistics rather than from a published list.
    const double outOfBalanceForce = item->statistics.outOfBalanceForce.load();
    // Seven decimals for the extremes; the residual uses "%f", which has six.
    biggestDisplacement = {formatted("%.7f", extremes.displacement), extremes.displacement};
    biggestForce = {formatted("%.7f", extremes.axialForce), extremes.axialForce};
    residual = {formatted("%f", outOfBalanceForce), outOfBalanceForce};
    updateData(false);
}

void CPageCalcSetupBasicIterator::forgetStatistics()
{
    // Cleared so that a later exchange shows no number from an earlier document.
    biggestDisplacement = {};
    biggestForce = {};
    residual = {};
}

// ---- Auto basic ----

CPageCalcSetupAutoBasicIterator::CPageCalcSetupAutoBasicIterator(platform::Window*, VornPluginWindowed* plugin)
    : ParameterPageWindow(dialogId, plugin)
{
    addParameter(SetupControl::factor, "Factor", &factor, &AutoBasicParameters::factor);
    addParameter(SetupControl::factorBase, "FactorBase", &factorBase, &AutoBasicParameters::factorBase);
    addParameter(SetupControl::eFactor, "E-factor", &eFactor, &AutoBasicParameters::eFactor);
    addParameter(SetupControl::g, "g", &g, &AutoBasicParameters::g);
}

bool CPageCalcSetupAutoBasicIterator::onInitDialog()
{
    ParameterPageWindow::onInitDialog();
    // Ticked before the first refresh, which then sets it from the item. This matches the
    // template, where the factor controls start disabled.
    checkDlgButton(SetupControl::automatic, platform::BST_CHECKED);
    return true;
}

void CPageCalcSetupAutoBasicIterator::doDataExchange(platform::DataExchange& exchange)
{
    // Exchanged in both directions, so updateData(true) also reads the box.
    platform::exchangeCheck(exchange, SetupControl::automatic, automatic);
}

void CPageCalcSetupAutoBasicIterator::enableStepControls(bool automaticOn)
{
    // The factor edit is enabled only with automatic off, and FactorBase only with it on.
    enableControls({SetupControl::factor, SetupControl::factorLabel}, !automaticOn);
    enableControls({SetupControl::factorBase, SetupControl::factorBaseLabel}, automaticOn);
}

void CPageCalcSetupAutoBasicIterator::refresh()
{
    MAI_Doc* document = activeDocument();
    if (document == nullptr)
        return;
    // Without an item the box and the enabling keep their previous state.
    if (const std::optional<AutoBasicParameters> values = showItem(*document))
    {
        automatic = values->automatic ? platform::BST_CHECKED : platform::BST_UNCHECKED;
        enableStepControls(values->automatic);
    }
    updateData(false);
    showFields();
}

void CPageCalcSetupAutoBasicIterator::clicked(MAI_Doc* document, int32_t id)
{
    // The item is looked up for every id, because both buttons need it.
    auto* item = document != nullptr ? itemIn<AutoBasicIteratorItem>(*document) : nullptr;
    if (id == SetupControl::automatic)
    {
        if (item == nullptr)
            return;
        // The box's new state is read directly, mirrored into automatic, stored in the item, and
        // the step controls follow it.
        const bool on = isTicked(SetupControl::automatic);
        automatic = on ? platform::BST_CHECKED : platform::BST_UNCHECKED;
        item->changeParameters([on](AutoBasicParameters& values) { values.automatic = on; });
        enableStepControls(on);
    }
    else if (id == SetupControl::update)
    {
        if (item == nullptr)
        {
            // Without an item the button only offers the update.
            setDlgItemText(SetupControl::update, "Click To Update...");
            return;
        }
        // The used factor is shown only in automatic mode; otherwise the text says n.a.
        const double stiffness = item->statistics.biggestStiffness.load();
        setDlgItemText(SetupControl::update,
                       item->parameters().automatic
                           ? formatted("Biggest EA/Lo: %f\nUsed Factor: %f\nclick to update", stiffness,
                                       item->statistics.usedFactor.load())
                           : formatted("Biggest EA/Lo: %f\nUsed Factor: n.a.\nclick to update", stiffness));
    }
}

void CPageCalcSetupAutoBasicIterator::forgetStatistics()
{
    // The update button returns to the text it starts with in the template.
    setDlgItemText(SetupControl::update, untoldStatistics);
}

// ---- Full and Velocity ----

template <class Item>
DampedPageWindow<Item>::DampedPageWindow(int32_t templateId, VornPluginWindowed* plugin, double timeBase,
                                         double drag)
    : ParameterPageWindow<Item>(templateId, plugin), timeBase(timeBase), drag(drag)
{
    using Parameters = typename ParameterPageWindow<Item>::Parameters;
    // Both damped kinds bind E-factor, g and time base. The defaults come from the derived
    // constructors: Full uses time base 0 and drag 0.01, Velocity uses 0.01 and 0.1.
    this->addParameter(SetupControl::eFactor, "E-factor", &eFactor, &Parameters::eFactor);
    this->addParameter(SetupControl::g, "g", &g, &Parameters::g);
    this->addParameter(SetupControl::timeBase, "Time Base", &this->timeBase, &Parameters::timeBase);
    // The drag edit is enabled only while damping is on; the kept value follows it always.
    this->addField(
        SetupControl::drag, "Drag",
        [this](MAI_Doc& document) -> std::optional<double> {
            Item* item = this->template itemIn<Item>(document);
            return item != nullptr ? item->parameters().dragValue : this->drag;
        },
        [this](MAI_Doc& document, double value) {
            this->drag = value;
            Item* item = this->template itemIn<Item>(document);
            if (item == nullptr)
                return;
            // Entering 0.2 with the box unticked stores dragValue 0.2 and leaves the effective
            // drag as it was, 0 after an untick.
            const bool dampingOn = this->isTicked(SetupControl::dragOn);
            item->changeParameters([&](auto& values) {
                values.dragValue = value;
                if (dampingOn)
                    values.drag = value;
            });
        });
}

template <class Item>
void DampedPageWindow<Item>::refresh()
{
    MAI_Doc* document = this->activeDocument();
    if (document == nullptr)
        return;
    if (const auto values = this->showItem(*document))
    {
        // The edit shows the kept value. The box is ticked only when the kept value is the one in
        // effect.
        drag = values->dragValue;
        // On while the kept value is the damping in effect (also when both are 0).
        dragOn = values->dragValue == values->drag ? platform::BST_CHECKED : platform::BST_UNCHECKED;
    }
    // Without an item the box keeps its previous state, and the edit follows it.
    this->enableControls({SetupControl::drag}, dragOn == platform::BST_CHECKED);
    this->updateData(false);
    this->showFields();
}

template <class Item>
void DampedPageWindow<Item>::clicked(MAI_Doc* document, int32_t id)
{
    Item* item = document != nullptr && id == SetupControl::dragOn ? this->template itemIn<Item>(*document) : nullptr;
    if (item == nullptr)
        return;
    // Pulls the box's new state into dragOn before reading it.
    this->updateData(true);
    const bool on = dragOn == platform::BST_CHECKED;
    this->enableControls({SetupControl::drag}, on);
    // Untick sets the effective drag to 0 and keeps dragValue. Tick restores it; for example,
    // dragValue 0.1 makes the drag 0.1 again.
    item->changeParameters([on](auto& values) { values.drag = on ? values.dragValue : 0.0; });
}

// The member templates are defined in this file, so each item kind used by the pages is
// instantiated here.
template class ParameterPageWindow<BasicIteratorItem>;
template class ParameterPageWindow<AutoBasicIteratorItem>;
template class ParameterPageWindow<FullIteratorItem>;
template class ParameterPageWindow<VelocityIteratorItem>;
template class DampedPageWindow<FullIteratorItem>;
template class DampedPageWindow<VelocityIteratorItem>;

CPageCalcSetupFullIterator::CPageCalcSetupFullIterator(platform::Window*, VornPluginWindowed* plugin)
    : DampedPageWindow(dialogId, plugin, 0, 0.01)
{
}

void CPageCalcSetupFullIterator::doDataExchange(platform::DataExchange& exchange)
{
    platform::exchangeCheck(exchange, SetupControl::dragOn, dragOn);
}

CPageCalcSetupVelocityIterator::CPageCalcSetupVelocityIterator(platform::Window*, VornPluginWindowed* plugin)
    : DampedPageWindow(dialogId, plugin, 0.01, 0.1)
{
    // The floor belongs to the document, so it is set also while the document has no item.
    addField(
        SetupControl::floorHeight, "Floor",
        [](MAI_Doc& document) { return std::optional(document.document.floorHeight.load()); },
        [this](MAI_Doc& document, double value) {
            floorHeight = value;
            document.document.floorHeight.store(value);
        });
}

void CPageCalcSetupVelocityIterator::doDataExchange(platform::DataExchange& exchange)
{
    // Both boxes are exchanged, so updateData(true) reads them together.
    platform::exchangeCheck(exchange, SetupControl::dragOn, dragOn);
    platform::exchangeCheck(exchange, SetupControl::floorOn, floorOn);
}

void CPageCalcSetupVelocityIterator::refresh()
{
    // The floor values are set before DampedPageWindow::refresh, whose updateData(false) puts them
    // into the controls.
    if (MAI_Doc* document = activeDocument())
    {
        const bool on = document->document.floorEnabled.load();
        floorOn = on ? platform::BST_CHECKED : platform::BST_UNCHECKED;
        enableControls({SetupControl::floorHeight}, on);
        floorHeight = document->document.floorHeight.load();
    }
    DampedPageWindow::refresh();
}

void CPageCalcSetupVelocityIterator::clicked(MAI_Doc* document, int32_t id)
{
    if (id != SetupControl::floorOn)
    {
        DampedPageWindow::clicked(document, id);
        return;
    }
    if (document == nullptr)
        return;
    // Reads the box; the floor's on state goes to the document, not to an item.
    updateData(true);
    const bool on = floorOn == platform::BST_CHECKED;
    document->document.floorEnabled.store(on);
    enableControls({SetupControl::floorHeight}, on);
    // The height is reloaded from the document and the fields are shown again, so that the edit
    // just enabled shows the document's value.
    floorHeight = document->document.floorHeight.load();
    showFields();
}

// ---- templates ----

namespace
{

using namespace platform;

DialogItemTemplate label(DialogUnitRect rect, const char* text, int32_t id = -1, uint32_t extra = 0)
{
    // Left-aligned static text; -1 gives it no id the page looks for.
    return controlItem("Static", id, rect, SS_LEFT | extra, text);
}

DialogItemTemplate numberEdit(int32_t id, DialogUnitRect rect, uint32_t extra = 0)
{
    // Number edits take tab focus and scroll horizontally; extra adds flags such as WS_DISABLED.
    return controlItem("Edit", id, rect, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra);
}

DialogTemplate pageTemplate(int32_t height, std::vector<DialogItemTemplate> items)
{
    // Hidden until the setup dialog shows the page of the active calculator.
    return dialogTemplateOf({0, 0, 137, height}, WS_CHILD | DS_CONTROL | DS_SETFONT, "", std::move(items));
}

// E-factor and g: the first rows of every page but the Basic one.
std::vector<DialogItemTemplate> stiffnessRows()
{
    // Two rows, 16 units apart, in the edit column at x 60.
    return {label({5, 9, 50, 8}, "E-factor"), numberEdit(SetupControl::eFactor, {60, 7, 72, 12}),
            label({5, 25, 50, 8}, "g"), numberEdit(SetupControl::g, {60, 23, 72, 12})};
}

DialogTemplate basicTemplate()
{
    // The three statistic labels start with unknownStatistic and are replaced by doDataExchange.
    return pageTemplate(
        107, {
                 label({5, 9, 52, 8}, "Inv.Disp.factor"),
                 numberEdit(SetupControl::factor, {60, 7, 72, 12}),
                 label({5, 25, 52, 8}, "E-factor"),
                 numberEdit(SetupControl::eFactor, {60, 23, 72, 12}),
                 label({5, 41, 52, 8}, "g"),
                 numberEdit(SetupControl::g, {60, 39, 72, 12}),
                 controlItem("Static", -1, {3, 55, 131, 33}, SS_GRAYFRAME),
                 label({7, 58, 50, 8}, "Biggest Displ:"),
                 label({58, 58, 74, 8}, CPageCalcSetupBasicIterator::unknownStatistic, SetupControl::biggestDisplacement),
                 label({7, 68, 50, 8}, "Biggest Force:"),
                 label({58, 68, 74, 8}, CPageCalcSetupBasicIterator::unknownStatistic, SetupControl::biggestForce),
                 label({7, 78, 50, 8}, "BRF/1d:"),
                 label({58, 78, 74, 8}, CPageCalcSetupBasicIterator::unknownStatistic, SetupControl::residual),
                 pushButtonItem(SetupControl::update, {82, 90, 50, 14}, "&Update"),
             });
}

DialogTemplate autoBasicTemplate()
{
    std::vector<DialogItemTemplate> items = stiffnessRows();
    // Disabled to match the disabled factor edit, since the automatic box starts ticked.
    DialogItemTemplate factorLabel = label({10, 87, 45, 8}, "Factor", SetupControl::factorLabel, WS_DISABLED);
    // Appended after the E-factor and g rows, from y 41 down.
    for (DialogItemTemplate& item : std::vector<DialogItemTemplate>{
             controlItem("Button", -1, {3, 41, 131, 64}, BS_GROUPBOX, "Convergence Factor"),
             checkBoxItem(SetupControl::automatic, {10, 53, 60, 10}, "Automatic"),
             label({10, 71, 45, 8}, "FactorBase", SetupControl::factorBaseLabel),
             numberEdit(SetupControl::factorBase, {60, 69, 68, 12}),
             factorLabel,
             numberEdit(SetupControl::factor, {60, 85, 68, 12}, WS_DISABLED),
             controlItem("Button", SetupControl::update, {3, 111, 131, 40},
                         BS_PUSHBUTTON | BS_MULTILINE | BS_LEFT | WS_TABSTOP,
                         CPageCalcSetupAutoBasicIterator::untoldStatistics),
         })
        items.push_back(std::move(item));
    // 181 units tall, enough to fit the multiline update button at y 111 + 40.
    return pageTemplate(181, std::move(items));
}

// The rows of the Full page; the Velocity page adds the floor.
std::vector<DialogItemTemplate> dampedRows()
{
    std::vector<DialogItemTemplate> items = stiffnessRows();
    items.push_back(label({5, 41, 50, 8}, "Time Base"));
    items.push_back(numberEdit(SetupControl::timeBase, {60, 39, 72, 12}));
    items.push_back(checkBoxItem(SetupControl::dragOn, {5, 56, 50, 10}, "Drag"));
    // Enabled while the Drag box is ticked, which it is not before the first refresh.
    items.push_back(numberEdit(SetupControl::drag, {60, 55, 72, 12}, WS_DISABLED));
    return items;
}

DialogTemplate velocityTemplate()
{
    std::vector<DialogItemTemplate> items = dampedRows();
    // The floor box and a disabled floor height edit, which refresh enables when the document's
    // floor is on.
    items.push_back(checkBoxItem(SetupControl::floorOn, {5, 72, 50, 10}, "Floor"));
    items.push_back(numberEdit(SetupControl::floorHeight, {60, 71, 72, 12}, WS_DISABLED));
    return pageTemplate(210, std::move(items));
}

} // namespace

void registerCalculatorSetupPageTemplates()
{
    registerDialogTemplate(thisModule(), CPageCalcSetupBasicIterator::dialogId, basicTemplate());
    registerDialogTemplate(thisModule(), CPageCalcSetupAutoBasicIterator::dialogId, autoBasicTemplate());
    // The Full page uses the damped rows alone; the Velocity page adds the floor to them.
    registerDialogTemplate(thisModule(), CPageCalcSetupFullIterator::dialogId, pageTemplate(210, dampedRows()));
    registerDialogTemplate(thisModule(), CPageCalcSetupVelocityIterator::dialogId, velocityTemplate());
}

} // namespace lumbra
