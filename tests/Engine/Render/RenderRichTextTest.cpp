/*
 * Tests rich text from markup to drawing: parsing into styled runs, stripping, wrapping and
 * alignment, link areas, and the block that keeps a finished layout. RecordingRenderer stands in
 * for a real font, so with the base style of size 20 each position follows from counting bytes and
 * lines. Layouts take a box of x, y, width and height, and run positions are absolute within it.
 */
#include <gtest/gtest.h>

#include "Engine/Render/RecordingRenderer.h"
#include "Engine/Render/RichText.h"

using namespace Engine;
using TestSupport::RecordingRenderer;

namespace {
TextStyle Base() {
    TextStyle s;
    s.size = 20;  // the recording font: 10 units a byte, 25 a line
    s.color = Color::white();
    return s;
}
}  // namespace

TEST(RenderRichText, TagsBecomeStyledRuns) {
    auto runs = ParseRichText(
        "+5%<color=#32ff00>(+2%)</color> <b>big <size=40>BIG</size></b><color=#ff000080>x</color>", Base());
    // A run ends wherever the style changes, so the lone space between the two tagged parts is a
    // run of its own.
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "+5%");
    EXPECT_EQ(runs[1].text, "(+2%)");
    EXPECT_NEAR(runs[1].style.color.r, 0x32 / 255.0f, 1e-5f);
    EXPECT_NEAR(runs[1].style.color.g, 1.0f, 1e-5f);
    EXPECT_EQ(runs[2].text, " ");
    EXPECT_EQ(runs[3].text, "big ");
    EXPECT_TRUE(runs[3].style.bold);
    EXPECT_EQ(runs[4].text, "BIG");
    EXPECT_FLOAT_EQ(runs[4].style.size, 40);
    // The inner size tag changes only the size; bold carries in from the tag around it.
    EXPECT_TRUE(runs[4].style.bold);
    // Eight hex digits carry alpha last: 0x80 is 128.
    EXPECT_NEAR(runs[5].style.color.a, 128 / 255.0f, 1e-5f);
    EXPECT_FALSE(runs[5].style.bold);
}

TEST(RenderRichText, OddMarkupStaysReadable) {
    struct Case {
        const char* markup;
        const char* plain;
    } cases[] = {
        {"a < b and c > d", "a < b and c > d"},
        {"<unit id>", "<unit id>"},  // not one of ours: kept as text
        {"<color=nonsense>x</color>", "<color=nonsense>x"},
        {"</b></color></size>x", "x"},  // stray closers are dropped
        {"one<br>two", "one\ntwo"},
        {"<size=50%>half</size>", "half"},
        {"<link=\"https://example.invalid/terms\">terms</link>", "terms"},
        {"unclosed <b", "unclosed <b"},
        {"Configurações <b>avançadas</b>", "Configurações avançadas"},
    };
    // A tag with an unusable value stays as text while its closer is dropped as a stray, which is
    // why "<color=nonsense>x" loses only its end.
    for (const Case& c : cases) EXPECT_EQ(StripRichText(c.markup), c.plain) << c.markup;
    // A percentage is taken of the base size, 50 % of 20; a plain number, quoted or not, is the
    // size itself.
    EXPECT_FLOAT_EQ(ParseRichText("<size=50%>half</size>", Base())[0].style.size, 10);
    EXPECT_FLOAT_EQ(ParseRichText("<size=\"30\">x</size>", Base())[0].style.size, 30);
}

TEST(RenderRichText, WrapsWordsInTheBoxAndAligns) {
    RecordingRenderer r;
    RichLayoutOptions o;
    o.box = {100, 200, 100, 300};  // ten bytes a line
    RichLayout l = LayoutRichText(r, "aaaa bbbb cccc", Base(), o);
    ASSERT_EQ(l.lineCount, 2);
    ASSERT_EQ(l.runs.size(), 2u);
    // Nine bytes fit in ten, but " cccc" would make fourteen. The space at the break belongs to
    // neither run.
    EXPECT_EQ(l.runs[0].text, "aaaa bbbb");
    EXPECT_EQ(l.runs[1].text, "cccc");
    EXPECT_FLOAT_EQ(l.runs[1].position.x, 100);
    EXPECT_FLOAT_EQ(l.runs[1].position.y, 225);
    EXPECT_FLOAT_EQ(l.size.x, 90);
    EXPECT_FLOAT_EQ(l.size.y, 50);

    o.align = TextAlign::Center;
    o.verticalAlign = TextVerticalAlign::Middle;
    l = LayoutRichText(r, "aaaa bbbb cccc", Base(), o);
    // The line is 90 wide in a box of 100: 100 + (100 - 90) / 2. The second, 40 wide, starts at
    // 130.
    EXPECT_FLOAT_EQ(l.runs[0].position.x, 105);  // trailing space not counted
    EXPECT_FLOAT_EQ(l.runs[1].position.x, 130);
    EXPECT_FLOAT_EQ(l.runs[0].position.y, 200 + (300 - 50) / 2.0f);

    o.align = TextAlign::Right;
    o.verticalAlign = TextVerticalAlign::Bottom;
    l = LayoutRichText(r, "ab\n\ncd", Base(), o);  // an empty line keeps its height
    ASSERT_EQ(l.lineCount, 3);
    // The empty line produces no run, so runs[1] is "cd", 20 wide and ending at the box's right
    // edge of 200.
    EXPECT_FLOAT_EQ(l.runs[1].position.x, 180);
    EXPECT_FLOAT_EQ(l.runs[1].position.y, 500 - 25);

    o.wrap = false;
    o.align = TextAlign::Left;
    l = LayoutRichText(r, "aaaa bbbb cccc", Base(), o);
    EXPECT_EQ(l.lineCount, 1);
}

