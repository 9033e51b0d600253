#pragma once

// The geometry of a member: its cross-section outline extruded from the start joint to the end
// joint (walls, and end caps when the outline has cap strips), or a line. The same recipe serves
// the lit pass, the overlays, the shadows and the pick draw.

#include "VornData/ShapeList.h"
#include "Zintel/OpenGLView.h"

#include <cstdint>

class VornMember;

namespace zintel
{

class DocItemOpenGL;
class VertexBatch;

// The outline a member is drawn with at a detail level: the default cross-section's at Medium,
// the member's own (or the default one) at High, its fine outline at Maximum (the coarse one for
// shadows). A null list below Medium, or when no outline can be had: the member is a line.
ShapeList memberOutline(const VornMember& member, const DocItemOpenGL* settings, int8_t detailLevel, bool forShadow);

// Adds the walls and caps of the member in its frame (x runs along the member from the start
// joint) to the batch, in the batch's current colour.
void drawMemberSolid(VertexBatch& batch, const VornMember& member, const ShapeList& outline, bool withNormals);

void drawMemberLine(VertexBatch& batch, const VornMember& member);

// How far the outline reaches from the member's axis (0 for a null outline).
double outlineRadius(const ShapeList& outline);

// How a member's body shows in the region being drawn.
enum class MemberForm
{
    None, // no part of it can show in the region
    Line,
    Solid
};

// The one level-of-detail rule of every drawing of members, at rest and displaced, lit, X-rayed,
// shadowed and picked, for one pass over the region being drawn. A member without an outline
// (below Medium detail, or without a shape) is its line, and so is one whose outline reaches less
// than a pixel from its axis: its solid would cover no more pixels than the line, with tens of
// triangles. The others are solids.
class MemberForms
{
public:
    explicit MemberForms(const OpenGLView::ShownRegion& region) : region(region) {}

    // The form of the member from a to b with the outline; with `inRegionOnly` false, a member that
    // cannot show in the region keeps its form (its shadow may fall inside).
    MemberForm of(const double a[3], const double b[3], const ShapeList& outline, bool inRegionOnly = true);

private:
    double radiusOf(const ShapeList& outline);

    OpenGLView::ShownRegion region;
    // The outline measured last: the members that share a cross-section share its words.
    const uint32_t* measuredOutline = nullptr;
    double measuredRadius = 0.0;
};

// The checkerboard stipple of marks on solids.
const uint8_t* checkerboardStipple();

} // namespace zintel
