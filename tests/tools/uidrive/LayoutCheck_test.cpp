// The layout check the sweep relies on: a whole screen passes, and each kind of fault it is
// there to catch is named: a text drawn past its window's edge without "…", a window outside
// its parent, overlapping siblings.

#include "tools/uidrive/LayoutCheck.h"

#include "tests/platform/controls/ControlHost.h"

#include "platform/controls/Controls.h"
#include "platform/draw/DeviceContext.h"
#include "platform/testkit/UiTestKit.h"
#include "platform/ui/Paint.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/WindowTree.h"

#include <gtest/gtest.h>

#include <string>

namespace uidrive {
namespace {

namespace ui = platform::ui;
using platform::draw::Rect;

class LayoutCheckTest : public ::testing::Test {
protected:
    // A window of its own that draws its text from its left edge with no regard to its width,
    // as a custom control does.
    platform::WindowHandle addPainter(const std::u16string& text, const Rect& rect) {
        ui::CreateParams p;
        p.className = "TextPainter";
        p.style = ui::WS_CHILD | ui::WS_VISIBLE;
        p.rect = rect;
        p.parent = host.window();
        p.text = text;
        return ui::createWindow(p,
                                [](platform::WindowHandle h, std::uint32_t m, std::uintptr_t wp,
                                   std::intptr_t lp) -> platform::MsgResult {
                                    if (m == ui::WM_PAINT) {
                                        ui::PaintContext paint(h);
                                        paint.dc().fillRect(ui::getClientRect(h),
                                                            platform::draw::rgb(255, 255, 255));
                                        paint.dc().textOut(0, 0, ui::getWindowText(h));
                                        return 0;
                                    }
                                    return ui::defWindowProc(h, m, wp, lp);
                                });
    }
    std::string faults() {
        kit.pump();
        return layoutFaults(platform::kNullWindow);
    }

    platform::testkit::UiTestKit kit{"240x320", platform::testkit::Text::Real};
    platform::controls::testing::ControlHost host{{}};
};

TEST_F(LayoutCheckTest, AWholeScreenHasNoFaults) {
    host.add(platform::controls::kStaticClass, u"Odchod", 0, Rect{4, 4, 120, 24}, 1);
    addPainter(u"Odchod", Rect{4, 30, 120, 50});
    // Shortened to fit, a text may end at the edge; an edit box scrolls what the user typed.
    addPainter(u"Odch\u2026", Rect{4, 60, 40, 80});
    host.add(platform::controls::kEditClass, u"Autobusové nádraží Lipová nad Sázavou", 0,
             Rect{4, 90, 80, 110}, 2);
    EXPECT_EQ(faults(), "");
}

TEST_F(LayoutCheckTest, EachFaultIsNamed) {
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string named;
    };
    const Case cases[] = {
        {"a text cut at its edge",
         [&] {
             addPainter(u"Odchod", Rect{4, 4, 30, 24});
         },
         "\"Odchod\" is cut off at the right edge of TextPainter"},
        {"a window outside its parent",
         [&] {
             host.add(platform::controls::kStaticClass, u"Z:", 0, Rect{220, 4, 260, 24}, 3);
         },
         "lies outside its parent"},
        {"overlapping siblings",
         [&] {
             host.add(platform::controls::kStaticClass, u"Z:", 0, Rect{4, 4, 60, 24}, 4);
             host.add(platform::controls::kStaticClass, u"Do:", 0, Rect{40, 10, 100, 30}, 5);
         },
         "overlap at [40,10 20x14]"},
    };
    for (const Case& c : cases) {
        for (platform::WindowHandle child : ui::getChildren(host.window()))
            ui::destroyWindow(child);
        c.make();
        EXPECT_NE(faults().find(c.named), std::string::npos) << c.name << ":\n" << faults();
    }
}

}  // namespace
}  // namespace uidrive