TEST(RenderRichText, LongWordsAreCutAndStylesShareALine) {
    RecordingRenderer r;
    RichLayoutOptions o;
    // Four bytes a line, which is two letters of two bytes each: seven letters give 2 + 2 + 2 + 1.
    o.box = {0, 0, 40, 100};
    RichLayout l = LayoutRichText(r, "ççççççç", Base(), o);  // 14 bytes, 7 letters: cut between letters
    ASSERT_EQ(l.lineCount, 4);
    EXPECT_EQ(l.runs[0].text, "çç");
    EXPECT_EQ(l.runs[3].text, "ç");

    o.box = {0, 0, 400, 100};
    l = LayoutRichText(r, "ab <size=40>CD</size> ef", Base(), o);
    ASSERT_EQ(l.runs.size(), 3u);
    // One baseline: the small words sit lower than the big one's top.
    EXPECT_FLOAT_EQ(l.runs[1].position.y, 0);
    // The baseline lies at 0.8 of the line height: 40 down for the big run and 20 for the small
    // one, so the small run's top is at 20.
    EXPECT_FLOAT_EQ(l.runs[0].position.y, 50 * 0.8f - 25 * 0.8f);
    EXPECT_EQ(l.runs[2].text, " ef");
    // "ab " takes three bytes at 10, and "CD" two bytes at 20.
    EXPECT_FLOAT_EQ(l.runs[2].position.x, 30 + 40);
    EXPECT_FLOAT_EQ(l.size.y, 50);
}

TEST(RenderRichText, LinksReportWhereTheyWereDrawn) {
    RecordingRenderer r;
    RichLayoutOptions o;
    // Fourteen bytes a line, exactly the length of "Read the terms".
    o.box = {0, 0, 140, 200};
    RichLayout l = LayoutRichText(r, "Read the <link=https://a.invalid/terms>terms of use</link> now", Base(), o);
    // "Read the terms" fills the first line, "of use" goes on: the link spans two lines.
    ASSERT_EQ(l.links.size(), 2u);
    EXPECT_EQ(l.links[0].id, "https://a.invalid/terms");
    // The link starts after the nine bytes of "Read the ".
    EXPECT_FLOAT_EQ(l.links[0].rect.x, 90);
    EXPECT_FLOAT_EQ(l.links[0].rect.width, 50);
    EXPECT_FLOAT_EQ(l.links[1].rect.x, 0);
    EXPECT_FLOAT_EQ(l.links[1].rect.y, 25);
    EXPECT_FLOAT_EQ(l.links[1].rect.width, 60);
    // Inside the second rectangle, x 0 to 60 and y 25 to 50. The assertion stops the test before a
    // null result is dereferenced.
    ASSERT_NE(l.LinkAt({20, 30}), nullptr);
    EXPECT_EQ(*l.LinkAt({20, 30}), "https://a.invalid/terms");
    EXPECT_EQ(l.LinkAt({5, 5}), nullptr);
    EXPECT_EQ(l.LinkAt({80, 30}), nullptr);  // " now" after the link
}

TEST(RenderRichText, DrawingFadesAndTheBlockRelaysOutOnlyOnChange) {
    RecordingRenderer r;
    RichLayoutOptions o;
    o.box = {0, 0, 300, 100};
    TextStyle base = Base();
    base.outline = 2;
    RichTextBlock block;
    block.Set("<color=#ff0000>Olá</color> mundo", base, o);
    // The fade multiplies the alpha of both fill and outline; the outline keeps its width.
    block.Draw(r, 0.5f);
    ASSERT_EQ(r.texts.size(), 2u);
    EXPECT_EQ(r.texts[0].text, "Olá");
    EXPECT_FLOAT_EQ(r.texts[0].style.color.a, 0.5f);
    EXPECT_FLOAT_EQ(r.texts[0].style.outlineColor.a, 0.5f);
    EXPECT_FLOAT_EQ(r.texts[0].style.outline, 2);
    const RichLayout* first = &block.Layout(r);
    // Setting the same text, style and options again must leave the layout in place.
    block.Set("<color=#ff0000>Olá</color> mundo", base, o);
    EXPECT_EQ(&block.Layout(r), first);
    EXPECT_EQ(block.Layout(r).runs.size(), 2u);
    // New text forces a new layout; with no tags in it there is a single run.
    block.Set("tchau", base, o);
    EXPECT_EQ(block.Layout(r).runs.size(), 1u);
}
