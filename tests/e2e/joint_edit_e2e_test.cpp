// The joint editor in the real program: a model with one joint is opened, which selects it; on
// the console's Edit page its Z is typed, and File > Export made at once, with the text still in
// the field, holds the typed Z: the page moves the joint as the text is typed.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{

// Where the console's controls are on the 1280 x 1024 screen.
constexpr int editTabX = 1128; // the Edit page's tab
constexpr int editTabY = 112;
constexpr int zEditX = 1188; // the Joint Coordinates pagette's Z edit, right of its text
constexpr int zEditY = 454;

// One joint J1 at (1, 2, 0.5).
const char* const oneJointModel = "Quorl2 TempASCII\r\nVERSION\r\n1\r\n"
                                  "MATERIALS\r\n1\r\nSteel\r\n8454016\r\n7.8e+03\r\n2e+11\r\n1.2e-07\r\n2e+08\r\n2e+08\r\n"
                                  "CROSS-SECTIONS\r\n1\r\nBox\r\n0\r\n1e-02\r\n1e-05\r\n1e-05\r\n0e+00\r\n2e-05\r\n"
                                  "Rectangle\r\n1\r\n1e-01\r\n1e-01\r\n1\r\n8e-02\r\n8e-02\r\n"
                                  "JOINTS\r\n1\r\nJ1\r\n0\r\n1\r\n2\r\n0.5\r\n128\r\n"
                                  "MEMBERS\r\n0\r\nFORCEDEFINITIONS\r\n0\r\nFORCEINSTANCES\r\n0\r\n";

} // namespace

TEST(JointEditEndToEnd, AZTypedOnTheEditPageIsInTheExportMadeAtOnce)
{
    ProgramRun run("joint_edit_typed_z");
    run.makePerspectiveTheDefaultView();
    run.writeFile("joint.sfa", oneJointModel);
    run.start("joint.sfa");
    const std::string window = run.frameAfterBetaNotice();
    ASSERT_FALSE(window.empty()) << "no main frame";
    ASSERT_EQ(run.waitForTitle(window, "Quorl21", longestWait), "Quorl2 beta - Quorl21 - [Quorl21]");

    // The opened joint is selected: the Edit page shows its coordinates.
    ProgramRun::clickAt(editTabX, editTabY);
    ASSERT_TRUE(waitUntil("the Z edit on the Edit page",
                          [] { return xserver::picture(0, zEditX, zEditY, 1, 1).count(0xFFFFFF, 0, 0, 1, 1) == 1; }));
    ProgramRun::clickAt(zEditX, zEditY);
    ProgramRun::sendInput("key ctrl+a");
    ProgramRun::sendInput("type 4");

    const std::string saved = run.exportModel(window, "edited.sfa");
    EXPECT_TRUE(ProgramRun::screenshot(run.folder() / "typed_z.png"));
    ASSERT_FALSE(saved.empty()) << "nothing exported";
    const std::vector<std::string> lines = linesOf(saved);
    const size_t joints = lineAfter(lines, "JOINTS");
    ASSERT_LT(joints + 6, lines.size()) << saved;
    ASSERT_EQ(lines[joints], "1") << saved;
    // The joint: name, colour, x, y, z, support flags.
    EXPECT_EQ(std::stod(lines[joints + 3]), 1.0) << saved;
    EXPECT_EQ(std::stod(lines[joints + 4]), 2.0) << saved;
    EXPECT_EQ(std::stod(lines[joints + 5]), 4.0) << "the typed Z: " << saved;

    // Exported, the document holds nothing unsaved: Exit asks nothing.
    run.sendKeys(window, "alt+f x");
    EXPECT_EQ(run.waitForExit(), 0);
}
