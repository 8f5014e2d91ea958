#include "dialogs/message_window.h"
#include "dialogs/open_dialog.h"
#include "flow/window_registry.h"

#include "flow_fixture.h"

namespace nomorika {
namespace {

class CloseBoxTest : public test::FlowTest {
 protected:
  void SetUp() override { StartUp(g, dir.dir()); }
};

// A dialog's close box is its way out (the cancel button, while it is shown and enabled) and
// never ends the game; a window without one stays open.
TEST_F(CloseBoxTest, EveryDialogsCloseBoxDoesWhatItsWayOutDoes) {
  for (const WindowRow& row : WindowRegistry()) {
    SCOPED_TRACE(row.name);
    std::map<std::string, int> clicks;
    bool stillShown = false;
    host.then(row.name, [&](Form& d) {
      EXPECT_NO_THROW(closeFromOutside(d, 0));
      stillShown = d.shown;
      if (d.shown) g.host.close(d);
    });
    OpenDialog(g, row.name, [&](Form& d) {
      for (Control& c : d.controls)
        if (c.kind == ControlKind::Button || c.kind == ControlKind::PictureButton)
          c.onClick = [&clicks, &d, name = c.name] {
            ++clicks[name];
            d.shown = false;  // stands for the handler closing the window
          };
    });
    EXPECT_TRUE(host.script.empty());
    const std::unique_ptr<Form> design = row.design();
    const Control* cancel = design->find(design->cancelButton);
    const bool wayOut = cancel && cancel->visible && cancel->enabled;
    std::map<std::string, int> expected;
    if (wayOut) expected[design->cancelButton] = 1;
    EXPECT_EQ(clicks, expected);
    EXPECT_EQ(stillShown, !wayOut);
  }
}

TEST_F(CloseBoxTest, ASignsCloseBoxPagesOnAndAQuestionMustBeAnswered) {
  g.msg.msgLines[1] = "きたのまち";
  g.msg.msgLines[2] = "みなみのまち";
  host.then("textw", [](Form& t) {
    closeFromOutside(t, 0);
    EXPECT_TRUE(t.shown);
    EXPECT_EQ(t["mado"].picture->rows().size(), 2u);
    closeFromOutside(t, 0);
    EXPECT_FALSE(t.shown);
  });
  ShowMessage(g, 2, "看板");
  EXPECT_TRUE(host.script.empty());

  g.msg.msgLines[1] = "いいですか？";
  host.then("textw", [](Form& t) {
    closeFromOutside(t, 0);
    EXPECT_TRUE(t.shown);
    clickControl(t, "hai");
    closeFromOutside(t, 0);  // the reply is read: now it pages on as PUSH
    EXPECT_FALSE(t.shown);
  });
  AskYesNo(g, 1);
  EXPECT_EQ(g.msg.yesNoAnswer, 1);
}

}  // namespace
}  // namespace nomorika
