#pragma once

// The Transform Properties pagette: the move, rotate and scale values of the active transform
// record, typed or spun; every change is applied to the record at once. Move packages it; the
// ring of the three modifiers lets it serve Rotate and Scale too.

#include "Lumbra/SectionPages/PageSupport.h"
#include "Knots/knotList.h"
#include "__globalobjectdevice/Notifier.h"
#include "platform/Dialog.h"
#include "plugins/VornPluginObjectType.h"
#include "uikit/DoubleSpinner.h"
#include "uikit/NumberField.h"
#include "uikit/PagetteButton.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class VornModifier;

namespace lumbra
{

class PluginModifierTransform;

// Which parameters a value belongs to; writing a group makes the record that group's modifier.
enum class TransformGroup : uint8_t
{
    Move,
    Rotate,
    Scale,
};

// One parameter of a transform record; nothing for another record or none.
std::optional<double> transformValue(const VornModifier* record, TransformGroup group, size_t axis);

// Writes one parameter of the active transform record of the application's active document and
// makes the record `kind`'s (by assignment: it is neither activated nor announced; null: the
// modifier of the group), rebuilds its matrices, updates its objects and invalidates the views,
// all under the document lock. False when there is no such record or the lock was refused.
bool applyTransformValue(MAI* mai, TransformGroup group, size_t axis, double value,
                         PluginModifierTransform* kind = nullptr);

class CPageModifierMoveRotateScale : public platform::Dialog
{
public:
    static constexpr int32_t dialogId = 154;
    static constexpr int32_t frameId = 1086;

    struct Row
    {
        int32_t edit;
        int32_t spinner;
        TransformGroup group;
        size_t axis;
        double step;
        double dragFactor;
        const char* label;
        const char* spinnerText;
    };
    // Move x, y, z, rotate x, y, z, scale x, y, z.
    static const std::array<Row, 9> rows;

    CPageModifierMoveRotateScale(platform::Window* parent, VornPluginWindowed* plugin);
    ~CPageModifierMoveRotateScale() override;

    bool onInitDialog() override;

    // Shows the record's parameters (a text being typed stays).
    void showRecord(VornModifier* record);

    NumberField& field(size_t row) { return *fields[row]; }

    CPagetteButton frame;

private:
    MAI* mai() const;
    // The record shown; typing changes it while it is the active one.
    VornModifier* shownRecord() const;
    // What typing starts from: the modifier the record was; a refused text gives it back.
    void keepStart(size_t row);
    void apply(size_t row, double value);

    VornPluginWindowed* plugin;
    knotReference shown; // the record whose parameters the fields show
    PluginModifierTransform* startingKind = nullptr;
    std::optional<double> startingValue;
    std::array<std::unique_ptr<NumberField>, 9> fields;
    std::array<std::unique_ptr<CDoubleSpinner>, 9> spinners;
};

class PluginModifierPageTransformProperties
    : public WindowedPagette<PluginModifierPageTransform, CPageModifierMoveRotateScale>
{
public:
    PluginModifierPageTransformProperties();

    void registerListeners() override;
    // Shows the parameters of a transform record once the window exists; anything else changes
    // nothing.
    void setObject(VornModifier* record) override;

private:
    // A modifier tool changed a record: the pagette reloads when it is shown and the record is
    // the active one.
    class Listener : public NotifierListener
    {
    public:
        explicit Listener(PluginModifierPageTransformProperties& pagette) : pagette(pagette) {}
        void notify(void* payload) override;

    private:
        PluginModifierPageTransformProperties& pagette;
    };
    Listener listener{*this};
};

// Registers the pagette's dialog template with the library.
void registerTransformPagetteTemplate();

} // namespace lumbra
