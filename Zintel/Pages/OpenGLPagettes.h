#pragma once

// The four pagettes of the OpenGL view page. Each edits the active OpenGL view or the settings of
// its document directly and then redraws. Their numbers are number fields, which show what the
// view or the document holds.

#include "Zintel/Pages/LibraryControls.h"
#include "platform/Dialog.h"
#include "uikit/NumberField.h"

#include <array>
#include <cstdint>
#include <memory>

class MAI;
class PluginWindowHandle;

namespace zintel
{

class DocItemOpenGL;
class OpenGLView;
class PluginVOPage;

// The state of the active view when it shows the OpenGL view type; null otherwise.
OpenGLView* activeOpenGLView(MAI* mai);

// ---- Rules of the values, free of windows -------------------------------------------------------

// The camera values of the setup pagette, in the order of its rows.
enum SetupField : int32_t
{
    PovX,
    PovY,
    PovZ,
    Direction,
    Tilt,
    Roll,
    FieldOfView,
    NearClip,
    FarClip,
};
constexpr int32_t setupFieldCount = 9;
using SetupValues = std::array<double, setupFieldCount>;

constexpr double minimumNearClip = 1e-07;
constexpr double minimumFarClip = 3e-07;
constexpr double minimumFieldOfView = 1.0;
constexpr double maximumFieldOfView = 179.0;

SetupValues setupValuesOf(const OpenGLView& view);
// Puts values[field] into the view. The clip distances stay at their minimums and far at least
// twice near, the field of view in [1, 179]; where that corrects a value, `values` gets the value
// stored, and the answer is true (the edits must show it).
bool applySetupValue(OpenGLView& view, int32_t field, SetupValues& values);

// The grid values of the grid pagette, in the order of its rows.
enum GridField : int32_t
{
    SpacingX,
    SpacingY,
    SpacingZ,
    OffsetX,
    OffsetY,
    OffsetZ,
};
constexpr int32_t gridFieldCount = 6;
using GridValues = std::array<double, gridFieldCount>;

GridValues gridValuesOf(const DocItemOpenGL& settings);
// A grid value into the document: a spacing must be above 0 (false: refused, nothing changes).
// With `uniform`, a spacing along x is the spacing along all three axes.
bool applyGridValue(DocItemOpenGL& settings, int32_t field, double value, bool uniform);

// ---- Pagettes ------------------------------------------------------------------------------------

// What the four pagettes share: their page plugin, their frame over the whole pagette and the
// active OpenGL view.
class OpenGLPagette : public platform::Dialog
{
public:
    OpenGLPagette(int32_t templateId, PluginVOPage* page);

    // Shows the active OpenGL view's values where they differ from what is shown.
    virtual void refresh() = 0;

    CPagetteButton frame;

protected:
    // Binds the frame to its title button and lays it over the whole pagette, open.
    void takeOverFrame(int32_t titleId, int32_t separator);
    OpenGLView* activeView() const;
    // Redraws every view of the active document.
    void invalidateDocumentViews() const;

    PluginVOPage* page;
};

// "View Colors": six colours of the active OpenGL view.
class CViewOpenGLPagetteColors : public OpenGLPagette
{
public:
    static constexpr int32_t templateId = 146;
    static constexpr int32_t colourCount = 6;

    explicit CViewOpenGLPagetteColors(PluginVOPage* page);
    bool onInitDialog() override;
    bool onCommand(uint32_t id, uint32_t code, platform::WindowHandle control) override;
    void refresh() override;

    std::array<std::unique_ptr<CColorButton>, colourCount> buttons;
};

// "Grid Setup": the grid of the active OpenGL view's document.
class CViewOpenGLPagetteGrid : public OpenGLPagette
{
public:
    static constexpr int32_t templateId = 147;
    static constexpr int32_t uniformId = 1109;

    explicit CViewOpenGLPagetteGrid(PluginVOPage* page);
    bool onInitDialog() override;
    void doDataExchange(platform::DataExchange& exchange) override;
    bool onCommand(uint32_t id, uint32_t code, platform::WindowHandle control) override;
    void refresh() override;

    NumberField& field(int32_t index) { return *fields[static_cast<size_t>(index)]; }

    int32_t uniform = 0;

private:
    DocItemOpenGL* settings() const;
    void apply(int32_t field, double value);
    void uniformClicked();
    // Y and Z spacings can be typed only while Uniform is off.
    void showUniform(bool on);

    std::array<std::unique_ptr<NumberField>, gridFieldCount> fields;
    std::array<std::unique_ptr<CDoubleSpinner>, gridFieldCount> spinners;
};

// "Advanced View Setup": the camera and projection of the active OpenGL view; starts folded.
class CViewOpenGLPagetteSetup : public OpenGLPagette
{
public:
    static constexpr int32_t templateId = 133;

    explicit CViewOpenGLPagetteSetup(PluginVOPage* page);
    bool onInitDialog() override;
    void refresh() override;

    NumberField& field(int32_t index) { return *fields[static_cast<size_t>(index)]; }

private:
    // A value into the view, applied to the camera as it was when typing started: the clip
    // distances, which correct each other, go back there first.
    void apply(int32_t field, double value);

    SetupValues start{};
    double shownFieldOfView = 0.0;
    std::array<std::unique_ptr<NumberField>, setupFieldCount> fields;
    std::array<std::unique_ptr<CDoubleSpinner>, setupFieldCount> spinners;
};

// "Stress Display Settings": the stress colours and exaggeration of the active OpenGL view's
// document.
class CViewOpenGLPagetteStress : public OpenGLPagette
{
public:
    static constexpr int32_t templateId = 148;
    static constexpr int32_t colourCount = 3;
    static constexpr int32_t factorId = 1113;

    explicit CViewOpenGLPagetteStress(PluginVOPage* page);
    bool onInitDialog() override;
    bool onCommand(uint32_t id, uint32_t code, platform::WindowHandle control) override;
    void refresh() override;

    std::array<std::unique_ptr<CColorButton>, colourCount> buttons; // tension, neutral, compression
    // The exaggeration factor, in six decimals.
    NumberField factor;

private:
    CDoubleSpinner spinner{&factor.spinLink, CDoubleSpinner::SpinExponential | CDoubleSpinner::SpinMultiply};
};

// Registers the templates of the view page, its holder and its pagettes with the library's
// resources (once).
void registerOpenGLPageTemplates();

} // namespace zintel
