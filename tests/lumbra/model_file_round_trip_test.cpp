// The model file written and read back: every kind of object comes back with the same values bit
// for bit, defaults and repeated imports merge instead of multiplying, and the line layout of the
// format holds.

#include "Lumbra/ModelFiles/ModelFileFormat.h"
#include "tests/lumbra/ModelFileTestSupport.h"
#include "tests/support/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <limits>
#include <numbers>

namespace
{

using lumbra::modelfile::keptWordBits;

// Bit patterns, so that -0.0 and 0.0 or two NaNs are told apart.
uint64_t bits(double value)
{
    // std::bit_cast needs both types to have the same size, which it checks when compiling. Any
    // double then maps to exactly one 64-bit pattern.
    return std::bit_cast<uint64_t>(value);
}

void expectSameVector(const Vector3& a, const Vector3& b, const std::string& what)
{
    // Each coordinate is compared on its own bits, and every failure carries the caller's label.
    EXPECT_EQ(bits(a.getX()), bits(b.getX())) << what;
    EXPECT_EQ(bits(a.getY()), bits(b.getY())) << what;
    EXPECT_EQ(bits(a.getZ()), bits(b.getZ())) << what;
}

// The element of the other document that stands for `element`: the one of the same name for
// materials, cross-sections and definitions (a merge on import fills the place of a merged element
// with the list's last one), the one at the same position for the others.
template <class Element>
const Element* counterpart(BlockList<Element>* in, BlockList<Element>* from, const Element* element, bool byName)
{
    // A null link maps to null, so two missing links count as the same.
    if (element == nullptr)
        return nullptr;
    if (byName)
        return findNamed(in, element->name.getString());
    // The element's position is found by address in `from`. The element at that index in `in` is
    // returned: for example, the joint at index 2 of A maps to index 2 of B. The result is null if
    // `in` is shorter or the element is not in `from`.
    for (uint32_t index = 0; index < from->getCount(); ++index)
        if (&(*from)[index] == element)
            return index < in->getCount() ? &(*in)[index] : nullptr;
    return nullptr;
}

// The counterparts of every element of `a`'s list in `b`'s, in the same number; checks names and
// colour-and-flags words and hands each pair on.
template <class Element, class Check>
void forEachPair(VornDocument& a, VornDocument& b, const char* listName, bool byName, Check check)
{
    // An ASSERT failure here returns from forEachPair only, so the other lists in expectSameModel
    // are still compared.
    BlockList<Element>* listA = documentList<Element>(a, listName);
    BlockList<Element>* listB = documentList<Element>(b, listName);
    ASSERT_NE(listA, nullptr);
    ASSERT_NE(listB, nullptr);
    // The counts are asserted equal before the loop, so an index taken from list A is also valid
    // in list B when pairing by position.
    ASSERT_EQ(listA->getCount(), listB->getCount()) << listName;
    for (uint32_t index = 0; index < listA->getCount(); ++index)
    {
        Element& x = (*listA)[index];
        // counterpart answers a const pointer, while the checks take references to non-const
        // elements; that is why the const is cast away here.
        auto* y = const_cast<Element*>(counterpart(listB, listA, &x, byName));
        ASSERT_NE(y, nullptr) << listName << " " << index;
        EXPECT_STREQ(x.name.getString(), y->name.getString()) << listName << " " << index;
        // The import marks its objects selected.
        EXPECT_EQ(x.colorAndFlags & keptWordBits, y->colorAndFlags & keptWordBits) << listName << " " << index;
        check(x, *y, std::string(listName) + " " + std::to_string(index));
    }
}

// Every value the file carries, and every value derived from them, equal bit for bit; links lead
// to counterparts.
void expectSameModel(VornDocument& a, VornDocument& b)
{
    // Joint lists fetched once, so member and force links can be mapped by position inside the
    // lambdas below.
    auto* jointsA = documentList<VornJoint>(a, "VornJoint");
    auto* jointsB = documentList<VornJoint>(b, "VornJoint");
    // Two links match when both are null, or when both are set and have the same name. An element
    // the import merged may sit elsewhere in the list.
    auto sameName = [](const VornBaseObject* x, const VornBaseObject* y) {
        return (x == nullptr && y == nullptr) ||
            (x != nullptr && y != nullptr && std::string(x->name.getString()) == y->name.getString());
    };

    forEachPair<VornMaterial>(a, b, "VornMaterial", true, [](VornMaterial& x, VornMaterial& y, const std::string& what) {
        // A braced list of member-function pointers deduces a single std::initializer_list type.
        // Every getter listed must therefore have the same signature.
        for (auto value : {&VornMaterial::getDensity, &VornMaterial::getElasticity, &VornMaterial::getParameter3,
                           &VornMaterial::getTension, &VornMaterial::getCompression, &VornMaterial::getShearModulus})
            EXPECT_EQ(bits((x.*value)()), bits((y.*value)())) << what;
    });
    forEachPair<VornCrossSection>(
        a, b, "VornCrossSection", true, [](VornCrossSection& x, VornCrossSection& y, const std::string& what) {
            for (auto value : {&VornCrossSection::getArea, &VornCrossSection::getIx, &VornCrossSection::getIy,
                               &VornCrossSection::getIxy, &VornCrossSection::getJ})
                EXPECT_EQ(bits((x.*value)()), bits((y.*value)())) << what;
            // shape is compared as a pointer. The two sides are equal only when both point to the
            // same shape or both are null.
            EXPECT_EQ(x.shape, y.shape) << what;
            const uint32_t* dataX = x.shapeData.getData();
            const uint32_t* dataY = y.shapeData.getData();
            // The words are copied into vectors so that a failure prints both sequences, and lists
            // of different lengths differ.
            EXPECT_EQ(std::vector<uint32_t>(dataX, dataX + x.shapeData.getLength()),
                      std::vector<uint32_t>(dataY, dataY + y.shapeData.getLength()))
                << "shape data of " << what;
        });
    forEachPair<VornJoint>(a, b, "VornJoint", false, [](VornJoint& x, VornJoint& y, const std::string& what) {
        expectSameVector(x.getPosition(), y.getPosition(), what);
        // The imported creation coordinate is checked against the source's position. The import
        // must set each joint's creation coordinate to the position it reads.
        expectSameVector(x.getPosition(), y.getCreationCoordinate(), "creation coordinate of " + what);
        EXPECT_EQ(x.supportFlags, y.supportFlags) << what;
    });
    forEachPair<VornMember>(a, b, "VornMember", false, [&](VornMember& x, VornMember& y, const std::string& what) {
        // Member joints are matched by position in the joint lists, because joints have no merge
        // by name.
        EXPECT_EQ(counterpart(jointsB, jointsA, x.getStartJoint(), false), y.getStartJoint()) << what;
        EXPECT_EQ(counterpart(jointsB, jointsA, x.getEndJoint(), false), y.getEndJoint()) << what;
        EXPECT_TRUE(sameName(x.getMaterial(), y.getMaterial())) << what;
        EXPECT_TRUE(sameName(x.getCrossSection(), y.getCrossSection())) << what;
        // The derived values (EA, GJ, mass per length and the others) must also match bit for bit.
        // Whatever the import recomputes has to give the exporter's values exactly.
        for (auto value : {&VornMember::getLength, &VornMember::getAngle, &VornMember::getEA, &VornMember::getIx,
                           &VornMember::getIy, &VornMember::getGJ, &VornMember::getHalfMassPerLength,
                           &VornMember::getInverseArea})
            EXPECT_EQ(bits((x.*value)()), bits((y.*value)())) << what;
    });
    forEachPair<VornForceDefinition>(
        a, b, "VornForceDefinition", true, [](VornForceDefinition& x, VornForceDefinition& y, const std::string& what) {
            expectSameVector(x.getVector(), y.getVector(), what);
            EXPECT_EQ(bits(x.getMagnitude()), bits(y.getMagnitude())) << what;
        });
    forEachPair<VornForceInstance>(
        a, b, "VornForceInstance", false, [&](VornForceInstance& x, VornForceInstance& y, const std::string& what) {
            EXPECT_TRUE(sameName(x.getForceDefinition(), y.getForceDefinition())) << what;
            // A force's joint, like a member's, is found by position. Its definition is found by
            // name, because definitions merge.
            EXPECT_EQ(counterpart(jointsB, jointsA, x.getJoint(), false), y.getJoint()) << what;
            expectSameVector(x.getVector(), y.getVector(), what);
        });
}

class ModelFileRoundTrip : public ::testing::Test
{
protected:
    // Exports the active document and imports the file into a new document, which it answers.
    CountingDoc& exportAndImport(CountingDoc& source)
    {
        // The export reads the active document. newDocument makes the target that the import
        // fills, which this method returns.
        world.mai.activeDocument = &source;
        EXPECT_TRUE(world.exporter.exportFile(path.c_str()));
        CountingDoc& target = world.newDocument();
        EXPECT_TRUE(world.importer.import(path.c_str()));
        // The message after << is evaluated only when the expectation fails. front() is therefore
        // read only when boxes is not empty.
        EXPECT_TRUE(world.mai.boxes.empty()) << world.mai.boxes.front().text;
        return target;
    }

