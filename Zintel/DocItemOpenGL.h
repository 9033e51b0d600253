#pragma once

#include "VornData/DocumentItem.h"
#include "VornData/VornCrossSection.h"
#include "Zintel/ColorRGBA.h"

class MAI;
class VornPluginShape;

namespace zintel
{

// The settings of a document's OpenGL views: the size of the symbols, the shape of the
// cross-section of members that have none, the grid and the stress colours. One value, so that a
// frame shown again is compared with all of it, whatever field is added here.
struct OpenGLDocumentSettings
{
    bool operator==(const OpenGLDocumentSettings&) const = default;

    double scalelessSize = 0.1;
    double scalelessSizeSq3 = 3 * 0.1 * 0.1;
    VornPluginShape* defaultShape = nullptr;
    bool gridUniform = true;
    double gridSpacingX = 1.0, gridSpacingY = 1.0, gridSpacingZ = 1.0;
    double gridOffsetX = 0.0, gridOffsetY = 0.0, gridOffsetZ = 0.0;
    ColorRGBA neutralColor{192, 192, 192};
    ColorRGBA tensionColor{255, 0, 0};
    ColorRGBA compressionColor{0, 0, 255};
    double stressExaggeration = 1.0;
};

// The OpenGL settings that belong to a document rather than to one view ("OPENGL"), with the
// cross-section of members that have none, made from the size and the shape.
class DocItemOpenGL : public DocumentItem, public OpenGLDocumentSettings
{
public:
    static constexpr const char* key = "OPENGL";

    // The default cross-section is shaped by the first "Shape" plugin of the application.
    explicit DocItemOpenGL(MAI* mai);
    ~DocItemOpenGL() override;
    const char* getName() const override;

    double getScalelessSize() const { return scalelessSize; }
    void setScalelessSize(double size);

    // The document's item, made and added when it has none.
    static DocItemOpenGL* of(VornDocument& document, MAI* mai);

    VornCrossSection defaultCrossSection;

private:
    void shapeDefaultCrossSection();
};

} // namespace zintel
