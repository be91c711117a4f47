// Two boxes change their entries ("Směr <>"): the chosen object, the text and the keys typed
// so far go across; typed text that names nothing goes along instead of being wiped, and an
// emptied box that may stand for the GPS position shows the placeholder again.

#include "SampleNetwork.h"

#include "../ViewHost.h"
#include "app/shell/TextBox.h"

#include "platform/resources/StringTable.h"
#include "platform/ui/Focus.h"

#include <gtest/gtest.h>

#include <string>

namespace pelorvant {
namespace {

namespace ui = platform::ui;

const std::u16string kNamestiMiru = u"N\u00e1m\u011bst\u00ed M\u00edru";

// From may stand for the GPS position, To may not, as on the search form.
class TextBoxSwapTest : public ::testing::Test {
protected:
    TextBoxSwapTest()
        : from(network.names(), {.focusOrder = 0, .gpsPosition = true}),
          to(network.names(), {.focusOrder = 1}) {}
    void SetUp() override {
        ASSERT_TRUE(network.ok());
        ASSERT_TRUE(from.createBox(host.window(), Rect::fromSize(5, 30, 230, 26), 1001));
        ASSERT_TRUE(to.createBox(host.window(), Rect::fromSize(5, 90, 230, 26), 1002));
        from.SetText(u"", true);
        kit.pump();
    }
    void typeInto(cTextBox& box, std::u16string_view text) {
        ui::setFocus(box.handle());
        kit.type(text);
    }
    std::u16string chosenName(const cTextBox& box) {
        return box.hasChosen() ? box.chosenObject().GetName(0, network.names()) : std::u16string();
    }

    testing::SampleNetwork network;
    platform::testkit::UiTestKit kit{"240x320"};
    testing::ViewHost host;
    cTextBox from;
    cTextBox to;
};

TEST_F(TextBoxSwapTest, TypedTextAndAChosenObjectChangePlaces) {
    typeInto(from, u"xyzq");
    typeInto(to, u"nam mir");
    ASSERT_FALSE(from.hasChosen());
    ASSERT_EQ(chosenName(to), kNamestiMiru);

    from.swapEntryWith(to);
    EXPECT_EQ(chosenName(from), kNamestiMiru);
    EXPECT_EQ(from.editText(), kNamestiMiru);
    EXPECT_FALSE(to.hasChosen());
    EXPECT_EQ(to.text(), u"xyzq");
    EXPECT_EQ(to.editText(), u"xyzq");
    EXPECT_EQ(to.selectedSuggestion(), -1);
    EXPECT_FALSE(from.listShown());
    EXPECT_FALSE(to.listShown());

    // And back: nothing is lost on the way.
    to.swapEntryWith(from);
    EXPECT_EQ(from.editText(), u"xyzq");
    EXPECT_FALSE(from.hasChosen());
    EXPECT_EQ(chosenName(to), kNamestiMiru);
}

TEST_F(TextBoxSwapTest, AnEmptiedGpsBoxShowsThePlaceholderAgain) {
    const std::u16string placeholder = platform::resources::loadResString(kTextGpsPlaceholder);
    ASSERT_TRUE(from.showsGpsPosition());
    typeInto(to, u"qqq");

    from.swapEntryWith(to);
    EXPECT_FALSE(from.showsGpsPosition());
    EXPECT_EQ(from.editText(), u"qqq");
    // To cannot stand for the GPS position: it is simply empty.
    EXPECT_FALSE(to.showsGpsPosition());
    EXPECT_TRUE(to.text().empty());
    EXPECT_TRUE(to.editText().empty());

    from.swapEntryWith(to);
    EXPECT_TRUE(from.showsGpsPosition());
    EXPECT_EQ(from.editText(), placeholder);
    EXPECT_EQ(to.editText(), u"qqq");
}

}  // namespace
}  // namespace pelorvant
