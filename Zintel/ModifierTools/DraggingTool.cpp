/*
 * Runs a modifier tool's mouse drag and draws its guide line. onDrag begins a drag on a left press
 * through startDrag and captures the mouse. Each later move with the button held is passed to
 * stepDrag under the document change lock, and an accepted step is written to the modifier,
 * announced on the ModifierChanged channel and repainted. Releasing the button ends the drag
 * through endToolDrag. beginToolPass and endToolPass bracket the tool's drawing: the first draws a
 * dashed line from pivot to centre, turns fog off and moves the current matrix to the centre at
 * the tool's scale; the second turns fog back on.
 */
#include "Zintel/ModifierTools/DraggingTool.h"

#include "Zintel/ModifierTools/ToolGeometry.h"
#include "Zintel/OpenGLView.h"
#include "VornData/VornModifier.h"
#include "__globalobjectdevice/NotificationChannels.h"
#include "plugins/InputEvent.h"
#include "plugins/MAI.h"
#include "plugins/VornPluginObjectType.h"

#include <GL/gl.h>

#include <string>

namespace zintel
{

MAI_Doc* DraggingTool::document() const
{
    // Null when there is no view or owner view to reach the document through.
    if (view == nullptr || view->ownerView == nullptr)
        return nullptr;
    return view->ownerView->document;
}

void DraggingTool::sendColour(int red, int green, int blue, int alpha)
{
    // Signed-byte components: GL maps c to (2c + 1) / 255, so 127 gives 1.0 and 0x40 gives 129 /
    // 255, about 0.51.
    const GLbyte colour[4] = {static_cast<GLbyte>(red), static_cast<GLbyte>(green), static_cast<GLbyte>(blue),
                              static_cast<GLbyte>(alpha)};
    glColor4bv(colour);
}

void DraggingTool::beginToolPass(const VornModifier& modifier, const Vector3& centre, float scale, bool blended) const
{
    // Fog is only turned back on by endToolPass, so every beginToolPass needs its endToolPass
    // after the tool is drawn.
    if (view->fogOn)
        glDisable(GL_FOG);
    sendColour(0, 0, 0, blended ? 0x40 : 127);
    glDisable(GL_LIGHTING);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(4, 0xAAAA);
    glBegin(GL_LINES);
    glVertex3d(modifier.pivot.x, modifier.pivot.y, modifier.pivot.z);
    glVertex3d(centre.x, centre.y, centre.z);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
    // The translate and scale are not pushed: the caller goes on drawing in the tool's own axes,
    // centred and scaled, until it restores the matrix itself.
    glTranslatef(static_cast<float>(centre.x), static_cast<float>(centre.y), static_cast<float>(centre.z));
    glScalef(scale, scale, scale);
}

void DraggingTool::endToolPass() const
{
    if (view->fogOn)
        glEnable(GL_FOG);
}

void DraggingTool::refuse() const
{
    if (plugin != nullptr && plugin->mai != nullptr)
        plugin->mai->beep();
}

bool DraggingTool::onDrag(int32_t x, int32_t y, int32_t, uint32_t flags, int32_t handle, VornModifier* modifier)
{
    if (modifier == nullptr || view == nullptr)
        return false;
    // Mouse y counts down from the top; GL's window y counts up from the bottom.
    y = view->height - y;
    const bool leftHeld = (flags & InputEvent::LeftHeld) != 0;
    // A press that does not yet drag starts one: it reads the parameters, records the start point
    // and asks startDrag whether this handle can be dragged.
    if (leftHeld && !dragging)
    {
        TransformParameters parameters;
        if (!readTransformParameters(*modifier, parameters))
            return false;
        startX = x;
        startY = y;
        // A tool dragged before its first frame measures its size now.
        if (!(scaleFactor > 0.0f))
            scaleFactor = tools::toolScaleFactor(*view, tools::toolCentre(*modifier, parameters));
        if (!startDrag(handle, *modifier, parameters, x, y))
            return false;
        dragging = true;
        if (view->ownerView != nullptr)
            view->ownerView->setCapture(true);
        return true;
    }
    // A release ends the drag, which clears `dragging`, so the next test returns without a step.
    if (!leftHeld || InputEvent::kindOf(flags) == InputEvent::LeftUp)
        endToolDrag();
    // No step until the pointer leaves the press point.
    if (!dragging || (x == startX && y == startY))
        return true;

    MAI_Doc* owner = document();
    {
        // The step changes the model that a running calculation reads.
        DocumentChangeLock lock(owner, plugin != nullptr ? plugin->getName() : "Modifier Tool", lockTimeout);
        // If the lock is not taken within lockTimeout, the drag is dropped and the event refused.
        if (!lock)
        {
            endToolDrag();
            return false;
        }
        TransformParameters parameters;
        if (!readTransformParameters(*modifier, parameters))
            return false;
        // Refuse and Keep both return before the modifier is written; only Apply goes on.
        switch (stepDrag(handle, *modifier, parameters, x, y))
        {
        case Step::Refuse:
            return false;
        case Step::Keep:
            return true;
        case Step::Apply:
            break;
        }
        applyToolStep(*modifier, parameters);
    }
    // Runs after the lock's block has closed, so listeners and repaints run with the lock
    // released.
    if (owner->mai != nullptr)
        owner->mai->notifierRegistry.notify(Channel::ModifierChanged, modifier);
    owner->invalidateViews();
    return true;
}

void DraggingTool::applyToolStep(VornModifier& modifier, TransformParameters& parameters)
{
    // The matrices are rebuilt from the pivot and frame angles before the parameters are written
    // back, and the modifier's plugin, when it is one that applies modifiers, recomputes from them
    // last.
    buildTransformMatrices(modifier.pivot, modifier.frameAngles, parameters);
    writeTransformParameters(modifier, parameters);
    if (auto* applier = dynamic_cast<VornPluginObjectModifier*>(modifier.modifierPlugin))
        applier->updateModifier(&modifier);
}

void DraggingTool::endToolDrag()
{
    if (view->ownerView != nullptr)
        view->ownerView->setCapture(false);
    dragging = false;
    // Clearing mouseHolder stops the view from sending further mouse input to this tool.
    view->mouseHolder = nullptr;
    highlightMask = 7;
    dragEnded();
    if (MAI_Doc* owner = document())
        owner->invalidateViews();
}

} // namespace zintel
