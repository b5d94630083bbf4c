/*
 * Turns tagged label text into positioned pieces. Parse splits the string into runs of one style
 * and link, with line breaks as runs of their own. LayoutText places the runs word by word on
 * lines, wrapping by measured width, then trims the lines, and only then aligns and stacks them,
 * since alignment needs the final widths.
 */
#include "Engine/UI/TextLayout.h"

#include <cstdlib>

#include "Engine/Assets/SkeletonData.h"

namespace Engine {
namespace {

struct Run {
    std::string text;
    TextStyle style;
    int link = -1;
    bool lineBreak = false;
};

// Tags work on two stacks, one of styles and one of link indexes; text takes the top of each when
// it is flushed. The base style is never popped, so styles.back() stays valid. An id that appears
// twice gets two entries in links.
std::vector<Run> Parse(const TextLayoutInput& in, std::vector<std::string>& links) {
    std::vector<Run> runs;
    std::vector<TextStyle> styles{in.style};
    std::vector<int> linkStack;
    std::string cur;
    // Must run before a tag changes either stack, or the text collected so far would take the new
    // style or link.
    auto flush = [&] {
        if (!cur.empty()) runs.push_back({cur, styles.back(), linkStack.empty() ? -1 : linkStack.back(), false});
        cur.clear();
    };
    const std::string& s = in.text;
    for (size_t i = 0; i < s.size(); ++i) {
        char ch = s[i];
        if (ch == '\n') {
            flush();
            runs.push_back({"", styles.back(), -1, true});
            continue;
        }
        if (ch == '<' && in.richText) {
            size_t close = s.find('>', i);
            if (close != std::string::npos) {
                std::string tag = s.substr(i + 1, close - i - 1);
                bool closing = !tag.empty() && tag[0] == '/';
                std::string body = closing ? tag.substr(1) : tag;
                std::string name = body.substr(0, body.find_first_of("= "));
                std::string value;
                if (auto eq = body.find('='); eq != std::string::npos) {
                    value = body.substr(eq + 1);
                    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
                }
                for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                // An unknown name leaves the '<' as plain text and the scan goes on at the next
                // character, so a real tag further on is still found. Known names without a branch
                // below are swallowed.
                bool known = name == "b" || name == "color" || name == "size" || name == "link" || name == "br" || name == "i" ||
                             name == "u" || name == "s" || name == "sup" || name == "sub" || name == "sprite" || name == "align" ||
                             name == "font" || name == "mark" || name == "voffset" || name == "cspace" || name == "noparse";
                if (known) {
                    flush();
                    if (name == "br") {
                        runs.push_back({"", styles.back(), -1, true});
                    } else if (closing) {
                        if (name == "link") {
                            if (!linkStack.empty()) linkStack.pop_back();
                        } else if ((name == "b" || name == "color" || name == "size") && styles.size() > 1) {
                            styles.pop_back();
                        }
                    } else if (name == "link") {
                        links.push_back(value);
                        linkStack.push_back(static_cast<int>(links.size()) - 1);
                    } else if (name == "b" || name == "color" || name == "size") {
                        TextStyle st = styles.back();
                        if (name == "b") st.bold = true;
                        if (name == "color") st.color = ParseColor(value, st.color);
                        if (name == "size") {
                            float v = static_cast<float>(std::atof(value.c_str()));
                            // A percentage is of the label's base size, not the enclosing one:
                            // with a base of 32, 50% gives 16 even inside a larger size tag. Zero
                            // or unreadable values keep the current size.
                            if (!value.empty() && value.back() == '%') v = in.style.size * v / 100;
                            if (v > 0) st.size = v;
                        }
                        // Pushed even when the value changed nothing, so that the closing tag has
                        // an entry of its own to pop.
                        styles.push_back(st);
                    }
                    i = close;
                    continue;
                }
            }
        }
        cur.push_back(ch);
    }
    flush();
    return runs;
}

}  // namespace

TextLayoutResult LayoutText(IRenderer& measure, const TextLayoutInput& in) {
    TextLayoutResult res;
    std::vector<Run> runs = Parse(in, res.links);

    struct Line {
        std::vector<TextPiece> pieces;
        float width = 0, height = 0;
    };
    // Starting with one line keeps lines.back() valid and gives empty text the height of one line.
    std::vector<Line> lines(1);
    auto lineHeightOf = [&](const TextStyle& st) { return st.size * 1.2f * in.lineSpacing; };
    auto place = [&](const std::string& word, const TextStyle& st, int link) {
        Vector2 sz = measure.MeasureTextStyled(word, st);
        Line& l = lines.back();
        // Merge with the previous piece of the same style so each run draws once per line.
        if (!l.pieces.empty() && l.pieces.back().link == link && l.pieces.back().style.size == st.size &&
            l.pieces.back().style.bold == st.bold && l.pieces.back().style.color == st.color) {
            TextPiece& p = l.pieces.back();
            p.text += word;
            p.box.width = measure.MeasureTextStyled(p.text, st).x;
            l.width = p.box.x + p.box.width;
        } else {
            l.pieces.push_back({word, st, {l.width, 0, sz.x, sz.y}, link});
            l.width += sz.x;
        }
        l.height = std::max(l.height, lineHeightOf(st));
    };
    bool wrap = in.wordWrap && in.width > 0;
    for (auto& r : runs) {
        if (r.lineBreak) {
            // A line that holds nothing yet takes its height from the style at the break, so two
            // breaks in a row leave a blank line of that height.
            if (lines.back().height == 0) lines.back().height = lineHeightOf(r.style);
            lines.emplace_back();
            continue;
        }
        // Words keep their trailing spaces; a word wider than the box stays on a line of its own.
        size_t i = 0;
        while (i < r.text.size()) {
            size_t end = r.text.find(' ', i);
            end = end == std::string::npos ? r.text.size() : end + 1;
            std::string word = r.text.substr(i, end - i);
            i = end;
            // The first word on a line is not tested, so one wider than the box leaves no empty
            // line before it. Trailing spaces do not count: at width 90 in a box of 100, a word of
            // 12 goes to the next line and one of 10 stays.
            if (wrap && lines.back().width > 0) {
                std::string trimmed = word;
                while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
                float w = measure.MeasureTextStyled(trimmed, r.style).x;
                if (lines.back().width + w > in.width + 0.5f) {
                    lines.emplace_back();
                }
            }
            // Spaces at the start of a line are dropped, wrapped or not, so alignment starts from
            // visible text.
            if (lines.back().pieces.empty()) {
                size_t lead = word.find_first_not_of(' ');
                if (lead == std::string::npos) continue;
                word = word.substr(lead);
            }
            place(word, r.style, r.link);
        }
    }
    float y = 0, maxW = 0;
    for (auto& l : lines) {
        if (l.height == 0) l.height = lineHeightOf(in.style);
        // Trailing spaces do not count for alignment.
        if (!l.pieces.empty()) {
            TextPiece& last = l.pieces.back();
            std::string t = last.text;
            while (!t.empty() && t.back() == ' ') t.pop_back();
            if (t.size() != last.text.size()) {
                last.text = t;
                last.box.width = t.empty() ? 0 : measure.MeasureTextStyled(t, last.style).x;
                l.width = last.box.x + last.box.width;
            }
        }
        maxW = std::max(maxW, l.width);
    }
    // Without a box width the widest line acts as the box. In a box of 200, a line of 120 moves by
    // 40 when centred and by 80 when right-aligned.
    float boxW = in.width > 0 ? in.width : maxW;
    for (auto& l : lines) {
        float off = in.horizontalAlign == 0 ? 0 : in.horizontalAlign == 1 ? (boxW - l.width) / 2 : boxW - l.width;
        for (auto& p : l.pieces) {
            p.box.x += off;
            // Pieces of one line share a baseline-ish bottom: smaller runs sit lower.
            p.box.y = y + (l.height - lineHeightOf(p.style)) + (lineHeightOf(p.style) - p.style.size * 1.2f) / 2;
            p.box.height = p.style.size * 1.2f;
            if (!p.text.empty()) res.pieces.push_back(p);
        }
        y += l.height;
    }
    res.size = {maxW, y};
    return res;
}

}  // namespace Engine