    ModelFileWorld world;
    ScratchFolder folder;
    // Members are built in declaration order, so folder exists before path asks it for a file
    // name.
    std::string path = folder.file("model.sfa");
};

TEST_F(ModelFileRoundTrip, EveryKindOfObjectComesBackBitForBit)
{
    CountingDoc& source = world.buildEveryKind();
    CountingDoc& target = exportAndImport(source);
    expectSameModel(source.document, target.document);

    // Writing the same document twice gives the same file.
    const std::string first = readFileText(path);
    // The source is made active again because exportAndImport left the target active. An identical
    // file shows that the export does not depend on state left by an earlier run.
    world.mai.activeDocument = &source;
    ASSERT_TRUE(world.exporter.exportFile(path.c_str()));
    EXPECT_EQ(readFileText(path), first);
}

TEST_F(ModelFileRoundTrip, ANewDocumentMergesIntoAnotherNewDocument)
{
    CountingDoc& source = world.newDocument();
    CountingDoc& target = exportAndImport(source);
    // A new document carries one material and one cross-section. The import merges them with the
    // target's own, so each list keeps 1 instead of 2.
    EXPECT_EQ(documentList<VornCrossSection>(target.document, "VornCrossSection")->getCount(), 1u);
    EXPECT_EQ(documentList<VornMaterial>(target.document, "VornMaterial")->getCount(), 1u);
    expectSameModel(source.document, target.document);
    // These are 21 lines more than the 15 that empty lists write.
    EXPECT_EQ(lineCount(readFileText(path)), 36u);
}

TEST_F(ModelFileRoundTrip, ImportingTwiceMergesPropertiesAndAddsTheStructureAgain)
{
    CountingDoc& source = world.buildEveryKind();
    CountingDoc& target = exportAndImport(source);
    ASSERT_TRUE(world.importer.import(path.c_str()));
    VornDocument& document = target.document;
    // The properties merge with the first import's, so their lists do not double. The structure is
    // added again: joints 4 + 4 = 8, members 6 + 6 = 12, forces 3 + 3 = 6.
    EXPECT_EQ(documentList<VornMaterial>(document, "VornMaterial")->getCount(), 2u);
    EXPECT_EQ(documentList<VornCrossSection>(document, "VornCrossSection")->getCount(), 8u);
    EXPECT_EQ(documentList<VornForceDefinition>(document, "VornForceDefinition")->getCount(), 2u);
    EXPECT_EQ(documentList<VornJoint>(document, "VornJoint")->getCount(), 8u);
    EXPECT_EQ(documentList<VornMember>(document, "VornMember")->getCount(), 12u);
    auto* forces = documentList<VornForceInstance>(document, "VornForceInstance");
    ASSERT_EQ(forces->getCount(), 6u);
    // The second import's forces use the definitions of the first.
    EXPECT_EQ((*forces)[3].getForceDefinition(), (*forces)[0].getForceDefinition());
    auto* members = documentList<VornMember>(document, "VornMember");
    // Member 6 is the first member of the second import. It shares its section and material with
    // member 0 but has joints of its own.
    EXPECT_EQ((*members)[6].getCrossSection(), (*members)[0].getCrossSection());
    EXPECT_EQ((*members)[6].getMaterial(), (*members)[0].getMaterial());
    EXPECT_NE((*members)[6].getStartJoint(), (*members)[0].getStartJoint());

    // The current selection is the second import's, named after the file, its objects marked.
    VornSelection* selection = document.getSelection();
    EXPECT_TRUE(selection->isNamed());
    EXPECT_STREQ(selection->name.getString(), "model.sfa");
    int selected = 0;
    // Every linked object must have both low flag bits set. Counting the links gives 4 joints + 6
    // members + 3 forces = 13, which is the second import's structure alone.
    for (knot* link = selection->objects.getFirst(); link != nullptr; link = link->getNext(), ++selected)
        EXPECT_EQ(VornSelection::objectOf(link)->getFlags() & 3, 3);
    EXPECT_EQ(selected, 4 + 6 + 3);
    // Each import adds one selection, so two imports leave two.
    EXPECT_EQ(document.getSelectionList()->getCount(), 2u);
}

TEST_F(ModelFileRoundTrip, ADefinitionThatOnlySharesANameIsNumberedOn)
{
    CountingDoc& source = world.newDocument();
    auto* definitions = documentList<VornForceDefinition>(source.document, "VornForceDefinition");
    VornForceDefinition* definition = definitions->add();
    // Starting from the name Force#001 lets the numbering below show that it counts on from the
    // file's own number.
    definition->name.set(&source.document.getStringStorage(), "Force#001");
    definition->setVector(0, 0, 1);
    CountingDoc& target = exportAndImport(source);
    auto* imported = documentList<VornForceDefinition>(target.document, "VornForceDefinition");
    // Other values under the file's name: the file's definition becomes Force#002.
    (*imported)[0].setVector(0, 0, 2);
    ASSERT_TRUE(world.importer.import(path.c_str()));
    ASSERT_EQ(imported->getCount(), 2u);
    // Force#002 taken by other values too: each new name is tried against the whole list again.
    (*imported)[1].setVector(0, 0, 3);
    ASSERT_TRUE(world.importer.import(path.c_str()));
    ASSERT_EQ(imported->getCount(), 3u);
    EXPECT_STREQ((*imported)[0].name.getString(), "Force#001");
    EXPECT_STREQ((*imported)[1].name.getString(), "Force#002");
    EXPECT_STREQ((*imported)[2].name.getString(), "Force#003");
}

TEST_F(ModelFileRoundTrip, LinesEndInCrLfAndLfAloneReadsTheSame)
{
    CountingDoc& source = world.buildEveryKind();
    world.mai.activeDocument = &source;
    ASSERT_TRUE(world.exporter.exportFile(path.c_str()));
    const std::string written = readFileText(path);
    // Dropping every '\r' gives the same text with bare LF line ends.
    std::string unix;
    for (char character : written)
        if (character != '\r')
            unix += character;
    // If all N lines end in CRLF, N carriage returns are removed and the LF text still has N
    // lines, so N * 2 = N + N. A line without '\r' breaks the equality.
    EXPECT_EQ(lineCount(written) * 2, written.size() - unix.size() + lineCount(unix));
    writeFileText(path, unix);
    CountingDoc& target = world.newDocument();
    ASSERT_TRUE(world.importer.import(path.c_str()));
    expectSameModel(source.document, target.document);
}

TEST_F(ModelFileRoundTrip, NumbersIgnoreTheUsersLocale)
{
    // The German locale is tried first and the French one as the fallback. The test is skipped
    // only when neither can be set.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr && std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    CountingDoc& source = world.buildEveryKind();
    CountingDoc& target = exportAndImport(source);
    // The C locale is restored before the comparisons, so later tests also run under it.
    std::setlocale(LC_ALL, "C");
    expectSameModel(source.document, target.document);
    // A decimal comma written under the chosen locale would show up as a ',' in the file.
    EXPECT_EQ(readFileText(path).find(','), std::string::npos);
}

// ---- the layout ----

TEST_F(ModelFileRoundTrip, EmptyListsWriteFifteenLines)
{
    CountingDoc& doc = world.newDocument();
    // The two default lists are cleared, so every count in the file is 0.
    documentList<VornMaterial>(doc.document, "VornMaterial")->clear();
    documentList<VornCrossSection>(doc.document, "VornCrossSection")->clear();
    ASSERT_TRUE(world.exporter.exportFile(path.c_str()));
    // The file is three header lines, then six section titles each followed by its count: 3 + 6 ×
    // 2 = 15.
    EXPECT_EQ(readFileText(path), "Quorl2 TempASCII\r\nVERSION\r\n1\r\nMATERIALS\r\n0\r\nCROSS-SECTIONS\r\n0\r\n"
                                   "JOINTS\r\n0\r\nMEMBERS\r\n0\r\nFORCEDEFINITIONS\r\n0\r\nFORCEINSTANCES\r\n0\r\n");
}

TEST_F(ModelFileRoundTrip, TheExampleModelWritesFortyTwoLines)
{
    CountingDoc& doc = world.newDocument();
    VornDocument& document = doc.document;
    documentList<VornCrossSection>(document, "VornCrossSection")->clear();
    auto* joints = documentList<VornJoint>(document, "VornJoint");
    // Two joints at x = 0 and x = 2, with the material left in the list and the cross-sections
    // cleared.
    for (double x : {0.0, 2.0})
        joints->add()->getPosition().set(x, 0, 0);
    VornMember* member = documentList<VornMember>(document, "VornMember")->add();
    member->setStartJoint(&(*joints)[0]);
    member->setEndJoint(&(*joints)[1]);
    member->setMaterial(&(*documentList<VornMaterial>(document, "VornMaterial"))[0]);
    ASSERT_TRUE(world.exporter.exportFile(path.c_str()));
    const std::string text = readFileText(path);
    EXPECT_EQ(lineCount(text), 42u);
    // The single member's record starts with an empty name line, and the value 2 appears in the
    // file as 2e+00.
    EXPECT_NE(text.find("MEMBERS\r\n1\r\n\r\n0\r\n0\r\n1\r\n0\r\n-1\r\n2e+00\r\n0e+00\r\nFORCEDEFINITIONS\r\n0\r\n"),
              std::string::npos)
        << text;
}

TEST_F(ModelFileRoundTrip, RealsAreWrittenInTheShortestFormThatReadsBackExactly)
{
    std::string out;
    // 0.1 is written as "1e-01", the shortest digits that give back the same double.
    lumbra::modelfile::appendReal(out, 0.1);
    EXPECT_EQ(out, "1e-01");
    // The cases include the smallest subnormal, the most negative finite double and -0.0, whose
    // sign must survive. Each case is written and then read back, and readReal gives no value when
    // it cannot parse the text.
    for (double value : {1.0 / 3, 0.112837918, 5e-324, -1.7976931348623157e308, -0.0, 7.957747154594767e-06})
    {
        out.clear();
        lumbra::modelfile::appendReal(out, value);
        const auto back = lumbra::modelfile::readReal(out);
        ASSERT_TRUE(back.has_value()) << out;
        EXPECT_EQ(bits(*back), bits(value)) << out;
    }
}

// ---- records that refer to nothing ----

TEST_F(ModelFileRoundTrip, AMemberThatLostAJointAndAForceThatLostItsDefinitionAreLeftOut)
{
    CountingDoc& source = world.buildEveryKind();
    auto* members = documentList<VornMember>(source.document, "VornMember");
    (*members)[1].setStartJoint(nullptr);
    auto* forces = documentList<VornForceInstance>(source.document, "VornForceInstance");
    (*forces)[1].setForceDefinition(nullptr);
    CountingDoc& target = exportAndImport(source);
    const std::string text = readFileText(path);
    // The exporter still writes M2's record. The importer is what leaves it out.
    EXPECT_NE(text.find("M2\r\n0\r\n-1\r\n0\r\n-1\r\n-1\r\n"), std::string::npos);
    auto* imported = documentList<VornMember>(target.document, "VornMember");
    // 6 - 1 = 5 members. The ones after M2 move up one place, so index 1 is now "M3 fixed".
    ASSERT_EQ(imported->getCount(), 5u);
    EXPECT_STREQ((*imported)[1].name.getString(), "M3 fixed");
    auto* importedForces = documentList<VornForceInstance>(target.document, "VornForceInstance");
    // 3 - 1 = 2 forces, and F3 moves up to index 1.
    ASSERT_EQ(importedForces->getCount(), 2u);
    EXPECT_STREQ((*importedForces)[1].name.getString(), "F3");
}

TEST_F(ModelFileRoundTrip, MembersThatLostAJointFarIntoALongListAreLeftOutAndTheOthersKeepTheirJoints)
{
    // A chain long enough that the import looks ahead at the joints of members that have none.
    CountingDoc& source = world.newDocument();
    StringManager* strings = &source.document.getStringStorage();
    auto* joints = documentList<VornJoint>(source.document, "VornJoint");
    auto* members = documentList<VornMember>(source.document, "VornMember");
    const int chain = 20;
    // Joints J0 to J20, and members M0 to M19, where member i runs from J(i) to J(i+1).
    for (int index = 0; index <= chain; ++index)
    {
        VornJoint* joint = joints->add();
        joint->name.set(strings, ("J" + std::to_string(index)).c_str());
        joint->getPosition().set(index, 0, 0);
    }
    for (int index = 0; index < chain; ++index)
    {
        VornMember* member = members->add();
        member->name.set(strings, ("M" + std::to_string(index)).c_str());
        member->setStartJoint(&(*joints)[index]);
        member->setEndJoint(&(*joints)[index + 1]);
    }
    const int lostStart = 12;
    const int lostEnd = 17;
    (*members)[lostStart].setStartJoint(nullptr);
    (*members)[lostEnd].setEndJoint(nullptr);

    CountingDoc& target = exportAndImport(source);
    auto* imported = documentList<VornMember>(target.document, "VornMember");
    // 20 - 2 = 18 members come back.
    ASSERT_EQ(imported->getCount(), static_cast<uint32_t>(chain - 2));
    uint32_t position = 0;
    // index walks the source chain and skips the two lost members, while position walks the
    // imported list. After index 12 the two are one apart, and after 17 they are two apart.
    for (int index = 0; index < chain; ++index)
    {
        if (index == lostStart || index == lostEnd)
            continue;
        const VornMember& member = (*imported)[position++];
        EXPECT_STREQ(member.name.getString(), ("M" + std::to_string(index)).c_str());
        ASSERT_NE(member.getStartJoint(), nullptr) << index;
        ASSERT_NE(member.getEndJoint(), nullptr) << index;
        EXPECT_STREQ(member.getStartJoint()->name.getString(), ("J" + std::to_string(index)).c_str());
        EXPECT_STREQ(member.getEndJoint()->name.getString(), ("J" + std::to_string(index + 1)).c_str());
    }
}

TEST_F(ModelFileRoundTrip, ASectionWithoutShapeKeepsItsValuesAndStaysWithoutShape)
{
    CountingDoc& source = world.buildEveryKind();
    CountingDoc& target = exportAndImport(source);
    VornCrossSection* bare = findNamed(documentList<VornCrossSection>(target.document, "VornCrossSection"), "Bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->shape, nullptr);
    // A section with no shape still reads back this value exactly.
    EXPECT_EQ(bare->getIxy(), -1e-7 / 3);
    // std::to_string writes the word in decimal, and it must follow the section's name line.
    EXPECT_NE(readFileText(path).find("Bare\r\n" + std::to_string(0x08ABCDEF)), std::string::npos);
}

// ---- the exporter's failures ----

TEST_F(ModelFileRoundTrip, AnExportThatCannotWriteSaysSoAndLeavesTheOldFile)
{
    CountingDoc& doc = world.buildEveryKind();
    writeFileText(path, "old");
    world.mai.activeDocument = &doc;
    // The folder "no folder" does not exist, so the file cannot be opened. The system's reason
    // follows on a second line of the box.
    const std::string missing = folder.file("no folder/model.sfa");
    EXPECT_FALSE(world.exporter.exportFile(missing.c_str()));
    ASSERT_EQ(world.mai.boxes.size(), 1u);
    EXPECT_EQ(world.mai.boxes[0].text, "Unable to open file \"" + missing + "\"\nNo such file or directory");
    EXPECT_EQ(world.mai.boxes[0].caption, "PluginFileExportTempFormat Error");

    // A name that a line cannot hold: refused, the old file stays, no temporary file is left.
    (*documentList<VornJoint>(doc.document, "VornJoint"))[0].name.set(&doc.document.getStringStorage(), "two\nlines");
    EXPECT_FALSE(world.exporter.exportFile(path.c_str()));
    EXPECT_EQ(readFileText(path), "old");
    // Every file left in the folder must end in .sfa, so no temporary file under another extension
    // remains.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
        EXPECT_EQ(entry.path().extension(), entry.is_directory() ? "" : ".sfa") << entry.path();
    // The first box plus one box for the refused name.
    EXPECT_EQ(world.mai.boxes.size(), 2u);
}

TEST_F(ModelFileRoundTrip, AnExportThatFailsSaysWhyInTheSystemsWords)
{
    world.mai.activeDocument = &world.buildEveryKind();
    // A file the user may not write, in a folder anybody may write in.
    writeFileText(path, "old");
    // The file is read-only for everyone, while the folder is fully open. The lambda checks the
    // failure, the single box with the system's text, and the untouched old file together.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
    std::filesystem::permissions(folder.path, std::filesystem::perms::all);
    EXPECT_TRUE(asOrdinaryUser([this] {
        return !world.exporter.exportFile(path.c_str()) && world.mai.boxes.size() == 1 &&
            world.mai.boxes[0].text == "Unable to open file \"" + path + "\"\nPermission denied" &&
            readFileText(path) == "old";
    }));

    // A file the user may write, in a folder the user may not write in: the new file that replaces
    // it cannot be made beside it, and the box says so.
    world.mai.boxes.clear();
    const std::string closedFolder = folder.file("closed");
    const std::string inClosedFolder = closedFolder + "/model.sfa";
    std::filesystem::create_directories(closedFolder);
    writeFileText(inClosedFolder, "old");
    std::filesystem::permissions(inClosedFolder, std::filesystem::perms::all);
    // Only the owner may write in the closed folder. Group and others may only read and enter it,
    // so an ordinary user can write the file but not make a new one beside it.
    std::filesystem::permissions(closedFolder, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                   std::filesystem::perms::group_exec |
                                                   std::filesystem::perms::others_read |
                                                   std::filesystem::perms::others_exec);
    EXPECT_TRUE(asOrdinaryUser([&] {
        return !world.exporter.exportFile(inClosedFolder.c_str()) && !world.mai.boxes.empty() &&
            world.mai.boxes.back().text == "Unable to open file \"" + inClosedFolder +
                "\"\nPermission denied for the folder \"" + closedFolder +
                "\": the file is replaced by a new file written beside it, which that folder does not allow" &&
            readFileText(inClosedFolder) == "old";
    }));

    // A folder in the way of the file: the finished file cannot take its place. (The checks above
    // ran in this process when the test does not run as root: their boxes are not counted.)
    world.mai.boxes.clear();
    const std::string folderInTheWay = folder.file("in the way.sfa");
    // The folder has something inside it, so the finished file cannot replace it. The box gives
    // the system's reason, "Is a directory".
    std::filesystem::create_directories(folderInTheWay + "/inside");
    EXPECT_FALSE(world.exporter.exportFile(folderInTheWay.c_str()));
    ASSERT_EQ(world.mai.boxes.size(), 1u);
    EXPECT_EQ(world.mai.boxes[0].text, "Unable to write file \"" + folderInTheWay + "\"\nIs a directory");
}

// Joints far apart, with a member between them: the member's length fits a double although its
// square does not, so the file reads back; a length beyond the largest double refuses the export.
TEST_F(ModelFileRoundTrip, ExtremeFiniteModelsReadBackOrTheExportIsRefused)
{
    struct Case
    {
        Vector3 start, end;
        double length; // 0: the export is refused
    };
    // huge is close to the largest double.
    const double huge = 1.7e308;
    // First case: two points 2e200 apart on z. Second case: each coordinate differs by 2e154, so
    // the length is √3 × 2e154 = √12 × 1e154, while its square, about 1.2e309, does not fit a
    // double. Last case: the two points are 2 × 1.7e308 apart, beyond the largest double, so the
    // length is inf.
    const Case cases[] = {
        {{0, 0, -1e200}, {0, 0, 1e200}, 2e200},
        {{-1e154, -1e154, -1e154}, {1e154, 1e154, 1e154}, std::sqrt(12.0) * 1e154},
        {{0, 0, 0}, {huge, 0, 0}, huge},
        {{0, -huge, 0}, {0, huge, 0}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.end.x + c.end.y + c.end.z);
        // The boxes are cleared for each case, so the empty-box check in exportAndImport and the
        // one-box count below each see only this case.
        world.mai.boxes.clear();
        CountingDoc& source = world.newDocument();
        StringManager* strings = &source.document.getStringStorage();
        auto* joints = documentList<VornJoint>(source.document, "VornJoint");
        for (const Vector3& at : {c.start, c.end})
        {
            VornJoint* joint = joints->add();
            joint->getPosition() = at;
            // The creation coordinate is set to the position because expectSameModel compares the
            // read-back creation coordinate with the position.
            joint->getCreationCoordinate() = at;
        }
        VornMember* member = documentList<VornMember>(source.document, "VornMember")->add();
        member->name.set(strings, "Far");
        member->setStartJoint(&(*joints)[0]);
        member->setEndJoint(&(*joints)[1]);
        writeFileText(path, "old");
        world.mai.activeDocument = &source;

        if (c.length == 0)
        {
            EXPECT_FALSE(world.exporter.exportFile(path.c_str()));
            ASSERT_EQ(world.mai.boxes.size(), 1u);
            EXPECT_EQ(world.mai.boxes[0].text,
                      "Unable to write file \"" + path +
                          "\"\n\"Far\" holds a value that is not a finite number (inf), which could not be read back.");
            EXPECT_EQ(world.mai.boxes[0].caption, "PluginFileExportTempFormat Error");
            EXPECT_EQ(readFileText(path), "old");
            continue;
        }
        // EXPECT_DOUBLE_EQ allows a difference of a few ULPs, since the computed length and the
        // written-out product may differ in the last bits.
        EXPECT_DOUBLE_EQ(member->getLength(), c.length);
        CountingDoc& target = exportAndImport(source);
        expectSameModel(source.document, target.document);
    }
}

TEST_F(ModelFileRoundTrip, AnExportWithoutDocumentWritesNothing)
{
    // The fresh world has no active document, so the export fails and no file is made.
    EXPECT_FALSE(world.exporter.exportFile(path.c_str()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ModelFilePlugins, DescribeThemselvesAndSitInTheLibrarysTable)
{
    for (uint32_t index : {41u, 43u})
    {
        // Each index in the library's table gives a plugin that this test owns through the
        // unique_ptr.
        std::unique_ptr<VornPlugin> plugin(lumbra::createPlugin(index));
        ASSERT_NE(plugin, nullptr);
        EXPECT_STREQ(plugin->getName(), "TempFormat");
        EXPECT_STREQ(plugin->getDescription(), "TempFormat:\nTemporary ASCII Format for development pourposes.");
        EXPECT_STREQ(plugin->getTypeName(), lumbra::pluginTable[index].typeName);
        platform::ScriptedInteraction boxes;
        // About shows exactly one box. Its text depends on whether the plugin imports or exports.
        plugin->about(nullptr);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].caption, "TempFormat");
        EXPECT_EQ(boxes.boxes[0].text, index == 41 ? "TempFormat Importer\n1999" : "TempFormat Exporter\n1999");
    }
    // Both plugins report the same extension and format name.
    lumbra::PluginFileImportTempFormat importer;
    lumbra::PluginFileExportTempFormat exporter;
    EXPECT_STREQ(importer.getExtension(), "sfa");
    EXPECT_STREQ(importer.getFormatName(), "TempFormat");
    EXPECT_STREQ(exporter.getExtension(), "sfa");
    EXPECT_STREQ(exporter.getFormatName(), "TempFormat");
    EXPECT_TRUE(exporter.canExport());
}

} // namespace

namespace
{

TEST_F(ModelFileRoundTrip, AnImportAnnouncesTheSelectionAndTheListsThatGrew)
{
    CountingDoc& source = world.buildEveryKind();
    world.mai.activeDocument = &source;
    ASSERT_TRUE(world.exporter.exportFile(path.c_str()));
    world.newDocument();
    // Only these five channels are logged, in the order they are heard.
    ChannelLog log(world.mai, {Channel::SelectionChanging, Channel::SelectionChanged, Channel::MaterialsChanged,
                               Channel::CrossSectionsChanged, Channel::ForceDefinitionsChanged});
    ASSERT_TRUE(world.importer.import(path.c_str()));
    // The first import into an empty document announces the selection change, then each property
    // list that grew, then two SelectionChanged.
    EXPECT_EQ(log.heard, (std::vector<std::string>{Channel::SelectionChanging, Channel::ForceDefinitionsChanged,
                                                   Channel::MaterialsChanged, Channel::CrossSectionsChanged,
                                                   Channel::SelectionChanged, Channel::SelectionChanged}));

    // Everything merges the second time: no list announces a change.
    log.heard.clear();
    ASSERT_TRUE(world.importer.import(path.c_str()));
    // The second import merges every property list, so only the selection is announced.
    EXPECT_EQ(log.heard, (std::vector<std::string>{Channel::SelectionChanging, Channel::SelectionChanged,
                                                   Channel::SelectionChanged}));
}

} // namespace
