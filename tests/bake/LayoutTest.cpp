/*
 * Bakes XML layouts against a small theme and checks the resolved tree, in which includes,
 * compound elements, repeats and styles have been replaced by plain elements. The baked file is
 * itself XML, so XPath queries can read it.
 */
#include <pugixml.hpp>

#include "tests/bake/BakeTest.h"

namespace bake {

class LayoutTest : public BakeTest {
protected:
    LayoutTest() {
        // Attributes of a define are parameters with defaults. A card without an icon gets no
        // image, because the if attribute is then empty.
        source("layouts/theme.xml", R"(<theme>
            <style name="text" font="20" color="#111111"/>
            <style name="big" font="30" outline="#000000 1" at="1 2"/>
            <define element="card" title="" icon="">
              <panel size="10 10"><children/><text name="title" text="{title}"/><image if="{icon}" frame="{icon}"/></panel>
            </define>
          </theme>)");
    }
};

TEST_F(LayoutTest, ResolvesIncludesCompoundsRepeatsAndStyles) {
    source("layouts/parts/framed.xml", R"(<define caption="none"><card title="{caption}"><children/></card></define>)");
    source("layouts/ui/a.xml", R"(<include file="parts/framed.xml" caption="Hello" size="50 60">
          <repeat count="2" from="1"><text name="t{i}" style="big" outline="" pin="top-right {i*8} 4"/></repeat>
        </include>)");
    bake();
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(baked("ui/a.csb").c_str()));
    // Caption and size pass through the include and the card to the panel, replacing 10 10. For i
    // = 2 the pin gives 2 * 8 = 16 from the right and 4 from the top, and it wins over the at of
    // style big. The font comes from big and the colour from the style text, while the empty
    // outline removes the inherited one.
    const std::pair<const char*, const char*> expected[] = {
        {"/layout/panel/@size", "50 60"}, {"/layout/panel/@anchor", "0 0"}, {"//text[3]/@text", "Hello"},
        {"count(//image)", "0"},          {"//text[2]/@name", "t2"},        {"//text[2]/@at", "100%-16 100%-4"},
        {"//text[2]/@anchor", "1 1"},     {"//text[2]/@font", "30"},        {"//text[2]/@color", "#111111"},
        {"count(//@outline)", "0"},
    };
    for (const auto& [path, value] : expected)
        EXPECT_EQ(pugi::xpath_query(path).evaluate_string(document), value) << path;
    // A file whose root is a define serves includes only and has no output of its own.
    EXPECT_FALSE(std::filesystem::exists(bakedPath("parts/framed.csb")));
}

TEST_F(LayoutTest, RefusesABadSourceAtItsLine) {
    const auto inPanel = [](const std::string& child) { return "<panel>\n" + child + "</panel>"; };
    expectRefused("layouts/a.xml",
                  {
                      {inPanel("<txet/>"), 2, "<txet>"},
                      {inPanel(R"(<text colour="#000000"/>)"), 2, "colour"},
                      {inPanel(R"(<text style="huge"/>)"), 2, "huge"},
                      {inPanel(R"(<text at="50 %"/>)"), 2, "malformed"},
                      {inPanel(R"(<text pin="up"/>)"), 2, "unknown side"},
                      {inPanel(R"(<card title="S_NONE"/>)"), 2, "S_NONE"},
                      {inPanel(R"(<card icon="none.png"/>)"), 2, "none.png"},
                      {inPanel(R"(<animation name="a"><track node="ghost" x="0:1"/></animation>)"), 2, "ghost"},
                      {inPanel(R"(<include file="a.xml"/>)"), 2, "contains itself"},
                  });
}

}  // namespace bake
