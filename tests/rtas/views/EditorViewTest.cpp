// The path the plug-in's editor takes: a custom view that draws the editor,
// made by the instance, handed the host's port, drawn, clicked and deleted
// with the instance through the group's routines.

#include "tests/rtas/process/ProcessModelTestSupport.h"

#include "formats/rtas/views/CCustomView.h"
#include "formats/rtas/views/ProcessView.h"

using namespace rtas;
using rtas_test::kStereoTypeId;

namespace
{
// As the editor's view is: no background of its own, its content drawn by the editor.
struct EditorView : CCustomView
{
    // Static so the test can read what was drawn even though the instance, not the test, holds the
    // view.
    static inline std::vector<std::string> drawn;
    // Counts live EditorView objects. TearDown expects zero, which shows the view went with its
    // instance.
    static inline int alive = 0;

    EditorView()
    {
        ++alive;
        // 525 by 300: the rectangle GetViewRect must report.
        SetBounds ({ 0, 0, 525, 300 });
    }
    ~EditorView() override { --alive; }

    // Empty so that nothing reaches the drawing log; the test expects drawLog to stay empty.
    void DrawBackground (const Rect*) override {}
    // Records each rectangle DrawContent is given, to compare with what DrawView was passed.
    void DrawContent (const Rect* rect) override { drawn.push_back (rtas_host::rectText (*rect)); }
};

class EditorViewPath : public rtas_test::WithProcessModel
{
protected:
    // The statics persist across tests, so they are reset first. The ppat 1001 resource is added
    // before create(), which loads the shared pattern.
    void SetUp() override
    {
        WithProcessModel::SetUp();
        EditorView::drawn.clear();
        EditorView::alive = 0;
        toolbox().addResource (rtas_test::kResourceFile, orq::fourCC ("ppat"), 1001, "", { 1 });
        auto& seams = TheProcessModelSeams();
        seams.viewsDisabled = [] { return false; };
        // The seam makes each instance's default view a ProcessView over a new EditorView.
        seams.makeDefaultView = [] (CProcess&) -> IProcessView* { return new ProcessView (new EditorView()); };
        withoutEngineServer();
        makeGroup();
        create();
    }

    void TearDown() override
    {
        EXPECT_EQ (toolbox().liveRegionCount(), 0u) << "a focus level was left";
        WithProcessModel::TearDown();
        EXPECT_EQ (EditorView::alive, 0) << "the view outlived its instance";
        EXPECT_EQ (toolbox().graphics.livePatternCount(), 0u);
    }

    // The static_cast holds because the seam in SetUp makes the default view a ProcessView.
    CPlugInView& view() { return static_cast<ProcessView&> (*instance (1).GetView()).View(); }
};
} // namespace

// DrawView hands its rectangle to DrawContent, or the whole bounds when given null, and leaves the
// host's port current afterwards.
TEST_F (EditorViewPath, TheEditorsViewIsSizedGivenThePortDrawnClickedAndDeleted)
{
    ASSERT_EQ (EditorView::alive, 1);
    EXPECT_EQ (toolbox().graphics.livePatternCount(), 1u) << "the shared pattern loaded inside the resource bracket";

    Rect rect {};
    EXPECT_EQ (group().GetViewRect (kStereoTypeId, 1, &rect), 0);
    EXPECT_EQ (rtas_host::rectText (rect), "(0,0,525,300)");

    auto* port = toolbox().graphics.newPort ({ 40, 60 });
    EXPECT_EQ (group().SetViewPort (kStereoTypeId, 1, port), 0);
    EXPECT_EQ (view().GetPort(), port);

    const Rect damaged { 10, 20, 30, 40 };
    rect = damaged;
    EXPECT_EQ (group().DrawView (kStereoTypeId, 1, &rect), 0);
    EXPECT_EQ (group().DrawView (kStereoTypeId, 1, nullptr), 0);
    EXPECT_EQ (EditorView::drawn, (std::vector<std::string> { "(10,20,30,40)", "(0,0,525,300)" }));
    EXPECT_TRUE (toolbox().graphics.drawLog.empty()) << "nothing drawn but the editor";
    EXPECT_EQ (toolbox().graphics.currentPort(), nullptr) << "the host's port is current again";

    EventRecord click {};
    click.where = { 100, 100 };
    EXPECT_EQ (group().ClickView (kStereoTypeId, 1, &click), 0);
    // handled starts at 1 so the test can see HandleKeyEvent write 0 into it.
    uint8_t handled = 1;
    EventRecord key {};
    key.message = 'a';
    EXPECT_EQ (group().HandleKeyEvent (kStereoTypeId, 1, &key, &handled), 0);
    EXPECT_EQ (handled, 0);
    // Neither the click nor the key leaves a focus level behind.
    EXPECT_EQ (view().GetFocusDepth(), 0);

    EXPECT_EQ (group().SetViewPort (kStereoTypeId, 1, nullptr), 0);
    EXPECT_EQ (view().GetPort(), nullptr);
    EXPECT_EQ (group().DrawView (kStereoTypeId, 1, &rect), 0);
    EXPECT_EQ (EditorView::drawn.size(), 2u) << "no drawing without a port";

    EXPECT_EQ (group().DeleteInstance (kStereoTypeId, 1), 0);
    EXPECT_EQ (EditorView::alive, 0);
    EXPECT_EQ (toolbox().graphics.livePatternCount(), 0u);
}
